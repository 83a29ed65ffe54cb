#include "db/dxf/internal/DxfTextWriter.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"
#include "sys/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

void AcDbDxfTextWriter::codeLine(int code)
{
    if (code == m_renameFrom) code = m_renameTo;
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%3d\n", code);
    m_out.append(buf, size_t(n));
}

void AcDbDxfTextWriter::group(int code, const char* value)
{
    codeLine(code);
    m_out += value;
    m_out += '\n';
}

void AcDbDxfTextWriter::groupHandle(int code, Adesk::UInt64 handle)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(handle));
    group(code, buf);
}

// The shortest text that reads back as the same double; non-finite values (which no reader takes) as 0.
void AcDbDxfTextWriter::real(int code, double v)
{
    if (!std::isfinite(v)) v = 0.0;
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string_view s(buf, size_t(res.ptr - buf));
    codeLine(code);
    m_out.append(s);
    // Readers expect a decimal point in a real group.
    if (s.find_first_of(".eE") == std::string_view::npos && s != "inf" && s != "nan") m_out += ".0";
    m_out += '\n';
}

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

Acad::ErrorStatus AcDbDxfTextWriter::readItem(resbuf* item)
{
    if (item) item->restype = -1;
    return Acad::eNotApplicable;
}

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
            std::string s;
            for (int i = 0; i < v.rbinary.clen; ++i) {
                const unsigned char c = static_cast<unsigned char>(v.rbinary.buf[i]);
                s += hex[c >> 4];
                s += hex[c & 15];
            }
            group(code, s);
            break;
        }
        case AdsValueKind::kHandle: {
            Adesk::UInt64 h = 0;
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
    groupHandle(code, id.isNull() ? 0 : Adesk::UInt64(id.handle()));
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeString(AcDb::DxfCode code, const ACHAR* value)
{
    std::string s = hostsys::toUtf8(value ? value : L"");
    // A line break inside a value would end the group: write it as the format's escape.
    for (size_t i = 0; (i = s.find_first_of("\r\n", i)) != std::string::npos;) s.replace(i, 1, "^J");
    group(code, s);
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
    char buf[16];
    std::snprintf(buf, sizeof buf, "%6d", value);
    group(code, buf);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeInt32(AcDb::DxfCode code, Adesk::Int32 value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    group(code, buf);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeInt64(AcDb::DxfCode code, Adesk::Int64 value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    group(code, buf);
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeHandle(AcDb::DxfCode code, const AcDbHandle& handle)
{
    groupHandle(code, handle.value());
    return m_status;
}

Acad::ErrorStatus AcDbDxfTextWriter::writeDouble(AcDb::DxfCode code, double value, int)
{
    real(code, value);
    return m_status;
}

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
