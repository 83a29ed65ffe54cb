#pragma once
// Drags a row of dimensions as one chained dimension: first the dimension line, then further points along
// the measured line (U takes the last fixed point back, S changes the decimals). Enter appends the chain.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"
#include "tool/ToolExport.h"

class VODimension;

class TOOL_EXPORT AsdkDimChainJig : public AcEdJig {
public:
    AsdkDimChainJig(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& linePoint, int precision,
                    double scale, const AcGeVector3d& direction, int phase, int dimType, AcDbObjectId styleId);
    ~AsdkDimChainJig() override;
    AsdkDimChainJig(const AsdkDimChainJig&) = delete;
    AsdkDimChainJig& operator=(const AsdkDimChainJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    // Leaves the appended chain's id (null when cancelled) and the precision.
    void doIt();

    int m_precision;
    AcDbObjectId m_resultId;

private:
    AcDbObjectId m_styleId;
    AcGePoint3d m_first, m_second, m_linePoint, m_lastPlaced;
    VODimension* m_pDim = nullptr;
    double m_scale;
    AcGeVector3d m_direction;
    int m_phase, m_dimType;
};
