/*
 * Converts handles to and from hexadecimal text and answers id queries by reading the stub an id
 * points to, so equal ids see the same object, database and erased state.
 */
#include "db/AcDbObjectId.h"

#include "db/AcDbObject.h"
#include "db/internal/DbImpl.h"

#include <cwchar>
#include <cwctype>

const AcDbObjectId AcDbObjectId::kNull;

AcDbHandle::AcDbHandle(const ACHAR* hexText) { setFromText(hexText); }

bool AcDbHandle::setFromText(const ACHAR* hexText)
{
    if (hexText == nullptr || *hexText == 0) return false;
    Adesk::UInt64 value = 0;
    int digits = 0;
    for (const ACHAR* p = hexText; *p; ++p) {
        ACHAR c = *p;
        int d;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        else
            return false;
        // Leading zeros are not counted: 0001F parses as 1F, and a text of zeros succeeds with the
        // null handle.
        if (value == 0 && d == 0) continue;
        if (++digits > 16) return false;
        value = (value << 4) | Adesk::UInt64(d);
    }
    // Stored only once the whole text has parsed, so a failure midway keeps the old value.
    m_value = value;
    return true;
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const
{
    wchar_t text[17];
    std::swprintf(text, 17, L"%llX", static_cast<unsigned long long>(m_value));
    if (buffer == nullptr || std::wcslen(text) + 1 > bufferLength) return false;
    std::wcscpy(buffer, text);
    return true;
}

bool AcDbObjectId::isValid() const { return m_stub != nullptr && m_stub->obj != nullptr && m_stub->db != nullptr; }
bool AcDbObjectId::isErased() const { return m_stub != nullptr && m_stub->erased; }
AcDbDatabase* AcDbObjectId::database() const { return m_stub ? m_stub->db : nullptr; }
AcDbHandle AcDbObjectId::handle() const { return m_stub ? m_stub->handle : AcDbHandle(); }
AcRxClass* AcDbObjectId::objectClass() const { return m_stub && m_stub->obj ? m_stub->obj->isA() : nullptr; }
AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId)
{
    // Pass only what asOldId gave: the integer becomes the stub pointer again without a lookup,
    // and 0 gives the null id.
    m_stub = reinterpret_cast<AcDbStub*>(oldId);
    return *this;
}
