#pragma once
// VOVOCarGang ("VX_CARGANG"): a bus bay cut into one side of a road: entry taper L1, full-width part L2 centred
// on the insertion point, exit taper L3, pushed out by W. Its outlines are worked out from the host road's edges
// at every drawing; the bay owns the cached copies (for snaps and explode) and nothing else.
#include "streetnet/entities/EntityAccessors.h"
#include "streetnet/StreetnetExport.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

#include <vector>

class AcDbPolyline;

class STREETNET_EXPORT VOVOCarGang : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VOVOCarGang);

    VOVOCarGang();
    // Copies the persistent values; the copy's outline cache starts empty.
    VOVOCarGang(const VOVOCarGang& other);
    VOVOCarGang& operator=(const VOVOCarGang& other);
    ~VOVOCarGang() override;

    STREETNET_ACCESSORS(double, dLegnth1, setDLegnth1);
    STREETNET_ACCESSORS(double, dLength2, setDLength2);
    STREETNET_ACCESSORS(double, dLength3, setDLength3);
    STREETNET_ACCESSORS(double, dWidth, setDWidth);
    STREETNET_ACCESSORS(AcDbObjectId, roadId, setRoadId);
    STREETNET_ACCESSORS(int, bLeft, setBLeft);
    STREETNET_ACCESSORS(AcGePoint3d, ptInsert, setPtInsert);
    STREETNET_ACCESSORS(Adesk::Int16, nXcdHatchColor, setNXcdHatchColor);
    STREETNET_ACCESSORS(Adesk::Int16, nRxdHatchColor, setNRxdHatchColor);
    STREETNET_ACCESSORS(int, bHatch, setBHatch);

    void set(AcGePoint3d insert, double l1, double l2, double l3, double w);
    void get(AcGePoint3d& insert, double& l1, double& l2, double& l3, double& w) const;
    // Takes the road when the insertion point lies along it (not at or beyond an end); always OK.
    Acad::ErrorStatus setRoadIdNew(AcDbSoftPointerId id);
    void GetAllBxCurve(AcDbVoidPtrArray& curves) const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus getStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    void DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd);
    // The stand-alone form along the world X axis through the insertion point.
    void DrawFunSub(AcGiWorldDraw* mode, AcGiViewportDraw* vd);
    void drawOutline(AcGiWorldDraw* mode, AcDbPolyline* pOutline);
    void clearCache();

    double m_dLength1 = 5.0;
    double m_dLength2 = 10.0;
    double m_dLength3 = 5.0;
    double m_dWidth = 3.9;
    AcDbObjectId m_roadId;
    int m_bLeft = 1;
    AcGePoint3d m_ptInsert;
    Adesk::Int16 m_nXcdHatchColor = 256;
    Adesk::Int16 m_nRxdHatchColor = 256;
    int m_bHatch = 0;
    std::vector<AcDbPolyline*> m_outlines;
};

#undef VO_CARGANG_ACCESSORS
