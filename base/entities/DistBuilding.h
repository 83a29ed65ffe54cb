#pragma once
// One building of a site plan: a closed outline (a lightweight polyline the entity owns, never in the
// database) with floors, floor height, parapet and base elevation, and display switches for shadow, roof
// hatch, inner sub line and floor label. DXF name "VX_BUILDING". The building plug-in creates and edits
// buildings through these members; the indicator table reads floors and areas.
//
// Filing: the drawing file keeps every member (record version 2; version 1 lacks scale and floor-line
// colour); DXF carries only the version, so a building read from DXF has the defaults and no outline.
#include "base/BaseExport.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGePoint.h"

class AcDbCurve;

class BASE_EXPORT DistBuilding : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DistBuilding);
    DistBuilding();
    ~DistBuilding() override;
    DistBuilding(const DistBuilding&) = delete;
    DistBuilding& operator=(const DistBuilding&) = delete;

    double getScale() const;
    void setScale(double scale);
    Acad::ErrorStatus getLayerNum(Adesk::UInt16& floors) const;
    Acad::ErrorStatus setLayerNum(Adesk::UInt16 floors);
    Acad::ErrorStatus getLayerHeight(double& height) const;
    Acad::ErrorStatus setLayerHeight(double height);
    Acad::ErrorStatus getHatchColorIndex(Adesk::UInt16& color) const;
    Acad::ErrorStatus setHatchColorIndex(Adesk::UInt16 color);
    Acad::ErrorStatus getShadowColorIndex(Adesk::UInt16& color) const;
    Acad::ErrorStatus setShadowColorIndex(Adesk::UInt16 color);
    Adesk::Int16 getLayerLineColorIndex() const;
    void setLayerLineColorIndex(Adesk::Int16 color);
    Acad::ErrorStatus getLineWidth(double& width) const;
    Acad::ErrorStatus setLineWidth(double width);
    Acad::ErrorStatus getWallHeight(double& height) const;
    Acad::ErrorStatus setWallHeight(double height);
    Acad::ErrorStatus getTextHeight(double& height) const;
    Acad::ErrorStatus setTextHeight(double height);
    Acad::ErrorStatus getOffsetDist(double& dist) const;
    Acad::ErrorStatus setOffsetDist(double dist);
    Acad::ErrorStatus getShadowAngle(double& degrees) const;
    Acad::ErrorStatus setShadowAngle(double degrees);
    Acad::ErrorStatus getShadowHeight(double& factor) const;
    Acad::ErrorStatus setShadowHeight(double factor);
    Acad::ErrorStatus getSunDist(double& dist) const;
    Acad::ErrorStatus setSunDist(double dist);
    Acad::ErrorStatus getFloorElevation(double& elevation) const;
    Acad::ErrorStatus setFloorElevation(double elevation);
    Acad::ErrorStatus getShowLayer(int& show) const;
    Acad::ErrorStatus setShowLayer(int show);
    Acad::ErrorStatus getShowLayerText(int& asText) const;
    Acad::ErrorStatus setShowlayerText(const int& asText);
    Acad::ErrorStatus getShowSubLine(int& show) const;
    Acad::ErrorStatus setShowSubLine(int show);
    Acad::ErrorStatus getShowHatch(int& show) const;
    Acad::ErrorStatus setShowHatch(int show);
    Acad::ErrorStatus getShowShadow(int& show) const;
    Acad::ErrorStatus setShowShadow(int show);
    // A copy made with malloc that the caller frees with free (null when there is no type).
    Acad::ErrorStatus getBldType(ACHAR*& type) const;
    Acad::ErrorStatus setBldType(const ACHAR* type);
    Acad::ErrorStatus getRadius(double& size) const;
    Acad::ErrorStatus setRadius(const double& size);
    // The outline's area, and floors times that.
    Acad::ErrorStatus getZdArea(double& area) const;
    Acad::ErrorStatus getJzArea(double& area) const;

    // Takes a copy of the curve (a lightweight polyline) as outline and places the label point inside it;
    // eInvalidInput, nothing changed, for a null curve or one of another kind.
    Acad::ErrorStatus set(const AcDbCurve* curve);

    // Draws into the context, or without one collects the pieces as new entities (explode); always 0.
    int AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType saveType, AcDbVoidPtrArray& entities) const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Adesk::Boolean isPlanar() const override { return false; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    // The label point (set by set, moved by grips and transforms).
    AcGePoint3d labelPoint() const;

private:
    double m_scale = 1.0;
    Adesk::UInt16 m_floors = 6;
    double m_floorHeight = 3.0;
    Adesk::UInt16 m_hatchColor = 1;
    Adesk::UInt16 m_shadowColor = 2;
    Adesk::Int16 m_floorLineColor = 1;
    double m_lineWidth = 0.8;
    double m_parapet = 1.0;
    double m_textHeight = 2.5;
    double m_offsetDist = 1.6;
    double m_shadowAngle = 135.0;
    double m_shadowFactor = 0.2;
    double m_sunDist = 1.2;
    double m_baseElevation = 0.0;
    int m_showLabel = 0;
    int m_labelAsText = 1;
    int m_showSubLine = 0;
    int m_showHatch = 1;
    int m_showShadow = 0;
    ACHAR* m_bldType = nullptr;
    AcGePoint3d m_labelPoint;
    double m_dotSize = 1.0;
    // Drawing sets its width, elevation, thickness and colour on every pass.
    mutable AcDbPolyline* m_outline = nullptr;
};
