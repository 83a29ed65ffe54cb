/*
 * Fills fresh databases with synthetic entities whose kind and geometry follow from their index,
 * so equal arguments give equal geometry. The small makers return one entity that nobody owns yet.
 * The builders append it to model space or to a block definition, which hands it to the database,
 * and then close it. Where extended data is attached, its application name is registered first.
 */
#include "MixedDrawing.h"

#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"

#include <string>
#include <vector>

namespace {

// Lays entities on a unit grid, 1,000 to a row, and picks the kind by i % 5. For i = 2503, x is
// 503, y is 2 by integer division, and the kind is 3, a polyline.
AcDbEntity* mixedEntity(int i)
{
    const double x = i % 1000, y = i / 1000;
    switch (i % 5) {
        case 0: return new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 0.5, y + 0.5, 0));
        case 1: return new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 0.25);
        case 2: return new AcDbArc(AcGePoint3d(x, y, 0), 0.3, 0.0, 1.5);
        case 3: {
            auto* pl = new AcDbPolyline();
            // The bulge at vertex 2 bends the segment from 2 to 3; being the tangent of a quarter
            // of the arc's angle, 0.4 gives about 87 degrees.
            for (unsigned int k = 0; k < 5; ++k)
                pl->addVertexAt(k, AcGePoint2d(x + 0.1 * k, y + (k % 2) * 0.1), k == 2 ? 0.4 : 0.0);
            return pl;
        }
        default: return new AcDbText(AcGePoint3d(x, y, 0), L"地块 A-12", AcDbObjectId::kNull, 2.5);
    }
}

void withXData(AcDbEntity* e, int i)
{
    // The arguments are untyped pairs of code and value, ended by 0, so each value needs the type
    // its code implies: i * 0.5 is a double for the real code 1040, and i % 30 fits the short of
    // 1070.
    resbuf* xd = acutBuildList(1001, L"建筑", 1071, i, 1070, short(i % 30), 1040, i * 0.5, 1000, L"住宅", 0);
    e->setXData(xd);
    acutRelRb(xd);
}

AcDbEntity* polyline(double x, double y)
{
    auto* pl = new AcDbPolyline();
    for (unsigned int k = 0; k < 20; ++k)
        pl->addVertexAt(k, AcGePoint2d(x + 0.04 * k, y + (k % 3) * 0.07 + (k >= 10 ? 0.3 : 0)),
                        k % 5 == 4 ? -0.3 : 0.0);
    // Closing adds the segment from vertex 19 back to 0, which is where the last of the four
    // bulges (4, 9, 14, 19) applies.
    pl->setClosed(true);
    return pl;
}

AcDbEntity* hatch(int i, double x, double y)
{
    auto* h = new AcDbHatch();
    if (i % 2 == 0) {
        h->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        AcGePoint2dArray pts;
        AcGeDoubleArray bulges;
        // k / 4 picks one of two rows and k % 4 the place in it: k = 6 gives x + 0.25, y + 0.36.
        for (int k = 0; k < 8; ++k) {
            pts.append(AcGePoint2d(x + 0.1 * (k % 4) + 0.05 * (k / 4), y + 0.3 * (k / 4) + 0.01 * k));
            bulges.append(k % 4 == 3 ? 0.25 : 0.0);
        }
        h->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, pts, bulges);
        return h;
    }
    h->setPattern(AcDbHatch::kUserDefined, L"_USER");
    h->setPatternAngle(0.7853981633974483);
    h->setPatternSpace(0.05);
    h->setPatternDouble(true);
    std::vector<AcDbHatchEdge> edges(4);
    const AcGePoint2d corners[] = {{x, y}, {x + 0.8, y}, {x + 0.8, y + 0.6}, {x, y + 0.6}};
    for (int k = 0; k < 3; ++k) {
        edges[k].start = corners[k];
        edges[k].end = corners[k + 1];
    }
    // The arc stands in for the left side: it starts at 90 degrees on the last corner (x, y +
    // 0.6), passes (x - 0.3, y + 0.3) and ends at 270 degrees on the first corner, closing the
    // loop.
    edges[3].type = AcDbHatchEdge::kCirArc;
    edges[3].center = AcGePoint2d(x, y + 0.3);
    edges[3].radius = 0.3;
    edges[3].startAngle = 1.5707963267948966;
    edges[3].endAngle = 4.71238898038469;
    h->appendLoop(AcDbHatch::kExternal, edges);
    AcGePoint2dArray island;
    island.append(AcGePoint2d(x + 0.3, y + 0.2));
    island.append(AcGePoint2d(x + 0.5, y + 0.2));
    island.append(AcGePoint2d(x + 0.4, y + 0.4));
    h->appendLoop(AcDbHatch::kPolyline, island, AcGeDoubleArray());
    return h;
}

// Runs in a cycle of four: Chinese single-line, Chinese multi-line, Latin single-line, then Latin
// multi-line with an inline font. \P is the paragraph break.
AcDbEntity* text(int i, double x, double y)
{
    if (i % 2 == 0)
        return new AcDbText(AcGePoint3d(x, y, 0), i % 4 == 0 ? L"住宅 12#" : L"Plot A-12", AcDbObjectId::kNull, 2.5);
    auto* m = new AcDbMText();
    m->setLocation(AcGePoint3d(x, y, 0));
    m->setTextHeight(1.8);
    m->setWidth(12.5);
    m->setContents(i % 4 == 1 ? L"绿地率 35%\\P容积率 2.2" : L"{\\fSimSun|b0;Building} 3\\PFloors 18");
    return m;
}

AcDbEntity* uniformEntity(EntityKind kind, int i)
{
    const double x = i % 1000, y = i / 1000;
    switch (kind) {
        case EntityKind::kLine: return new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 0.5, y + 0.7, 0));
        case EntityKind::kPolyline: return polyline(x, y);
        case EntityKind::kHatch: return hatch(i, x, y);
        default: return text(i, x, y);
    }
}

}  // namespace

std::unique_ptr<AcDbDatabase> buildUniformDrawing(EntityKind kind, int count)
{
    auto db = std::make_unique<AcDbDatabase>();
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        AcDbEntity* e = uniformEntity(kind, i);
        space->appendAcDbEntity(e);
        e->close();
    }
    space->close();
    return db;
}

std::unique_ptr<AcDbDatabase> buildMixedDrawing(int count, int layers)
{
    auto db = std::make_unique<AcDbDatabase>();
    acdbRegisterApp(db.get(), L"建筑");
    std::vector<AcDbObjectId> layerIds;
    // With one layer or fewer the id list stays empty, and the entity loop below then sets no
    // layer.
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
        // Layers are dealt out in turn: with three layers, entity 7 goes to L1.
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
            // The index restarts for each block, so the definitions differ in name but hold the
            // same contents.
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
