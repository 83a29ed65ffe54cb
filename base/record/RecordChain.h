#pragma once
// Building and reading record chains (exported: the records of other plug-ins use the same layouts). Writers append items in stored order; readers take items by
// position. A reader never goes past the end of a chain: an item that is missing, or whose group does not
// hold the kind the layout expects, makes the take fail, and the record reader then reports 0.
#include <variant>
#include <vector>

#include "base/BaseExport.h"
#include "base/record/VoData.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbOpen.h"
#include "db/AdsCodes.h"
#include "ge/AcArray.h"

namespace record {

// Owns a chain being built; the head {1001 appName, 1071 version} is its first two items.
class BASE_EXPORT ChainBuilder {
public:
    explicit ChainBuilder(const CVoData& head);
    ~ChainBuilder();
    ChainBuilder(const ChainBuilder&) = delete;
    ChainBuilder& operator=(const ChainBuilder&) = delete;

    void text(const CString& value);
    void int16(int value);  // group 1070: only the low 16 bits are stored
    void real(double value);
    void id(AcDbObjectId value);  // group 330, held as the host's entity name

    const resbuf* chain() const { return m_first; }

private:
    resbuf* append(int code);

    resbuf* m_first = nullptr;
    resbuf* m_last = nullptr;
};

// Releases a chain handed out by the storage operations.
class BASE_EXPORT ChainHolder {
public:
    explicit ChainHolder(resbuf* chain) : m_chain(chain) {}
    ~ChainHolder();
    ChainHolder(const ChainHolder&) = delete;
    ChainHolder& operator=(const ChainHolder&) = delete;

    resbuf* get() const { return m_chain; }

private:
    resbuf* m_chain;
};

// Walks a chain item by item; every take moves on only when it succeeds.
class BASE_EXPORT ChainCursor {
public:
    explicit ChainCursor(const resbuf* chain) : m_item(chain) {}

    bool atEnd() const { return m_item == nullptr; }
    bool isReal() const;  // the current item holds a real

    bool head(CVoData& record);  // appName from the current item, version from the next
    bool text(CString& value);
    bool integer(int& value);  // 16-bit items sign-extended, 32-bit items as they are
    bool real(double& value);
    bool id(AcDbObjectId& value);

private:
    const resbuf* m_item;
};

// A field of record class R, named by its member: the layouts below are lists of these in stored order.
template <class R>
using Field = std::variant<int R::*, double R::*, CString R::*, AcDbObjectId R::*>;

template <class R>
using Layout = std::vector<Field<R>>;

template <class R>
void WriteFields(ChainBuilder& out, const R& record, const Layout<R>& layout)
{
    for (const Field<R>& field : layout) {
        if (auto p = std::get_if<int R::*>(&field))
            out.int16(record.**p);
        else if (auto p = std::get_if<double R::*>(&field))
            out.real(record.**p);
        else if (auto p = std::get_if<CString R::*>(&field))
            out.text(record.**p);
        else
            out.id(record.*std::get<AcDbObjectId R::*>(field));
    }
}

template <class R>
bool ReadFields(ChainCursor& in, R& record, const Layout<R>& layout)
{
    for (const Field<R>& field : layout) {
        bool taken;
        if (auto p = std::get_if<int R::*>(&field))
            taken = in.integer(record.**p);
        else if (auto p = std::get_if<double R::*>(&field))
            taken = in.real(record.**p);
        else if (auto p = std::get_if<CString R::*>(&field))
            taken = in.text(record.**p);
        else
            taken = in.id(record.*std::get<AcDbObjectId R::*>(field));
        if (!taken) return false;
    }
    return true;
}

// Appends every remaining item as an id; nothing is appended when one of them is not an id.
BASE_EXPORT bool ReadIdsToEnd(ChainCursor& in, AcDbObjectIdArray& ids);

// The common writers: head and layout, stored in extended data or in the extension dictionary; 1 always.
template <class R>
int WriteXDataRecord(R& record, AcDbObjectId id, const Layout<R>& layout)
{
    ChainBuilder out(record);
    WriteFields(out, record, layout);
    record.SetXData(id, out.chain());
    return 1;
}

template <class R>
int WriteXDictRecord(R& record, AcDbObjectId id, const Layout<R>& layout)
{
    ChainBuilder out(record);
    WriteFields(out, record, layout);
    record.SetXDict(id, out.chain());
    return 1;
}

// The chain of the record's extended data or extension-dictionary entry; null when there is none.
BASE_EXPORT resbuf* FetchXData(CVoData& record, AcDbObjectId id);
BASE_EXPORT resbuf* FetchXData(CVoData& record, AcDbObject* pObj);
BASE_EXPORT resbuf* FetchXDict(CVoData& record, AcDbObjectId id);
BASE_EXPORT resbuf* FetchXDict(CVoData& record, AcDbObject* pObj);

// Reads the head and then the body into a copy of the record, and takes the copy only when the whole
// chain was as expected: a short or foreign chain leaves the record as it was. Releases the chain.
template <class R, class Body>
int ReadRecordWith(R& record, resbuf* fetched, Body body)
{
    ChainHolder chain(fetched);
    if (!fetched) return 0;
    R copy(record);
    ChainCursor in(chain.get());
    if (!in.head(copy) || !body(in, copy)) return 0;
    record = copy;
    return 1;
}

template <class R>
int ReadRecord(R& record, resbuf* fetched, const Layout<R>& layout)
{
    return ReadRecordWith(record, fetched, [&](ChainCursor& in, R& copy) { return ReadFields(in, copy, layout); });
}

// A record class of fixed layout: its name, then the fields in stored order, shared by the writer and the
// reader of the place it is kept in (WriteXDataRecord/FetchXData or WriteXDictRecord/FetchXDict).
#define FIXED_LAYOUT_RECORD(Class, name, Write, Fetch, ...)                                                            \
    Class::Class() { appName = _T(name); }                                                                             \
    static const Layout<Class>& Class##Fields()                                                                        \
    {                                                                                                                  \
        static const Layout<Class> fields{__VA_ARGS__};                                                                \
        return fields;                                                                                                 \
    }                                                                                                                  \
    int Class::SetTo(AcDbObjectId id) { return Write(*this, id, Class##Fields()); }                                    \
    int Class::GetFrom(AcDbObjectId id) { return ReadRecord(*this, Fetch(*this, id), Class##Fields()); }

// By-id readers that go through the record's open-object or entity reader.
template <class R>
int ReadThroughObject(R& record, AcDbObjectId id)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return 0;
    int result = record.GetFrom(pObj);
    pObj->close();
    return result;
}

template <class R>
int ReadThroughEntity(R& record, AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return 0;
    int result = record.GetFrom(pEnt);
    pEnt->close();
    return result;
}

}  // namespace record
