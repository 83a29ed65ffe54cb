#pragma once
// Drags a north arrow: first its position, then its direction (the default 90° keeps the block as drawn).
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"
#include "tool/ToolExport.h"

class AcDbBlockReference;

class TOOL_EXPORT AsdkNorthArrowJig : public AcEdJig {
public:
    AsdkNorthArrowJig(AcDbObjectId blockId, double scale);
    ~AsdkNorthArrowJig() override;
    AsdkNorthArrowJig(const AsdkNorthArrowJig&) = delete;
    AsdkNorthArrowJig& operator=(const AsdkNorthArrowJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    // Appends the arrow after both drags (or a typed text at either); a cancel deletes it.
    void doIt();

    int m_phase = 0;
    AcDbObjectId m_refId;

private:
    AcDbObjectId m_blockId;
    AcGePoint3d m_position;
    double m_scale;
    double m_angle;
    AcDbBlockReference* m_pRef = nullptr;
};
