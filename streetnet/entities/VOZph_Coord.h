#pragma once
// VOZph_Coord ("VX_COORD"): a point's coordinates in the surveying convention: a leader from the point to the
// text position, a shoulder under the texts, the northing above it and the easting below (X over Y, or A over B),
// and optionally a small cross at the point. The value follows the point (automatic update) or stays at the
// recorded position.
#include "streetnet/entities/EntityAccessors.h"
#include "streetnet/StreetnetExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint.h"

#include <vector>

class STREETNET_EXPORT VOZph_Coord : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VOZph_Coord);

    VOZph_Coord();
    // Copies every value; the copy's list of drawn entities starts empty.
    VOZph_Coord(const VOZph_Coord& other);
    VOZph_Coord& operator=(const VOZph_Coord& other);
    ~VOZph_Coord() override;

    STREETNET_ACCESSORS(AcGePoint3d, ptDim, setPtDim);
    STREETNET_ACCESSORS(AcGePoint3d, ptDirect, setPtDirect);
    STREETNET_ACCESSORS(Adesk::UInt16, nDimType, setNDimType);
    STREETNET_ACCESSORS(Adesk::UInt16, nDimJd, setNDimJd);
    STREETNET_ACCESSORS(Adesk::UInt16, nFhType, setNFhType);
    STREETNET_ACCESSORS(double, dTextHeight, setDTextHeight);
    STREETNET_ACCESSORS(int, getAutoRegen, setAutoRegen);
    STREETNET_ACCESSORS(int, getCross, setCross);
    STREETNET_ACCESSORS(int, getJtType, setJtType);
    STREETNET_ACCESSORS(AcGePoint3d, getOldPos, setOldPos);
    STREETNET_ACCESSORS(Adesk::Int16, getZhType, setZhType);
    STREETNET_ACCESSORS(double, getAngle, setAngle);
    // Text getters hand out a heap copy the caller frees (acutDelString); setters store a copy.
    Acad::ErrorStatus getTextStyle(ACHAR*& value) const;
    Acad::ErrorStatus setTextStyle(const ACHAR* value);
    Acad::ErrorStatus getXContent(ACHAR*& value) const;
    Acad::ErrorStatus setXContent(const ACHAR* value);
    Acad::ErrorStatus getYContent(ACHAR*& value) const;
    Acad::ErrorStatus setYContent(const ACHAR* value);
    double getScale() const;
    void setScale(double value);
    Adesk::UInt16 getTextColorIndex() const;
    void setTextColorIndex(Adesk::UInt16 value);
    // The coordinate system (1: the current user system, otherwise world), set only here.
    Adesk::Int16 coordSystem() const;

    // Stores the nine values; the recorded position becomes the labelled point.
    void set(int separator, AcGePoint3d point, AcGePoint3d textPos, double height, int letters, int decimals, int cross,
             int unitConversion, int coordSystem);
    Acad::ErrorStatus DrawFun();
    // The two label texts as shown (northing, easting).
    void labelTexts(std::wstring& northing, std::wstring& easting) const;
    // The label's entities (leader, shoulder, two texts, the cross's two lines), the caller's; drawn as well with
    // a context.
    AcDbVoidPtrArray* AcGiFiler(AcGiWorldDraw* mode, int saveType) const;

    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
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
    void clearDrawn();

    AcGePoint3d m_ptDim;
    AcGePoint3d m_ptDirect;
    Adesk::UInt16 m_nDimType = 0;
    Adesk::UInt16 m_nDimJd = 3;
    Adesk::UInt16 m_nFhType = 0;
    double m_dTextHeight = 3.0;
    int m_bAutoRegen = 1;
    int m_bCross = 0;
    AcGePoint3d m_oldPos;
    ACHAR* m_sTextStyle = nullptr;
    Adesk::Int16 m_nZhType = 0;
    Adesk::Int16 m_nCoordSystem = 0;
    double m_dAngle = 0.0;
    double m_dScale = 1.0;
    Adesk::UInt16 m_nTextColor = 7;
    ACHAR* m_sXContent = nullptr;
    ACHAR* m_sYContent = nullptr;
    std::vector<AcDbEntity*> m_drawn;
};

#undef VO_COORD_ACCESSORS
