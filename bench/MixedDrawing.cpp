#include "MixedDrawing.h"

#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"

#include <string>
#include <vector>

namespace {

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

void withXData(AcDbEntity* e, int i)
{
    resbuf* xd = acutBuildList(1001, L"建筑", 1071, i, 1070, short(i % 30), 1040, i * 0.5, 1000, L"住宅", 0);
    e->setXData(xd);
    acutRelRb(xd);
}

}  // namespace

std::unique_ptr<AcDbDatabase> buildMixedDrawing(int count, int layers)
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbRegisterApp(db.get(), L"建筑");
    std::vector<AcDbObjectId> layerIds;
    if (layers > 1) {
        AcDbLayerTable* table = nullptr;
        acdbOpenObject(table, db->layerTableId(), AcDb::kForWrite);
        for (int l = 0; l < layers; ++l) {
            auto* rec = new AcDbLayerTableRecord();
            rec->setName((L"L" + std::to_wstring(l)).c_str());
            AcDbObjectId id;
            table->add(id, rec);
            rec->close();
            layerIds.push_back(id);
        }
        table->close();
    }
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        AcDbEntity* e = mixedEntity(i);
        space->appendAcDbEntity(e);
        if (!layerIds.empty()) e->setLayer(layerIds[size_t(i) % layerIds.size()]);
        withXData(e, i);
        e->close();
    }
    space->close();
    return db;
}

std::unique_ptr<AcDbDatabase> buildBlockDrawing(int blocks, int perBlock)
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbRegisterApp(db.get(), L"建筑");
    AcDbBlockTable* table = nullptr;
    acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite);
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int b = 0; b < blocks; ++b) {
        auto* rec = new AcDbBlockTableRecord();
        rec->setName((L"B" + std::to_wstring(b)).c_str());
        AcDbObjectId id;
        table->add(id, rec);
        for (int k = 0; k < perBlock; ++k) {
            AcDbEntity* e = mixedEntity(k);
            rec->appendAcDbEntity(e);
            withXData(e, k);
            e->close();
        }
        rec->close();
        auto* ref = new AcDbBlockReference(AcGePoint3d(b % 100, b / 100, 0), id);
        space->appendAcDbEntity(ref);
        ref->close();
    }
    space->close();
    table->close();
    return db;
}
