/*
 * Groups the entities of model and paper space by class and by layer, so that a filtered selection
 * need not open the whole drawing. A question first catches up with the database: new stubs,
 * written entities and stubs that had no object are looked at, or everything is when the handles
 * no longer add up. It then walks the smaller of the class and layer groups that pass and tests
 * every candidate again. Writes reported in between only mark entities as dirty; the groups change
 * when the next question comes.
 */
#include "db/internal/SpaceEntityIndex.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTable.h"
#include "db/internal/DbImpl.h"

namespace hostdb {

namespace {

bool inSpace(const AcDbDatabaseImpl& db, const AcDbObject* obj)
{
    const AcDbObjectId owner = obj->ownerId();
    return !owner.isNull() && (owner == db.modelSpace || owner == db.paperSpace);
}

using Members = std::unordered_set<AcDbStub*>;

// The members of the groups whose key passes the test, or null when no test was given.
template <typename Key, typename Test>
std::vector<const Members*> passing(const std::unordered_map<Key, Members>& groups, const Test& test,
                                    std::size_t& count)
{
    // These point into the map handed in, so they hold only while no group is added to or taken
    // from it.
    std::vector<const Members*> out;
    count = 0;
    for (const auto& [key, members] : groups)
        if (test(key)) {
            out.push_back(&members);
            count += members.size();
        }
    return out;
}

}  // namespace

struct SpaceEntityIndex::Groups {
    struct Kind {
        const AcRxClass* cls;
        AcDbStub* layer;
    };
    bool built = false;
    std::size_t seen = 0;
    std::uint64_t lastHandle = 0;
    std::unordered_map<AcDbStub*, Kind> kinds;
    std::unordered_map<const AcRxClass*, Members> byClass;
    std::unordered_map<AcDbStub*, Members> byLayer;
    std::unordered_set<AcDbStub*> dirty;  // written since they were looked at
    std::vector<AcDbStub*> pending;       // stubs that had no object when looked at

    // Takes the stub out of its groups before looking, so it can be called again for the same
    // stub. The class and layer noted last time are what find the old groups, since the entity may
    // be on another layer by now.
    void lookAt(const AcDbDatabaseImpl& db, AcDbStub* stub)
    {
        if (auto old = kinds.find(stub); old != kinds.end()) {
            byClass[old->second.cls].erase(stub);
            byLayer[old->second.layer].erase(stub);
            kinds.erase(old);
        }
        if (stub->obj == nullptr) {
            pending.push_back(stub);
            return;
        }
        if (!AcDbEntity::cast(stub->obj) || stub->erased || !inSpace(db, stub->obj)) return;
        AcDbEntity* ent = nullptr;
        const Acad::ErrorStatus es = acdbOpenAcDbEntity(ent, AcDbObjectId(stub), AcDb::kForRead);
        if (es == Acad::eWasOpenForWrite) dirty.insert(stub);  // left out, as a selection skips it
        if (es != Acad::eOk) return;
        const Kind kind{ent->isA(), ent->layerId().stub()};
        ent->close();
        kinds.emplace(stub, kind);
        byClass[kind.cls].insert(stub);
        byLayer[kind.layer].insert(stub);
    }
};

SpaceEntityIndex::SpaceEntityIndex() : m_groups(std::make_unique<Groups>()) {}
SpaceEntityIndex::~SpaceEntityIndex() = default;

void SpaceEntityIndex::reset() { m_groups = std::make_unique<Groups>(); }

void SpaceEntityIndex::changed(AcDbStub* entity)
{
    // Before the first build there is nothing to correct, because that build walks every stub
    // anyway.
    if (m_groups->built) m_groups->dirty.insert(entity);
}

void SpaceEntityIndex::catchUp(AcDbDatabaseImpl& db)
{
    // The number of new stubs must equal the number above the last handle. With 10 seen and 12
    // now, 2 were added; if only 1 lies above the last handle, another came in below it and the
    // walk would miss it. The min keeps the unsigned subtraction from wrapping when stubs have
    // gone.
    const std::size_t added = db.stubs.size() - std::min(m_groups->seen, db.stubs.size());
    auto from = db.stubs.upper_bound(m_groups->lastHandle);
    // Stubs made below the greatest handle seen (handles from a file) or gone: start afresh.
    const bool afresh = !m_groups->built || db.stubs.size() < m_groups->seen ||
                        std::size_t(std::distance(from, db.stubs.end())) != added;
    std::vector<AcDbStub*> look;
    if (afresh) {
        reset();
        from = db.stubs.begin();
    } else {
        look.swap(m_groups->pending);
        look.insert(look.end(), m_groups->dirty.begin(), m_groups->dirty.end());
        // Cleared before the looking starts, because lookAt puts an entity still open for write
        // back in here for the next question.
        m_groups->dirty.clear();
    }
    for (auto it = from; it != db.stubs.end(); ++it) look.push_back(it->second.get());
    // Bound only now, since reset replaces the groups and would leave an earlier reference
    // dangling.
    Groups& g = *m_groups;
    g.built = true;
    g.seen = db.stubs.size();
    if (!db.stubs.empty()) g.lastHandle = db.stubs.rbegin()->first;
    // A stub can be both pending and dirty. Looking twice at one that still has no object would
    // file it as pending twice. The order by address serves only to bring duplicates together.
    std::sort(look.begin(), look.end());
    look.erase(std::unique(look.begin(), look.end()), look.end());
    for (AcDbStub* stub : look) g.lookAt(db, stub);
}

std::vector<AcDbObjectId> SpaceEntityIndex::entities(AcDbDatabaseImpl& db,
                                                     const std::function<bool(const AcRxClass*)>& classTest,
                                                     const std::function<bool(const ACHAR*)>& layerTest)
{
    catchUp(db);
    const Groups& g = *m_groups;
    // Verdicts are kept for this one question, so a test runs once for a class or layer however
    // many entities share it.
    std::unordered_map<const AcRxClass*, bool> classes;
    std::unordered_map<AcDbStub*, bool> layers;
    auto classPasses = [&](const AcRxClass* c) {
        if (!classTest) return true;
        auto it = classes.find(c);
        return it != classes.end() ? it->second : (classes[c] = classTest(c));
    };
    auto layerPasses = [&](AcDbStub* l) {
        if (!layerTest) return true;
        auto it = layers.find(l);
        if (it != layers.end()) return it->second;
        // The name the layer's entities give (a layer that is no record reads as "0").
        const auto* record = AcDbSymbolTableRecord::cast(l ? l->obj : nullptr);
        return layers[l] = layerTest(record ? record->name() : L"0");
    };
    // A missing test counts as all entities, so the side with a test is walked. With both, the
    // smaller wins: of 1000 entities, 40 of the classes and 300 on the layers, the 40 are walked
    // and their layers checked.
    std::size_t byClassCount = g.kinds.size(), byLayerCount = g.kinds.size();
    std::vector<const Members*> ofClasses, ofLayers;
    if (classTest) ofClasses = passing(g.byClass, classPasses, byClassCount);
    if (layerTest) ofLayers = passing(g.byLayer, layerPasses, byLayerCount);
    std::vector<AcDbStub*> found;
    // Tests both class and layer, as the group walked vouches for only one of them, and looks at
    // the stub once more because it may have been erased or moved without being reported.
    auto take = [&](AcDbStub* stub) {
        const Groups::Kind& kind = g.kinds.at(stub);
        if (classPasses(kind.cls) && layerPasses(kind.layer) && stub->obj != nullptr && !stub->erased &&
            inSpace(db, stub->obj))
            found.push_back(stub);
    };
    if (classTest && byClassCount <= byLayerCount) {
        for (const Members* m : ofClasses)
            for (AcDbStub* stub : *m) take(stub);
    } else if (layerTest) {
        for (const Members* m : ofLayers)
            for (AcDbStub* stub : *m) take(stub);
    } else {
        for (const auto& [stub, kind] : g.kinds) take(stub);
    }
    // The sets give their members in no particular order, so handle order is made here.
    std::sort(found.begin(), found.end(),
              [](const AcDbStub* a, const AcDbStub* b) { return a->handle.value() < b->handle.value(); });
    std::vector<AcDbObjectId> ids;
    ids.reserve(found.size());
    for (AcDbStub* stub : found) ids.push_back(AcDbObjectId(stub));
    return ids;
}

}  // namespace hostdb
