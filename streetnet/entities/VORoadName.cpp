// VORoadName: data, filing, drawing, in that order.
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/EntityAccessors.h"

#include <cmath>

#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "base/dict/TextStyle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/acedads.h"
#include "streetnet/entities/CompanionFiling.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Guid.h"

ACRX_DXF_DEFINE_MEMBERS(VORoadName, AcDbEntity, 25, 0, 0, VX_ROADNAME, VOMyElevDim)

namespace {

// Null becomes an empty string, so callers get a heap string they can free in either case.
ACHAR* CopyOf(const ACHAR* text) { return acutNewString(text ? text : L""); }

// The copy is made before the old string is freed, so text may point at the slot's own string.
// Passing null stores an empty string.
void Replace(ACHAR*& slot, const ACHAR* text)
{
    ACHAR* copy = CopyOf(text);
    acutDelString(slot);
    slot = copy;
}

// A vertical path one unit long from the origin. It gives a new label a valid path with two
// vertices and stands in for a missing one when filing.
AcDbPolyline* DefaultPath()
{
    AcDbPolyline* pPath = new AcDbPolyline();
    pPath->addVertexAt(0, AcGePoint2d(0, 0));
    pPath->addVertexAt(1, AcGePoint2d(0, 1));
    return pPath;
}

}  // namespace

VORoadName::VORoadName() : m_pPath(DefaultPath()) {}

// The assignment can free the old strings and path because the member initialisers have already
// set them to null.
VORoadName::VORoadName(const VORoadName& other) : AcDbEntity() { *this = other; }

VORoadName& VORoadName::operator=(const VORoadName& other)
{
    // Without this check, self-assignment would free m_pPath and then clone the freed object.
    if (this == &other) return *this;
    // Only the label's own data is copied; layer, colour and the other AcDbEntity properties are
    // not touched.
    Replace(m_sRoadName, other.m_sRoadName);
    Replace(m_sTextStyle, other.m_sTextStyle);
    m_dTextHeight = other.m_dTextHeight;
    m_dOffsetDist = other.m_dOffsetDist;
    m_bAlongRoad = other.m_bAlongRoad;
    m_dScale = other.m_dScale;
    m_roadId = other.m_roadId;
    m_rcdId = other.m_rcdId;
    delete m_pPath;
    m_pPath = other.m_pPath ? static_cast<AcDbPolyline*>(other.m_pPath->clone()) : nullptr;
    return *this;
}

VORoadName::~VORoadName()
{
    delete m_pPath;
    acutDelString(m_sRoadName);
    acutDelString(m_sTextStyle);
}

Acad::ErrorStatus VORoadName::sRoadName(ACHAR*& value) const
{
    assertReadEnabled();
    value = CopyOf(m_sRoadName);
    return Acad::eOk;
}

Acad::ErrorStatus VORoadName::setSRoadName(const ACHAR* value)
{
    assertWriteEnabled();
    Replace(m_sRoadName, value);
    return Acad::eOk;
}

Acad::ErrorStatus VORoadName::sTextStyle(ACHAR*& value) const
{
    assertReadEnabled();
    value = CopyOf(m_sTextStyle);
    return Acad::eOk;
}

Acad::ErrorStatus VORoadName::setSTextStyle(const ACHAR* value)
{
    assertWriteEnabled();
    Replace(m_sTextStyle, value);
    return Acad::eOk;
}

STREETNET_DEFINE_ACCESSORS(VORoadName, double, dTextHeight, setDTextHeight, m_dTextHeight)
STREETNET_DEFINE_ACCESSORS(VORoadName, double, dOffsetDist, setDOffsetDist, m_dOffsetDist)
STREETNET_DEFINE_ACCESSORS(VORoadName, int, getAlongRoad, setAlongRoad, m_bAlongRoad)
STREETNET_DEFINE_ACCESSORS(VORoadName, AcDbObjectId, roadId, setRoadId, m_roadId)
STREETNET_DEFINE_ACCESSORS(VORoadName, AcDbObjectId, rcdId, setRcdId, m_rcdId)

#undef VO_ROADNAME_DEFINE_ACCESSORS

double VORoadName::getScale() const
{
    assertReadEnabled();
    return m_dScale;
}

void VORoadName::setScale(double value)
{
    assertWriteEnabled();
    m_dScale = value;
}

void VORoadName::set(const AcDbCurve* pCurve, double height, const ACHAR* name, const ACHAR* style)
{
    assertWriteEnabled();
    if (const AcDbPolyline* pPline = AcDbPolyline::cast(pCurve)) {
        // Cloned before the old path is deleted, so the curve passed in may even be the current
        // path.
        AcDbPolyline* pCopy = static_cast<AcDbPolyline*>(pPline->clone());
        pCopy->setPropertiesFrom(pCurve);
        delete m_pPath;
        m_pPath = pCopy;
    } else if (pCurve && m_pPath) {
        // A curve of another type gives only its properties and the path's shape stays. A null
        // curve changes neither.
        m_pPath->setPropertiesFrom(pCurve);
    }
    m_dTextHeight = height;
    Replace(m_sRoadName, name);
    Replace(m_sTextStyle, style);
}

AcDbPolyline* VORoadName::labelPath() const
{
    assertReadEnabled();
    return m_pPath ? static_cast<AcDbPolyline*>(m_pPath->clone()) : nullptr;
}

Adesk::Boolean VORoadName::isPlanar() const { return false; }

Acad::ErrorStatus VORoadName::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus VORoadName::getClassID(CLSID* pClsid) const
{
    static const CLSID kRoadName = {0x35F6A09D, 0xE5AE, 0x48EC, {0x84, 0xB0, 0x4A, 0x90, 0xCD, 0x9A, 0x04, 0x4F}};
    *pClsid = kRoadName;
    return Acad::eOk;
}

Acad::ErrorStatus VORoadName::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj)
{
    assertWriteEnabled();
    return AcDbEntity::applyPartialUndo(undoFiler, classObj);
}

// Grips and snaps are the label path's: moving a grip reshapes the path.
Acad::ErrorStatus VORoadName::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                             AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_pPath == nullptr) return Acad::eOk;
    return m_pPath->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

Acad::ErrorStatus VORoadName::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    if (m_pPath == nullptr) return Acad::eOk;
    return m_pPath->getGripPoints(gripPoints, osnapModes, geomIds);
}

Acad::ErrorStatus VORoadName::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    if (m_pPath == nullptr) return Acad::eOk;
    // For a label tied to a road the edit lasts until the next drawing, when fitToRoad projects
    // the path's ends back onto the road. Dragging an end then in effect slides it along the road.
    return m_pPath->moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus VORoadName::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return AcDbEntity::moveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus VORoadName::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (m_pPath) m_pPath->transformBy(xform);
    // Offset and height grow with the path, while m_dScale must stay as it is because drawing
    // multiplies both by it. Scaling by 2 turns a height of 3 into 6; doubling m_dScale as well
    // would draw the text four times as high.
    const double factor = xform.scale();
    m_dOffsetDist *= factor;
    m_dTextHeight *= factor;
    return Acad::eOk;
}

Acad::ErrorStatus VORoadName::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A null context makes AcGiFiler collect the texts instead of drawing them. The const_cast is
    // needed because the refit can replace m_pPath, so even an explode may change the stored path.
    AcDbVoidPtrArray texts;
    // The texts come from the same run as a drawing, refit included.
    const_cast<VORoadName*>(this)->AcGiFiler(nullptr, 0, texts);
    for (int i = 0; i < texts.length(); ++i) {
        AcDbEntity* pText = static_cast<AcDbEntity*>(texts[i]);
        pText->setColor(color());
        pText->setLinetype(linetypeId());
        pText->setLinetypeScale(linetypeScale());
        pText->setLineWeight(lineWeight());
        pText->setLayer(layerId());
        // The caller owns the texts from here on.
        entitySet.append(pText);
    }
    return Acad::eOk;
}

// Filing --------------------------------------------------------------------------------------------------------

namespace {
// Version 2 added the along-road flag and version 3 the scale. Raise the number with any new field
// and guard its read in dwgInFields.
constexpr Adesk::UInt16 kRoadNameVersion = 3;
}

Acad::ErrorStatus VORoadName::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = DwgOutCompanion(this, filer, kRoadNameVersion);
    if (es != Acad::eOk) return es;
    // The order must mirror dwgInFields. The scale and the flag, though added later, stand before
    // the older fields.
    filer->writeDouble(m_dScale);
    filer->writeBoolean(m_bAlongRoad ? Adesk::kTrue : Adesk::kFalse);
    filer->writeDouble(m_dTextHeight);
    filer->writeString(m_sRoadName ? m_sRoadName : L"");
    filer->writeSoftPointerId(m_rcdId);
    filer->writeSoftPointerId(m_roadId);
    filer->writeString(m_sTextStyle ? m_sTextStyle : L"");
    filer->writeDouble(m_dOffsetDist);
    // The reader expects a path at the end of the record, so a label without one files the default
    // path. That temporary is deleted below, while the member is left alone.
    AcDbPolyline* pPath = m_pPath ? m_pPath : DefaultPath();
    pPath->dwgOutFields(filer);
    if (pPath != m_pPath) delete pPath;
    return filer->filerStatus();
}

// Items an older version lacks keep their values; reading stops at the filer's first error.
Acad::ErrorStatus VORoadName::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = DwgInCompanion(this, filer, version);
    if (es != Acad::eOk) return es;
    // Version 0 is turned down as well, as the first known layout is 1.
    if (version < 1 || version > kRoadNameVersion) return Acad::eMakeMeProxy;
    // A version 1 record starts directly at the text height, a version 2 record at the flag. In a
    // newly made label the skipped scale stays 1.0 and the skipped flag stays 1.
    if (version >= 3) filer->readDouble(&m_dScale);
    if (version >= 2) {
        Adesk::Boolean along = Adesk::kTrue;
        if (filer->readBoolean(&along) == Acad::eOk) m_bAlongRoad = along ? 1 : 0;
    }
    filer->readDouble(&m_dTextHeight);
    ACHAR* text = nullptr;
    if (filer->readString(&text) == Acad::eOk) {
        // The string the filer allocated is taken over without another copy, so the old one has to
        // be freed first. After a failed read the old string stays.
        acutDelString(m_sRoadName);
        m_sRoadName = text;
    }
    AcDbSoftPointerId rcd, road;
    if (filer->readSoftPointerId(&rcd) == Acad::eOk) m_rcdId = rcd;
    if (filer->readSoftPointerId(&road) == Acad::eOk) m_roadId = road;
    text = nullptr;
    if (filer->readString(&text) == Acad::eOk) {
        acutDelString(m_sTextStyle);
        m_sTextStyle = text;
    }
    filer->readDouble(&m_dOffsetDist);
    // The path is read only when everything before it arrived, so a broken record leaves the old
    // path in place.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // The path reads itself in place and so needs an object to read into.
    if (m_pPath == nullptr) m_pPath = new AcDbPolyline();
    m_pPath->dwgInFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VORoadName::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return DxfOutCompanion(this, filer, L"VORoadName", kRoadNameVersion);
}

Acad::ErrorStatus VORoadName::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return DxfInCompanion(this, filer, L"VORoadName", kRoadNameVersion);
}

// Drawing -------------------------------------------------------------------------------------------------------

Adesk::Boolean VORoadName::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (CompanionDraws(mode)) {
        // Stays empty: with a context, each text is deleted as soon as it is drawn.
        AcDbVoidPtrArray unused;
        AcGiFiler(mode, 0, unused);
    }
    return Adesk::kTrue;
}

Adesk::UInt32 VORoadName::viewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

void VORoadName::fitToRoad()
{
    // Once the road class is unregistered the host's typed open would not tell a proxy from a road.
    Zph_Road* pRoad = nullptr;
    if (m_roadId.isNull() || Zph_Road::desc() == nullptr ||
        acdbOpenObject(pRoad, m_roadId, AcDb::kForRead) != Acad::eOk)
        return;
    // The path is copied out so that the road can be closed before the geometry work, whatever the
    // result.
    AcDbPolyline roadPath;
    const Acad::ErrorStatus es = pRoad->getPathLine(roadPath);
    pRoad->close();
    AcGePoint3d start, end, a, b;
    // Any failure from here on leaves the label on its old path. For a straight road moved from y
    // = 0 to y = 5, a label path from (10,0) to (40,0) projects to (10,5) and (40,5) and becomes
    // the road's piece between them. The false argument keeps the projections within the road's
    // ends.
    if (es != Acad::eOk || m_pPath->getStartPoint(start) != Acad::eOk || m_pPath->getEndPoint(end) != Acad::eOk ||
        roadPath.getClosestPointTo(start, a, false) != Acad::eOk ||
        roadPath.getClosestPointTo(end, b, false) != Acad::eOk)
        return;
    AcDbPolyline* pPiece = nullptr;
    if (!dist_pl_getsubpl(&roadPath, a, b, pPiece, 0) || pPiece == nullptr) return;
    // The new piece takes over the properties of the old path, so this has to come before the
    // delete.
    pPiece->setPropertiesFrom(m_pPath);
    delete m_pPath;
    m_pPath = pPiece;
}

namespace {

bool FinitePath(const AcDbPolyline* pPath)
{
    // One NaN or infinite coordinate or bulge would spread through the length into the character
    // positions, so a single bad vertex rejects the whole path.
    for (unsigned int i = 0; i < pPath->numVerts(); ++i) {
        AcGePoint2d pt;
        double bulge = 0.0;
        pPath->getPointAt(i, pt);
        pPath->getBulgeAt(i, bulge);
        if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(bulge)) return false;
    }
    return true;
}

// The reading direction: along the road from the left end; upright, left to right when mostly horizontal and
// top to bottom otherwise.
bool ReadsBackwards(const AcDbPolyline* pPath, bool alongRoad)
{
    // The path needs at least one vertex, since numVerts() is unsigned and 0 - 1 would wrap.
    // AcGiFiler makes sure of two before calling.
    AcGePoint2d first, last;
    pPath->getPointAt(0, first);
    pPath->getPointAt(pPath->numVerts() - 1, last);
    // A path from (100,0) to (0,300) runs leftwards, so it is reversed along the road. For upright
    // text it counts as vertical, because 300 exceeds 100, and the next line decides. Equal x
    // values leave an along-road path as drawn.
    if (alongRoad || std::fabs(last.y - first.y) < std::fabs(last.x - first.x)) return last.x < first.x;
    // Reached for upright text that is at least as tall as it is wide. In the same example the
    // path climbs from 0 to 300, so it is reversed to read from the top down.
    return last.y > first.y;
}

}  // namespace

void VORoadName::AcGiFiler(AcGiWorldDraw* mode, int, AcDbVoidPtrArray& texts)
{
    AcDbObjectId styleId;
    const bool styled = GetTextStyleId(CString(m_sTextStyle ? m_sTextStyle : L""), styleId) != 0;
    if (m_pPath == nullptr) return;
    // The refit may replace m_pPath, so the vertex check, the length and the working copy below
    // all have to come after it. It also uses m_pPath without a null check, which the line above
    // covers.
    fitToRoad();
    if (m_pPath->numVerts() < 2 || !FinitePath(m_pPath)) return;
    const std::wstring name = m_sRoadName ? m_sRoadName : L"";
    if (name.empty()) return;
    double endParam = 0.0, length = 0.0;
    if (m_pPath->getEndParam(endParam) != Acad::eOk || m_pPath->getDistAtParam(endParam, length) != Acad::eOk) return;
    const size_t n = name.size();
    // The first character sits at the start and the last at the end: five characters on a length
    // of 100 give a step of 25 and the distances 0, 25, 50, 75 and 100. A single character stands
    // at the start, and the test avoids dividing by zero.
    const double step = n > 1 ? length / double(n - 1) : 0.0;
    // Reversal is done on a clone, so the stored path keeps its own direction.
    AcDbPolyline* pWork = static_cast<AcDbPolyline*>(m_pPath->clone());
    if (ReadsBackwards(pWork, m_bAlongRoad != 0)) ReverSePline(pWork);
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    for (size_t i = 0; i < n; ++i) {
        // Rounding must not carry the last character past the path's end.
        const double d = std::min(step * double(i), length);
        double param = 0.0;
        AcGePoint3d pt;
        AcGeVector3d deriv;
        if (pWork->getParamAtDist(d, param) != Acad::eOk || pWork->getPointAtParam(param, pt) != Acad::eOk ||
            pWork->getFirstDeriv(param, deriv) != Acad::eOk) {
            acutPrintf(L"\n在函数getPointAtdist中发现错误");
            acutPrintf(L"\n在函数WzBzAlongCur中发现错误");
            // Only this character is dropped; the others keep their places, as the distances
            // depend on the index.
            continue;
        }
        const double angle = std::atan2(deriv.y, deriv.x);
        // The unit normal to the left of the reading direction. At angle 0 it is (0,1), so an
        // offset of 2 with a scale of 1.5 lifts the text by 3; a negative offset puts it on the
        // other side.
        const AcGeVector3d normal(-std::sin(angle), std::cos(angle), 0.0);
        AcDbText* pText = new AcDbText();
        pText->setPropertiesFrom(this);
        pText->setPosition(m_bAlongRoad ? pt + normal * (m_dOffsetDist * m_dScale) : pt);
        pText->setHeight(m_dTextHeight * m_dScale);
        if (m_bAlongRoad) pText->setRotation(angle);
        if (styled) pText->setTextStyle(styleId);
        pText->setTextString(name.substr(i, 1).c_str());
        // Upright characters ignore the offset and stay unrotated, centred on the path point
        // itself.
        if (!m_bAlongRoad) {
            pText->setHorizontalMode(kTextCenter);
            pText->setVerticalMode(kTextVertMid);
            pText->setAlignmentPoint(pt);
            // The text belongs to no drawing yet, so the database is passed in for working out its
            // position from the alignment point.
            pText->adjustAlignment(pDb);
        }
        if (mode) {
            mode->geometry().draw(pText);
            delete pText;
        } else {
            texts.append(pText);
        }
    }
    // Early returns stand above the clone, so this is the one place where it is freed.
    delete pWork;
}
