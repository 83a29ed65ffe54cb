// Saving and reopening a drawing of 100,000 entities with extended data in the host's own format.
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGePoint.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Entity kinds of different record sizes, standing in for a mixed drawing.
class BenchMarker : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(BenchMarker);
    AcGePoint3d at;
    int kind = 0;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override
    {
        Acad::ErrorStatus es = AcDbEntity::dwgOutFields(f);
        if (es != Acad::eOk)
            return es;
        f->writeUInt16(1);
        f->writePoint3d(at);
        f->writeInt32(kind);
        for (int i = 0; i < kind % 4; ++i)
            f->writePoint3d(AcGePoint3d(at.x + i, at.y, 0));
        if (kind % 3 == 0)
            f->writeString(L"地块编号");
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override
    {
        Acad::ErrorStatus es = AcDbEntity::dwgInFields(f);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt16 version = 0;
        f->readUInt16(&version);
        f->readPoint3d(&at);
        f->readInt32(&kind);
        AcGePoint3d p;
        for (int i = 0; i < kind % 4; ++i)
            f->readPoint3d(&p);
        std::wstring s;
        if (kind % 3 == 0)
            f->readString(s);
        return f->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(BenchMarker, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, BENCHMARKER, Bench)

std::unique_ptr<AcDbDatabase> buildDrawing(int count)
{
    BenchMarker::rxInit();
    auto db = std::make_unique<AcDbDatabase>();
    acdbRegisterApp(db.get(), L"建筑");
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    resbuf* xd = acutBuildList(1001, L"建筑", 1071, 1, 1070, short(3), 1040, 12.5, 1000, L"住宅", 0);
    for (int i = 0; i < count; ++i) {
        auto* e = new BenchMarker();
        e->at = AcGePoint3d(i, i * 0.5, 0);
        e->kind = i;
        e->setXData(xd);
        space->appendAcDbEntity(e);
        e->close();
    }
    acutRelRb(xd);
    space->close();
    return db;
}

void SaveAndReopen100k(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildDrawing(100000);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "drawing-file-bench.dwg";
    const std::wstring path = file.wstring();
    for (auto _ : state) {
        db->saveAs(path.c_str(), false);
        AcDbDatabase reopened(false, true);
        if (reopened.readDwgFile(path.c_str()) != Acad::eOk)
            state.SkipWithError("the saved drawing did not read");
        benchmark::DoNotOptimize(reopened.handseed());
    }
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(SaveAndReopen100k)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
