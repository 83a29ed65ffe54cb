// Entities that base makes in the drawing land on the current layer, whichever way they are made.
#include "base/block/BlockRefs.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/hatch/HatchBounds.h"
#include "base/hatch/HatchMake.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"

#include <functional>

namespace {

class CurrentLayer : public BaseSession {};

AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }

// Makes a block definition holding one line, as material for the two insert rows. The table is
// open for write because add changes it.
AcDbObjectId AddBlock(const wchar_t* name)
{
    AcDbBlockTable* pTable = nullptr;
    EXPECT_EQ(Db()->getBlockTable(pTable, AcDb::kForWrite), Acad::eOk);
    auto* pRecord = new AcDbBlockTableRecord();
    pRecord->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(pTable->add(id, pRecord), Acad::eOk);
    pTable->close();
    pRecord->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    pRecord->close();
    return id;
}

// The squares are 10 wide and the tests place them 20 apart, so they never touch.
AcDbObjectId AddSquare(double x) { return DrawRect(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 10, 10, 0)); }

// Wraps a single id so that every row can return the same type.
AcDbObjectIdArray One(AcDbObjectId id)
{
    AcDbObjectIdArray ids;
    ids.append(id);
    return ids;
}

// A null id comes back when the entity cannot be opened; it cannot equal the layer under test, so
// the comparison fails instead of passing unnoticed.
AcDbObjectId LayerOf(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId layer = pEnt->layerId();
    pEnt->close();
    return layer;
}

TEST_F(CurrentLayer, EveryWayOfMakingAnEntityUsesTheCurrentLayer)
{
    // The boundaries are made on layer 0 before "USER" becomes current.
    AcDbObjectId block = AddBlock(L"B");
    // With the sources on layer 0, a hatch or outline that copied its source's layer would land
    // there and be caught.
    AcDbObjectId square = AddSquare(0), other = AddSquare(20), plain = AddSquare(40);
    AcDbObjectId user = AddLayer(L"USER");
    // A fatal check, because every row below compares against this layer being current.
    ASSERT_EQ(Db()->setClayer(user), Acad::eOk);
    // The rows hold calls and not results, so each entity is made in the loop, after the layer
    // change and under its own trace label.
    struct Row {
        const char* what;
        std::function<AcDbObjectIdArray()> make;
    } rows[] = {
        {"host entity appended bare",
         [] {
             AcDbObjectId id;
             AddEntToDb(new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 1), id);
             return One(id);
         }},
        {"DrawRect", [] { return One(AddSquare(60)); }},
        {"ChangePlineToFit2dPline",
         [plain] {
             // A captured value is const in this lambda, so the call gets a local copy; the id it
             // holds afterwards is the one checked.
             AcDbObjectId id = plain;
             ChangePlineToFit2dPline(id);
             return One(id);
         }},
        {"InsertBlockRef",
         [block] {
             AcDbObjectId id;
             InsertBlockRef(block, id, AcGePoint3d(), 1, 0);
             return One(id);
         }},
        {"InsertBlkRefByRcd",
         [block] {
             AcDbObjectId id;
             InsertBlkRefByRcd(block, id, AcGePoint3d(), 1.0, 0, CStringArray(), CStringArray());
             return One(id);
         }},
        {"makeHatch", [square] { return One(makeHatch(_T("SOLID"), One(square), AcDbObjectIdArray(), 1, 0, 1)); }},
        {"dist_ent_hatch",
         [other] {
             AcDbObjectId id;
             EXPECT_EQ(dist_ent_hatch(_T("SOLID"), One(other), AcCmColor(), 0, 1, id), Acad::eOk);
             return One(id);
         }},
        {"dist_hatch_getBoundsNew",
         [square] {
             // This hatch is only the input; the outlines taken from it are what the row returns.
             AcDbObjectId hatch = makeHatch(_T("SOLID"), One(square), AcDbObjectIdArray(), 1, 0, 1);
             AcDbObjectIdArray outlines;
             dist_hatch_getBoundsNew(hatch, outlines);
             return outlines;
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        AcDbObjectIdArray ids = r.make();
        // Without this an empty result would skip the inner loop and the row would pass unchecked.
        ASSERT_FALSE(ids.isEmpty());
        for (const AcDbObjectId& id : ids) {
            ASSERT_FALSE(id.isNull());
            EXPECT_EQ(LayerOf(id), user);
        }
    }
}

}  // namespace
