#pragma once
// VORoadName ("VX_ROADNAME"): a road's name written along a stretch of its centre line, one text per character
// spread evenly from the stretch's start to its end. The label keeps its own copy of the stretch (the label
// path) and, when it names a road, fits that path back onto the road's current centre path at every drawing,
// so the name follows the road after edits.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"

class AcDbCurve;
class AcDbPolyline;

class STREETNET_EXPORT VORoadName : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VORoadName);

    VORoadName();
    VORoadName(const VORoadName& other);
    VORoadName& operator=(const VORoadName& other);
    ~VORoadName() override;

    // Text getters hand out a heap copy the caller frees (acutDelString); setters store a copy.
    Acad::ErrorStatus sRoadName(ACHAR*& value) const;
    Acad::ErrorStatus setSRoadName(const ACHAR* value);
    Acad::ErrorStatus sTextStyle(ACHAR*& value) const;
    Acad::ErrorStatus setSTextStyle(const ACHAR* value);
    Acad::ErrorStatus dTextHeight(double& value) const;
    Acad::ErrorStatus setDTextHeight(double value);
    Acad::ErrorStatus dOffsetDist(double& value) const;
    Acad::ErrorStatus setDOffsetDist(double value);
    Acad::ErrorStatus getAlongRoad(int& value) const;
    Acad::ErrorStatus setAlongRoad(int value);
    double getScale() const;
    void setScale(double value);
    Acad::ErrorStatus roadId(AcDbObjectId& value) const;
    Acad::ErrorStatus setRoadId(AcDbObjectId value);
    Acad::ErrorStatus rcdId(AcDbObjectId& value) const;
    Acad::ErrorStatus setRcdId(AcDbObjectId value);

    // The label path becomes a copy of the polyline (another curve leaves it) with the curve's properties; then
    // height, name and style. Offset, layout and ids are kept.
    void set(const AcDbCurve* pCurve, double height, const ACHAR* name, const ACHAR* style);
    // A copy of the label path (the caller's), null when there is none.
    AcDbPolyline* labelPath() const;

    // The character texts: drawn and deleted with a context, appended to texts (the caller's) without one.
    void AcGiFiler(AcGiWorldDraw* mode, int saveType, AcDbVoidPtrArray& texts);

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
    Acad::ErrorStatus getClassID(CLSID* pClsid) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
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
    // Fits the label path between the projections of its ends onto the named road's centre path.
    void fitToRoad();

    ACHAR* m_sRoadName = nullptr;
    ACHAR* m_sTextStyle = nullptr;
    double m_dTextHeight = 3.0;
    double m_dOffsetDist = 0.0;
    int m_bAlongRoad = 1;
    double m_dScale = 1.0;
    AcDbObjectId m_roadId;
    AcDbObjectId m_rcdId;
    AcDbPolyline* m_pPath = nullptr;
};
