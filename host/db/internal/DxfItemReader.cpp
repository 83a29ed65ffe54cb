/*
 * Walks a sequence of DXF items that a derived class supplies through itemCount and itemAt, with
 * m_pos as the next one to take. The marker tests consume an item only when it matches, readItem
 * copies one and advances, and pushBackItem undoes the latest readItem. The stored status changes
 * only through setError and the resets, so running out of items is returned to the caller but not
 * recorded.
 */
#include "db/internal/DxfItemReader.h"

#include "sys/Crt.h"

#include <cstdarg>
#include <cwchar>

namespace hostdb {

void DxfItemReader::resetFilerStatus()
{
    m_status = Acad::eOk;
    m_message.clear();
}

void DxfItemReader::rewindItems()
{
    m_pos = 0;
    m_canPushBack = false;
    resetFilerStatus();
}

Acad::ErrorStatus DxfItemReader::setError(Acad::ErrorStatus status, const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    m_status = status;
    return m_status;
}

Acad::ErrorStatus DxfItemReader::setError(const ACHAR* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    m_message = hostsys::crtFormatV(fmt, args);
    va_end(args);
    m_status = Acad::eDxfReadAborted;
    return m_status;
}

bool DxfItemReader::atSubclassData(const ACHAR* subClassName)
{
    if (m_pos >= itemCount()) return false;
    const resbuf& rb = itemAt(m_pos);
    if (rb.restype != AcDb::kDxfSubclass || rb.resval.rstring == nullptr || subClassName == nullptr ||
        std::wcscmp(rb.resval.rstring, subClassName) != 0)
        return false;
    ++m_pos;
    // A consumed marker cannot be given back: pushBackItem returns only what readItem delivered.
    m_canPushBack = false;
    return true;
}

bool DxfItemReader::atEmbeddedObjectStart()
{
    if (m_pos >= itemCount() || itemAt(m_pos).restype != AcDb::kDxfEmbeddedObjectStart) return false;
    ++m_pos;
    m_canPushBack = false;
    return true;
}

Acad::ErrorStatus DxfItemReader::readItem(resbuf* item)
{
    if (item == nullptr) return Acad::eNullObjectPointer;
    if (m_pos >= itemCount()) {
        item->rbnext = nullptr;
        item->restype = -1;
        m_canPushBack = false;
        return Acad::eEndOfFile;
    }
    *item = itemAt(m_pos++);
    // The link is cut so that the caller's copy does not lead on into the source's chain.
    item->rbnext = nullptr;
    m_canPushBack = true;
    return Acad::eOk;
}

Acad::ErrorStatus DxfItemReader::pushBackItem()
{
    // After two reads m_pos is 2; one push back makes it 1, and a second is refused until
    // something is read again.
    if (!m_canPushBack || m_pos == 0) return Acad::eInvalidInput;
    --m_pos;
    m_canPushBack = false;
    return Acad::eOk;
}

}  // namespace hostdb
