/*
 * Turns the filer's write calls into DXF text, appending a code line and a value line per group to
 * m_out. The typed calls end in a few helpers: numbers and handles are built in a GroupText on the
 * stack, while strings and binary data go straight into the output. Each code passes through
 * renamed() on its way out. The write calls return the stored status, which setError sets, and do
 * not stop on it themselves.
 */
#include "db/dxf/internal/DxfTextWriter.h"

#include "db/AcDbObjectId.h"
#include "db/dxf/internal/DxfNumbers.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"
#include "sys/Utf8.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

namespace {

// A group's code line and value line made on the stack and handed to the output in one piece.
class GroupText {
public:
    // Code 5 gives "  5" and 70 gives " 70"; a code from 1000 on takes the width it needs.
    explicit GroupText(int code)
    {
        if (code >= 0 && code < 1000) {
            // printf's "%3d" for the usual codes.
            m_text[0] = code >= 100 ? char('0' + code / 100) : ' ';
            m_text[1] = code >= 10 ? char('0' + code / 10 % 10) : ' ';
            m_text[2] = char('0' + code % 10);
            m_size = 3;
        } else {
            integer(code, 3);
        }
        endLine();
    }
    // printf's "%*lld".
    void integer(long long v, int width = 0)
    {
        char digits[24];
        char* const end = digits + sizeof digits;
        char* p = end;
        // Negated as unsigned, because the lowest long long has no positive counterpart to negate
        // to.
        unsigned long long magnitude = v < 0 ? 0 - static_cast<unsigned long long>(v) : v;
        // The body runs at least once, so 0 gives "0".
        do {
            *--p = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (v < 0) *--p = '-';
        // The width only pads: 1 in width 6 gets five blanks, and a longer number is not cut.
        for (int pad = width - int(end - p); pad > 0; --pad) m_text[m_size++] = ' ';
        put(p, size_t(end - p));
    }
    // printf's "%llX".
    void hex(unsigned long long v)
    {
        // 16 digits are just enough for 64 bits; there is no closing null, as put() takes a
        // length.
        char digits[16];
        char* const end = digits + sizeof digits;
        char* p = end;
        do {
            *--p = "0123456789ABCDEF"[v & 15];
            v >>= 4;
        } while (v != 0);
        put(p, size_t(end - p));
    }
    // The shortest text that reads back as the same double, with a decimal point as readers expect it.
    void real(double v)
    {
        char* const start = m_text + m_size;
        char* const end = hostdb::dxf::shortestReal(start, v);
        m_size = size_t(end - m_text);
        // A whole number comes without point or exponent, so 1 becomes "1.0", while "2.5" and
        // "1e+20" stay as they are.
        for (const char* p = start; p != end; ++p)
            if (*p == '.' || *p == 'e') return;
        put(".0", 2);
    }
    void endLine() { m_text[m_size++] = '\n'; }
    void appendTo(std::string& out) const { out.append(m_text, m_size); }

private:
    void put(const char* p, size_t n)
    {
        std::memcpy(m_text + m_size, p, n);
        m_size += n;
    }
    // put() does not check the room. A real needs at most 47 characters: 12 for the longest code
    // line, 32 for the number, 2 for ".0" and 1 for the line end. A larger width for integer()
    // must fit too.
    char m_text[64];
    size_t m_size = 0;
};

}  // namespace

// Renames the code itself, so callers pass it as they got it.
void AcDbDxfTextWriter::codeLine(int code) { GroupText(renamed(code)).appendTo(m_out); }

// The value is copied as it is, so it must be UTF-8 without line breaks; text from a drawing
// belongs in writeString.
void AcDbDxfTextWriter::group(int code, const char* value)
{
    codeLine(code);
    m_out += value;
    m_out += '\n';
}

// Upper-case hex without leading zeros: 42 is written as "2A".
void AcDbDxfTextWriter::groupHandle(int code, Adesk::UInt64 handle)
{
    GroupText g(renamed(code));
    g.hex(handle);
    g.endLine();
    g.appendTo(m_out);
}

void AcDbDxfTextWriter::groupInteger(int code, long long value, int width)
{
    GroupText g(renamed(code));
    g.integer(value, width);
    g.endLine();
    g.appendTo(m_out);
}

// Non-finite values, which no reader takes, as 0.
void AcDbDxfTextWriter::real(int code, double v)
{
    GroupText g(renamed(code));
    g.real(std::isfinite(v) ? v : 0.0);
    g.endLine();
    g.appendTo(m_out);
}

// Only the latest error is kept: a further call replaces both message and status.
Acad::ErrorStatus AcDbDxfTextWriter::setError(Acad::ErrorStatus status, const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    return m_status = status;
}

Acad::ErrorStatus AcDbDxfTextWriter::setError(const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    return m_status = Acad::eFilerError;
}

// A writer has nothing to read; the type -1 keeps a caller from taking the item for a real group.
Acad::ErrorStatus AcDbDxfTextWriter::readItem(resbuf* item)
{
    if (item) item->restype = -1;
    return Acad::eNotApplicable;
}

// The code alone decides which member of the value union is read, so the item must be filled to
// match its code. A kind without a case writes nothing, not even the code line.
Acad::ErrorStatus AcDbDxfTextWriter::writeItem(const resbuf& item)
{
    const int code = item.restype;
    const ads_u_val& v = item.resval;
    switch (acutValueKind(code)) {
        case AdsValueKind::kReal: real(code, v.rreal); break;
        case AdsValueKind::kPoint:
            real(code, v.rpoint[0]);
            real(code + 10, v.rpoint[1]);
            real(code + 20, v.rpoint[2]);
            break;
        case AdsValueKind::kShort: writeInt16(AcDb::DxfCode(code), v.rint); break;
        case AdsValueKind::kLong: writeInt32(AcDb::DxfCode(code), v.rlong); break;
        case AdsValueKind::kInt64: writeInt64(AcDb::DxfCode(code), v.mnInt64); break;
        case AdsValueKind::kString: writeString(AcDb::DxfCode(code), v.rstring); break;
        case AdsValueKind::kName:
            writeObjectId(AcDb::DxfCode(code), AcDbObjectId(reinterpret_cast<AcDbStub*>(v.rlname[0])));
            break;
        case AdsValueKind::kBinary: {
            static const char* hex = "0123456789ABCDEF";
            codeLine(code);
            // Two digits per byte, high half first: 31 gives "1F".
            for (int i = 0; i < v.rbinary.clen; ++i) {
                const unsigned char c = static_cast<unsigned char>(v.rbinary.buf[i]);
                m_out += hex[c >> 4];
                m_out += hex[c & 15];
            }
            m_out += '\n';
            break;
        }
        case AdsValueKind::kHandle: {
            Adesk::UInt64 h = 0;
            // The eight bytes run from the most significant to the least: a handle ending in bytes
            // 1 and 2 is 0x102.
            for (int i = 0; i < 8; ++i) h = (h << 8) | v.ihandle[i];
            groupHandle(code, h);
            break;
        }
        default: break;
    }
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id)
{
    // A null id is written as handle 0, so the group still has its value line.
    groupHandle(code, id.isNull() ? 0 : Adesk::UInt64(id.handle()));
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeString(AcDb::DxfCode code, const ACHAR* value)
{
    codeLine(code);
    // The search for line breaks starts here, since the text before it holds the line ends of
    // earlier groups. Searching the UTF-8 form is sound: bytes of multi-byte characters are all
    // 0x80 or above.
    const size_t start = m_out.size();
    hostsys::appendUtf8(m_out, value ? value : L"");
    // A line break inside a value would end the group: write it as the format's escape.
    for (size_t i = start; i < m_out.size(); ++i)
        if (m_out[i] == '\r' || m_out[i] == '\n') m_out.replace(i, 1, "^J");
    m_out += '\n';
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeBool(AcDb::DxfCode code, bool value)
{
    return writeInt16(code, value ? 1 : 0);
}
Acad::ErrorStatus AcDbDxfTextWriter::writeInt8(AcDb::DxfCode code, Adesk::Int8 value)
{
    return writeInt16(code, value);
}

Acad::ErrorStatus AcDbDxfTextWriter::writeInt16(AcDb::DxfCode code, Adesk::Int16 value)
{
    // Width 6 is what the longest value, -32768, needs; 1 is written after five blanks.
    groupInteger(code, value, 6);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeInt32(AcDb::DxfCode code, Adesk::Int32 value)
{
    groupInteger(code, value);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeInt64(AcDb::DxfCode code, Adesk::Int64 value)
{
    groupInteger(code, value);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeHandle(AcDb::DxfCode code, const AcDbHandle& handle)
{
    groupHandle(code, handle.value());
    return m_status;
}

// The precision is ignored here and in the calls below: a real gets the shortest text that reads
// back as the same double.
Acad::ErrorStatus AcDbDxfTextWriter::writeDouble(AcDb::DxfCode code, double value, int)
{
    real(code, value);
    return m_status;
}

// Coordinates are groups of their own, 10 apart: a point at code 11 is written as 11 and 21, and a
// 3D one adds 31.
Acad::ErrorStatus AcDbDxfTextWriter::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int)
{
    real(code, value.x);
    real(code + 10, value.y);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int)
{
    real(code, value.x);
    real(code + 10, value.y);
    real(code + 20, value.z);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int)
{
    real(code, value.x);
    real(code + 10, value.y);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int)
{
    real(code, value.x);
    real(code + 10, value.y);
    real(code + 20, value.z);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int)
{
    real(code, value.sx);
    real(code + 10, value.sy);
    real(code + 20, value.sz);
    return m_status;
}

// Takes radians and writes degrees: kPi becomes 180.0.
Acad::ErrorStatus AcDbDxfTextWriter::writeAngle(AcDb::DxfCode code, double radians, int)
{
    real(code, radians * 180.0 / AcGe::kPi);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeEmbeddedObjectStart()
{
    group(AcDb::kDxfEmbeddedObjectStart, "Embedded Object");
    return m_status;
}
