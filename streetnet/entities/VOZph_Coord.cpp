// VOZph_Coord: data and editing, filing, drawing, in that order.
#include "streetnet/entities/VOZph_Coord.h"

#include <cmath>

#include "base/dict/TextStyle.h"
#include "streetnet/core/CoordLabelText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbGiTextStyle.h"
#include "db/AcDbCurves.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/acedDisplay.h"
#include "streetnet/entities/CompanionFiling.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Guid.h"
#include "ge/AcGeConstants.h"

// Labels a point with its two coordinates: a leader from m_ptDim to m_ptDirect, a shoulder line,
// one text above it and one below, and an optional cross on the point. AcGiFiler builds these
// parts afresh from the stored values and draws them if it is given a drawing context. worldDraw
// keeps the result in m_drawn for the snaps, while explode calls AcGiFiler without a context and
// gives the parts away. The label shows m_ptDim while m_bAutoRegen is set and otherwise the
// recorded m_oldPos. The DWG reader accepts several record versions, the writer produces the
// newest.
ACRX_DXF_DEFINE_MEMBERS(VOZph_Coord, AcDbEntity, 25, 0, 0, VX_COORD, VOMyElevDim)

namespace {


ACHAR* CopyOf(const ACHAR* text) { return text ? acutNewString(text) : nullptr; }

// The slot must be null or own a string from acutNewString, as it is freed here. The copy is made
// before the old text is released, so passing the slot's own text is fine.
void Replace(ACHAR*& slot, const ACHAR* text)
{
    ACHAR* copy = CopyOf(text);
    acutDelString(slot);
    slot = copy;
}

}  // namespace

VOZph_Coord::VOZph_Coord() : m_sTextStyle(acutNewString(L"_ZPH_TEXT")) {}

VOZph_Coord::VOZph_Coord(const VOZph_Coord& other) : AcDbEntity() { *this = other; }

// Strings are duplicated so that both objects can free their own. The AcDbEntity part is not
// copied, and the drawn parts are dropped instead of shared because the destructor deletes them. A
// new member has to be added here too.
VOZph_Coord& VOZph_Coord::operator=(const VOZph_Coord& other)
{
    if (this == &other) return *this;
    m_ptDim = other.m_ptDim;
    m_ptDirect = other.m_ptDirect;
    m_nDimType = other.m_nDimType;
    m_nDimJd = other.m_nDimJd;
    m_nFhType = other.m_nFhType;
    m_dTextHeight = other.m_dTextHeight;
    m_bAutoRegen = other.m_bAutoRegen;
    m_bCross = other.m_bCross;
    m_oldPos = other.m_oldPos;
    Replace(m_sTextStyle, other.m_sTextStyle);
    m_nZhType = other.m_nZhType;
    m_nCoordSystem = other.m_nCoordSystem;
    m_dAngle = other.m_dAngle;
    m_dScale = other.m_dScale;
    m_nTextColor = other.m_nTextColor;
    Replace(m_sXContent, other.m_sXContent);
    Replace(m_sYContent, other.m_sYContent);
    clearDrawn();
    return *this;
}

VOZph_Coord::~VOZph_Coord()
{
    clearDrawn();
    acutDelString(m_sTextStyle);
    acutDelString(m_sXContent);
    acutDelString(m_sYContent);
}

// The parts kept from the last drawing are not in the database, so plain delete applies. The list
// is emptied so that later snaps do not reach freed entities.
void VOZph_Coord::clearDrawn()
{
    for (AcDbEntity* pEnt : m_drawn) delete pEnt;
    m_drawn.clear();
}

// The Cross and JtType accessors work on the same member, m_bCross, so setting one changes what
// the other returns.
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, AcGePoint3d, ptDim, setPtDim, m_ptDim)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, AcGePoint3d, ptDirect, setPtDirect, m_ptDirect)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, Adesk::UInt16, nDimType, setNDimType, m_nDimType)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, Adesk::UInt16, nDimJd, setNDimJd, m_nDimJd)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, Adesk::UInt16, nFhType, setNFhType, m_nFhType)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, double, dTextHeight, setDTextHeight, m_dTextHeight)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, int, getAutoRegen, setAutoRegen, m_bAutoRegen)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, int, getCross, setCross, m_bCross)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, int, getJtType, setJtType, m_bCross)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, AcGePoint3d, getOldPos, setOldPos, m_oldPos)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, Adesk::Int16, getZhType, setZhType, m_nZhType)
STREETNET_DEFINE_ACCESSORS(VOZph_Coord, double, getAngle, setAngle, m_dAngle)

#undef VO_COORD_DEFINE_ACCESSORS

#define VO_COORD_DEFINE_TEXT(GETTER, SETTER, MEMBER)                                                                   \
    Acad::ErrorStatus VOZph_Coord::GETTER(ACHAR*& value) const                                                         \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        value = acutNewString(MEMBER ? MEMBER : L"");                                                                  \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus VOZph_Coord::SETTER(const ACHAR* value)                                                          \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        Replace(MEMBER, value ? value : L"");                                                                          \
        return Acad::eOk;                                                                                              \
    }

VO_COORD_DEFINE_TEXT(getTextStyle, setTextStyle, m_sTextStyle)
VO_COORD_DEFINE_TEXT(getXContent, setXContent, m_sXContent)
VO_COORD_DEFINE_TEXT(getYContent, setYContent, m_sYContent)

#undef VO_COORD_DEFINE_TEXT

double VOZph_Coord::getScale() const
{
    assertReadEnabled();
    return m_dScale;
}

void VOZph_Coord::setScale(double value)
{
    assertWriteEnabled();
    m_dScale = value;
}

Adesk::UInt16 VOZph_Coord::getTextColorIndex() const
{
    assertReadEnabled();
    return m_nTextColor;
}

void VOZph_Coord::setTextColorIndex(Adesk::UInt16 value)
{
    assertWriteEnabled();
    m_nTextColor = value;
}

Adesk::Int16 VOZph_Coord::coordSystem() const
{
    assertReadEnabled();
    return m_nCoordSystem;
}

void VOZph_Coord::set(int separator, AcGePoint3d point, AcGePoint3d textPos, double height, int letters, int decimals,
                      int cross, int unitConversion, int coordSystem)
{
    assertWriteEnabled();
    m_nFhType = Adesk::UInt16(separator);
    m_ptDim = point;
    m_ptDirect = textPos;
    m_dTextHeight = height;
    m_nDimType = Adesk::UInt16(letters);
    m_nDimJd = Adesk::UInt16(decimals);
    m_bCross = cross;
    m_nZhType = Adesk::Int16(unitConversion);
    m_nCoordSystem = Adesk::Int16(coordSystem);
    // Recording the point here makes the label show it even when m_bAutoRegen is off.
    m_oldPos = point;
}

// Draws nothing; the parts come from AcGiFiler by way of worldDraw.
Acad::ErrorStatus VOZph_Coord::DrawFun() { return Acad::eOk; }

Adesk::Boolean VOZph_Coord::isPlanar() const { return false; }

Acad::ErrorStatus VOZph_Coord::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus VOZph_Coord::getClassID(CLSID* pClsid) const
{
    static const CLSID kCoord = {0x24F29A84, 0x2080, 0x4562, {0xAD, 0x21, 0x15, 0xDF, 0x81, 0x34, 0xC8, 0xB8}};
    *pClsid = kCoord;
    return Acad::eOk;
}

Acad::ErrorStatus VOZph_Coord::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // Snaps come from the parts of the last drawing, so there are none before the first one.
    for (const AcDbEntity* pEnt : m_drawn)
        pEnt->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

Acad::ErrorStatus VOZph_Coord::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    // The order fixes the grip indices that moveGripPointsAt tests: 0 is the labelled point, 1 the
    // bend of the leader.
    gripPoints.append(m_ptDim);
    gripPoints.append(m_ptDirect);
    return Acad::eOk;
}

Acad::ErrorStatus VOZph_Coord::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Returning before the write assertion keeps an empty drag from marking the label as modified.
    if (offset.isZeroLength()) return Acad::eOk;
    assertWriteEnabled();
    for (int i = 0; i < indices.length(); ++i) {
        // m_oldPos does not follow the drag. With m_bAutoRegen off the leader moves but the texts
        // keep the recorded coordinates.
        if (indices[i] == 0) m_ptDim += offset;
        if (indices[i] == 1) m_ptDirect += offset;
    }
    return Acad::eOk;
}

Acad::ErrorStatus VOZph_Coord::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return AcDbEntity::moveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus VOZph_Coord::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_ptDim.transformBy(xform);
    m_ptDirect.transformBy(xform);
    // The height follows the scale of the transformation: a height of 3 scaled by 2 becomes 6.
    m_dTextHeight *= xform.scale();
    return Acad::eOk;
}

Acad::ErrorStatus VOZph_Coord::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // A null context builds the parts without drawing them, so this does not depend on an earlier
    // drawing. The entities pass to the caller of explode, and only the array that carried them is
    // deleted.
    AcDbVoidPtrArray* pParts = AcGiFiler(nullptr, 0);
    entitySet.append(*pParts);
    delete pParts;
    return Acad::eOk;
}

// Filing --------------------------------------------------------------------------------------------------------

namespace {

// Version 1 ends after the auto-regen flag. Version 2 adds the cross, the recorded position and
// the text style. Version 3 adds m_nZhType, the coordinate system and the angle and drops the two
// texts. Version 4 puts the colour and scale in front. Raising the number needs a matching branch
// in dwgInFields.
constexpr Adesk::UInt16 kCoordVersion = 4;

// A text item into the slot (the slot keeps its text when the item cannot be read).
void ReadText(AcDbDwgFiler* filer, ACHAR*& slot)
{
    ACHAR* text = nullptr;
    if (filer->readString(&text) != Acad::eOk) return;
    acutDelString(slot);
    slot = text;
}

// Stores plain 0 or 1, and leaves the slot alone when the read fails.
void ReadBool(AcDbDwgFiler* filer, int& slot)
{
    Adesk::Boolean value = Adesk::kFalse;
    if (filer->readBoolean(&value) == Acad::eOk) slot = value ? 1 : 0;
}

}  // namespace

Acad::ErrorStatus VOZph_Coord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = DwgOutCompanion(this, filer, kCoordVersion);
    if (es != Acad::eOk) return es;
    // The order is the version 4 layout and must match dwgInFields. The X and Y content strings
    // are not written, since labelTexts works the label out from the coordinates.
    filer->writeInt16(Adesk::Int16(m_nTextColor));
    filer->writeDouble(m_dScale);
    filer->writeInt16(m_nZhType);
    filer->writeDouble(m_dTextHeight);
    filer->writeUInt16(m_nDimType);
    filer->writeUInt16(m_nDimJd);
    filer->writePoint3d(m_ptDim);
    filer->writePoint3d(m_ptDirect);
    filer->writeUInt16(m_nFhType);
    filer->writeBoolean(m_bAutoRegen ? Adesk::kTrue : Adesk::kFalse);
    filer->writeBoolean(m_bCross ? Adesk::kTrue : Adesk::kFalse);
    filer->writePoint3d(m_oldPos);
    filer->writeString(m_sTextStyle ? m_sTextStyle : L"");
    filer->writeInt16(m_nCoordSystem);
    filer->writeDouble(m_dAngle);
    return filer->filerStatus();
}

// Values a version lacks keep their current values; reading stops at the filer's first error.
Acad::ErrorStatus VOZph_Coord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = DwgInCompanion(this, filer, version);
    if (es != Acad::eOk) return es;
    // A record without a known layout cannot be read item by item, so it is left to a proxy.
    if (version < 1 || version > kCoordVersion) return Acad::eMakeMeProxy;
    if (version == 4) {
        // The colour is filed as a signed item but held unsigned. Going through a local keeps the
        // bits and leaves the member alone if the read fails.
        Adesk::Int16 colour = Adesk::Int16(m_nTextColor);
        if (filer->readInt16(&colour) == Acad::eOk) m_nTextColor = Adesk::UInt16(colour);
        filer->readDouble(&m_dScale);
    }
    if (version >= 3) filer->readInt16(&m_nZhType);
    filer->readDouble(&m_dTextHeight);
    filer->readUInt16(&m_nDimType);
    filer->readUInt16(&m_nDimJd);
    filer->readPoint3d(&m_ptDim);
    filer->readPoint3d(&m_ptDirect);
    filer->readUInt16(&m_nFhType);
    // The two texts sit in the middle of the old records, so they must be read even where nothing
    // uses them afterwards; skipping them would shift the items that follow.
    if (version <= 2) {
        ReadText(filer, m_sXContent);
        ReadText(filer, m_sYContent);
    }
    ReadBool(filer, m_bAutoRegen);
    if (version == 1) {
        // The first records kept only the texts: the recorded position is read back out of them.
        if (filer->filerStatus() == Acad::eOk) {
            // The axes are crossed on purpose: labelTexts puts y under the letter X or A and x
            // under Y or B, so x is recovered from the Y text.
            m_oldPos.x = ReadCoordText(m_sYContent ? m_sYContent : L"", L"YB");
            m_oldPos.y = ReadCoordText(m_sXContent ? m_sXContent : L"", L"XA");
        }
        return filer->filerStatus();
    }
    ReadBool(filer, m_bCross);
    filer->readPoint3d(&m_oldPos);
    ReadText(filer, m_sTextStyle);
    if (version == 2) return filer->filerStatus();
    filer->readInt16(&m_nCoordSystem);
    filer->readDouble(&m_dAngle);
    return filer->filerStatus();
}

Acad::ErrorStatus VOZph_Coord::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return DxfOutCompanion(this, filer, L"VOZph_Coord", kCoordVersion);
}

Acad::ErrorStatus VOZph_Coord::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return DxfInCompanion(this, filer, L"VOZph_Coord", kCoordVersion);
}

// Drawing -------------------------------------------------------------------------------------------------------

Adesk::Boolean VOZph_Coord::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (!CompanionDraws(mode)) return Adesk::kTrue;
    // Records the position being shown, so that switching m_bAutoRegen off later freezes the label
    // at the coordinates last drawn.
    if (m_bAutoRegen) m_oldPos = m_ptDim;
    clearDrawn();
    AcDbVoidPtrArray* pParts = AcGiFiler(mode, 0);
    // The entities move into m_drawn, which frees them at the next drawing or in the destructor;
    // only the carrying array is deleted.
    for (int i = 0; i < pParts->length(); ++i) m_drawn.push_back(static_cast<AcDbEntity*>((*pParts)[i]));
    delete pParts;
    return Adesk::kTrue;
}

Adesk::UInt32 VOZph_Coord::viewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

namespace {

AcGePoint3d WorldToUser(const AcGePoint3d& pt)
{
    ads_point in = {pt.x, pt.y, pt.z}, out = {0, 0, 0};
    // The last argument marks the input as a point and not a displacement, so the origin of the
    // user coordinate system counts as well as its axes.
    acdbWcs2Ucs(in, out, false);
    return AcGePoint3d(out[0], out[1], out[2]);
}

bool Finite(const AcGePoint3d& pt) { return std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z); }

}  // namespace

void VOZph_Coord::labelTexts(std::wstring& northing, std::wstring& easting) const
{
    AcGePoint3d source = m_bAutoRegen ? m_ptDim : m_oldPos;
    // The conversion uses the user coordinate system current at the time of the call, so the texts
    // can change when it does.
    if (m_nCoordSystem == 1) source = WorldToUser(source);
    // With m_nZhType set, a source of (1500, 2500) gives 2.5 for the northing text and 1.5 for the
    // easting.
    const double factor = m_nZhType ? 0.001 : 1.0;
    northing = CoordText(m_nDimType == 0 ? L'X' : L'A', m_nFhType, source.y * factor, m_nDimJd);
    easting = CoordText(m_nDimType == 0 ? L'Y' : L'B', m_nFhType, source.x * factor, m_nDimJd);
}

AcDbVoidPtrArray* VOZph_Coord::AcGiFiler(AcGiWorldDraw* mode, int) const
{
    // The caller owns both the array and the entities in it. Non-finite input gives an empty
    // array, not null, so callers can loop over the result without a test.
    AcDbVoidPtrArray* pParts = new AcDbVoidPtrArray();
    if (!Finite(m_ptDim) || !Finite(m_ptDirect) || !Finite(m_oldPos) || !std::isfinite(m_dAngle)) return pParts;
    const double h = m_dTextHeight * m_dScale;
    // Parts take the label's layer before they are drawn, so the drawing and the exploded entities
    // agree.
    auto emit = [&](AcDbEntity* pEnt) {
        pEnt->setLayer(layerId());
        if (mode) mode->geometry().draw(pEnt);
        pParts->append(pEnt);
    };
    auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbLine* pLine = new AcDbLine(a, b);
        pLine->setColor(color());
        emit(pLine);
    };
    line(m_ptDim, m_ptDirect);

    std::wstring northing, easting;
    labelTexts(northing, easting);
    AcDbObjectId styleId;
    const CString styleName = (m_sTextStyle && *m_sTextStyle) ? m_sTextStyle : L"宋体";
    // If the style is not found, the measuring style keeps its defaults and the texts get no style
    // of their own, but the label is still built.
    const bool styled = GetTextStyleId(styleName, styleId) != 0;
    AcGiTextStyle measure;
    if (styled) fromAcDbTextStyle(measure, styleId);
    // Set after the style is loaded, since loading would overwrite the size.
    measure.setTextSize(h);
    const double widthN = measure.extents(northing.c_str(), Adesk::kFalse, -1, Adesk::kFalse).x;
    const double widthE = measure.extents(easting.c_str(), Adesk::kFalse, -1, Adesk::kFalse).x;
    // The shoulder is one average character longer than the wider text. Widths of 40 for 10
    // characters and 36 for 9 give 4 and 4, so the shoulder is max(44, 40) = 44 and the margin m
    // is 4.
    const double cN = widthN / double(northing.size()), cE = widthE / double(easting.size());
    const double shoulder = std::max(widthN + cN, widthE + cE), m = std::min(cN, cE);

    const double a = m_dAngle * AcGe::kPi / 180.0;
    const AcGeVector3d u(std::cos(a), std::sin(a), 0.0), n(-std::sin(a), std::cos(a), 0.0);
    const AcGeVector3d d = m_ptDirect - m_ptDim;
    // Measures the leader against the text direction to pick the side for the shoulder. With an
    // angle of 0, a leader pointing left (180 degrees) gives 270 - 180 = 90, so the shoulder runs
    // back to the left; one pointing right gives 270 and runs forward.
    double theta = std::fmod(a + 1.5 * AcGe::kPi - std::atan2(d.y, d.x), 2 * AcGe::kPi);
    // fmod keeps the sign of its argument: an angle of -120 with a leader at 170 gives -20, which
    // becomes 340.
    if (theta < 0) theta += 2 * AcGe::kPi;
    const bool back = theta > 0 && theta < AcGe::kPi;
    const AcGePoint3d other = back ? m_ptDirect - u * shoulder : m_ptDirect + u * shoulder;
    line(m_ptDirect, other);

    // The texts start at whichever end of the shoulder comes first along u, so they read in the
    // same direction on both sides.
    const AcGePoint3d first = back ? other : m_ptDirect;
    // The northing's baseline lies half a text height above the shoulder, and the easting, placed
    // one height lower and aligned by its top, hangs half a height below. For a height of 3 both
    // gaps are 1.5.
    const AcGePoint3d anchor = first + u * m + n * (h / 2);
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    auto text = [&](const std::wstring& value, const AcGePoint3d& at, AcDbTextVertMode vertical) {
        AcDbText* pText = new AcDbText();
        pText->setPosition(at);
        pText->setTextString(value.c_str());
        pText->setHeight(h);
        // Uses the same width factor as the measurement, so the shoulder fits the drawn text.
        pText->setWidthFactor(measure.xScale());
        if (styled) pText->setTextStyle(styleId);
        pText->setColorIndex(m_nTextColor);
        pText->setRotation(a);
        pText->setHorizontalMode(kTextLeft);
        pText->setVerticalMode(vertical);
        pText->setAlignmentPoint(at);
        // Top-aligned text is placed by its alignment point, and its position is derived from that
        // here. The call has to follow the string, height, style and rotation, which all affect
        // the result.
        pText->adjustAlignment(pDb);
        emit(pText);
    };
    text(northing, anchor, kTextBase);
    text(easting, anchor - n * h, kTextTop);

    if (m_bCross) {
        // The arms follow the world axes and ignore the text angle. A height of 3 gives r = 0.9, a
        // cross 1.8 wide.
        const double r = 0.3 * h;
        line(m_ptDim - AcGeVector3d(r, 0, 0), m_ptDim + AcGeVector3d(r, 0, 0));
        line(m_ptDim - AcGeVector3d(0, r, 0), m_ptDim + AcGeVector3d(0, r, 0));
    }
    return pParts;
}
