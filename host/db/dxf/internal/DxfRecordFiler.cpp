/*
 * Collects one record's groups in arrays reused from record to record, then serves them for
 * reading. Texts and bytes are noted by offset while filling, since growing buffers move, and
 * become pointers only in ready(). The order is clear(), the adds, ready(), then reading.
 */
#include "db/dxf/internal/DxfRecordFiler.h"

#include <algorithm>

namespace hostdb::dxf {

void RecordFiler::clear()
{
    m_items.clear();
    m_xitems.clear();
    m_text.clear();
    m_bytes.clear();
    m_texts.clear();
    m_chunks.clear();
    m_allData = false;
    rewindItems();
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
    // clen is a short: a chunk of 40000 bytes reads as its first 32767.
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
    // Linked last, as a later push_back could move the items.
    for (size_t i = 0; i + 1 < m_xitems.size(); ++i) m_xitems[i].rbnext = &m_xitems[i + 1];
    rewindItems();
}

}  // namespace hostdb::dxf
