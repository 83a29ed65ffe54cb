// Names through the indexes: n layers added (each add checks the name), n dictionary entries set, then
// every one looked up by name in another case; n layers renamed one by one (each rename checks the new
// name); n entities grouped one by one (each append checks membership). The names are made and the
// database is set up and dropped while the clock is stopped, so only the table work is timed.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Numbers the stem from 0 to n - 1, so the names within one list are distinct.
std::vector<std::wstring> names(const wchar_t* stem, int n)
{
    std::vector<std::wstring> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(stem + std::to_wstring(i));
    return out;
}

// The two name lists differ only in letter case, so the count of found names reaches n only if the
// lookup ignores case. The table stays open for write from the first add to the last lookup, and
// both phases fall within one measured time.
void AddAndLookUpLayers(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<std::wstring> added = names(L"Layer-", n), asked = names(L"LAYER-", n);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        state.ResumeTiming();
        AcDbLayerTable* layers = nullptr;
        acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite);
        for (const std::wstring& name : added) {
            auto* rec = new AcDbLayerTableRecord();
            rec->setName(name.c_str());
            // A record the table refuses still belongs to this function, so it is deleted here; an
            // accepted one belongs to the database and is only closed.
            if (layers->add(rec) != Acad::eOk) {
                delete rec;
                state.SkipWithError("a layer did not add");
                break;
            }
            rec->close();
        }
        int found = 0;
        for (const std::wstring& name : asked) found += layers->has(name.c_str()) ? 1 : 0;
        // The table has to be closed before the database that owns it is dropped below.
        layers->close();
        if (found != n) state.SkipWithError("a layer was not found");
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        // Dropped by hand because the destructor would otherwise run at the end of the loop body,
        // after the clock has resumed, and the teardown would be timed.
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
// The sizes let the fitted growth show: from 4,000 to 40,000 names, linear work grows 10 times and
// quadratic work 100 times.
BENCHMARK(AddAndLookUpLayers)->Arg(4000)->Arg(16000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// Follows the same pattern as the layer run, with an empty xrecord under each key. Only the asked
// keys are counted, so entries the dictionary already holds do not affect the check.
void SetAndGetDictionaryEntries(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<std::wstring> set = names(L"Entry-", n), asked = names(L"ENTRY-", n);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        state.ResumeTiming();
        AcDbDictionary* nod = nullptr;
        acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForWrite);
        for (const std::wstring& key : set) {
            auto* xrec = new AcDbXrecord();
            if (nod->setAt(key.c_str(), xrec) != Acad::eOk) {
                delete xrec;
                state.SkipWithError("an entry did not set");
                break;
            }
            xrec->close();
        }
        int found = 0;
        for (const std::wstring& key : asked) {
            AcDbObjectId id;
            found += nod->getAt(key.c_str(), id) == Acad::eOk ? 1 : 0;
        }
        nod->close();
        if (found != n) state.SkipWithError("an entry was not found");
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(SetAndGetDictionaryEntries)->Arg(4000)->Arg(16000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// Adding the layers is setup here and runs with the clock stopped; the timed part is opening each
// record by its id, renaming it and closing it. The new names use another stem, so none can clash
// with a layer still waiting for its turn.
void RenameLayersOneByOne(benchmark::State& state)
{
    const int n = int(state.range(0));
    const std::vector<std::wstring> renamed = names(L"道路-", n);
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        AcDbLayerTable* layers = nullptr;
        acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite);
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < n; ++i) {
            auto* rec = new AcDbLayerTableRecord();
            rec->setName((L"Layer-" + std::to_wstring(i)).c_str());
            AcDbObjectId id;
            layers->add(id, rec);
            rec->close();
            ids.push_back(id);
        }
        layers->close();
        state.ResumeTiming();
        int done = 0;
        for (int i = 0; i < n; ++i) {
            AcDbLayerTableRecord* rec = nullptr;
            // A failed open ends the loop early, which leaves done below n and so reports the
            // error after it.
            if (acdbOpenObject(rec, ids[size_t(i)], AcDb::kForWrite) != Acad::eOk) break;
            done += rec->setName(renamed[size_t(i)].c_str()) == Acad::eOk ? 1 : 0;
            rec->close();
        }
        if (done != n) state.SkipWithError("a layer was not renamed");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(RenameLayersOneByOne)->Arg(4000)->Arg(16000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// The lines are put in model space first, because the group takes object ids rather than entities.
// Each id is distinct, so every append should count as a new member.
void GroupEntitiesOneByOne(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < n; ++i) {
            AcDbObjectId id;
            auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            space->appendAcDbEntity(id, line);
            line->close();
            ids.push_back(id);
        }
        space->close();
        AcDbDictionary* groups = nullptr;
        acdbOpenObject(groups, db->groupDictionaryId(), AcDb::kForWrite);
        auto* group = new AcDbGroup(L"护坡", true);
        AcDbObjectId gid;
        // The group joins the dictionary before it gets members, and stays open for the timed
        // appends after the dictionary itself is closed.
        groups->setAt(L"齿", group, gid);
        groups->close();
        state.ResumeTiming();
        int grouped = 0;
        // Checking membership by scanning the members so far would take n(n - 1) / 2 comparisons,
        // about 800 million for 40,000 lines, so the largest size makes such growth plain.
        for (const AcDbObjectId& id : ids) grouped += group->append(id) == Acad::eOk ? 1 : 0;
        group->close();
        if (grouped != n) state.SkipWithError("an entity was not grouped");
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
BENCHMARK(GroupEntitiesOneByOne)->Arg(4000)->Arg(16000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
