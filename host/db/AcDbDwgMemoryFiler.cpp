/*
 * Implements the filer as one growing byte vector: writes append at the end, while reads move a
 * separate cursor, so an object can be written and read back through the same instance. Reads pass
 * through take(), which checks the stored kind and the remaining size before handing out a
 * payload. The first failure stays in m_status and blocks further reads until the status is reset;
 * writes still append and merely report it. Variable-length items store a 4-byte count first, and
 * their readers check it against the remaining data before using it. Ids are stored as session
 * pointers or as handles, with hooks to observe them on writing and replace them on reading.
 */
#include "db/AcDbDwgMemoryFiler.h"

#include "db/AcDbDatabase.h"
#include "db/AdsCodes.h"
#include "db/internal/DbImpl.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "sys/Utf8.h"

#include <cstdlib>
#include <cstring>

// Items are laid out as a kind byte and a little-endian payload (the machines we build for are little-endian).
static_assert(sizeof(double) == 8, "doubles are filed as 8 bytes");

namespace {
using Kind = AcDbDwgMemoryFiler::Kind;

// Same-width integer kinds read into each other, as the platform's filer does; ids of any kind likewise.
int widthClass(Kind k)
{
    // Two kinds may be read into each other exactly when they get the same number here. An item
    // written as kInt32 can thus be read as kUInt32 or kBoolean, but not as kInt16.
    switch (k) {
        case Kind::kInt8:
        case Kind::kUInt8: return 1;
        case Kind::kInt16:
        case Kind::kUInt16: return 2;
        case Kind::kInt32:
        case Kind::kUInt32:
        case Kind::kBoolean: return 4;
        case Kind::kInt64:
        case Kind::kUInt64: return 8;
        // Ids take 8 bytes like the 64-bit integers, but a class of their own keeps a plain number
        // from being read as an id.
        case Kind::kHardOwnershipId:
        case Kind::kSoftOwnershipId:
        case Kind::kHardPointerId:
        case Kind::kSoftPointerId: return 100;
        // Adding the kind's own value makes each remaining kind match only itself: kBool gives 210
        // and kDouble 211. The offset keeps these clear of the shared classes above.
        default: return 200 + int(k);
    }
}
}  // namespace

AcDbDwgMemoryFiler::AcDbDwgMemoryFiler(AcDb::FilerType type, AcDbDatabase* db, IdEncoding ids)
    : m_type(type), m_db(db), m_ids(ids)
{}

// The bytes are copied, so the caller may release its buffer afterwards. The ids argument must
// match the encoding used when the data was written, because the buffer does not record it.
AcDbDwgMemoryFiler::AcDbDwgMemoryFiler(const std::uint8_t* data, size_t size, AcDb::FilerType type, AcDbDatabase* db,
                                       IdEncoding ids)
    : m_buf(data, data + size), m_type(type), m_db(db), m_ids(ids)
{}

// Only the cursor and status change. The buffer is kept, and a later write still goes to its end,
// not to the start.
void AcDbDwgMemoryFiler::rewind()
{
    m_pos = 0;
    m_status = Acad::eOk;
}

// The offset is not checked here: one past the end makes the next read fail with eEndOfFile. It
// has to fall on a kind byte, such as a value position() gave between successful reads, or payload
// bytes would be taken for a kind.
void AcDbDwgMemoryFiler::seek(size_t pos)
{
    m_pos = pos;
    m_status = Acad::eOk;
}

// An address is a session's own: it is kept as a 64-bit item.
Acad::ErrorStatus AcDbDwgMemoryFiler::readAddress(const void** value)
{
    Adesk::UInt64 v = 0;
    // Stored as a plain kUInt64 item, so it also reads as an ordinary 64-bit integer. On failure
    // the caller gets null instead of an unset pointer.
    Acad::ErrorStatus es = readUInt64(&v);
    *value = es == Acad::eOk ? reinterpret_cast<const void*>(v) : nullptr;
    return es;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::writeAddress(const void* value)
{
    return writeUInt64(reinterpret_cast<Adesk::UInt64>(value));
}

// These sizes must agree with what the write methods append, since kinds() steps through the
// buffer by them. Zero means the byte is no known kind, which kinds() and peekKind() use to detect
// damaged data.
size_t AcDbDwgMemoryFiler::fixedPayloadSize(Kind kind)
{
    switch (kind) {
        case kInt8:
        case kUInt8:
        case kBool: return 1;
        case kInt16:
        case kUInt16: return 2;
        case kInt32:
        case kUInt32:
        case kBoolean: return 4;
        case kInt64:
        case kUInt64:
        case kDouble:
        case kHandle: return 8;
        // The size is the same whether the id is held as a session pointer or as a handle value.
        case kHardOwnershipId:
        case kSoftOwnershipId:
        case kHardPointerId:
        case kSoftPointerId: return 8;
        case kPoint2d:
        case kVector2d: return 16;
        case kPoint3d:
        case kVector3d:
        case kScale3d: return 24;
        case kString:
        case kUtf8String:
        case kBChunk:
        case kBytes: return 4;  // the length that precedes the data
        default: return 0;
    }
}

// Walks from the start of the buffer whatever the read cursor is, and changes neither cursor nor
// status.
std::vector<AcDbDwgMemoryFiler::Kind> AcDbDwgMemoryFiler::kinds() const
{
    std::vector<Kind> out;
    size_t pos = 0;
    while (pos < m_buf.size()) {
        Kind k = Kind(m_buf[pos]);
        size_t fixed = fixedPayloadSize(k);
        // An unknown kind or a cut-off fixed part ends the walk without an error; the kinds found
        // so far are returned.
        if (fixed == 0 || pos + 1 + fixed > m_buf.size()) break;
        size_t size = fixed;
        if (k == kString || k == kUtf8String || k == kBChunk || k == kBytes) {
            std::uint32_t n;
            // Payloads follow a single kind byte and so have no alignment; memcpy reads the count
            // without needing any.
            std::memcpy(&n, &m_buf[pos + 1], 4);
            // The kString count is in characters of 4 bytes, the others count bytes. For "ab",
            // kString gives 4 + 2 * 4 = 12 and kUtf8String gives 4 + 2 = 6, each plus the kind
            // byte skipped below.
            size += size_t(n) * (k == kString ? 4 : 1);
        }
        // Reported as kString so that callers comparing field order need not care which encoding
        // the text happened to need.
        out.push_back(k == kUtf8String ? kString : k);
        pos += 1 + size;
    }
    return out;
}

// Looks at the buffer only and ignores m_status, so after a failed read it still describes the
// item under the cursor.
AcDbDwgMemoryFiler::Kind AcDbDwgMemoryFiler::peekKind() const
{
    if (m_pos >= m_buf.size()) return kNoItem;
    Kind k = Kind(m_buf[m_pos]);
    return fixedPayloadSize(k) == 0 ? kNoItem : k == kUtf8String ? kString : k;
}

Adesk::UInt32 AcDbDwgMemoryFiler::peekBytesLength() const
{
    // Five bytes are the kind byte plus the count. This test also ensures that the subtraction
    // below cannot wrap around.
    if (peekKind() != kBytes || m_pos + 5 > m_buf.size()) return 0;
    std::uint32_t n;
    std::memcpy(&n, &m_buf[m_pos + 1], 4);
    // A kBytes item of length zero gives 0 as well; peekKind() tells it apart from no usable item.
    return n <= m_buf.size() - (m_pos + 5) ? n : 0;
}

// For variable-length items this stores only the kind and the count; the caller must append the
// data directly afterwards, before anything else is written.
void AcDbDwgMemoryFiler::put(Kind kind, const void* data, size_t size)
{
    m_buf.push_back(kind);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_buf.insert(m_buf.end(), bytes, bytes + size);
}

// Keeps the earliest error, since later ones usually follow from it. The returned value is
// therefore the kept status, which may differ from the argument.
Acad::ErrorStatus AcDbDwgMemoryFiler::fail(Acad::ErrorStatus status)
{
    if (m_status == Acad::eOk) m_status = status;
    return m_status;
}

// The pointer returned leads into m_buf, so it has to be used before any write, which may
// reallocate the vector. On every failure the cursor stays where it was.
const std::uint8_t* AcDbDwgMemoryFiler::take(Kind kind, size_t size)
{
    // This check makes errors sticky: once a read has failed, the following reads consume nothing
    // and return the same status.
    if (m_status != Acad::eOk) return nullptr;
    if (m_pos >= m_buf.size()) {
        fail(Acad::eEndOfFile);
        return nullptr;
    }
    Kind found = Kind(m_buf[m_pos]);
    // Compares classes, not kinds. A stored kDouble asked for as kInt64 has class 211 against 8
    // and fails, although both are 8 bytes long.
    if (widthClass(found) != widthClass(kind)) {
        fail(Acad::eFilerError);
        return nullptr;
    }
    if (m_pos + 1 + size > m_buf.size()) {
        fail(Acad::eEndOfFile);
        return nullptr;
    }
    const std::uint8_t* p = &m_buf[m_pos + 1];
    // For a variable-length item the size passed is just the 4-byte count, so the cursor now
    // stands on the first data byte and the caller has to advance past the data itself.
    m_pos += 1 + size;
    return p;
}

// Generates the read and write pair for a plain value. A failed read leaves *value untouched, so
// callers should initialize it or check the status. sizeof(TYPE) has to equal
// fixedPayloadSize(KIND), or walking the buffer would lose step.
#define ACDB_FIXED_ITEM(NAME, TYPE, KIND)                                                                              \
    Acad::ErrorStatus AcDbDwgMemoryFiler::read##NAME(TYPE* value)                                                      \
    {                                                                                                                  \
        const std::uint8_t* p = take(KIND, sizeof(TYPE));                                                              \
        if (p == nullptr) return m_status;                                                                             \
        std::memcpy(value, p, sizeof(TYPE));                                                                           \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus AcDbDwgMemoryFiler::write##NAME(TYPE value)                                                      \
    {                                                                                                                  \
        put(KIND, &value, sizeof(TYPE));                                                                               \
        return m_status;                                                                                               \
    }

ACDB_FIXED_ITEM(Int64, Adesk::Int64, kInt64)
ACDB_FIXED_ITEM(Int32, Adesk::Int32, kInt32)
ACDB_FIXED_ITEM(Int16, Adesk::Int16, kInt16)
ACDB_FIXED_ITEM(Int8, Adesk::Int8, kInt8)
ACDB_FIXED_ITEM(UInt64, Adesk::UInt64, kUInt64)
ACDB_FIXED_ITEM(UInt32, Adesk::UInt32, kUInt32)
ACDB_FIXED_ITEM(UInt16, Adesk::UInt16, kUInt16)
ACDB_FIXED_ITEM(UInt8, Adesk::UInt8, kUInt8)
ACDB_FIXED_ITEM(Double, double, kDouble)
#undef ACDB_FIXED_ITEM

Acad::ErrorStatus AcDbDwgMemoryFiler::readBoolean(Adesk::Boolean* value)
{
    // Accepts any 32-bit integer item too, and any nonzero value reads as true: a stored 5 becomes
    // true.
    const std::uint8_t* p = take(kBoolean, 4);
    if (p == nullptr) return m_status;
    std::int32_t v;
    std::memcpy(&v, p, 4);
    *value = v != 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDwgMemoryFiler::writeBoolean(Adesk::Boolean value)
{
    // Normalized to 0 or 1, so equal truth values give equal bytes in the buffer.
    std::int32_t v = value ? 1 : 0;
    put(kBoolean, &v, 4);
    return m_status;
}
Acad::ErrorStatus AcDbDwgMemoryFiler::readBool(bool* value)
{
    // bool has its own class, so a kInt8 or kUInt8 item is refused here despite the equal width.
    const std::uint8_t* p = take(kBool, 1);
    if (p == nullptr) return m_status;
    *value = *p != 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDwgMemoryFiler::writeBool(bool value)
{
    std::uint8_t v = value ? 1 : 0;
    put(kBool, &v, 1);
    return m_status;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::readAcDbHandle(AcDbHandle* handle)
{
    // Handles match neither 64-bit integers nor ids. A handle is returned as a bare value, with no
    // lookup in the database and no translator call.
    const std::uint8_t* p = take(kHandle, 8);
    if (p == nullptr) return m_status;
    Adesk::UInt64 v;
    std::memcpy(&v, p, 8);
    *handle = AcDbHandle(v);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDwgMemoryFiler::writeAcDbHandle(const AcDbHandle& handle)
{
    Adesk::UInt64 v = handle.value();
    put(kHandle, &v, 8);
    return m_status;
}

namespace {
// Taking the array by reference keeps its length in the type, so sizeof(v) covers all the values:
// 24 bytes for N = 3. A pointer parameter would give only the size of the pointer.
template <int N>
void putDoubles(std::vector<std::uint8_t>& buf, Kind kind, const double (&v)[N])
{
    buf.push_back(kind);
    const auto* b = reinterpret_cast<const std::uint8_t*>(v);
    buf.insert(buf.end(), b, b + sizeof(v));
}
}  // namespace

// Generates the pair for geometry types. FIELDS is an initializer list that uses the parameter
// value, and MAKE is an expression that uses the local array v, so both names must stay as they
// are. Filing member by member keeps the stored form independent of how the type is laid out in
// memory, and copying into v avoids reading doubles at unaligned addresses.
#define ACDB_GE_ITEM(NAME, TYPE, KIND, N, FIELDS, MAKE)                                                                \
    Acad::ErrorStatus AcDbDwgMemoryFiler::read##NAME(TYPE* value)                                                      \
    {                                                                                                                  \
        const std::uint8_t* p = take(KIND, N * 8);                                                                     \
        if (p == nullptr) return m_status;                                                                             \
        double v[N];                                                                                                   \
        std::memcpy(v, p, sizeof(v));                                                                                  \
        *value = MAKE;                                                                                                 \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus AcDbDwgMemoryFiler::write##NAME(const TYPE& value)                                               \
    {                                                                                                                  \
        const double v[N] = FIELDS;                                                                                    \
        putDoubles<N>(m_buf, KIND, v);                                                                                 \
        return m_status;                                                                                               \
    }

// The lists are macros because commas inside bare braces would split them into several macro
// arguments. Commas inside the parentheses of the MAKE arguments do not have that effect.
#define ACDB_XY                                                                                                        \
    {                                                                                                                  \
        value.x, value.y                                                                                               \
    }
#define ACDB_XYZ                                                                                                       \
    {                                                                                                                  \
        value.x, value.y, value.z                                                                                      \
    }
#define ACDB_SXYZ                                                                                                      \
    {                                                                                                                  \
        value.sx, value.sy, value.sz                                                                                   \
    }
// Points and vectors of equal size still have different kinds, so a vector cannot be read where a
// point was written.
ACDB_GE_ITEM(Point2d, AcGePoint2d, kPoint2d, 2, ACDB_XY, AcGePoint2d(v[0], v[1]))
ACDB_GE_ITEM(Vector2d, AcGeVector2d, kVector2d, 2, ACDB_XY, AcGeVector2d(v[0], v[1]))
ACDB_GE_ITEM(Point3d, AcGePoint3d, kPoint3d, 3, ACDB_XYZ, AcGePoint3d(v[0], v[1], v[2]))
ACDB_GE_ITEM(Vector3d, AcGeVector3d, kVector3d, 3, ACDB_XYZ, AcGeVector3d(v[0], v[1], v[2]))
ACDB_GE_ITEM(Scale3d, AcGeScale3d, kScale3d, 3, ACDB_SXYZ, AcGeScale3d(v[0], v[1], v[2]))
#undef ACDB_XY
#undef ACDB_XYZ
#undef ACDB_SXYZ
#undef ACDB_GE_ITEM

Acad::ErrorStatus AcDbDwgMemoryFiler::writeString(const ACHAR* value)
{
    // wcslen cannot take null. The stored item keeps no sign that the pointer was null, so a
    // reader cannot tell.
    if (value == nullptr) value = L"";
    std::uint32_t n = static_cast<std::uint32_t>(std::wcslen(value));
    // UTF-8 unless a value is no Unicode scalar (a lone surrogate kept from a file), which UTF-8 cannot hold.
    bool scalars = true;
    // Stops at the first value that does not fit; one such character sends the whole string to the
    // wider form.
    for (std::uint32_t i = 0; i < n && scalars; ++i) {
        const std::uint32_t c = static_cast<std::uint32_t>(value[i]);
        // 0x10FFFF is the last code point, and 0xD800 to 0xDFFF are surrogates. The unsigned cast
        // turns a negative wchar_t into a large number, which the first test rejects.
        scalars = c < 0x110000 && (c < 0xD800 || c > 0xDFFF);
    }
    if (scalars) {
        const std::string utf8 = hostsys::toUtf8(std::wstring_view(value, n));
        // Counts encoded bytes, not characters: a single U+00E9 is 2 bytes, so the item takes 1 +
        // 4 + 2 = 7 bytes.
        const std::uint32_t bytes = static_cast<std::uint32_t>(utf8.size());
        put(kUtf8String, &bytes, 4);
        m_buf.insert(m_buf.end(), utf8.begin(), utf8.end());
        return m_status;
    }
    // Here the count is in characters, and each is widened to 4 bytes whatever the size of
    // wchar_t.
    put(kString, &n, 4);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(value[i]);
        const auto* b = reinterpret_cast<const std::uint8_t*>(&c);
        m_buf.insert(m_buf.end(), b, b + 4);
    }
    return m_status;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::readString(std::wstring& value)
{
    // The two string kinds are not interchangeable in take(), so the stored kind has to be
    // examined first to choose how to decode. An error already held is still caught by take().
    if (m_pos < m_buf.size() && Kind(m_buf[m_pos]) == kUtf8String) {
        const std::uint8_t* p = take(kUtf8String, 4);
        if (p == nullptr) return m_status;
        std::uint32_t n;
        std::memcpy(&n, p, 4);
        // The cursor has already passed the count, so the subtraction gives the bytes left for the
        // text. After this failure it remains inside the item; rewind() or seek() is needed to
        // read on, as resetFilerStatus() does not move it.
        if (n > m_buf.size() - m_pos) return fail(Acad::eEndOfFile);
        value = hostsys::fromUtf8(std::string_view(reinterpret_cast<const char*>(&m_buf[m_pos]), n));
        m_pos += n;
        return Acad::eOk;
    }
    const std::uint8_t* p = take(kString, 4);
    if (p == nullptr) return m_status;
    std::uint32_t n;
    std::memcpy(&n, p, 4);
    // Widening to size_t before multiplying matters: with n = 0x40000000 a 32-bit product would
    // wrap to 0 and pass the test.
    if (size_t(n) * 4 > m_buf.size() - m_pos) return fail(Acad::eEndOfFile);
    value.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t c;
        std::memcpy(&c, &m_buf[m_pos + 4 * size_t(i)], 4);
        value[i] = static_cast<wchar_t>(c);
    }
    // Moved only after all characters are copied, because the loop addresses them relative to the
    // start of the data.
    m_pos += size_t(n) * 4;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::readString(ACHAR** value)
{
    std::wstring text;
    // Delegates so that both stored forms are handled in one place. On failure the caller receives
    // null and has nothing to free.
    Acad::ErrorStatus es = readString(text);
    *value = es == Acad::eOk ? acutNewString(text.c_str()) : nullptr;
    return es;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::writeBChunk(const ads_binary& chunk)
{
    // A negative length is filed as zero, and in that case chunk.buf is not touched and may be
    // null.
    std::uint32_t n = chunk.clen > 0 ? std::uint32_t(chunk.clen) : 0;
    put(kBChunk, &n, 4);
    if (n) m_buf.insert(m_buf.end(), chunk.buf, chunk.buf + n);
    return m_status;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::readBChunk(ads_binary* chunk)
{
    // Cleared before anything can fail, so a caller that frees buf regardless of the status passes
    // null to free().
    chunk->clen = 0;
    chunk->buf = nullptr;
    const std::uint8_t* p = take(kBChunk, 4);
    if (p == nullptr) return m_status;
    std::uint32_t n;
    std::memcpy(&n, p, 4);
    // clen is a short, so larger counts are refused even when the data is there: 40000 would turn
    // into -25536.
    if (n > m_buf.size() - m_pos || n > 0x7FFF) return fail(Acad::eEndOfFile);
    chunk->clen = short(n);
    // The caller owns this buffer and releases it with free(). A zero-length chunk asks for one
    // byte because malloc(0) may return null.
    chunk->buf = static_cast<char*>(std::malloc(n ? n : 1));
    if (n) std::memcpy(chunk->buf, &m_buf[m_pos], n);
    m_pos += n;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::writeBytes(const void* buffer, Adesk::UIntPtr length)
{
    std::uint32_t n = std::uint32_t(length);
    put(kBytes, &n, 4);
    // With a length of zero only the count is stored and buffer is not read, so it may be null.
    if (n > 0) {
        const auto* b = static_cast<const std::uint8_t*>(buffer);
        m_buf.insert(m_buf.end(), b, b + n);
    }
    return m_status;
}

Acad::ErrorStatus AcDbDwgMemoryFiler::readBytes(void* buffer, Adesk::UIntPtr length)
{
    const std::uint8_t* p = take(kBytes, 4);
    if (p == nullptr) return m_status;
    std::uint32_t n;
    std::memcpy(&n, p, 4);
    // The caller's buffer holds exactly length bytes, so a different count is refused: 10 bytes
    // written and read with length 8 give eFilerError and copy nothing. A matching count with data
    // missing gives eEndOfFile.
    if (n != length || n > m_buf.size() - m_pos) return fail(n != length ? Acad::eFilerError : Acad::eEndOfFile);
    if (n > 0) std::memcpy(buffer, m_buf.data() + m_pos, n);
    m_pos += n;
    return Acad::eOk;
}

// Shared by all id writers. The observer runs first and sees the original id, even one that is
// then stored as 0 below; null ids are not reported.
Acad::ErrorStatus AcDbDwgMemoryFiler::writeId(Kind kind, const AcDbObjectId& id)
{
    if (m_observe && !id.isNull()) m_observe(id, kind);
    Adesk::UInt64 v = 0;
    // A session pointer has meaning only while this process runs. In handle form an id from
    // another database is stored as 0, because the same handle value in m_db could name an
    // unrelated object. With no database set, any non-null id keeps its handle.
    if (m_ids == kSessionIds)
        v = reinterpret_cast<Adesk::UInt64>(id.stub());
    else if (!id.isNull() && (m_db == nullptr || id.database() == m_db))
        v = id.handle().value();
    put(kind, &v, 8);
    return m_status;
}

// Shared by all id readers. A failed read sets a default id rather than leaving the old one, and
// skips the translator.
Acad::ErrorStatus AcDbDwgMemoryFiler::readId(Kind kind, AcDbObjectId* id)
{
    // Id kinds share one class, so an id written as a hard pointer can be read as a soft one. The
    // translator is then given the kind asked for, not the kind stored.
    const std::uint8_t* p = take(kind, 8);
    if (p == nullptr) {
        *id = AcDbObjectId();
        return m_status;
    }
    Adesk::UInt64 v;
    std::memcpy(&v, p, 8);
    AcDbObjectId result;
    // The session form turns the number straight back into a pointer, so it must come from the
    // same session with the stub still alive. In handle form, 0 or a missing database leaves the
    // default id.
    if (m_ids == kSessionIds)
        result = AcDbObjectId(reinterpret_cast<AcDbStub*>(v));
    else if (v != 0 && m_db != nullptr)
        result = AcDbObjectId(m_db->impl().stubFor(v));
    // Runs after the id is resolved and also for null ids, so a translator has to cope with null.
    // Its result replaces the id without further checks.
    if (m_translate) result = m_translate(result, kind);
    *id = result;
    return Acad::eOk;
}

// The typed methods from here on differ only in the kind they pass; encoding, observing and
// translating happen in readId() and writeId().
Acad::ErrorStatus AcDbDwgMemoryFiler::readHardOwnershipId(AcDbHardOwnershipId* id)
{
    return readId(kHardOwnershipId, id);
}
Acad::ErrorStatus AcDbDwgMemoryFiler::writeHardOwnershipId(const AcDbHardOwnershipId& id)
{
    return writeId(kHardOwnershipId, id);
}
Acad::ErrorStatus AcDbDwgMemoryFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id)
{
    return readId(kSoftOwnershipId, id);
}
Acad::ErrorStatus AcDbDwgMemoryFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& id)
{
    return writeId(kSoftOwnershipId, id);
}
Acad::ErrorStatus AcDbDwgMemoryFiler::readHardPointerId(AcDbHardPointerId* id) { return readId(kHardPointerId, id); }
Acad::ErrorStatus AcDbDwgMemoryFiler::writeHardPointerId(const AcDbHardPointerId& id)
{
    return writeId(kHardPointerId, id);
}
Acad::ErrorStatus AcDbDwgMemoryFiler::readSoftPointerId(AcDbSoftPointerId* id) { return readId(kSoftPointerId, id); }
// Soft pointers reach the observer as well, so one that wants only ownership or hard references
// has to test the kind it is given.
Acad::ErrorStatus AcDbDwgMemoryFiler::writeSoftPointerId(const AcDbSoftPointerId& id)
{
    return writeId(kSoftPointerId, id);
}
