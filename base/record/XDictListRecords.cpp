// Extension-dictionary records that hold lists of linked objects.
#include "base/record/XDictRecords.h"

#include "base/record/RecordChain.h"

using namespace record;

namespace {

// Keeps the array's order and writes null or repeated ids as they are. An empty array adds
// nothing, leaving whatever the chain already holds.
void WriteIds(ChainBuilder& out, const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i) out.id(ids[i]);
}

}  // namespace

// ---- CRoadZhDict: stored {real1, real2, int1, id1, ids...}; the reader empties ids first ----

CRoadZhDict::CRoadZhDict() { appName = _T("道路桩号标注"); }

int CRoadZhDict::SetTo(AcDbObjectId id)
{
    ChainBuilder out(*this);
    // id1 must come directly before the list: both are id items, and only the position separates
    // them.
    WriteFields(out, *this, {&CRoadZhDict::real1, &CRoadZhDict::real2, &CRoadZhDict::int1, &CRoadZhDict::id1});
    WriteIds(out, ids);
    SetXDict(id, out.chain());
    return 1;
}

int CRoadZhDict::GetFrom(AcDbObjectId id)
{
    // Done before the fetch, so a missing entry or a failed read also leaves the list empty
    // instead of holding ids from an earlier object.
    ids.setLogicalLength(0);
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CRoadZhDict& r) {
        // The fixed fields are taken first and the rest of the chain is the list: {1.5, 2.5, 3, A,
        // B, C} gives id1 = A and ids = {B, C}.
        return ReadFields(in, r, {&CRoadZhDict::real1, &CRoadZhDict::real2, &CRoadZhDict::int1, &CRoadZhDict::id1}) &&
               ReadIdsToEnd(in, r.ids);
    });
}

// ---- CWqData: stored {int1, int2, ids...}; the reader appends ----

CWqData::CWqData() { appName = _T("围墙数据"); }

int CWqData::SetTo(AcDbObjectId id)
{
    ChainBuilder out(*this);
    // The two integers have fixed places at the front; the list has no stored length and simply
    // runs to the end of the chain.
    WriteFields(out, *this, {&CWqData::int1, &CWqData::int2});
    WriteIds(out, ids);
    SetXDict(id, out.chain());
    return 1;
}

int CWqData::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CWqData& r) {
        // Ids are added behind those already held: a record with {A} reading a stored {B, C} ends
        // with {A, B, C}, and reading twice doubles the entries. Use a fresh record to get just
        // the stored ids.
        return ReadFields(in, r, {&CWqData::int1, &CWqData::int2}) && ReadIdsToEnd(in, r.ids);
    });
}

// ---- CRoadLinkDict: stored {count, ids..., values...} with count the number of ids ----

CRoadLinkDict::CRoadLinkDict() { appName = _T("道路关联分割线"); }

int CRoadLinkDict::SetTo(AcDbObjectId id)
{
    // Recomputed from ids on each write, so a caller never has to maintain it. In the chain it
    // marks where the ids stop and the values begin.
    count = ids.length();
    ChainBuilder out(*this);
    // Stored as a 16-bit item, so the list has to stay within 32767 ids.
    out.int16(count);
    WriteIds(out, ids);
    // The number of values is not stored; the end of the chain marks their end. Values are 16-bit
    // items too.
    for (int i = 0; i < values.length(); ++i) out.int16(values[i]);
    SetXDict(id, out.chain());
    return 1;
}

// Leads to the AcDbEntity overload below, which does the actual reading for both.
int CRoadLinkDict::GetFrom(AcDbObjectId id) { return ReadThroughEntity(*this, id); }

int CRoadLinkDict::GetFrom(AcDbEntity* pEnt)
{
    return ReadRecordWith(*this, FetchXDict(*this, pEnt), [](ChainCursor& in, CRoadLinkDict& r) {
        if (!in.integer(r.count)) return false;
        AcDbObjectId linked;
        // {2, A, B, 5, 7} appends A and B to ids, then 5 and 7 to values. The atEnd test accepts a
        // chain that ends before count ids were met; ids then grows by fewer than count.
        for (int i = 0; i < r.count && !in.atEnd(); ++i) {
            if (!in.id(linked)) return false;
            r.ids.append(linked);
        }
        // The writer stores every value whatever their number, so all of them are read back.
        int value;
        // Both lists are appended to, while count is overwritten. After reading into a record that
        // already held ids, count is the number in this chain, not the length of ids.
        while (!in.atEnd()) {
            if (!in.integer(value)) return false;
            r.values.append(value);
        }
        return true;
    });
}

// ---- the plain id lists: head and one 330 item per id; the readers append ----

#define ID_LIST_WRITER(Class, name)                                                                                    \
    Class::Class() { appName = _T(name); }                                                                             \
    int Class::SetTo(AcDbObjectId id)                                                                                  \
    {                                                                                                                  \
        ChainBuilder out(*this);                                                                                       \
        WriteIds(out, ids);                                                                                            \
        SetXDict(id, out.chain());                                                                                     \
        return 1;                                                                                                      \
    }

// target is the whole parameter declaration and fetchFrom the parameter's name within it, so one
// macro can produce either the reader by id or the open-object reader.
#define APPENDING_READER(Class, fetchFrom, target)                                                                     \
    int Class::GetFrom(target)                                                                                         \
    {                                                                                                                  \
        return ReadRecordWith(*this, FetchXDict(*this, fetchFrom),                                                     \
                              [](ChainCursor& in, Class& r) { return ReadIdsToEnd(in, r.ids); });                      \
    }

// Read by id from the extension dictionary; the open-object reader is the base one.
#define ID_LIST_RECORD(Class, name)                                                                                    \
    ID_LIST_WRITER(Class, name)                                                                                        \
    APPENDING_READER(Class, id, AcDbObjectId id)

// These classes differ only in the name, which is both the dictionary key and the head of the
// chain. Repeated reads into one record accumulate ids.
ID_LIST_RECORD(CRoadDict, "道路边线")
ID_LIST_RECORD(CRoadGreenDict, "道路绿化带")
ID_LIST_RECORD(CJzChDict, "建筑窗户")
ID_LIST_RECORD(CJzYtDict, "建筑阳台")
ID_LIST_RECORD(CDkDict, "地块内边界")
ID_LIST_RECORD(CBjDict, "边界关联")
ID_LIST_RECORD(CBpDict, "边坡数据")

ID_LIST_WRITER(CDistParcelLineDict, "地块边界")
APPENDING_READER(CDistParcelLineDict, id, AcDbObjectId id)
APPENDING_READER(CDistParcelLineDict, pObj, AcDbObject* pObj)

ID_LIST_WRITER(CDistParcelDimDict, "地块标注")
APPENDING_READER(CDistParcelDimDict, pObj, AcDbObject* pObj)
int CDistParcelDimDict::GetFrom(AcDbObjectId id) { return ReadThroughObject(*this, id); }

// Only the open-object reader parses the chain; the read by id passes through it, so a change to
// the parsing belongs there.
ID_LIST_WRITER(CDistParcelDimTlDict, "地块分图图例")
APPENDING_READER(CDistParcelDimTlDict, pObj, AcDbObject* pObj)
int CDistParcelDimTlDict::GetFrom(AcDbObjectId id) { return ReadThroughObject(*this, id); }

// Same split as above, but the read by id goes through an entity, so an id of some other kind of
// object is not read.
ID_LIST_WRITER(CDistParcelHatchDict, "地块填充")
APPENDING_READER(CDistParcelHatchDict, pObj, AcDbObject* pObj)
int CDistParcelHatchDict::GetFrom(AcDbObjectId id) { return ReadThroughEntity(*this, id); }

ID_LIST_WRITER(CDistDpbgDict, "地坪标高标注")
int CDistDpbgDict::GetFrom(AcDbObject* pObj)
{
    // Emptied before the fetch, so an object without the entry yields an empty list. The read by
    // id below gets the same behaviour because it passes through this overload.
    ids.setLogicalLength(0);
    return ReadRecordWith(*this, FetchXDict(*this, pObj),
                          [](ChainCursor& in, CDistDpbgDict& r) { return ReadIdsToEnd(in, r.ids); });
}
int CDistDpbgDict::GetFrom(AcDbObjectId id) { return ReadThroughEntity(*this, id); }
