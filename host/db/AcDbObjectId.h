#pragma once
// Object ids and handles. An id names one object of one database for the whole session; a handle is the
// object's persistent 64-bit name inside its database, written as hexadecimal text ("1F").
#include "ge/AcArray.h"
#include "sys/Tchar.h"

#include <cstddef>
#include <functional>

class AcDbDatabase;
class AcDbStub;
class AcRxClass;

class AcDbHandle {
public:
    AcDbHandle() = default;
    AcDbHandle(Adesk::UInt64 value) : m_value(value) {}
    // Hexadecimal text without prefix; text that is not hexadecimal gives the null handle.
    explicit AcDbHandle(const ACHAR* hexText);
    AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high) : m_value((Adesk::UInt64(high) << 32) | low) {}

    bool isNull() const { return m_value == 0; }
    void setNull() { m_value = 0; }
    Adesk::UInt32 low() const { return Adesk::UInt32(m_value); }
    Adesk::UInt32 high() const { return Adesk::UInt32(m_value >> 32); }
    Adesk::UInt64 value() const { return m_value; }
    operator Adesk::UInt64() const { return m_value; }
    AcDbHandle& operator++()
    {
        ++m_value;
        return *this;
    }
    AcDbHandle operator++(int)
    {
        AcDbHandle old = *this;
        ++m_value;
        return old;
    }
    bool operator==(const AcDbHandle& o) const { return m_value == o.m_value; }
    bool operator!=(const AcDbHandle& o) const { return m_value != o.m_value; }
    bool operator<(const AcDbHandle& o) const { return m_value < o.m_value; }

    // Upper-case hexadecimal text, no leading zeros ("0" for null). The buffer needs 17 characters.
    bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength = 17) const;
    // Parses hexadecimal text; false (handle unchanged) when the text is empty, too long or not hexadecimal.
    bool setFromText(const ACHAR* hexText);

private:
    Adesk::UInt64 m_value = 0;
};

class AcDbObjectId {
public:
    AcDbObjectId() = default;
    static const AcDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // Names an object that exists (erased or not) in a live database.
    bool isValid() const;
    bool isErased() const;
    bool isEffectivelyErased() const { return isErased(); }
    AcDbDatabase* database() const;
    AcDbDatabase* originalDatabase() const { return database(); }
    AcDbHandle handle() const;
    AcRxClass* objectClass() const;
    // A stable integer for the session (the stub's address); used where the platform passes ids as integers.
    Adesk::IntPtr asOldId() const { return reinterpret_cast<Adesk::IntPtr>(m_stub); }
    AcDbObjectId& setFromOldId(Adesk::IntPtr oldId);

    bool operator==(const AcDbObjectId& o) const { return m_stub == o.m_stub; }
    bool operator!=(const AcDbObjectId& o) const { return m_stub != o.m_stub; }
    bool operator<(const AcDbObjectId& o) const { return std::less<const AcDbStub*>()(m_stub, o.m_stub); }
    bool operator>(const AcDbObjectId& o) const { return o < *this; }
    operator AcDbStub*() const { return m_stub; }

    // Host-internal: ids are made by the database.
    explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}
    AcDbStub* stub() const { return m_stub; }

private:
    AcDbStub* m_stub = nullptr;
};

// Reference kinds: the filers keep them apart because cloning and saving follow ownership and hard pointers.
class AcDbSoftPointerId : public AcDbObjectId {
public:
    AcDbSoftPointerId() = default;
    AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardPointerId : public AcDbObjectId {
public:
    AcDbHardPointerId() = default;
    AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftOwnershipId : public AcDbObjectId {
public:
    AcDbSoftOwnershipId() = default;
    AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardOwnershipId : public AcDbObjectId {
public:
    AcDbHardOwnershipId() = default;
    AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

typedef AcArray<AcDbObjectId> AcDbObjectIdArray;
typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<int> AcDbIntArray;

namespace std {
template <>
struct hash<AcDbObjectId> {
    size_t operator()(const AcDbObjectId& id) const { return std::hash<const void*>()(id.stub()); }
};
}  // namespace std
