#pragma once
// The insertion command's drag: the library block follows the cursor, and keywords turn it by 90 degrees,
// mirror it, ask its angle, fit it into a picked frame or move its base point. Sizes, scales and angle are
// the parameter dialog's.
#include "db/AcDbBlockReference.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"

namespace drawinglib {

class CTkcsDlg;

class AcEdBlockDrag : public AcEdJig {
public:
    AcEdBlockDrag(AcDbObjectId blockId, double rotation, AcGeVector3d offset);
    ~AcEdBlockDrag() override;
    AcEdBlockDrag(const AcEdBlockDrag&) = delete;
    AcEdBlockDrag& operator=(const AcEdBlockDrag&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;

    AcGePoint3d m_position;
    AcDbObjectId m_blockId;
    AcDbBlockReference* m_reference = nullptr;  // the jig's until appended
    int m_pointMode = 1;
    int m_angleMode = 0;
    int m_frameMode = 0;
    double m_rotation;
    int m_inserted = 0;
    AcGePoint3d m_basePoint;
    AcGeVector3d m_offset;
    AcGePoint3d m_frameFirst, m_frameSecond;
    AcDbObjectId m_referenceId;

private:
    DragStatus SamplePoint(CTkcsDlg& dialog);
};

// The prompt loop of one insertion: ends with the reference appended (m_inserted, m_referenceId), with a
// new base offset (m_inserted, no reference), or cancelled (nothing inserted).
void RunBlockDrag(AcEdBlockDrag* jig);

}  // namespace drawinglib
