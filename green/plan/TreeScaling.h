#pragma once
// Resizing plan trees: one tree dragged to a new crown radius, or trees given one crown diameter.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGeMatrix3d.h"

class AcDbBlockReference;

// Drags a reference of the block at the centre to the radius of the cursor; on acceptance the reference is
// appended (its id in result) and done is set.
class TreeRadiusJig : public AcEdJig {
public:
    TreeRadiusJig(AcDbObjectId blockId, const AcGePoint3d& centre);
    ~TreeRadiusJig() override;
    TreeRadiusJig(const TreeRadiusJig&) = delete;
    TreeRadiusJig& operator=(const TreeRadiusJig&) = delete;

    void start();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    AcDbObjectId block;
    AcGePoint3d centre, current;
    double scale = 1.0;
    double baseRadius = 0.0;
    AcDbObjectId result;
    int done = 0;

private:
    AcDbBlockReference* m_preview = nullptr;
};

// Multiplies the reference's scale factors axis by axis; 1 when it could be changed.
int MultiplyScale(AcDbObjectId refId, const AcGeScale3d& factors);
// Gives every reference the crown width: its scale times the width over its extents' width. References
// without width are left.
void ScaleToCrownWidth(const AcDbObjectIdArray& refIds, double width);
