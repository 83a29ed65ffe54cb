#include "db/dxf/internal/DxfRecordFiler.h"

#include "sys/Crt.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>

namespace hostdb::dxf {

void RecordFiler::clear()
{
    m_items.clear();
    m_xitems.clear();
    m_text.clear();
    m_bytes.clear();
    m_texts.clear();
    m_chunks.clear();
    m_pos = 0;
    m_allData = false;
    m_canPushBack = false;
    resetFilerStatus();
}

void RecordFiler::add(const resbuf& item)
{
    std::vector<resbuf>& list = listOf(item.restype);
    list.push_back(item);
    list.back().rbnext = nullptr;
}

void RecordFiler::addText(short code, size_t start)
{
    resbuf rb{};
    rb.restype = code;
    std::vector<resbuf>& list = listOf(code);
    m_texts.push_back(Place{extended(code), list.size(), start});
    m_text.push_back(L'\0');
    list.push_back(rb);
}

void RecordFiler::addBinary(short code, const std::vector<char>& bytes)
{
    resbuf rb{};
    rb.restype = code;
    rb.resval.rbinary.clen = short(std::min<size_t>(bytes.size(), 32767));
    std::vector<resbuf>& list = listOf(code);
    m_chunks.push_back(Place{extended(code), list.size(), m_bytes.size()});
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    list.push_back(rb);
}

void RecordFiler::ready()
{
    for (const Place& p : m_texts) itemAt(p).resval.rstring = m_text.data() + p.start;
    for (const Place& p : m_chunks) itemAt(p).resval.rbinary.buf = m_bytes.data() + p.start;
    for (size_t i = 0; i + 1 < m_xitems.size(); ++i) m_xitems[i].rbnext = &m_xitems[i + 1];
    m_pos = 0;
    m_canPushBack = false;
}

void RecordFiler::resetFilerStatus()
{
    m_status = Acad::eOk;
    m_message.clear();
}

Acad::ErrorStatus RecordFiler::setError(Acad::ErrorStatus status, const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    m_status = status;
    return m_status;
}

Acad::ErrorStatus RecordFiler::setError(const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    m_status = Acad::eDxfReadAborted;
    return m_status;
}

bool RecordFiler::atSubclassData(const ACHAR* subClassName)
{
    if (m_pos >= m_items.size()) return false;
    const resbuf& rb = m_items[m_pos];
    if (rb.restype != AcDb::kDxfSubclass || rb.resval.rstring == nullptr || subClassName == nullptr ||
        std::wcscmp(rb.resval.rstring, subClassName) != 0)
        return false;
    ++m_pos;
    m_canPushBack = false;
    return true;
}

bool RecordFiler::atEmbeddedObjectStart()
{
    if (m_pos >= m_items.size() || m_items[m_pos].restype != AcDb::kDxfEmbeddedObjectStart) return false;
    ++m_pos;
    m_canPushBack = false;
    return true;
}

Acad::ErrorStatus RecordFiler::readItem(resbuf* item)
{
    if (item == nullptr) return Acad::eNullObjectPointer;
    if (m_pos >= m_items.size()) {
        item->rbnext = nullptr;
        item->restype = -1;
        m_canPushBack = false;
        return Acad::eEndOfFile;
    }
    *item = m_items[m_pos++];
    m_canPushBack = true;
    return Acad::eOk;
}

Acad::ErrorStatus RecordFiler::pushBackItem()
{
    if (!m_canPushBack || m_pos == 0) return Acad::eInvalidInput;
    --m_pos;
    m_canPushBack = false;
    return Acad::eOk;
}

}  // namespace hostdb::dxf
