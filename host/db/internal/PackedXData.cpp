/*
 * Flattens a result-buffer chain into one block of bytes and rebuilds a chain from it. The
 * constructor writes each item's type as a short, then a value whose layout follows from
 * acutValueKind of that type. has and unpack walk that same layout and app reads its beginning, so
 * a change to the layout must be made in all of them. No item count is stored: a walk ends when it
 * reaches m_size.
 */
#include "db/internal/PackedXData.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

namespace hostdb {
namespace {

// Bytes a value of this kind takes after its type (texts and chunks: a length, then the characters/bytes).
size_t fixedSize(AdsValueKind kind)
{
    // A kind without a case of its own is stored as the whole value union, which keeps everything
    // at the cost of some unused bytes.
    switch (kind) {
        case AdsValueKind::kReal: return sizeof(double);
        case AdsValueKind::kPoint: return sizeof(ads_point);
        case AdsValueKind::kShort: return sizeof(short);
        case AdsValueKind::kLong: return sizeof(Adesk::Int32);
        case AdsValueKind::kInt64: return sizeof(Adesk::Int64);
        default: return sizeof(ads_u_val);
    }
}

void put(std::vector<unsigned char>& out, const void* data, size_t n)
{
    const auto* p = static_cast<const unsigned char*>(data);
    out.insert(out.end(), p, p + n);
}

// Reads one value from `p`, returning where the next item starts.
const unsigned char* take(const unsigned char* p, void* data, size_t n)
{
    // Values follow one another without padding, so they may lie at addresses unsuited to their
    // type and must be copied bytewise, not read through a cast pointer.
    std::memcpy(data, p, n);
    return p + n;
}

}  // namespace

PackedXData::PackedXData(const resbuf* first, const resbuf* end)
{
    std::vector<unsigned char> out;
    for (const resbuf* rb = first; rb != end; rb = rb->rbnext) {
        put(out, &rb->restype, sizeof(rb->restype));
        const AdsValueKind kind = acutValueKind(rb->restype);
        if (kind == AdsValueKind::kString) {
            // The count includes the terminator, so 0 means a null string and 1 an empty one. With
            // a 2-byte short and 4-byte characters, "AB" has n = 3 and takes 2 + 4 + 12 = 18
            // bytes.
            const Adesk::UInt32 n = rb->resval.rstring ? Adesk::UInt32(std::wcslen(rb->resval.rstring) + 1) : 0;
            put(out, &n, sizeof(n));
            put(out, rb->resval.rstring, n * sizeof(ACHAR));
        } else if (kind == AdsValueKind::kBinary) {
            // Without a buffer the length is stored as 0 whatever clen says, so that a reader does
            // not expect bytes that were not written.
            const short n = rb->resval.rbinary.buf ? rb->resval.rbinary.clen : 0;
            put(out, &n, sizeof(n));
            if (n > 0) put(out, rb->resval.rbinary.buf, size_t(n));
        } else {
            put(out, &rb->resval, fixedSize(kind));
        }
    }
    m_size = out.size();
    // The vector may have spare capacity from growing; the block that is kept has exactly the
    // packed size.
    m_bytes = std::make_unique<unsigned char[]>(m_size);
    if (m_size > 0) std::memcpy(m_bytes.get(), out.data(), m_size);
}

PackedXData::PackedXData(const PackedXData& other)
    : m_bytes(std::make_unique<unsigned char[]>(other.m_size)), m_size(other.m_size)
{
    if (m_size > 0) std::memcpy(m_bytes.get(), other.m_bytes.get(), m_size);
}

PackedXData& PackedXData::operator=(const PackedXData& other)
{
    // The copy is complete before the move assignment swaps it in, so a failed allocation leaves
    // this object unchanged.
    if (this != &other) *this = PackedXData(other);
    return *this;
}

bool PackedXData::has(int type) const
{
    // For an empty object, such as one moved from, both pointers are equal and the loop is not
    // entered.
    const unsigned char* p = m_bytes.get();
    const unsigned char* end = p + m_size;
    while (p < end) {
        short t = 0;
        p = take(p, &t, sizeof(t));
        if (t == type) return true;
        const AdsValueKind kind = acutValueKind(t);
        if (kind == AdsValueKind::kString) {
            Adesk::UInt32 n = 0;
            // Characters are stepped over, not compared, so bytes inside a text cannot be mistaken
            // for a type.
            p = take(p, &n, sizeof(n)) + n * sizeof(ACHAR);
        } else if (kind == AdsValueKind::kBinary) {
            short n = 0;
            p = take(p, &n, sizeof(n)) + (n > 0 ? n : 0);
        } else {
            p += fixedSize(kind);
        }
    }
    return false;
}

resbuf* PackedXData::unpack() const
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    const unsigned char* p = m_bytes.get();
    const unsigned char* end = p + m_size;
    while (p < end) {
        short type = 0;
        p = take(p, &type, sizeof(type));
        resbuf* rb = acutNewRb(type);
        const AdsValueKind kind = acutValueKind(type);
        if (kind == AdsValueKind::kString) {
            Adesk::UInt32 n = 0;
            p = take(p, &n, sizeof(n));
            if (n > 0) {
                // The chain gets its own copy of the text, terminator included, and does not
                // depend on this object's lifetime. For n = 0 the item keeps the value acutNewRb
                // gave it.
                rb->resval.rstring = static_cast<ACHAR*>(std::malloc(n * sizeof(ACHAR)));
                p = take(p, rb->resval.rstring, n * sizeof(ACHAR));
            }
        } else if (kind == AdsValueKind::kBinary) {
            short n = 0;
            p = take(p, &n, sizeof(n));
            rb->resval.rbinary.clen = n;
            if (n > 0) {
                rb->resval.rbinary.buf = static_cast<char*>(std::malloc(size_t(n)));
                p = take(p, rb->resval.rbinary.buf, size_t(n));
            }
        } else {
            p = take(p, &rb->resval, fixedSize(kind));
        }
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
    }
    return head;
}

std::wstring PackedXData::app() const
{
    // The first item is 1001 <application>: type, length (with the terminator), characters.
    const size_t header = sizeof(short) + sizeof(Adesk::UInt32);
    if (m_size < header) return {};
    Adesk::UInt32 n = 0;
    std::memcpy(&n, m_bytes.get() + sizeof(short), sizeof(n));
    if (n == 0) return {};
    // n counts the terminator, which std::wstring adds by itself: n = 5 gives a name of four
    // characters.
    std::wstring name(n - 1, L'\0');
    std::memcpy(name.data(), m_bytes.get() + header, (n - 1) * sizeof(ACHAR));
    return name;
}

}  // namespace hostdb
