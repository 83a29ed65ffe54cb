/*
 * Stands in for objects whose own class cannot interpret their data, keeping that data so it can
 * be filed out again. On reading, the base class takes the common part from the filer and
 * AcDbRawItems then takes every typed item left in it; on writing, the same two steps run in the
 * same order. The class info, and for entities the recorded graphics, travel outside the filer and
 * are set or copied separately. Edits to an entity proxy are checked against the flag bits in that
 * class info before the base class carries them out.
 */
#include "db/AcDbProxy.h"

#include "db/AcDbDwgMemoryFiler.h"
#include "db/dxf/internal/ProxyGraphics.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"

#include <cstdlib>
#include <vector>

// The filed items of the original class after the common part, kept as read.
struct AcDbRawItems {
    // One filed value with its type. The kind tells which of the other fields hold data; the rest
    // keep their defaults.
    struct Item {
        AcDbDwgMemoryFiler::Kind kind = AcDbDwgMemoryFiler::kNoItem;
        // Holds integers of every width, booleans and handle values. Signed values are stored as
        // their unsigned bit pattern and cast back when written.
        Adesk::UInt64 bits = 0;
        // A double uses only the first slot, 2d points and vectors the first two, 3d values and
        // scales all three.
        double v[3] = {0, 0, 0};
        std::wstring text;
        // Shared by kBChunk and kBytes, which differ only in the filer calls used to read and
        // write them.
        std::vector<std::uint8_t> bytes;
        AcDbObjectId id;
    };
    // Kept in filing order, since write() replays the list from front to back.
    std::vector<Item> items;

    Acad::ErrorStatus readRest(AcDbDwgFiler* filer);
    Acad::ErrorStatus write(AcDbDwgFiler* filer) const;
};

// Drains the filer into the list, replacing what an earlier read left there. Call it only after
// the base class has read its part, because it takes everything that remains.
Acad::ErrorStatus AcDbRawItems::readRest(AcDbDwgFiler* filer)
{
    items.clear();
    auto* mem = dynamic_cast<AcDbDwgMemoryFiler*>(filer);
    // Item kinds can be peeked only on the memory filer. With another filer type the list stays
    // empty and that filer's own status is returned.
    if (mem == nullptr) return filer->filerStatus();
    using K = AcDbDwgMemoryFiler;
    // Nothing in the loop itself advances the filer: each kind that can occur must be consumed by
    // its case, or the same item would be seen again without end.
    while (filer->filerStatus() == Acad::eOk && mem->peekKind() != K::kNoItem) {
        Item it;
        it.kind = mem->peekKind();
        switch (it.kind) {
            case K::kInt8:
            // Signed and unsigned share one read per width. An Int8 of -1 is read as 255, stored
            // as 255 in bits, and becomes -1 again through the Int8 cast in write(), while the
            // kept kind still selects writeInt8.
            case K::kUInt8: {
                Adesk::UInt8 x;
                mem->readUInt8(&x);
                it.bits = x;
                break;
            }
            case K::kInt16:
            case K::kUInt16: {
                Adesk::UInt16 x;
                mem->readUInt16(&x);
                it.bits = x;
                break;
            }
            case K::kInt32:
            case K::kUInt32:
            case K::kBoolean: {
                Adesk::UInt32 x;
                mem->readUInt32(&x);
                it.bits = x;
                break;
            }
            case K::kInt64:
            case K::kUInt64: mem->readUInt64(&it.bits); break;
            case K::kBool: {
                bool b;
                mem->readBool(&b);
                it.bits = b;
                break;
            }
            case K::kDouble: mem->readDouble(&it.v[0]); break;
            case K::kPoint2d: {
                AcGePoint2d p;
                mem->readPoint2d(&p);
                it.v[0] = p.x;
                it.v[1] = p.y;
                break;
            }
            case K::kVector2d: {
                AcGeVector2d p;
                mem->readVector2d(&p);
                it.v[0] = p.x;
                it.v[1] = p.y;
                break;
            }
            case K::kPoint3d: {
                AcGePoint3d p;
                mem->readPoint3d(&p);
                it.v[0] = p.x;
                it.v[1] = p.y;
                it.v[2] = p.z;
                break;
            }
            case K::kVector3d: {
                AcGeVector3d p;
                mem->readVector3d(&p);
                it.v[0] = p.x;
                it.v[1] = p.y;
                it.v[2] = p.z;
                break;
            }
            case K::kScale3d: {
                AcGeScale3d p;
                mem->readScale3d(&p);
                it.v[0] = p.sx;
                it.v[1] = p.sy;
                it.v[2] = p.sz;
                break;
            }
            case K::kString: mem->readString(it.text); break;
            case K::kBChunk: {
                ads_binary b{0, nullptr};
                mem->readBChunk(&b);
                // The contents are copied before the buffer is freed. A zero or negative length
                // gives an empty range, so nothing is copied.
                it.bytes.assign(b.buf, b.buf + (b.clen > 0 ? b.clen : 0));
                // The buffer filled in by readBChunk belongs to the caller, so it has to be
                // released here for each chunk.
                std::free(b.buf);
                break;
            }
            case K::kHandle: {
                AcDbHandle h;
                mem->readAcDbHandle(&h);
                it.bits = h.value();
                break;
            }
            case K::kBytes:
                // The length must be peeked before the read, since readBytes needs a buffer
                // already sized to the item.
                it.bytes.resize(mem->peekBytesLength());
                mem->readBytes(it.bytes.data(), it.bytes.size());
                break;
            // The four reference kinds end up in the same id field. Only the kind remembers
            // whether a reference was hard or soft, owning or pointing, so write() can file it the
            // same way.
            case K::kHardOwnershipId: {
                AcDbHardOwnershipId id;
                mem->readHardOwnershipId(&id);
                it.id = id;
                break;
            }
            case K::kSoftOwnershipId: {
                AcDbSoftOwnershipId id;
                mem->readSoftOwnershipId(&id);
                it.id = id;
                break;
            }
            case K::kHardPointerId: {
                AcDbHardPointerId id;
                mem->readHardPointerId(&id);
                it.id = id;
                break;
            }
            case K::kSoftPointerId: {
                AcDbSoftPointerId id;
                mem->readSoftPointerId(&id);
                it.id = id;
                break;
            }
            case K::kNoItem:
            case K::kUtf8String: break;  // never listed: strings are kString
        }
        items.push_back(std::move(it));
    }
    return filer->filerStatus();
}

// Replays the items with the write call matching each kind, so types and order come out as they
// were read. An empty list writes nothing. The filer's status is looked at once, after the last
// item.
Acad::ErrorStatus AcDbRawItems::write(AcDbDwgFiler* f) const
{
    using K = AcDbDwgMemoryFiler;
    for (const Item& it : items) {
        switch (it.kind) {
            case K::kInt8: f->writeInt8(Adesk::Int8(it.bits)); break;
            case K::kUInt8: f->writeUInt8(Adesk::UInt8(it.bits)); break;
            case K::kInt16: f->writeInt16(Adesk::Int16(it.bits)); break;
            case K::kUInt16: f->writeUInt16(Adesk::UInt16(it.bits)); break;
            case K::kInt32: f->writeInt32(Adesk::Int32(it.bits)); break;
            case K::kUInt32: f->writeUInt32(Adesk::UInt32(it.bits)); break;
            case K::kBoolean: f->writeBoolean(it.bits != 0); break;
            case K::kInt64: f->writeInt64(Adesk::Int64(it.bits)); break;
            case K::kUInt64: f->writeUInt64(it.bits); break;
            case K::kBool: f->writeBool(it.bits != 0); break;
            case K::kDouble: f->writeDouble(it.v[0]); break;
            case K::kPoint2d: f->writePoint2d(AcGePoint2d(it.v[0], it.v[1])); break;
            case K::kVector2d: f->writeVector2d(AcGeVector2d(it.v[0], it.v[1])); break;
            case K::kPoint3d: f->writePoint3d(AcGePoint3d(it.v[0], it.v[1], it.v[2])); break;
            case K::kVector3d: f->writeVector3d(AcGeVector3d(it.v[0], it.v[1], it.v[2])); break;
            case K::kScale3d: f->writeScale3d(AcGeScale3d(it.v[0], it.v[1], it.v[2])); break;
            case K::kString: f->writeString(it.text.c_str()); break;
            case K::kBChunk: {
                // The size fits a short because it came from a chunk's clen. The cast is needed
                // because ads_binary has a non-const buffer pointer; the bytes stay owned by the
                // item.
                ads_binary b{short(it.bytes.size()), const_cast<char*>(reinterpret_cast<const char*>(it.bytes.data()))};
                f->writeBChunk(b);
                break;
            }
            case K::kHandle: f->writeAcDbHandle(AcDbHandle(it.bits)); break;
            case K::kBytes: f->writeBytes(it.bytes.data(), it.bytes.size()); break;
            case K::kHardOwnershipId: f->writeHardOwnershipId(it.id); break;
            case K::kSoftOwnershipId: f->writeSoftOwnershipId(it.id); break;
            case K::kHardPointerId: f->writeHardPointerId(it.id); break;
            case K::kSoftPointerId: f->writeSoftPointerId(it.id); break;
            case K::kNoItem:
            case K::kUtf8String: break;  // never listed: strings are kString
        }
    }
    return f->filerStatus();
}

ACDB_HOST_CLASS_MEMBERS(AcDbProxyObject, AcDbObject, ACRX_T("ACAD_PROXY_OBJECT"),
                        ACDB_HOST_CONSTRUCTOR(AcDbProxyObject));
ACDB_HOST_CLASS_MEMBERS(AcDbProxyEntity, AcDbEntity, ACRX_T("ACAD_PROXY_ENTITY"),
                        ACDB_HOST_CONSTRUCTOR(AcDbProxyEntity));

// The list is created up front so that reading and writing can use m_raw without a null check,
// even on a proxy that was never read. Constructor and destructor are defined here because
// unique_ptr needs the complete AcDbRawItems, which the header only declares.
AcDbProxyObject::AcDbProxyObject() : m_raw(std::make_unique<AcDbRawItems>()) {}
AcDbProxyObject::~AcDbProxyObject() = default;

// The class info is not part of what dwgOutFields writes, so it is copied by hand; without it the
// copy would have flags of 0 and refuse erasing. A null result from the base is passed on.
AcRxObject* AcDbProxyObject::clone() const
{
    auto* copy = static_cast<AcDbProxyObject*>(AcDbObject::clone());
    if (copy) copy->m_info = m_info;
    return copy;
}

// Besides the class info, the recorded graphics must be copied by hand, as they are not filed
// either; otherwise the copy would draw nothing.
AcRxObject* AcDbProxyEntity::clone() const
{
    auto* copy = static_cast<AcDbProxyEntity*>(AcDbObject::clone());
    if (copy) {
        copy->m_info = m_info;
        copy->m_graphics = m_graphics;
    }
    return copy;
}

// Returns kTrue even with no graphics, which tells the drawing system that no separate
// per-viewport drawing is needed.
Adesk::Boolean AcDbProxyEntity::subWorldDraw(AcGiWorldDraw* wd)
{
    assertReadEnabled();
    if (!m_graphics.empty()) hostdb::dxf::drawProxyGraphics(m_graphics, wd, database());
    return Adesk::kTrue;
}

// The argument is ignored, so unerasing needs the same flag as erasing. With flags 0x6, 0x6 & 0x1
// is 0 and the call is refused.
Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean)
{
    return (m_info.proxyFlags & AcDbProxyFlags::kEraseAllowed) ? Acad::eOk : Acad::eNotAllowedForThisProxy;
}

// If the base part fails, its error is returned and the raw items are left untouched.
Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    return es != Acad::eOk ? es : m_raw->readRest(filer);
}

// The order must mirror dwgInFields: common part first, then raw items. After a base error no raw
// items are written.
Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    return es != Acad::eOk ? es : m_raw->write(filer);
}

AcDbProxyEntity::AcDbProxyEntity() : m_raw(std::make_unique<AcDbRawItems>()) {}
AcDbProxyEntity::~AcDbProxyEntity() = default;

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean)
{
    return allows(AcDbProxyFlags::kEraseAllowed) ? Acad::eOk : Acad::eNotAllowedForThisProxy;
}

Acad::ErrorStatus AcDbProxyEntity::subTransformBy(const AcGeMatrix3d&)
{
    // The geometry is in the raw data the proxy cannot interpret; a permitted transform leaves it as is.
    return allows(AcDbProxyFlags::kTransformAllowed) ? Acad::eOk : Acad::eNotAllowedForThisProxy;
}

// Tests the flag before the base call, so a refused setter changes nothing. With flags 0x8,
// setLayer goes through, while setColor gets 0x8 & 0x4 = 0 and returns the error. It expands to
// two statements, the last of which returns, so it must be the whole body of a function.
#define ACDB_PROXY_GUARDED(CALL, FLAG, BASE_CALL)                                                                      \
    if (!allows(FLAG)) return Acad::eNotAllowedForThisProxy;                                                           \
    return BASE_CALL

// Both colour setters depend on the same bit, so a colour cannot be changed by index when it is
// refused by value.
Acad::ErrorStatus AcDbProxyEntity::setColor(const AcCmColor& c, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setColor, AcDbProxyFlags::kColorChangeAllowed, AcDbEntity::setColor(c, d));
}
Acad::ErrorStatus AcDbProxyEntity::setColorIndex(Adesk::UInt16 c, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setColorIndex, AcDbProxyFlags::kColorChangeAllowed, AcDbEntity::setColorIndex(c, d));
}
// The name and id overloads are guarded alike; a new overload needs the same check.
Acad::ErrorStatus AcDbProxyEntity::setLayer(const ACHAR* n, Adesk::Boolean d, bool h)
{
    ACDB_PROXY_GUARDED(setLayer, AcDbProxyFlags::kLayerChangeAllowed, AcDbEntity::setLayer(n, d, h));
}
Acad::ErrorStatus AcDbProxyEntity::setLayer(AcDbObjectId n, Adesk::Boolean d, bool h)
{
    ACDB_PROXY_GUARDED(setLayer, AcDbProxyFlags::kLayerChangeAllowed, AcDbEntity::setLayer(n, d, h));
}
Acad::ErrorStatus AcDbProxyEntity::setLinetype(const ACHAR* n, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setLinetype, AcDbProxyFlags::kLinetypeChangeAllowed, AcDbEntity::setLinetype(n, d));
}
Acad::ErrorStatus AcDbProxyEntity::setLinetype(AcDbObjectId n, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setLinetype, AcDbProxyFlags::kLinetypeChangeAllowed, AcDbEntity::setLinetype(n, d));
}
// Has a bit of its own: flags of 0x10 permit a new linetype but not a new scale, which needs 0x20.
Acad::ErrorStatus AcDbProxyEntity::setLinetypeScale(double s, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setLinetypeScale, AcDbProxyFlags::kLinetypeScaleChangeAllowed,
                       AcDbEntity::setLinetypeScale(s, d));
}
Acad::ErrorStatus AcDbProxyEntity::setVisibility(AcDb::Visibility v, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setVisibility, AcDbProxyFlags::kVisibilityChangeAllowed, AcDbEntity::setVisibility(v, d));
}
// This bit lies above the low byte: flags of 0xFF still refuse the change, as 0xFF & 0x100 is 0.
// The flags must therefore not be narrowed to eight bits.
Acad::ErrorStatus AcDbProxyEntity::setLineWeight(AcDb::LineWeight w, Adesk::Boolean d)
{
    ACDB_PROXY_GUARDED(setLineWeight, AcDbProxyFlags::kLineWeightChangeAllowed, AcDbEntity::setLineWeight(w, d));
}
#undef ACDB_PROXY_GUARDED

// AcDbEntity reads the part that the guarded setters act on; only what follows it becomes raw
// items.
Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    return es != Acad::eOk ? es : m_raw->readRest(filer);
}

// Permitted property changes go out through the AcDbEntity part, followed by the raw items exactly
// as they are held.
Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    return es != Acad::eOk ? es : m_raw->write(filer);
}
