#pragma once
// AsdkDczEntity ("VX_DCDIM"): the symmetry mark, an axis with two short bars across each end, sized by the
// scale. The scale is a drawing size: transformations move the ends and leave it alone.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "tool/ToolExport.h"

class AcGiWorldDraw;
class AcGiViewportDraw;

class TOOL_EXPORT AsdkDczEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AsdkDczEntity);
    static const Adesk::UInt32 kCurrentVersionNumber;

    AsdkDczEntity();
    // Copies the filed fields; the copy starts without pieces.
    AsdkDczEntity(const AsdkDczEntity& other);
    AsdkDczEntity& operator=(const AsdkDczEntity& other);
    ~AsdkDczEntity() override;

    void setStartPoint(const AcGePoint3d& pt);
    void setEndPoint(const AcGePoint3d& pt);
    AcGePoint3d getStartPoint();
    AcGePoint3d getEndPoint();
    void setScale(double scale);
    double getScale() const;

    // The five lines (axis, then the bars at 2s and 4.5s from the start and from the end), drawn with a context.
    AcArray<void*> AcGiFiler(AcGiWorldDraw* mode) const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    void viewportDraw(AcGiViewportDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    double m_scale = 1.0;
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    AcArray<void*> m_pieces;
};
