/*
 * Turns each record into a chain of typed values on its carrier and back again. Writers put the
 * head fields first and the object ids last; readers fetch the chain, take the values in the same
 * order and answer 1 or 0. Layout tables name the fields for both directions, except for the cell
 * record, whose length depends on its vertex count and which is handled value by value. Where one
 * application name serves several layouts, the carrier's entity type is tested before the chain is
 * read.
 */
#include "soilcalc/records/EarthworkRecords.h"

#include "base/record/RecordChain.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"

using namespace record;

namespace {

void WriteIds(ChainBuilder& out, const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i) out.id(ids[i]);
}

// No count of the ids is stored: they have to stay last in the chain, because the readers take
// everything after the head fields as ids. A new head field belongs in the layout, never behind
// the ids.
template <class R>
int WriteWithIds(R& record, AcDbObjectId id, const Layout<R>& layout, const AcDbObjectIdArray& ids)
{
    ChainBuilder out(record);
    WriteFields(out, record, layout);
    WriteIds(out, ids);
    record.SetXDict(id, out.chain());
    return 1;
}

// Records of one application name with different layouts live on different
// carriers; a carrier of another type is not read.
enum Carrier { kPoint = 1, kBlockRef = 2, kPolyline = 4 };

// The kinds are bits and may be combined. A polyline is accepted for both CTfqyDict and CTfwgDict,
// so there the type test cannot separate them; the difference lies in the chain, with one real
// after the number for the first and two for the second. An entity that cannot be opened counts as
// the wrong carrier.
bool CarrierIs(AcDbObjectId id, int kinds)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = ((kinds & kPoint) && pEnt->isKindOf(AcDbPoint::desc())) ||
              ((kinds & kBlockRef) && pEnt->isKindOf(AcDbBlockReference::desc())) ||
              ((kinds & kPolyline) && pEnt->isKindOf(AcDbPolyline::desc()));
    pEnt->close();
    return ok;
}

}  // namespace

// The order of the member pointers is the stored order. Moving or inserting one here changes how
// the records already in drawings are read, so writer and old data no longer agree.
FIXED_LAYOUT_RECORD(CTfqy, "土方区域", WriteXDataRecord, FetchXData, &CTfqy::number, &CTfqy::fillTotal,
                    &CTfqy::cutTotal, &CTfqy::alpha, &CTfqy::beta, &CTfqy::spacingH, &CTfqy::spacingV, &CTfqy::originX,
                    &CTfqy::originY)
FIXED_LAYOUT_RECORD(CTfqyDict1, "土方区域1", WriteXDictRecord, FetchXDict, &CTfqyDict1::number, &CTfqyDict1::spacing,
                    &CTfqyDict1::xMin, &CTfqyDict1::yMin, &CTfqyDict1::xMax, &CTfqyDict1::yMax)
FIXED_LAYOUT_RECORD(CTfJdDict1, "标高数据", WriteXDictRecord, FetchXDict, &CTfJdDict1::natural, &CTfJdDict1::design)
FIXED_LAYOUT_RECORD(CTfJdTextDict, "土方角点文字", WriteXDictRecord, FetchXDict, &CTfJdTextDict::naturalText,
                    &CTfJdTextDict::designText, &CTfJdTextDict::differenceText)
FIXED_LAYOUT_RECORD(CJdTextDict, "土方角点标高", WriteXDictRecord, FetchXDict, &CJdTextDict::number, &CJdTextDict::kind,
                    &CJdTextDict::value)
FIXED_LAYOUT_RECORD(CTfTextData, "土方文字标注", WriteXDataRecord, FetchXData, &CTfTextData::number, &CTfTextData::unit,
                    &CTfTextData::volume)
FIXED_LAYOUT_RECORD(CTfTpDimTextDict, "土方调配注文字", WriteXDictRecord, FetchXDict, &CTfTpDimTextDict::region)
FIXED_LAYOUT_RECORD(CDouKanDict, "陡坎", WriteXDictRecord, FetchXDict, &CDouKanDict::a, &CDouKanDict::b,
                    &CDouKanDict::text1, &CDouKanDict::text3, &CDouKanDict::text2, &CDouKanDict::text4,
                    &CDouKanDict::heightsA, &CDouKanDict::heightsB, &CDouKanDict::r1, &CDouKanDict::r2, &CDouKanDict::c)

// ---- the two shared layouts: one value, and a list of ids ----

int CIntDict::SetTo(AcDbObjectId id) { return WriteXDictRecord(*this, id, {&CIntDict::value}); }

int CIntDict::GetFrom(AcDbObjectId id) { return ReadRecord(*this, FetchXDict(*this, id), {&CIntDict::value}); }

// The derived classes differ from their base in the application name alone; it keeps their records
// apart although the layout is the same.
CTfBjXDict::CTfBjXDict() { appName = _T("土方边界线"); }
CTfJdDict2::CTfJdDict2() { appName = _T("类型"); }

// The empty layout means no head fields: the ids follow directly after the chain's start.
int CIdListDict::SetTo(AcDbObjectId id) { return WriteWithIds<CIdListDict>(*this, id, {}, ids); }

int CIdListDict::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CIdListDict& r) {
        // A record object may be used for one carrier after another; without this the ids of the
        // previous carrier would stay in the list.
        r.ids.setLogicalLength(0);
        return ReadIdsToEnd(in, r.ids);
    });
}

CQuYuJdDict::CQuYuJdDict() { appName = _T("区域角点"); }
CTfQyDmDimDict::CTfQyDmDimDict() { appName = _T("区域断面标注"); }

// ---- head fields and a list of ids ----

CTfqyDict::CTfqyDict() { appName = _T("土方网格"); }

// Writes the member ids, which GetFrom does not fill. To change a record and write it back, the
// links read into the caller's list must first be copied to ids, or they are lost.
int CTfqyDict::SetTo(AcDbObjectId id)
{
    return WriteWithIds<CTfqyDict>(*this, id, {&CTfqyDict::number, &CTfqyDict::spacing}, ids);
}

int CTfqyDict::GetFrom(AcDbObjectId id, AcDbObjectIdArray& out)
{
    if (!CarrierIs(id, kPolyline)) return 0;
    // Ids are gathered here first, so a chain that fails halfway adds nothing to the caller's
    // list.
    AcDbObjectIdArray read;
    int found = ReadRecordWith(*this, FetchXDict(*this, id), [&](ChainCursor& in, CTfqyDict& r) {
        return ReadFields(in, r, {&CTfqyDict::number, &CTfqyDict::spacing}) && ReadIdsToEnd(in, read);
    });
    if (found) out.append(read);
    return found;
}

CTfJdDict::CTfJdDict() { appName = _T("土方网格"); }

int CTfJdDict::SetTo(AcDbObjectId id) { return WriteWithIds<CTfJdDict>(*this, id, {&CTfJdDict::number}, ids); }

int CTfJdDict::GetFrom(AcDbObjectId id)
{
    if (!CarrierIs(id, kPoint)) return 0;
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CTfJdDict& r) {
        r.ids.setLogicalLength(0);
        return ReadFields(in, r, {&CTfJdDict::number}) && ReadIdsToEnd(in, r.ids);
    });
}

CTfwgDict::CTfwgDict() { appName = _T("土方网格"); }

int CTfwgDict::SetTo(AcDbObjectId id)
{
    return WriteWithIds<CTfwgDict>(*this, id, {&CTfwgDict::number, &CTfwgDict::alpha, &CTfwgDict::beta}, ids);
}

int CTfwgDict::GetFrom(AcDbObjectId id, AcDbObjectIdArray& out)
{
    if (!CarrierIs(id, kPoint | kBlockRef | kPolyline)) return 0;
    // As in CTfqyDict, the links reach the caller only after the whole chain was read; what the
    // caller's list held before is kept.
    AcDbObjectIdArray read;
    int found = ReadRecordWith(*this, FetchXDict(*this, id), [&](ChainCursor& in, CTfwgDict& r) {
        return ReadFields(in, r, {&CTfwgDict::number, &CTfwgDict::alpha, &CTfwgDict::beta}) && ReadIdsToEnd(in, read);
    });
    if (found) out.append(read);
    return found;
}

CTfQyDmDict::CTfQyDmDict() { appName = _T("Qmdm"); }

// Writer and reader share this one table, so their field order cannot drift apart. It is built at
// the first call.
static const Layout<CTfQyDmDict>& SectionFields()
{
    static const Layout<CTfQyDmDict> fields{
        &CTfQyDmDict::mode,       &CTfQyDmDict::samplingSpacing, &CTfQyDmDict::sectionSpacing, &CTfQyDmDict::leftSlope,
        &CTfQyDmDict::rightSlope, &CTfQyDmDict::startElevation,  &CTfQyDmDict::endElevation,   &CTfQyDmDict::axis};
    return fields;
}

int CTfQyDmDict::SetTo(AcDbObjectId id) { return WriteWithIds(*this, id, SectionFields(), ids); }

int CTfQyDmDict::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXDict(*this, id), [](ChainCursor& in, CTfQyDmDict& r) {
        r.ids.setLogicalLength(0);
        return ReadFields(in, r, SectionFields()) && ReadIdsToEnd(in, r.ids);
    });
}

// ---- a cell ----

CTfwgDict1::CTfwgDict1() { appName = _T("网格数据"); }

// The vertex count rules the record: 5 + 4n values follow one another, for a triangle 5 head
// values, 3 natural and 3 design elevations and 6 coordinates, 17 in all. The vertices' z is not
// stored.
int CTfwgDict1::SetTo(AcDbObjectId id)
{
    const int n = cell.vertices.length();
    count = n;
    ChainBuilder out(*this);
    out.int16(cell.regionNumber);
    out.real(cell.area);
    out.int16(n);
    out.real(cell.position.x);
    out.real(cell.position.y);
    // A list shorter than the vertices is filled up with 0 and a longer one cut off, because the
    // reader expects exactly n elevations of each sort.
    for (int i = 0; i < n; ++i) out.real(i < cell.natural.length() ? cell.natural[i] : 0.0);
    for (int i = 0; i < n; ++i) out.real(i < cell.design.length() ? cell.design[i] : 0.0);
    for (int i = 0; i < n; ++i) {
        out.real(cell.vertices[i].x);
        out.real(cell.vertices[i].y);
    }
    SetXDict(id, out.chain());
    return 1;
}

// Works on a local cell and hands it over only when complete, so result is unchanged on failure.
// The member cell is not filled, only count.
int CTfwgDict1::GetFrom(AcDbObjectId id, TFWG& result)
{
    TFWG read;
    int n = 0;
    int found = ReadRecordWith(*this, FetchXDict(*this, id), [&](ChainCursor& in, CTfwgDict1&) {
        // The tests are evaluated from left to right, so their order is the stored order. A
        // negative count is refused before it can drive the loops; 0 gives a cell without
        // vertices.
        if (!in.integer(read.regionNumber) || !in.real(read.area) || !in.integer(n) || n < 0 ||
            !in.real(read.position.x) || !in.real(read.position.y))
            return false;
        double value = 0, x = 0, y = 0;
        for (int i = 0; i < n; ++i) {
            if (!in.real(value)) return false;
            read.natural.append(value);
        }
        for (int i = 0; i < n; ++i) {
            if (!in.real(value)) return false;
            read.design.append(value);
        }
        for (int i = 0; i < n; ++i) {
            if (!in.real(x) || !in.real(y)) return false;
            read.vertices.append(AcGePoint3d(x, y, 0));
        }
        return true;
    });
    if (!found) return 0;
    read.position.z = 0;
    count = n;
    result = read;
    return 1;
}

CTfwgDict2::CTfwgDict2() { appName = _T("填挖方"); }

int CTfwgDict2::SetTo(AcDbObjectId id)
{
    return WriteXDictRecord(*this, id, {&CTfwgDict2::number, &CTfwgDict2::cut, &CTfwgDict2::fill});
}

// The two outputs keep their former values when the answer is 0; the members receive the same
// numbers as the outputs on success.
int CTfwgDict2::GetFrom(AcDbObjectId id, double& cutOut, double& fillOut)
{
    if (!ReadRecord(*this, FetchXDict(*this, id), {&CTfwgDict2::number, &CTfwgDict2::cut, &CTfwgDict2::fill})) return 0;
    cutOut = cut;
    fillOut = fill;
    return 1;
}
