#pragma once
// Placing a block by dragging: its shape (x and y scale from a dragged corner), its angle and its insertion
// point, then the reference appended with its attributes asked on the command line.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGeMatrix3d.h"

class AcDbBlockReference;

class BlockPlacementJig : public AcEdJig {
public:
    BlockPlacementJig(AcDbObjectId blockId, const AcGePoint3d& position);
    ~BlockPlacementJig() override;
    BlockPlacementJig(const BlockPlacementJig&) = delete;
    BlockPlacementJig& operator=(const BlockPlacementJig&) = delete;

    // Stages marked done are skipped; the reference is appended only when the position is accepted.
    void run();

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    AcGePoint3d position;
    AcDbObjectId block;
    int shapeDone = 0;
    AcGePoint3d corner;
    int angleDone = 0;
    double rotation = 0.0;
    double xScale = 1.0, yScale = 1.0;  // the z scale is the x scale
    AcDbObjectId result;

private:
    AcDbBlockReference* m_preview = nullptr;
};

// Appends a reference of the block to model space and gives each non-constant attribute the answer to its
// prompt ("\n" prompt "(" default ")"): the default for a blank answer, the empty text for a cancelled one.
// The attributes are their definitions moved by the position and turned by the rotation, not scaled.
void InsertBlockWithAttributes(AcDbObjectId blockId, AcDbObjectId& refId, const AcGePoint3d& position,
                               const AcGeScale3d& scale, double rotation, int create);
// Turns the open entity about the z axis through the base point; 1 when it took the transform.
int RotateEntity(const AcGePoint3d& basePoint, AcDbEntity* entity, double angle);
