#include "db/internal/ReferenceIndex.h"

#include <algorithm>

#include "db/internal/DbImpl.h"
#include "db/internal/References.h"
#include "db/AcRxObject.h"

namespace hostdb {

namespace {

std::uint64_t& epoch()
{
    static std::uint64_t value = 0;
    return value;
}

AcRxClass* referenceClass() { return hostdb::rx::lookUpClass(L"AcDbBlockReference"); }

}  // namespace

void bumpReferenceEpoch() { ++epoch(); }

void ReferenceIndex::lookAt(AcDbStub* stub)
{
    AcDbObject* obj = stub->obj;
    if (obj == nullptr) {
        m_pending.push_back(stub);
        return;
    }
    AcRxClass* refClass = referenceClass();
    if (refClass == nullptr || !obj->isKindOf(refClass)) return;
    const AcDbObjectId block = acdbBlockReferenceDefinition(obj);
    // A reference whose block has no object yet (a file being read) is looked at again.
    if (block.isNull()) {
        m_pending.push_back(stub);
        return;
    }
    std::vector<AcDbStub*>& refs = m_byBlock[block.stub()];
    // Stubs come in handle order except those looked at again.
    auto at = std::upper_bound(refs.begin(), refs.end(), stub, [](const AcDbStub* a, const AcDbStub* b) {
        return a->handle.value() < b->handle.value();
    });
    refs.insert(at, stub);
}

void ReferenceIndex::catchUp(AcDbDatabaseImpl& db)
{
    const std::size_t added = db.stubs.size() - std::min(m_seen, db.stubs.size());
    auto from = db.stubs.upper_bound(m_lastHandle);
    // Stubs made below the greatest handle seen (handles from a file) or gone: start afresh.
    if (m_epoch != epoch() || db.stubs.size() < m_seen || std::size_t(std::distance(from, db.stubs.end())) != added) {
        reset();
        m_epoch = epoch();
        from = db.stubs.begin();
    }
    std::vector<AcDbStub*> pending;
    pending.swap(m_pending);
    for (AcDbStub* stub : pending) lookAt(stub);
    for (auto it = from; it != db.stubs.end(); ++it) lookAt(it->second.get());
    m_seen = db.stubs.size();
    if (!db.stubs.empty()) m_lastHandle = db.stubs.rbegin()->first;
}

void ReferenceIndex::referencesOf(AcDbDatabaseImpl& db, const AcDbStub* block, AcDbObjectIdArray& ids)
{
    catchUp(db);
    auto found = m_byBlock.find(block);
    if (found == m_byBlock.end()) return;
    for (AcDbStub* stub : found->second)
        if (stub->obj != nullptr && !stub->erased) ids.append(AcDbObjectId(stub));
}

}  // namespace hostdb
