// Names through the indexes: n layers added (each add checks the name), n dictionary entries set, then
// every one looked up by name in another case.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void AddAndLookUpLayers(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto db = std::make_unique<AcDbDatabase>();
        AcDbLayerTable* layers = nullptr;
        acdbOpenObject(layers, db->layerTableId(), AcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            auto* rec = new AcDbLayerTableRecord();
            rec->setName((L"Layer-" + std::to_wstring(i)).c_str());
            if (layers->add(rec) != Acad::eOk) {
                delete rec;
                state.SkipWithError("a layer did not add");
                break;
            }
            rec->close();
        }
        int found = 0;
        for (int i = 0; i < n; ++i) found += layers->has((L"LAYER-" + std::to_wstring(i)).c_str()) ? 1 : 0;
        layers->close();
        if (found != n) state.SkipWithError("a layer was not found");
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(n);
}
BENCHMARK(AddAndLookUpLayers)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

void SetAndGetDictionaryEntries(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto db = std::make_unique<AcDbDatabase>();
        AcDbDictionary* nod = nullptr;
        acdbOpenObject(nod, db->namedObjectsDictionaryId(), AcDb::kForWrite);
        for (int i = 0; i < n; ++i) {
            auto* xrec = new AcDbXrecord();
            if (nod->setAt((L"Entry-" + std::to_wstring(i)).c_str(), xrec) != Acad::eOk) {
                delete xrec;
                state.SkipWithError("an entry did not set");
                break;
            }
            xrec->close();
        }
        int found = 0;
        for (int i = 0; i < n; ++i) {
            AcDbObjectId id;
            found += nod->getAt((L"ENTRY-" + std::to_wstring(i)).c_str(), id) == Acad::eOk ? 1 : 0;
        }
        nod->close();
        if (found != n) state.SkipWithError("an entry was not found");
        benchmark::DoNotOptimize(found);
    }
    state.SetComplexityN(n);
}
BENCHMARK(SetAndGetDictionaryEntries)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
