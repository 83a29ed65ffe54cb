// Picks, windows, polygons and fences answer from the database's index of plan boxes, "X" with a type or
// layer filter from its index by class and layer; here they are compared with a walk over every entity
// through a random drawing's life: entities added to both spaces, moved, erased and brought back, moved to
// another layer, a layer renamed, a block's contents changed under its references, a block made and referenced
// and later grown, a text style widened.
#include <gtest/gtest.h>

#include <random>

#include "EdFixture.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/acedSelection.h"
#include "ed/internal/Selection.h"
#include "ge/AcGeMatrix3d.h"
#include "testsupport/DbFixture.h"

namespace {

// Holds the random drawing, the changes made to it and the comparison of each query with a full
// walk. The changes and the query points draw from one generator, so an extra draw anywhere shifts
// everything after it.
class SpatialSelection : public EdTest {
protected:
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    AcGePoint3d any() { return AcGePoint3d(coord(rng), coord(rng), 0); }

    AcDbEntity* randomEntity()
    {
        // Points fall in a square of 60 by 60 while sizes stay small, so random windows find some
        // entities inside, some crossing and some outside.
        const AcGePoint3d p = any();
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
            case 0: return new AcDbLine(p, p + AcGeVector3d(step(rng), step(rng), 0));
            // The added 0.5 keeps the radius above zero even when the random step is 0.
            case 1: return new AcDbCircle(p, AcGeVector3d::kZAxis, 0.5 + std::fabs(step(rng)));
            case 2: return new AcDbArc(p, 1 + std::fabs(step(rng)), 0.3, 2.5);
            case 3: {
                auto* pl = new AcDbPolyline();
                // The bulge of 0.8 at vertex 1 makes the second segment an arc that swells out
                // beyond the straight line between its vertices, so a box made from the vertices
                // alone could be too small.
                for (unsigned i = 0; i < 4; ++i)
                    pl->addVertexAt(i, AcGePoint2d(p.x + i * 2, p.y + step(rng)), i == 1 ? 0.8 : 0.0);
                return pl;
            }
            case 4: return new AcDbText(p, L"标高", AcDbObjectId::kNull, 1.5, 0.2);
            // Needs the block to exist already, so the test creates it before the first call of
            // add.
            default: return new AcDbBlockReference(p, block);
        }
    }
    void add(bool paper)
    {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(Acad::eOk,
                  acdbOpenObject(space, paper ? db()->paperSpaceId() : db()->modelSpaceId(), AcDb::kForWrite));
        AcDbEntity* ent = randomEntity();
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        // Closed before the next query, because an entity still open for write is left out of the
        // answers.
        ent->close();
        space->close();
        // Erased entities keep their place in this list, so a later change can pick them again and
        // bring them back.
        ids.push_back(id);
    }
    void change(const AcDbObjectId& id, bool erase)
    {
        AcDbEntity* ent = nullptr;
        // The last argument opens erased entities too. That lets a second erase restore one, and
        // lets an erased one be moved, so that it must be found at its new place when it returns.
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite, true) != Acad::eOk) return;
        if (erase)
            ent->erase(!ent->isErased());
        else
            ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(step(rng), step(rng), 0)));
        ent->close();
    }
    void addLayer(const wchar_t* name)
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Acad::eOk, db()->getLayerTable(table, AcDb::kForWrite));
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        ASSERT_EQ(Acad::eOk, table->add(rec));
        // Kept by id, since renameLayer changes the names; the id is read after the record has
        // joined the table.
        layers.push_back(rec->objectId());
        rec->close();
        table->close();
    }
    void changeLayer(const AcDbObjectId& id)
    {
        AcDbEntity* ent = nullptr;
        // Erased entities are not asked for here, so picking one leaves the drawing as it is.
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return;
        ent->setLayer(layers[rng() % layers.size()]);
        ent->close();
    }
    void renameLayer(int round)
    {
        AcDbLayerTableRecord* rec = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(rec, layers[rng() % layers.size()], AcDb::kForWrite));
        // The round number keeps names distinct, and odd and even rounds use different prefixes:
        // round 12 gives R12 and round 25 gives 道路25. Layers thereby move in and out of the
        // filters "道路*" and "~R*" without any entity on them being written.
        rec->setName(round % 2 ? (L"道路" + std::to_wstring(round)).c_str() : (L"R" + std::to_wstring(round)).c_str());
        rec->close();
    }
    // Moves the block's circle: every reference's extents change without the reference being written.
    void changeBlock()
    {
        AcDbCircle* c = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(c, blockCircle, AcDb::kForWrite));
        // The radius lies between 0.5 and 8.5, so the box of each reference can shrink as well as
        // grow.
        c->setRadius(0.5 + std::fabs(step(rng)) * 2);
        c->setCenter(AcGePoint3d(step(rng), step(rng), 0));
        c->close();
    }
    // A block made after the indexes were built, and a reference to it.
    void newBlockReference(int round)
    {
        const AcGePoint3d p = any();
        // Only the latest block is remembered, so growNewBlock works on this one while references
        // to earlier blocks stay as they are.
        newBlock = AddBlock(db(), (L"新块" + std::to_wstring(round)).c_str(),
                            {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(step(rng), step(rng), 0))});
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(space, db()->modelSpaceId(), AcDb::kForWrite));
        auto* ref = new AcDbBlockReference(p, newBlock);
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, ref));
        ref->close();
        space->close();
        ids.push_back(id);
    }
    void growNewBlock()
    {
        // The first growth falls in round 3, before round 10 has made a block, so there is nothing
        // to do yet.
        if (newBlock.isNull()) return;
        AcDbBlockTableRecord* block = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(block, newBlock, AcDb::kForWrite));
        // The centre may lie up to 12 units off on each axis, while the block's first line ends
        // within 4, so the existing reference can reach well outside its former box.
        auto* circle = new AcDbCircle(AcGePoint3d(step(rng) * 3, step(rng) * 3, 0), AcGeVector3d::kZAxis, 2.0);
        ASSERT_EQ(Acad::eOk, block->appendAcDbEntity(circle));
        circle->close();
        block->close();
    }
    void widenStyle()
    {
        AcDbTextStyleTableRecord* style = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(style, db()->textstyle(), AcDb::kForWrite));
        // Sets a width factor between 0.5 and 4.5 without opening any text entity; the change has
        // to reach the texts through their style.
        style->setXScale(0.5 + std::fabs(step(rng)));
        style->close();
    }

    // What a walk over every entity answers.
    template <typename Test>
    static std::vector<AcDbObjectId> walk(Test test)
    {
        // Ids are gathered in the order of the entity list, and the comparisons check that order
        // as well as the members.
        std::vector<AcDbObjectId> out;
        for (const AcDbObjectId& id : hosted::allEntities()) {
            AcDbEntity* ent = nullptr;
            if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
            if (test(ent)) out.push_back(id);
            ent->close();
        }
        return out;
    }
    // Receives the return code of the selection call as its first argument. The set name is an
    // array, so the call has filled it before this body reads it, whichever argument is evaluated
    // first. A failed call becomes an empty list, which equals a walk that found nothing.
    static std::vector<AcDbObjectId> members(int rc, ads_name ss)
    {
        std::vector<AcDbObjectId> out;
        if (rc != RTNORM) return out;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            acedSSName(ss, i, e);
            out.push_back(hosted::idFromName(e));
        }
        // Each query makes a new set, so it is freed here to keep sets from piling up over the
        // rounds.
        acedSSFree(ss);
        return out;
    }
    static resbuf* pointList(const std::vector<AcGePoint3d>& pts)
    {
        resbuf* head = nullptr;
        // Points at the link to be filled next, first the head and then each node's rbnext, so the
        // first node needs no special case. The caller releases the list.
        resbuf** tail = &head;
        for (const AcGePoint3d& p : pts) {
            *tail = acutNewRb(RTPOINT);
            (*tail)->resval.rpoint[X] = p.x;
            (*tail)->resval.rpoint[Y] = p.y;
            (*tail)->resval.rpoint[Z] = 0;
            tail = &(*tail)->rbnext;
        }
        return head;
    }

    void compareQueries(int round)
    {
        const double tol = hosted::pickTolerance();
        for (int k = 0; k < 6; ++k) {
            // Near an entity's point half of the time, so that picks hit.
            AcGePoint3d at = any();
            if (k % 2 == 0 && !ids.empty()) {
                AcDbEntity* ent = nullptr;
                if (acdbOpenAcDbEntity(ent, ids[rng() % ids.size()], AcDb::kForRead) == Acad::eOk) {
                    // Only curves supply a start point; for a text, a block reference or an entity
                    // that does not open, the random point stays.
                    if (auto* c = AcDbCurve::cast(ent)) c->getStartPoint(at);
                    ent->close();
                }
            }
            std::vector<AcDbObjectId> expected = walk([&](AcDbEntity* e) { return hosted::hitAt(e, at, tol); });
            // A pick returns one entity, the last hit in drawing order, so the final match of the
            // walk is the one to expect, or a null id if there is none.
            const AcDbObjectId top = expected.empty() ? AcDbObjectId() : expected.back();
            ASSERT_EQ(top, hosted::entityAt(at, tol)) << "pick, round " << round;
        }
        // The two corners are not sorted, so the windows are also given with their corners swapped
        // or reversed.
        const AcGePoint3d a = any(), b = any();
        ads_point pa = {a.x, a.y, 0}, pb = {b.x, b.y, 0};
        ads_name ss;
        EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::insideWindow(e, a, b); }),
                  members(acedSSGet(L"W", pa, pb, nullptr, ss), ss))
            << "window, round " << round;
        EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::crossesWindow(e, a, b); }),
                  members(acedSSGet(L"C", pa, pb, nullptr, ss), ss))
            << "crossing window, round " << round;
        const std::vector<AcGePoint3d> pts = {any(), any(), any(), any()};
        // The same list serves the fence and both polygon queries and is released once after the
        // last of them.
        resbuf* list = pointList(pts);
        EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::crossesFence(e, pts); }),
                  members(acedSSGet(L"F", list, nullptr, nullptr, ss), ss))
            << "fence, round " << round;
        EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::crossesPolygon(e, pts); }),
                  members(acedSSGet(L"CP", list, nullptr, nullptr, ss), ss))
            << "crossing polygon, round " << round;
        EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::insidePolygon(e, pts); }),
                  members(acedSSGet(L"WP", list, nullptr, nullptr, ss), ss))
            << "window polygon, round " << round;
        acutRelRb(list);
        // The filters cover a type alone, a layer pattern alone, both together, and an OR group
        // followed by a plain layer test. With the last one a text on layer R1 passes, but a text
        // on layer 0 fails, since that name holds no 1.
        for (resbuf* filter : {acutBuildList(RTDXF0, L"LINE", 0), acutBuildList(8, L"道路*", 0),
                               acutBuildList(RTDXF0, L"CIRCLE,ARC", 8, L"~R*", 0),
                               acutBuildList(-4, L"<OR", RTDXF0, L"TEXT", 8, L"0", -4, L"OR>", 8, L"*1*", 0)}) {
            EXPECT_EQ(walk([&](AcDbEntity* e) { return hosted::passesFilter(e, filter); }),
                      members(acedSSGet(L"X", nullptr, nullptr, filter, ss), ss))
                << "filtered X, round " << round;
            acutRelRb(filter);
        }
    }

    std::mt19937 rng{20};
    // coord places points anywhere in the drawing, step gives small moves and sizes in either
    // direction.
    std::uniform_real_distribution<double> coord{0.0, 60.0}, step{-4.0, 4.0};
    std::vector<AcDbObjectId> ids;
    AcDbObjectId block, blockCircle;
    std::vector<AcDbObjectId> layers;
    AcDbObjectId newBlock;
};

TEST_F(SpatialSelection, AnswersEqualAWalkThroughTheDrawingsChanges)
{
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    block = AddBlock(db(), L"井", {new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)), circle});
    // The circle gets its id when AddBlock puts it into the database, so the id cannot be read
    // earlier.
    blockCircle = circle->objectId();
    for (const wchar_t* name : {L"道路", L"R1", L"绿化"}) addLayer(name);
    // One entity in ten goes to paper space, so 15 of the 150 test that both spaces are covered.
    for (int i = 0; i < 150; ++i) add(i % 10 == 0);
    for (int round = 0; round < 120; ++round) {
        // Queried before the round's changes, so round 0 checks the starting drawing and each
        // later round checks what the one before it changed.
        compareQueries(round);
        // The periods 5, 13, 11 and 7 share no factor, so the changes meet in varying
        // combinations: round 24 changes a layer and also moves an entity.
        if (round % 5 == 4) changeLayer(ids[rng() % ids.size()]);
        if (round % 13 == 12) renameLayer(round);
        if (round % 11 == 10) newBlockReference(round);
        if (round % 11 == 3) growNewBlock();
        switch (round % 7) {
            case 0:
            case 1: add(round % 3 == 0); break;
            case 2:
            case 3: change(ids[rng() % ids.size()], false); break;
            case 4: change(ids[rng() % ids.size()], true); break;
            case 5: changeBlock(); break;
            default: widenStyle(); break;
        }
    }
}

// Follows one line through append, close, reopen, move and close, asking at its old and new place
// after the steps that matter. An entity being written must not be reported at either place, and
// closing it is what brings it back into the answers.
TEST_F(SpatialSelection, AnEntityOpenForWriteIsLeftOutAndMetWhereItIsOnceClosed)
{
    // The first point lies in the middle of the line drawn below and the second 100 units above
    // it, far beyond the tolerance of 0.1, so no pick can hit both places.
    const AcGePoint3d there(105, 100, 0), moved(105, 200, 0);
    EXPECT_TRUE(hosted::entityAt(there, 0.1).isNull());  // the index is built on an empty drawing
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(space, db()->modelSpaceId(), AcDb::kForWrite));
    AcDbObjectId id;
    auto* line = new AcDbLine(AcGePoint3d(100, 100, 0), AcGePoint3d(110, 100, 0));
    ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, line));
    space->close();
    EXPECT_TRUE(hosted::entityAt(there, 0.1).isNull());
    line->close();
    EXPECT_EQ(id, hosted::entityAt(there, 0.1));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForWrite));
    line->transformBy(AcGeMatrix3d::translation(moved - there));
    // The old place must not answer from a box stored before the move, nor the new one before the
    // line is closed.
    EXPECT_TRUE(hosted::entityAt(there, 0.1).isNull());
    EXPECT_TRUE(hosted::entityAt(moved, 0.1).isNull());
    line->close();
    EXPECT_TRUE(hosted::entityAt(there, 0.1).isNull());
    EXPECT_EQ(id, hosted::entityAt(moved, 0.1));
}

}  // namespace
