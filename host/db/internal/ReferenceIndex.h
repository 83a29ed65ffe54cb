#pragma once
// The block references of a database by the block they show, for getBlockReferenceIds. Built by one walk
// and then kept: objects added since are looked at when the next question comes (stubs of a greater handle),
// objects that had no object yet are looked at again, and any change of a resident reference's definition
// (setting its block, filing it in, handing it over) moves an epoch that makes every index start afresh.
// Answers hold the live references in handle order, as the walk finds them.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "db/AcDbObjectId.h"

class AcDbStub;
struct AcDbDatabaseImpl;

namespace hostdb {

void bumpReferenceEpoch();

class ReferenceIndex {
public:
    // The live references whose definition is the block, in handle order.
    void referencesOf(AcDbDatabaseImpl& db, const AcDbStub* block, AcDbObjectIdArray& ids);
    // Forget everything (the database's contents were swapped or deleted).
    void reset() { *this = ReferenceIndex(); }

private:
    void lookAt(AcDbStub* stub);
    void catchUp(AcDbDatabaseImpl& db);

    std::uint64_t m_epoch = ~std::uint64_t(0);
    std::size_t m_seen = 0;  // stubs looked at
    std::uint64_t m_lastHandle = 0;
    std::unordered_map<const AcDbStub*, std::vector<AcDbStub*>> m_byBlock;
    std::vector<AcDbStub*> m_pending;  // stubs that had no object when looked at
};

}  // namespace hostdb
