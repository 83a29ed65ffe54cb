/*
 * Keeps records of classes the host does not know, files them and draws their graphics. dxfIn
 * turns groups into a code with a text, or with an object id for references; dxfOut turns that
 * list back into typed groups, and dwgOut and dwgIn carry it through a drawing file. The proxy
 * classes run these after their base has filed its own fields. subWorldDraw takes the binary
 * graphics out of the same list.
 */
#include "db/dxf/internal/DxfProxy.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/HostClass.h"
#include "db/internal/RbFiling.h"
#include "db/dxf/internal/ProxyGraphics.h"

#include <cstdio>
#include <cwchar>

ACDB_HOST_CLASS_MEMBERS(AcDbDxfProxyEntity, AcDbEntity, ACRX_T("ACAD_PROXY_ENTITY"),
                        ACDB_HOST_CONSTRUCTOR(AcDbDxfProxyEntity));
ACDB_HOST_CLASS_MEMBERS(AcDbDxfProxyObject, AcDbObject, ACRX_T("ACAD_PROXY_OBJECT"),
                        ACDB_HOST_CONSTRUCTOR(AcDbDxfProxyObject));

namespace {
// Decides whether a group is filed as an id or as text. The drawing file holds no mark of which
// was used, so dwgOut and dwgIn must agree on this range; changing it would misread saved drawings
// that hold the codes concerned.
bool isReference(int code) { return code >= 320 && code <= 369; }
}  // namespace

// dwgIn reads in exactly this order: three strings, the flags, the group count, then code and
// value of each group.
Acad::ErrorStatus AcDbDxfRawGroups::dwgOut(AcDbDwgFiler* f) const
{
    f->writeString(dxfName.c_str());
    f->writeString(className.c_str());
    f->writeString(appName.c_str());
    f->writeInt32(proxyFlags);
    f->writeInt32(Adesk::Int32(groups.size()));
    for (const Group& g : groups) {
        f->writeInt16(Adesk::Int16(g.code));
        if (isReference(g.code))
            acdbFileOutIdByCode(f, g.code, g.id);  // by kind, so what the record owns is saved with it
        else
            f->writeString(g.text.c_str());
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbDxfRawGroups::dwgIn(AcDbDwgFiler* f)
{
    f->readString(dxfName);
    f->readString(className);
    f->readString(appName);
    Adesk::Int32 flags = 0, n = 0;
    f->readInt32(&flags);
    f->readInt32(&n);
    proxyFlags = flags;
    // A failed read ends here, before the count is used and while the old groups are still in
    // place.
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    // Counts outside 0 to 16777216 (1 << 24) are refused, so a damaged count cannot start a huge
    // loop.
    if (n < 0 || n > (1 << 24)) {
        f->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    groups.clear();
    for (int i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        Group g;
        Adesk::Int16 code = 0;
        f->readInt16(&code);
        g.code = code;
        if (isReference(g.code)) {
            g.id = acdbFileInIdByCode(f, g.code);
        } else {
            f->readString(g.text);
        }
        groups.push_back(g);
    }
    return f->filerStatus();
}

// Each group as written: the text form of numbers is kept, so nothing is rounded on the way back.
Acad::ErrorStatus AcDbDxfRawGroups::dxfOut(AcDbDxfFiler* f) const
{
    for (const Group& g : groups) {
        if (isReference(g.code)) {
            f->writeObjectId(AcDb::DxfCode(g.code), g.id);
            continue;
        }
        resbuf rb{};
        rb.restype = short(g.code);
        switch (acutValueKind(g.code)) {
            case AdsValueKind::kReal: rb.resval.rreal = std::wcstod(g.text.c_str(), nullptr); break;
            case AdsValueKind::kPoint:
                rb.restype = short(g.code);
                rb.resval.rreal = std::wcstod(g.text.c_str(), nullptr);
                break;
            case AdsValueKind::kShort: rb.resval.rint = short(std::wcstol(g.text.c_str(), nullptr, 10)); break;
            case AdsValueKind::kLong: rb.resval.rlong = Adesk::Int32(std::wcstol(g.text.c_str(), nullptr, 10)); break;
            case AdsValueKind::kInt64: rb.resval.mnInt64 = std::wcstoll(g.text.c_str(), nullptr, 10); break;
            // Strings go out as they are, and so does binary data, whose text is already hex
            // digits.
            default: f->writeString(AcDb::DxfCode(g.code), g.text.c_str()); continue;
        }
        // A stored point group is a single coordinate, so it goes out as one real; writeItem would
        // take it for a whole point and write three groups.
        if (acutValueKind(g.code) == AdsValueKind::kPoint) {
            f->writeDouble(AcDb::DxfCode(g.code), rb.resval.rreal);
            continue;
        }
        f->writeItem(rb);
    }
    return f->filerStatus();
}

Acad::ErrorStatus AcDbDxfRawGroups::dxfIn(AcDbDxfFiler* f)
{
    groups.clear();
    resbuf rb;
    while (f->readItem(&rb) == Acad::eOk) {
        Group g;
        g.code = rb.restype;
        wchar_t buf[64];
        switch (acutValueKind(rb.restype)) {
            case AdsValueKind::kReal:
                // 17 significant digits bring back the same double: 0.1 is kept as
                // 0.10000000000000001.
                std::swprintf(buf, 64, L"%.17g", rb.resval.rreal);
                g.text = buf;
                break;
            case AdsValueKind::kPoint:
                // A point comes as one item: keep it as its coordinate groups.
                for (int axis = 0; axis < 3; ++axis) {
                    // Code 10 with (1, 2, 3) becomes 10 "1", 20 "2" and 30 "3".
                    Group c;
                    c.code = rb.restype + 10 * axis;
                    std::swprintf(buf, 64, L"%.17g", rb.resval.rpoint[axis]);
                    c.text = buf;
                    groups.push_back(c);
                }
                continue;
            case AdsValueKind::kShort: g.text = std::to_wstring(rb.resval.rint); break;
            case AdsValueKind::kLong: g.text = std::to_wstring(rb.resval.rlong); break;
            case AdsValueKind::kInt64: g.text = std::to_wstring(rb.resval.mnInt64); break;
            case AdsValueKind::kName: g.id = acdbRbObjectId(&rb); break;
            case AdsValueKind::kString: g.text = rb.resval.rstring ? rb.resval.rstring : L""; break;
            case AdsValueKind::kBinary: {
                static const wchar_t* hex = L"0123456789ABCDEF";
                for (int i = 0; i < rb.resval.rbinary.clen; ++i) {
                    const unsigned char c = static_cast<unsigned char>(rb.resval.rbinary.buf[i]);
                    g.text += hex[c >> 4];
                    g.text += hex[c & 15];
                }
                break;
            }
            default: continue;
        }
        groups.push_back(g);
    }
    // Running out of groups is the normal end of the loop, so it is not reported as an error.
    return Acad::eOk;
}

Adesk::Boolean AcDbDxfProxyEntity::subWorldDraw(AcGiWorldDraw* wd)
{
    assertReadEnabled();
    // The graphics are the binary groups of the common entity data, before the first subclass marker.
    std::string data;
    for (const AcDbDxfRawGroups::Group& g : raw().groups) {
        if (g.code == 100) break;
        if (g.code != hostdb::dxf::kProxyGraphicsChunk) continue;
        // Two digits make a byte, and an odd last digit is left out. Chunks are joined in order,
        // so graphics split over several groups are drawn as one piece.
        for (size_t i = 0; i + 1 < g.text.size(); i += 2) {
            // Setting bit 0x20 makes letters lower case, so 'F' and 'f' both give 15.
            auto digit = [](wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; };
            data += char(digit(g.text[i]) << 4 | digit(g.text[i + 1]));
        }
    }
    if (!data.empty()) hostdb::dxf::drawProxyGraphics(data, wd, database());
    return Adesk::kTrue;
}

AcDbDxfProxyEntity::AcDbDxfProxyEntity() = default;
AcDbDxfProxyEntity::~AcDbDxfProxyEntity() = default;
AcDbDxfProxyObject::AcDbDxfProxyObject() = default;
AcDbDxfProxyObject::~AcDbDxfProxyObject() = default;

// The pointer leads into the object itself, so it must not be used after the object is gone.
const AcDbDxfRawGroups* acdbDxfRawGroups(const AcDbObject* obj)
{
    if (const auto* e = AcDbDxfProxyEntity::cast(obj)) return &e->raw();
    if (const auto* o = AcDbDxfProxyObject::cast(obj)) return &o->raw();
    return nullptr;
}
