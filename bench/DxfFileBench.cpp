// DXF out then in of a drawing of 100,000 mixed entities with extended data, and the same file read by the
// outside reader (ezdxf, Debian's python3) as the reference, measured in the same run.
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Lines, circles, arcs, five-vertex polylines with a bulge and texts in turn, each with extended data.
AcDbEntity* mixedEntity(int i)
{
    const double x = i % 1000, y = i / 1000;
    switch (i % 5) {
    case 0: return new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 0.5, y + 0.5, 0));
    case 1: return new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 0.25);
    case 2: return new AcDbArc(AcGePoint3d(x, y, 0), 0.3, 0.0, 1.5);
    case 3: {
        auto* pl = new AcDbPolyline();
        for (unsigned int k = 0; k < 5; ++k)
            pl->addVertexAt(k, AcGePoint2d(x + 0.1 * k, y + (k % 2) * 0.1), k == 2 ? 0.4 : 0.0);
        return pl;
    }
    default: return new AcDbText(AcGePoint3d(x, y, 0), L"地块 A-12", AcDbObjectId::kNull, 2.5);
    }
}

std::unique_ptr<AcDbDatabase> buildDrawing(int count)
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbRegisterApp(db.get(), L"建筑");
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        AcDbEntity* e = mixedEntity(i);
        space->appendAcDbEntity(e);
        resbuf* xd = acutBuildList(1001, L"建筑", 1071, i, 1070, short(i % 30), 1040, i * 0.5, 1000, L"住宅", 0);
        e->setXData(xd);
        acutRelRb(xd);
        e->close();
    }
    space->close();
    return db;
}

const std::filesystem::path& benchFile()
{
    static const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench-dxf-100k.dxf";
    return file;
}

void DxfOutThenIn100k(benchmark::State& state)
{
    std::unique_ptr<AcDbDatabase> db = buildDrawing(100000);
    const std::wstring path = benchFile().wstring();
    for (auto _ : state) {
        if (db->dxfOut(path.c_str()) != Acad::eOk) state.SkipWithError("the drawing did not write");
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
    state.counters["MB"] = double(std::filesystem::file_size(benchFile())) / 1e6;
}
BENCHMARK(DxfOutThenIn100k)->Unit(benchmark::kMillisecond)->Iterations(3);

void DxfIn100k(benchmark::State& state)
{
    const std::wstring path = benchFile().wstring();
    for (auto _ : state) {
        AcDbDatabase reread(false, true);
        if (reread.dxfIn(path.c_str()) != Acad::eOk) state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(reread.handseed());
    }
}
BENCHMARK(DxfIn100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: ezdxf's strict reader on the same file (interpreter start-up included, about 0.1 s).
void EzdxfReadsTheSameFile(benchmark::State& state)
{
    const std::string cmd = "/usr/bin/python3 -c 'import sys, ezdxf; ezdxf.readfile(sys.argv[1])' '" +
                            benchFile().string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("ezdxf did not read the file");
    }
    std::filesystem::remove(benchFile());
}
BENCHMARK(EzdxfReadsTheSameFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
