#pragma once
// VODimension ("VX_DIMENSION"): a chain of linear dimensions that behaves as one entity. A base line runs from
// the first to the second point, further points lie along it, and the text point sets the offset of every
// dimension line. It draws one host aligned dimension in the style "_ZPH_ARCH" per gap between neighbouring
// points (ordered by their position along the base line) and explodes into those dimensions.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "tool/ToolExport.h"

class AcGiViewportDraw;
class AcGiWorldDraw;

class TOOL_EXPORT VODimension : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VODimension);

    VODimension();
    VODimension(const VODimension& other);
    VODimension& operator=(const VODimension& other);
    ~VODimension() override;

    // The id is not used; the dimension type stays as it is.
    void set(AcDbObjectId id, AcGePoint3d first, AcGePoint3d second, AcGePoint3d textPoint, double scale, int unit,
             AcGePoint3dArray points);
    Acad::ErrorStatus getTextPoint(AcGePoint3d& pt);
    Acad::ErrorStatus setTextPoint(const AcGePoint3d& pt);
    Acad::ErrorStatus getUnit(short& unit);
    Acad::ErrorStatus setUnit(const short& unit);
    Acad::ErrorStatus getDimType(short& type);
    Acad::ErrorStatus setDimType(const short& type);
    Acad::ErrorStatus addPoint(const AcGePoint3d& pt);
    Acad::ErrorStatus removeLastPoint();
    // The last chain point becomes the foot of the point on the base line (nothing without chain points).
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& pt);
    // 0 without chain points, otherwise 1 with the last one.
    int getEndPoint(AcGePoint3d& pt);

    // Read access for the tools and tests.
    AcGePoint3d firstPoint() const;
    AcGePoint3d secondPoint() const;
    double scale() const;
    const AcGePoint3dArray& chainPoints() const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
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
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    int AcGiFiler(AcGiWorldDraw* mode, AcArray<void*>& pieces) const;
    Acad::ErrorStatus DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd);
    // Distance from the first point, negative on the far side of the first point from the second.
    double positionOf(const AcGePoint3d& pt) const;
    AcGePoint3d footOf(const AcGePoint3d& pt) const;
    void gripList(AcArray<AcGePoint3d>& points) const;

    AcGePoint3d m_first;
    AcGePoint3d m_second;
    AcGePoint3d m_textPoint;
    double m_scale = 1.0;
    short m_unit = 2;
    short m_dimType = 0;
    short m_count = 0;
    AcGePoint3dArray m_points;
};
