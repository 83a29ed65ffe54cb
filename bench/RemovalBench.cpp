// Removing many members one by one: n dictionary entries removed by key, and n entities deleted from a
// selection set (acedSSDel), each in a scrambled order, while the rest keep their order. Each removal must
// cost O(1) or O(log n) amortised: the time for 4x the entries must grow below 5x. The order, the keys and
// the entity names are made before the clock runs, so only the removals are timed. The reference does the
// same with a standard hash map of heap objects the size of an Xrecord: what scattered removals cost on
// this machine whatever the dictionary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"
#include "ed/AcApDocManager.h"
#include "ed/acedSelection.h"

namespace {

std::vector<int> scrambled(int n)
{
    std::vector<int> order(size_t(n), 0);
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(20));
    return order;
}

void RemoveDictionaryEntriesOneByOne(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::wstring> keys;
    for (int i : scrambled(n)) keys.push_back(L"ENTRY-" + std::to_wstring(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        AcDbDictionary* nod = nullptr;
        acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForWrite);
        const Adesk::UInt32 before = nod->numEntries();
        for (int i = 0; i < n; ++i) {
            auto* xrec = new AcDbXrecord();
            nod->setAt((L"Entry-" + std::to_wstring(i)).c_str(), xrec);
            xrec->close();
        }
        state.ResumeTiming();
        int removed = 0;
        for (const std::wstring& key : keys) removed += nod->remove(key.c_str()) == Acad::eOk ? 1 : 0;
        state.PauseTiming();
        if (removed != n || nod->numEntries() != before) state.SkipWithError("an entry was not removed");
        nod->close();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(RemoveDictionaryEntriesOneByOne)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// A removed entry's object stays alive (in a drawing it stays in the database) and loses its owner.
void RemoveFromAStandardHashMapOneByOne(benchmark::State& state)
{
    struct Object {
        void* owner = nullptr;
        char rest[sizeof(AcDbXrecord) - sizeof(void*)] = {};
    };
    const int n = int(state.range(0));
    std::vector<std::wstring> keys;
    for (int i : scrambled(n)) keys.push_back(L"Entry-" + std::to_wstring(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<std::unordered_map<std::wstring, std::unique_ptr<Object>>>();
        for (int i = 0; i < n; ++i) {
            auto obj = std::make_unique<Object>();
            obj->owner = map.get();
            (*map)[L"Entry-" + std::to_wstring(i)] = std::move(obj);
        }
        std::vector<std::unique_ptr<Object>> removed;
        removed.reserve(size_t(n));
        state.ResumeTiming();
        for (const std::wstring& key : keys) {
            auto it = map->find(key);
            it->second->owner = nullptr;
            removed.push_back(std::move(it->second));
            map->erase(it);
        }
        state.PauseTiming();
        if (!map->empty()) state.SkipWithError("an entry was not removed");
        map.reset();
        removed.clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(RemoveFromAStandardHashMapOneByOne)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void DeleteSelectionMembersOneByOne(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<int> order = scrambled(n);
    for (auto _ : state) {
        state.PauseTiming();
        acDocManager->reset();
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < n; ++i) {
            auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            line->setDatabaseDefaults(db);
            AcDbObjectId id;
            space->appendAcDbEntity(id, line);
            line->close();
            ids.push_back(id);
        }
        space->close();
        ads_name ss;
        if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) state.SkipWithError("nothing selected");
        std::vector<std::array<Adesk::LongPtr, 2>> names(ids.size());
        for (size_t k = 0; k < order.size(); ++k) acdbGetAdsName(names[k].data(), ids[size_t(order[k])]);
        state.ResumeTiming();
        int deleted = 0;
        for (const auto& e : names) deleted += acedSSDel(e.data(), ss) == RTNORM ? 1 : 0;
        state.PauseTiming();
        Adesk::Int32 left = -1;
        acedSSLength(ss, &left);
        if (deleted != n || left != 0) state.SkipWithError("a member was not deleted");
        acedSSFree(ss);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(DeleteSelectionMembersOneByOne)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
