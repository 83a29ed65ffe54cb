// VORoadLbk: editing (none: the flare follows its road), filing, drawing, in that order.
#include "streetnet/entities/VORoadLbk.h"

#include "base/curve/PlineCleanup.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/CompanionFiling.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/AcGiWorldDraw.h"

// The DXF name registered here is what drawings record for the class, so changing it would leave
// flares in existing drawings unrecognised.
ACRX_DXF_DEFINE_MEMBERS(VORoadLbk, AcDbEntity, 25, 0, 0, VX_ROADLBK, VOMyElevDim)

VORoadLbk::VORoadLbk() { m_arcs.reserve(8); }

VORoadLbk::~VORoadLbk() { clearCache(); }

// The entity owns the fillet arcs in m_arcs. They are freed at the start of the next drawing and
// in the destructor, so a pointer taken from the list does not survive a redraw.
void VORoadLbk::clearCache()
{
    for (AcDbPolyline* pArc : m_arcs) delete pArc;
    m_arcs.clear();
}

Adesk::Boolean VORoadLbk::isPlanar() const { return false; }

Acad::ErrorStatus VORoadLbk::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

// Success with an empty list: the flare offers no snap points of its own, and getGripPoints does
// the same for grips.
Acad::ErrorStatus VORoadLbk::getOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                            const AcGeMatrix3d&, AcArray<AcGePoint3d>&, AcDbIntArray&) const
{
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus VORoadLbk::getGripPoints(AcArray<AcGePoint3d>&, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus VORoadLbk::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    assertWriteEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus VORoadLbk::moveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&)
{
    assertWriteEnabled();
    return Acad::eOk;
}

// The matrix is dropped because the shape is derived from the road. Moving or scaling the flare
// alone changes nothing, and the widths and lengths keep their values.
Acad::ErrorStatus VORoadLbk::transformBy(const AcGeMatrix3d&)
{
    assertWriteEnabled();
    return Acad::eOk;
}

// Reports success but appends nothing to the set.
Acad::ErrorStatus VORoadLbk::explode(AcDbVoidPtrArray&) const { return Acad::eOk; }

// Filing --------------------------------------------------------------------------------------------------------

namespace {
// Raise this whenever the field list below changes; dwgInFields turns down anything higher than
// the number it knows.
constexpr Adesk::UInt16 kFlareVersion = 1;
}

Acad::ErrorStatus VORoadLbk::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = DwgOutCompanion(this, filer, kFlareVersion);
    if (es != Acad::eOk) return es;
    // The order and types from here on must match dwgInFields exactly, as the stream carries no
    // field names. Colours, the two line switches and the cached arcs are not written, so they
    // start from their defaults after loading.
    filer->writeSoftPointerId(m_roadId);
    filer->writeDouble(m_dWidenLength);
    filer->writeDouble(m_dTaperLength);
    filer->writeDouble(m_dWidenWidth);
    filer->writeBoolean(m_bDrawLbk ? Adesk::kTrue : Adesk::kFalse);
    filer->writeBoolean(m_bStartSide ? Adesk::kTrue : Adesk::kFalse);
    return filer->filerStatus();
}

Acad::ErrorStatus VORoadLbk::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = DwgInCompanion(this, filer, version);
    if (es != Acad::eOk) return es;
    // A flare written by a newer program is kept as a proxy instead of being read with the wrong
    // layout.
    if (version > kFlareVersion) return Acad::eMakeMeProxy;
    // Version 0 reads no fields here, so the members keep the values they had.
    if (version == 0) return filer->filerStatus();
    // Everything is read into locals first and stored only after the filer reports no error, so a
    // truncated record cannot leave half of the settings changed.
    AcDbSoftPointerId road;
    double widen = 0.0, taper = 0.0, width = 0.0;
    Adesk::Boolean draw = Adesk::kFalse, startSide = Adesk::kFalse;
    filer->readSoftPointerId(&road);
    filer->readDouble(&widen);
    filer->readDouble(&taper);
    filer->readDouble(&width);
    filer->readBoolean(&draw);
    filer->readBoolean(&startSide);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_roadId = road;
    m_dWidenLength = widen;
    m_dTaperLength = taper;
    m_dWidenWidth = width;
    m_bDrawLbk = draw ? 1 : 0;
    m_bStartSide = startSide ? 1 : 0;
    return filer->filerStatus();
}

Acad::ErrorStatus VORoadLbk::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return DxfOutCompanion(this, filer, L"VORoadLbk", kFlareVersion);
}

Acad::ErrorStatus VORoadLbk::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return DxfInCompanion(this, filer, L"VORoadLbk", kFlareVersion);
}

// Drawing -------------------------------------------------------------------------------------------------------

Adesk::Boolean VORoadLbk::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (CompanionDraws(mode)) draw(mode);
    // True tells AutoCAD that the drawing is complete and no per-viewport pass is needed.
    return Adesk::kTrue;
}

Adesk::UInt32 VORoadLbk::viewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

void VORoadLbk::drawWidened(AcGiWorldDraw* mode, const AcDbPolyline* pLine, Adesk::UInt16 colour)
{
    if (pLine == nullptr) return;
    AcDbVoidPtrArray curves;
    // The whole line is offset first and cut afterwards, so the widened stretch keeps the
    // curvature of the road's end.
    pLine->getOffsetCurves(m_dWidenWidth, curves);
    // An offset can break into several curves. Only a single polyline is used; with none or more
    // than one, the widening is left out.
    AcDbPolyline* pOffset = curves.length() == 1 ? AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])) : nullptr;
    AcDbPolyline* pPart = nullptr;
    double endParam = 0.0, length = 0.0, d = 0.0;
    AcGePoint3d a, b, onLine, taperStart;
    // A widening whose start or taper point would lie before the line's start is left out.
    const bool ok = pOffset && pOffset->getEndParam(endParam) == Acad::eOk &&
                    pOffset->getDistAtParam(endParam, length) == Acad::eOk && length - m_dWidenLength >= 0.0 &&
                    pOffset->getPointAtDist(length - m_dWidenLength, a) == Acad::eOk &&
                    pOffset->getEndPoint(b) == Acad::eOk && dist_pl_getsubpl(pOffset, a, b, pPart, 0) && pPart &&
                    pLine->getClosestPointTo(a, onLine, false) == Acad::eOk &&
                    pLine->getDistAtPoint(onLine, d) == Acad::eOk && d - m_dTaperLength >= 0.0 &&
                    pLine->getPointAtDist(d - m_dTaperLength, taperStart) == Acad::eOk;
    if (ok) {
        // Put in front of the cut piece with no bulge, this vertex makes the taper a straight
        // segment from the road's own line to the start of the widened stretch.
        pPart->addVertexAt(0, AcGePoint2d(taperStart.x, taperStart.y));
        mode->subEntityTraits().setColor(colour);
        DrawPline(mode, pPart);
    }
    delete pPart;
    // pOffset is one of these curves, so it is freed here and must not be deleted separately.
    for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
}

void VORoadLbk::draw(AcGiWorldDraw* mode)
{
    clearCache();
    AcDbPolyline *leftKerb = nullptr, *rightKerb = nullptr, *leftWalk = nullptr, *rightWalk = nullptr;
    // The class check comes first, so no road is opened by type while the road class is
    // unregistered.
    if (Zph_Road::desc() == nullptr || !dist_road_getXcAndRx(m_roadId, leftKerb, rightKerb, leftWalk, rightWalk) ||
        rightKerb == nullptr || rightWalk == nullptr) {
        // Some of the four may have been made before the failure; deleting the null ones does
        // nothing.
        for (AcDbPolyline* pLine : {leftKerb, rightKerb, leftWalk, rightWalk}) delete pLine;
        return;
    }
    Zph_Road* pRoad = nullptr;
    AcDbPolyline *kerbArc = nullptr, *walkArc = nullptr;
    // The edge query has closed the road by now, so it is opened a second time for the fillets,
    // which are made by the road itself.
    const bool opened = acdbOpenObject(pRoad, m_roadId, AcDb::kForRead) == Acad::eOk;
    // This overwrites the value read from the drawing, so a save after a drawing files the flag as
    // false.
    if (opened) m_bStartSide = 0;  // the widened stretch is always at the road's end
    if (opened && m_bDrawLbk) pRoad->FilletEndLeftCorner(rightKerb, rightWalk, kerbArc, walkArc);
    if (opened) pRoad->close();
    if (opened && m_bDrawLbk) {
        const struct {
            AcDbPolyline* arc;
            Adesk::UInt16 colour;
            int shown, code;
        } arcs[2] = {{kerbArc, m_nXcdColor, m_bDrawXcd, 33}, {walkArc, m_nRxdColor, m_bDrawRxd, 22}};
        for (const auto& item : arcs) {
            if (item.arc == nullptr) continue;
            mode->subEntityTraits().setColor(item.colour);
            // The switch governs display only: a hidden arc is still coloured, tagged and kept in
            // m_arcs.
            if (item.shown) DrawPline(mode, item.arc);
            item.arc->setColorIndex(item.colour);
            SetBxType(item.arc, item.code);
            // Ownership passes to m_arcs here, so the arcs are not deleted at the end of this
            // function as the four lines are.
            m_arcs.push_back(item.arc);
        }
        drawWidened(mode, rightKerb, m_nXcdColor);
        drawWidened(mode, rightWalk, m_nRxdColor);
    } else {
        delete kerbArc;
        delete walkArc;
    }
    for (AcDbPolyline* pLine : {leftKerb, rightKerb, leftWalk, rightWalk}) delete pLine;
}
