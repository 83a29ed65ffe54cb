/*
 * Holds what the kinds of dimension have in common: a definition point, the text and its
 * placement, a style, overrides of that style, and the id of a block with the drawn picture.
 * Moving the dimension also moves the entities in that block, so the picture stays with the
 * points. A copy starts out naming its original's block and must not alter it, so it either
 * records its moves or takes a block of its own first. Overrides are kept in a map by code and go
 * through DWG filing together with the other fields.
 */
#include "db/AcDbDimensions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/DimensionCodes.h"
#include "db/entities/internal/SymbolNames.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

using namespace hostdb::curve;
using namespace hostdb::dim;

// No constructor is registered, so the class serves as a base and is not created by name.
ACDB_HOST_CLASS_MEMBERS(AcDbDimension, AcDbEntity, ACRX_T("DIMENSION"), nullptr);

namespace {
// Bit in m_flags that says the text sits where the user put it. It travels in group 70 together
// with the dimension type.
const Adesk::Int16 kUserTextPosition = 128;

// Returns a malloc buffer with room for the terminator. The caller of dimensionText owns it and
// must release it to match.
ACHAR* copyOf(const std::wstring& s)
{
    ACHAR* out = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}
}  // namespace

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

AcDbObjectId AcDbDimension::dimensionStyle() const
{
    assertReadEnabled();
    return m_style;
}
ACHAR* AcDbDimension::dimensionText() const
{
    assertReadEnabled();
    return copyOf(m_text);
}
AcGePoint3d AcDbDimension::textPosition() const
{
    assertReadEnabled();
    return m_textPosition;
}
bool AcDbDimension::isUsingDefaultTextPosition() const
{
    assertReadEnabled();
    return !(m_flags & kUserTextPosition);
}
double AcDbDimension::textRotation() const
{
    assertReadEnabled();
    return m_textRotation;
}
double AcDbDimension::horizontalRotation() const
{
    assertReadEnabled();
    return m_horizRotation;
}
AcGeVector3d AcDbDimension::normal() const
{
    assertReadEnabled();
    return m_normal;
}
AcDbObjectId AcDbDimension::dimBlockId() const
{
    assertReadEnabled();
    return m_block;
}

double AcDbDimension::elevation() const
{
    assertReadEnabled();
    // Height of the definition point along the normal. With normal Z, the point (3,4,7) gives 7.
    return (AcGeMatrix3d::worldToPlane(m_normal) * m_defPoint).z;
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text)
{
    assertWriteEnabled();
    // Null is stored as an empty string, and dxfOutFields leaves group 1 out when the text is
    // empty.
    m_text = text ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textPosition = pt;
    // Giving a position also switches it on. useSetTextPosition switches on the stored point
    // without moving it, and useDefaultTextPosition switches it off but keeps the point for later.
    m_flags |= kUserTextPosition;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::useDefaultTextPosition()
{
    assertWriteEnabled();
    // Clears only this bit: flags of 160 become 32.
    m_flags &= ~kUserTextPosition;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDimension::useSetTextPosition()
{
    assertWriteEnabled();
    m_flags |= kUserTextPosition;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setTextRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_textRotation = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setHorizontalRotation(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_horizRotation = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& n)
{
    if (!usable(n) || n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = n.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimBlockId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_block = id;
    // A block assigned here counts as the dimension's own, so transformCommon will move its
    // entities directly from now on.
    m_blockInherited = false;
    return Acad::eOk;
}

void AcDbDimension::setOverride(int code, const Override& value)
{
    assertWriteEnabled();
    // Replaces the whole entry for the code. An entry has a real, an integer and a text slot, and
    // each setter below fills the one its variable uses and leaves the others zero or empty.
    m_overrides[code] = value;
}

// Returns dflt only when no entry exists for the code. It does not check which slot was filled:
// after setDimdec(3), overrideInt gives 3 for that code but overrideReal gives 0.0.
double AcDbDimension::overrideReal(int code, double dflt) const
{
    assertReadEnabled();
    auto it = m_overrides.find(code);
    return it == m_overrides.end() ? dflt : it->second.real;
}

int AcDbDimension::overrideInt(int code, int dflt) const
{
    assertReadEnabled();
    auto it = m_overrides.find(code);
    return it == m_overrides.end() ? dflt : it->second.integer;
}

Acad::ErrorStatus AcDbDimension::setDimscale(double v)
{
    // Zero is accepted here, as in setDimasz, while setDimtxt demands a value above zero.
    if (!usable(v) || v < 0) return Acad::eInvalidInput;
    setOverride(kDimscale, {v, 0, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimtxt(double v)
{
    if (!usable(v) || !(v > 0)) return Acad::eInvalidInput;
    setOverride(kDimtxt, {v, 0, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimasz(double v)
{
    if (!usable(v) || v < 0) return Acad::eInvalidInput;
    setOverride(kDimasz, {v, 0, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimdec(int v)
{
    // Checked before setOverride, so a value outside 0 to 8 leaves an earlier override in force.
    if (v < 0 || v > 8) return Acad::eInvalidInput;
    setOverride(kDimdec, {0.0, v, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimtdec(int v)
{
    if (v < 0 || v > 8) return Acad::eInvalidInput;
    setOverride(kDimtdec, {0.0, v, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimpost(const ACHAR* v)
{
    // Null is stored as an empty text. That is still an entry in the map and so differs from
    // having no override.
    setOverride(kDimpost, {0.0, 0, v ? v : L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimse1(bool v)
{
    // False is stored as 0 and not removed, so it still overrides whatever default the reader
    // passes to overrideInt.
    setOverride(kDimse1, {0.0, v ? 1 : 0, L""});
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimse2(bool v)
{
    setOverride(kDimse2, {0.0, v ? 1 : 0, L""});
    return Acad::eOk;
}

// The shared part of a transform: both points, the normal and the picture. It makes no write
// assertion itself, so the dimension must already be open for write.
void AcDbDimension::transformCommon(const AcGeMatrix3d& xform)
{
    m_defPoint.transformBy(xform);
    m_textPosition.transformBy(xform);
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    // A matrix that collapses the normal leaves the old one in place, which keeps it at unit
    // length.
    if (!n.isZeroLength()) m_normal = n.normal();
    // The drawing block moves with the points, so a moved dimension draws where it now is. A copy in no
    // drawing still names the original's block: it leaves that block alone and remembers the move for the
    // block of its own it takes in a drawing.
    if (m_blockInherited && database() == nullptr) {
        // The newer matrix goes on the left so that it is applied last: a move followed by a
        // rotation is stored as rotation times move.
        m_inheritedXform = xform * m_inheritedXform;
        return;
    }
    // Must come before the loop. Otherwise the loop would move the entities of the original's
    // block, and the original's picture with them.
    if (m_blockInherited) takeOwnBlock();
    if (database() == nullptr || m_block.isNull()) return;
    const auto* rec = AcDbBlockTableRecord::cast(acdbObjectOf(m_block));
    if (rec == nullptr) return;
    for (const AcDbObjectId& id : rec->entityIds()) {
        AcDbEntity* pPart = nullptr;
        // A part that cannot be opened for write is skipped, and the rest still move. Each opened
        // part is closed at once so that it does not stay locked.
        if (acdbOpenObject(pPart, id, AcDb::kForWrite) != Acad::eOk) continue;
        pPart->transformBy(xform);
        pPart->close();
    }
}

Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents.addPoint(m_defPoint);
    extents.addPoint(m_textPosition);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // dwgInFields expects exactly this order. A change on one side needs the same change on the
    // other.
    filer->writePoint3d(m_defPoint);
    filer->writePoint3d(m_textPosition);
    filer->writeInt16(m_flags);
    filer->writeString(m_text.c_str());
    filer->writeDouble(m_textRotation);
    filer->writeDouble(m_horizRotation);
    filer->writeVector3d(m_normal);
    filer->writeHardPointerId(AcDbHardPointerId(m_style));
    filer->writeHardPointerId(AcDbHardPointerId(m_block));
    // The count comes first because the reader has no other way to know where the overrides end.
    // Each entry writes its code and all three slots, whichever one is in use.
    filer->writeInt32(Adesk::Int32(m_overrides.size()));
    for (const auto& kv : m_overrides) {
        filer->writeInt32(kv.first);
        filer->writeDouble(kv.second.real);
        filer->writeInt32(kv.second.integer);
        filer->writeString(kv.second.text.c_str());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readPoint3d(&m_defPoint);
    filer->readPoint3d(&m_textPosition);
    filer->readInt16(&m_flags);
    filer->readString(m_text);
    filer->readDouble(&m_textRotation);
    filer->readDouble(&m_horizRotation);
    filer->readVector3d(&m_normal);
    AcDbHardPointerId style, block;
    filer->readHardPointerId(&style);
    filer->readHardPointerId(&block);
    m_style = style;
    m_block = block;
    // A copy read from its original names the original's block; it takes one of its own when it is closed
    // in a drawing, so that redrawing either one leaves the other's picture alone.
    const AcDb::FilerType kind = filer->filerType();
    // Only the two copying filers mark the block as inherited, and a null block leaves nothing to
    // inherit. Reading from any other kind of filer treats the block as the dimension's own.
    m_blockInherited = !m_block.isNull() && (kind == AcDb::kCopyFiler || kind == AcDb::kDeepCloneFiler);
    // The picture fits the points just read, so no earlier move may be carried over.
    m_inheritedXform.setToIdentity();
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // A damaged count is refused before the old overrides are cleared, and the filer is given the
    // error as well.
    if (n < 0 || n > 1024) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_overrides.clear();
    for (int i = 0; i < n; ++i) {
        Adesk::Int32 code = 0;
        Override o;
        // Read into a variable of the filer's own integer type and then assigned to the slot.
        Adesk::Int32 integer = 0;
        filer->readInt32(&code);
        filer->readDouble(&o.real);
        filer->readInt32(&integer);
        filer->readString(o.text);
        o.integer = integer;
        // If a code occurs twice, the later entry wins.
        m_overrides[code] = o;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbDimension"));
    if (!m_block.isNull()) filer->writeString(AcDb::kDxfBlockName, hostdb::names::nameOf(m_block, L"").c_str());
    filer->writePoint3d(AcDb::kDxfXCoord, m_defPoint);
    filer->writePoint3d(AcDb::DxfCode(11), m_textPosition);
    // The low three bits are replaced by the type of the concrete dimension and the rest are kept.
    // Flags 161 with type 4 give 160 | 4, which is 164.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16((m_flags & ~0x7) | dimTypeCode()));
    if (!m_text.empty()) filer->writeString(AcDb::kDxfText, m_text.c_str());
    // Angles are radians in memory and degrees in DXF: pi / 2 is written as 90 and turned back by
    // dxfInFields. A zero angle is left out.
    if (m_textRotation != 0.0) filer->writeDouble(AcDb::DxfCode(53), m_textRotation * 180 / AcGe::kPi);
    if (m_horizRotation != 0.0) filer->writeDouble(AcDb::DxfCode(51), m_horizRotation * 180 / AcGe::kPi);
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    // A style without a name in the table is written as Standard, so the group is present either
    // way.
    filer->writeString(AcDb::kDxfDimStyleName, hostdb::names::nameOf(m_style, L"Standard").c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbDimension"))) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        const double* p = rb.resval.rpoint;
        const wchar_t* s = rb.resval.rstring ? rb.resval.rstring : L"";
        switch (rb.restype) {
            // Names are resolved as they are read, so the block and dimension style tables must
            // already be filled in the filer's database.
            case 2: m_block = hostdb::names::idOf(filer->database(), hostdb::names::Table::kBlock, s); break;
            case 10: m_defPoint.set(p[0], p[1], p[2]); break;
            case 11: m_textPosition.set(p[0], p[1], p[2]); break;
            // Taken whole, type bits included. dxfOutFields replaces those bits, so what arrives
            // in them does not affect what is written.
            case 70: m_flags = rb.resval.rint; break;
            case 1: m_text = s; break;
            case 53: m_textRotation = rb.resval.rreal * AcGe::kPi / 180; break;
            case 51: m_horizRotation = rb.resval.rreal * AcGe::kPi / 180; break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            case 3: m_style = hostdb::names::idOf(filer->database(), hostdb::names::Table::kDimStyle, s); break;
            // The next subclass marker belongs to the derived class, so it is put back for that
            // reader to find. The goto is needed because a break would leave only the switch, and
            // the loop would read the marker again.
            case 100: filer->pushBackItem(); goto done;
            default: break;
        }
    }
done:
    // Z stands in for a zero normal, which could not be normalized. Afterwards the normal has unit
    // length, as setNormal also ensures.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    return Acad::eOk;
}
