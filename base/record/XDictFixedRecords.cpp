// Extension-dictionary records with a fixed layout.
#include "base/record/XDictRecords.h"

#include "base/record/RecordChain.h"

using namespace record;

// Classes whose reader takes the stored layout by position: name, then the fields in stored order.
#define XDICT_RECORD(Class, name, ...) FIXED_LAYOUT_RECORD(Class, name, WriteXDictRecord, FetchXDict, __VA_ARGS__)

// The lists give the stored order, which may differ from the declaration: CTreeXdata stores text1
// before id1, and CFentTuBjDict stores int2 before int1. Sorting a list to match the header would
// break the reading of existing entries.
XDICT_RECORD(CRoadBxData, "边线类型", &CRoadBxData::int1, &CRoadBxData::id1)
XDICT_RECORD(CRaillWayJdData, "铁路角点编号", &CRaillWayJdData::int1, &CRaillWayJdData::id1)
XDICT_RECORD(CTreeXdata, "树种数据", &CTreeXdata::text1, &CTreeXdata::id1)
XDICT_RECORD(CRoadJdData, "道路角点", &CRoadJdData::id1, &CRoadJdData::text1)
XDICT_RECORD(CDistWoodData, "树林", &CDistWoodData::text1)
XDICT_RECORD(CDistFtBjData, "分图边界属性", &CDistFtBjData::text1)
XDICT_RECORD(CFentTuBjDict, "行列数值", &CFentTuBjDict::int2, &CFentTuBjDict::int1, &CFentTuBjDict::text1)
XDICT_RECORD(CFenTuDict, "分图边界", &CFenTuDict::real1, &CFenTuDict::real2, &CFenTuDict::id1)
XDICT_RECORD(CDgxDict, "等高线标注", &CDgxDict::id1)
XDICT_RECORD(CLsdDict, "离散点标注", &CLsdDict::id1)

CRoadBxData::~CRoadBxData() = default;

// ---- CFenTuSkfwDict: stored {real1, id1}; data written without the real still reads ----

CFenTuSkfwDict::CFenTuSkfwDict() { appName = _T("分图视口范围"); }

// Always writes the real, so only older or foreign entries take the short form that the reader
// also accepts.
int CFenTuSkfwDict::SetTo(AcDbObjectId id)
{
    return WriteXDictRecord(*this, id, {&CFenTuSkfwDict::real1, &CFenTuSkfwDict::id1});
}

int CFenTuSkfwDict::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CFenTuSkfwDict& r) {
        // Looks at the item's type before taking it. {40.0, A} gives real1 = 40 and id1 = A; {A}
        // skips to the id and real1 keeps its earlier value. The id itself is required in both
        // forms.
        if (in.isReal() && !in.real(r.real1)) return false;
        return in.id(r.id1);
    });
}

// ---- one id where the last item wins: CHatchDict and the three indicator links ----

namespace {

// Walks to the end of the chain, overwriting last each time: items A, B, C give C. With no items
// id1 keeps its value and the read still succeeds.
bool ReadLastId(ChainCursor& in, AcDbObjectId& id1)
{
    AcDbObjectId last = id1;
    while (!in.atEnd())
        if (!in.id(last)) return false;
    // Assigned only after every item has been read, so an item that is no id leaves id1 untouched.
    id1 = last;
    return true;
}

}  // namespace

CHatchDict::CHatchDict() { appName = _T("填充边界"); }

// Writes a single id, although the reader accepts a chain with several.
int CHatchDict::SetTo(AcDbObjectId id) { return WriteXDictRecord(*this, id, {&CHatchDict::id1}); }

int CHatchDict::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id),
                          [](ChainCursor& in, CHatchDict& r) { return ReadLastId(in, r.id1); });
}

// The read by id goes through the open-object overload, so the chain is interpreted in one place
// for both entry points.
#define INDICATOR_LINK_RECORD(Class, name)                                                                             \
    Class::Class() { appName = _T(name); }                                                                             \
    int Class::SetTo(AcDbObjectId id) { return WriteXDictRecord(*this, id, {&Class::id1}); }                           \
    int Class::GetFrom(AcDbObjectId id) { return ReadThroughObject(*this, id); }                                       \
    int Class::GetFrom(AcDbObject* pObj)                                                                               \
    {                                                                                                                  \
        return ReadRecordWith(*this, FetchXDict(*this, pObj),                                                          \
                              [](ChainCursor& in, Class& r) { return ReadLastId(in, r.id1); });                        \
    }

// The name is also the dictionary key. Changing it would leave entries already stored in drawings
// unfound.
INDICATOR_LINK_RECORD(CDistParcelDimtjbDict, "地块指标统计表")
INDICATOR_LINK_RECORD(CDistParcelDimFtDict, "地块分图指标")
INDICATOR_LINK_RECORD(CDistParcelDimZtDict, "地块总图指标")

// ---- CRoadDmfhDict: stored {int1, id2, id1}; each id read only when its item exists ----

CRoadDmfhDict::CRoadDmfhDict() { appName = _T("断面符号"); }

int CRoadDmfhDict::SetTo(AcDbObjectId id)
{
    // id2 goes before id1, the reverse of their declaration; the reader below relies on this
    // order.
    return WriteXDictRecord(*this, id, {&CRoadDmfhDict::int1, &CRoadDmfhDict::id2, &CRoadDmfhDict::id1});
}

int CRoadDmfhDict::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CRoadDmfhDict& r) {
        // Only int1 is required. {5} sets int1 alone, {5, A} also sets id2 = A, and {5, A, B} adds
        // id1 = B. An id without an item keeps its earlier value.
        return in.integer(r.int1) && (in.atEnd() || in.id(r.id2)) && (in.atEnd() || in.id(r.id1));
    });
}

// ---- CDistDppdTextDict: three ids always stored; id3 equal to id2 means a one-text label ----

CDistDppdTextDict::CDistDppdTextDict() { appName = _T("地坪坡度标注文字"); }

int CDistDppdTextDict::SetTo(AcDbObjectId id)
{
    // Null ids are written as well, because the reader tells the three apart by position alone.
    return WriteXDictRecord(*this, id, {&CDistDppdTextDict::id1, &CDistDppdTextDict::id2, &CDistDppdTextDict::id3});
}

int CDistDppdTextDict::GetFrom(AcDbObjectId id) { return ReadThroughEntity(*this, id); }

int CDistDppdTextDict::GetFrom(AcDbObject* pObj)
{
    return ReadRecordWith(*this, FetchXDict(*this, pObj), [](ChainCursor& in, CDistDppdTextDict& r) {
        // A chain may stop after any of the ids, but an item that is present and is no id fails
        // the read.
        if (!(in.atEnd() || in.id(r.id1)) || !(in.atEnd() || in.id(r.id2)) || !(in.atEnd() || in.id(r.id3)))
            return false;
        // Stored {A, B, B} reads back as id1 = A, id2 = B and id3 null; {A, B, C} is kept as it
        // is.
        if (r.id3 == r.id2) r.id3 = AcDbObjectId::kNull;
        return true;
    });
}

// ---- CFgLineDict: flags for the null ids, then only the ids that are set ----

CFgLineDict::CFgLineDict() { appName = _T("地块分割线"); }

int CFgLineDict::SetTo(AcDbObjectId id)
{
    // The flags are derived from the ids on each write, so values a caller put in them are
    // overwritten.
    id1Null = id1.isNull() ? 1 : 0;
    id2Null = id2.isNull() ? 1 : 0;
    ChainBuilder out(*this);
    // The flags precede the ids so that the reader knows which one is missing before it meets a
    // lone id.
    WriteFields(out, *this, {&CFgLineDict::int1, &CFgLineDict::int2, &CFgLineDict::id1Null, &CFgLineDict::id2Null});
    if (!id1.isNull()) out.id(id1);
    if (!id2.isNull()) out.id(id2);
    SetXDict(id, out.chain());
    return 1;
}

int CFgLineDict::GetFrom(AcDbObjectId id) { return ReadThroughEntity(*this, id); }

int CFgLineDict::GetFrom(AcDbEntity* pEnt)
{
    return ReadRecordWith(*this, FetchXDict(*this, pEnt), [](ChainCursor& in, CFgLineDict& r) {
        if (!ReadFields(in, r, {&CFgLineDict::int1, &CFgLineDict::int2, &CFgLineDict::id1Null, &CFgLineDict::id2Null}))
            return false;
        AcDbObjectId first, second;
        // No ids were stored. The record's id1 and id2 keep what they held, so start from a fresh
        // record to get nulls here.
        if (in.atEnd()) return true;
        if (!in.id(first)) return false;
        // A lone id is placed by the flag. With id1 null and id2 = B the chain is {int1, int2, 1,
        // 0, B}, and id1Null = 1 sends B to id2; with id1 = A and id2 null the flags are 0, 1 and
        // A goes to id1.
        if (in.atEnd()) {
            (r.id1Null ? r.id2 : r.id1) = first;
            return true;
        }
        // With two ids the position decides and the flags are not consulted. Neither member is
        // assigned until both items have been read.
        if (!in.id(second)) return false;
        r.id1 = first;
        r.id2 = second;
        return true;
    });
}
