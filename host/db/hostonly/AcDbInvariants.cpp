/*
 * Audits a database's structure and returns what it finds as text. One pass checks each stub
 * against its handle and the seed. A walk from the root tables and dictionary along ownership
 * references then gathers the reached stubs, and a last pass compares each live object's owner
 * with what that owner files as owned. Findings accumulate, so one broken object does not hide the
 * next.
 */
#include "db/hostonly/AcDbDiagnostics.h"

#include "db/AcDbDatabase.h"
#include "db/internal/DbImpl.h"
#include "db/internal/References.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {
std::wstring name(const AcDbStub* stub)
{
    // Room for the 16 hex digits of a 64-bit handle and the terminator.
    wchar_t handle[17];
    stub->handle.getIntoAsciiBuffer(handle);
    return std::wstring(stub->obj && stub->obj->isA() ? stub->obj->isA()->name() : L"?") + L" " + handle;
}

bool isOwnership(AcDbDwgMemoryFiler::Kind kind)
{
    return kind == AcDbDwgMemoryFiler::kHardOwnershipId || kind == AcDbDwgMemoryFiler::kSoftOwnershipId;
}
}  // namespace

std::vector<std::wstring> acdbCheckInvariants(const AcDbDatabase* db)
{
    std::vector<std::wstring> problems;
    if (db == nullptr) return {L"no database"};
    const AcDbDatabaseImpl& d = db->impl();
    const AcDbObjectId roots[] = {d.blockTable,    d.layerTable,  d.linetypeTable, d.textStyleTable,
                                  d.dimStyleTable, d.regAppTable, d.viewportTable, d.namedObjects};
    // Handles: one stub per handle, below the seed, naming this database.
    for (auto& [handle, stub] : d.stubs) {
        if (stub->handle.value() != handle || stub->db != db)
            problems.push_back(L"stub of handle " + std::to_wstring(handle) + L" is inconsistent");
        if (handle >= d.handseed) problems.push_back(name(stub.get()) + L": handle not below the handle seed");
    }
    // Ownership: an owned object's owner exists and lists it among what it owns.
    std::set<const AcDbStub*> reached;
    std::vector<const AcDbStub*> work;
    for (const AcDbObjectId& root : roots)
        if (!root.isNull()) {
            reached.insert(root.stub());
            work.push_back(root.stub());
        }
    while (!work.empty()) {
        const AcDbStub* s = work.back();
        work.pop_back();
        // A stub with no object has no references to follow. Erased objects are not skipped here,
        // so what they own still counts as reached.
        if (s->obj == nullptr) continue;
        for (auto& [id, kind] : acdbFiledReferences(s->obj)) {
            if (!isOwnership(kind) || id.isNull()) continue;
            if (id.database() != db) {
                problems.push_back(name(s) + L" owns an object of another database");
                continue;
            }
            // A stub is queued the first time it is reached, which ends the walk even when
            // ownership runs in a circle.
            if (reached.insert(id.stub()).second) work.push_back(id.stub());
        }
    }
    std::unordered_map<const AcDbStub*, std::unordered_set<const AcDbStub*>> ownedBy;
    for (auto& [handle, stub] : d.stubs) {
        AcDbObject* obj = stub->obj;
        if (obj == nullptr || stub->erased) continue;
        const AcDbObjectId owner = obj->ownerId();
        bool isRoot = false;
        for (const AcDbObjectId& root : roots) isRoot = isRoot || root.stub() == stub.get();
        // An object without an owner passes if it is a root or if nothing reachable owns it; it is
        // a problem once the walk has found it under some owner.
        if (owner.isNull()) {
            if (!isRoot && reached.count(stub.get()))
                problems.push_back(name(stub.get()) + L" is owned but names no owner");
            continue;
        }
        AcDbObject* ownerObj = acdbObjectOf(owner);
        if (ownerObj == nullptr || owner.database() != db) {
            problems.push_back(name(stub.get()) + L": owner does not exist in this database");
            continue;
        }
        // Each owner's references are filed once: filing them per owned object is quadratic in model space.
        auto [owned, first] = ownedBy.try_emplace(owner.stub());
        if (first)
            for (auto& [id, kind] : acdbFiledReferences(ownerObj))
                if (isOwnership(kind)) owned->second.insert(id.stub());
        // Both tests are needed: if A and B own each other and no root leads to them, each is
        // listed by its owner, yet neither was reached, so the second test reports them.
        if (!owned->second.count(stub.get()))
            problems.push_back(name(stub.get()) + L": owner " + name(owner.stub()) + L" does not list it");
        else if (!reached.count(stub.get()))
            problems.push_back(name(stub.get()) + L" is not reachable from the database's roots");
    }
    return problems;
}
