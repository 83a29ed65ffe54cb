#pragma once
// VORoadLbk ("VX_ROADLBK"): a road flare. It widens the approach of a road where the road ends at a junction: the
// right kerb line and right sidewalk edge are drawn once more, pushed outwards over the last stretch before the
// end and led back into the road's own lines by a straight taper, with the end-left corner's fillets. It keeps no
// geometry: everything is worked out from its road at every drawing. Flares come only with existing drawings.
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"

#include <vector>

class AcDbPolyline;

class VORoadLbk : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VORoadLbk);

    VORoadLbk();
    ~VORoadLbk() override;
    VORoadLbk(const VORoadLbk&) = delete;
    VORoadLbk& operator=(const VORoadLbk&) = delete;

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
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;

private:
    void draw(AcGiWorldDraw* mode);
    // The line pushed out by the widening width over the widening length before its end, with the taper.
    void drawWidened(AcGiWorldDraw* mode, const AcDbPolyline* pLine, Adesk::UInt16 colour);
    void clearCache();

    AcDbObjectId m_roadId;
    double m_dWidenLength = 60.0;
    double m_dTaperLength = 40.0;
    double m_dWidenWidth = 3.5;
    int m_bDrawLbk = 1;
    int m_bStartSide = 1;
    Adesk::UInt16 m_nXcdColor = 7;
    Adesk::UInt16 m_nRxdColor = 252;
    int m_bDrawXcd = 1;
    int m_bDrawRxd = 1;
    std::vector<AcDbPolyline*> m_arcs;

    friend struct VORoadLbkAccess;
};
