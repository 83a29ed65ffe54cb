/*
 * Builds and reads the resbuf chains in which records are stored. ChainBuilder appends typed items
 * behind a head of application name and version, and ChainCursor takes them back in the same
 * order, checking the kind of each item before using it. Chains fetched from storage pass to the
 * caller, which releases them, as ReadRecordWith does through ChainHolder.
 */
#include "base/record/RecordChain.h"

#include "db/AcDbAds.h"

namespace record {

namespace {

constexpr int kAppNameCode = 1001;
constexpr int kVersionCode = 1071;
constexpr int kTextCode = 1000;
constexpr int kRealCode = 1040;
constexpr int kShortCode = 1070;
constexpr int kIdCode = 330;

}  // namespace

// ---- ChainBuilder ----

ChainBuilder::ChainBuilder(const CVoData& head)
{
    // The name must come before the version, because ChainCursor::head takes them by position. The
    // string is copied since acutRelRb frees the strings of the chain it releases.
    append(kAppNameCode)->resval.rstring = acutNewString(head.appName);
    append(kVersionCode)->resval.rlong = head.version;
}

ChainBuilder::~ChainBuilder() { acutRelRb(m_first); }

resbuf* ChainBuilder::append(int code)
{
    // The first item becomes the start of the chain, later ones are linked behind the last, so
    // appending needs no walk.
    resbuf* item = acutNewRb(code);
    (m_last ? m_last->rbnext : m_first) = item;
    m_last = item;
    return item;
}

void ChainBuilder::text(const CString& value) { append(kTextCode)->resval.rstring = acutNewString(value); }

// Values outside -32768 to 32767 wrap: 40000 is stored as, and read back as, -25536.
void ChainBuilder::int16(int value) { append(kShortCode)->resval.rint = static_cast<short>(value); }

void ChainBuilder::real(double value) { append(kRealCode)->resval.rreal = value; }

void ChainBuilder::id(AcDbObjectId value) { acdbGetAdsName(append(kIdCode)->resval.rlname, value); }

// ---- ChainHolder ----

ChainHolder::~ChainHolder() { acutRelRb(m_chain); }

// ---- ChainCursor ----

bool ChainCursor::isReal() const { return m_item && acutValueKind(m_item->restype) == AdsValueKind::kReal; }

// The record is filled after both items are read, so a failure leaves it unchanged; the cursor may
// by then have moved past the name.
bool ChainCursor::head(CVoData& record)
{
    CString name;
    int version;
    if (!text(name) || !integer(version)) return false;
    record.appName = name;
    record.version = version;
    return true;
}

bool ChainCursor::text(CString& value)
{
    if (!m_item || acutValueKind(m_item->restype) != AdsValueKind::kString) return false;
    // A string item without text reads as an empty string and still counts as taken.
    value = m_item->resval.rstring ? m_item->resval.rstring : _T("");
    m_item = m_item->rbnext;
    return true;
}

bool ChainCursor::integer(int& value)
{
    if (!m_item) return false;
    // Both integer widths are accepted, so one call reads the 1071 version and the 1070 fields.
    switch (acutValueKind(m_item->restype)) {
        case AdsValueKind::kShort: value = m_item->resval.rint; break;
        case AdsValueKind::kLong: value = m_item->resval.rlong; break;
        default: return false;
    }
    m_item = m_item->rbnext;
    return true;
}

bool ChainCursor::real(double& value)
{
    if (!isReal()) return false;
    value = m_item->resval.rreal;
    m_item = m_item->rbnext;
    return true;
}

bool ChainCursor::id(AcDbObjectId& value)
{
    if (!m_item || acutValueKind(m_item->restype) != AdsValueKind::kName) return false;
    AcDbObjectId read;
    acdbGetObjectId(read, m_item->resval.rlname);
    value = read;
    m_item = m_item->rbnext;
    return true;
}

// ---- readers ----

bool ReadIdsToEnd(ChainCursor& in, AcDbObjectIdArray& ids)
{
    // Ids are gathered here first so that a foreign item leaves the caller's array as it was. With
    // nothing left to read the result is true and nothing is added.
    AcDbObjectIdArray read;
    AcDbObjectId id;
    while (!in.atEnd()) {
        if (!in.id(id)) return false;
        read.append(id);
    }
    ids.append(read);
    return true;
}

resbuf* FetchXData(CVoData& record, AcDbObjectId id)
{
    // Starts as null so that a fetch that supplies no chain is reported as null, which
    // ReadRecordWith turns into 0. The same holds for the three functions below.
    resbuf* chain = nullptr;
    record.GetXData(id, chain);
    return chain;
}

resbuf* FetchXData(CVoData& record, AcDbObject* pObj)
{
    resbuf* chain = nullptr;
    record.GetXData(pObj, chain);
    return chain;
}

resbuf* FetchXDict(CVoData& record, AcDbObjectId id)
{
    resbuf* chain = nullptr;
    record.GetXDict(id, chain);
    return chain;
}

resbuf* FetchXDict(CVoData& record, AcDbObject* pObj)
{
    resbuf* chain = nullptr;
    record.GetXDict(pObj, chain);
    return chain;
}

}  // namespace record
