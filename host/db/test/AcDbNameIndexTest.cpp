// The symbol tables answer names from an index: its answers must be those of a walk over the records.
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbXrecord.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/DbFixture.h"

#include <algorithm>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives name and membership lookups with long random runs of edits and compares them with slow,
// plain searches. The layer table, a dictionary, anonymous block numbers and a group each get a
// test of their own. Layers and dictionary keys are checked against a walk over the live
// container, while blocks and groups are checked against a list of ids the test keeps beside the
// database. The generators have fixed seeds, so a failing run repeats with the same steps.
class NameIndex : public DbFixture {};

// Upper-cases one character at a time and keeps the length. Both sides of a comparison go through
// it, so the walks ignore case in the same way everywhere.
std::wstring folded(std::wstring s)
{
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

// The walk: the first live record whose name matches, else the last erased one when asked for.
AcDbObjectId scanFor(const AcDbSymbolTable* table, const std::wstring& name, bool erasedToo)
{
    // A live match returns at once, but an erased one is merely remembered and overwritten by
    // later ones. A live record therefore wins even when it comes after erased records of the same
    // name.
    AcDbObjectId erasedMatch;
    for (AcDbObjectId id : table->recordIds()) {
        // Erased records must be opened too, or their names could not be compared.
        AcDbObjectPointer<AcDbSymbolTableRecord> rec(id, AcDb::kForRead, true);
        if (rec.openStatus() != Acad::eOk || folded(rec->name()) != folded(name)) continue;
        if (!id.isErased()) return id;
        erasedMatch = id;
    }
    return erasedToo ? erasedMatch : AcDbObjectId();
}

// Lowers about half of the characters and leaves the others as given, so names should be passed in
// upper case to get a real mixture.
std::wstring randomCase(std::wstring s, std::mt19937& rng)
{
    for (wchar_t& c : s)
        if (rng() % 2) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

TEST_F(NameIndex, AnswersEqualAWalkThroughAddsRenamesAndErasures)
{
    std::mt19937 rng(20);
    // Sixty numbers with or without a suffix give a small pool, so names often collide and get
    // reused. About one in three carries the non-ASCII suffix, which brings case folding beyond
    // plain letters into play.
    auto poolName = [&] { return L"L" + std::to_wstring(rng() % 60) + (rng() % 3 ? L"" : L"\u00c4x"); };
    std::vector<AcDbObjectId> added;
    for (int round = 0; round < 40; ++round) {
        for (int step = 0; step < 10; ++step) {
            const unsigned op = rng() % 4;
            if (op == 0 || added.empty()) {
                const std::wstring name = poolName();
                AcDbObjectPointer<AcDbLayerTable> layers(db()->layerTableId(), AcDb::kForRead);
                if (!layers->has(name.c_str())) {
                    // The table is closed before a layer is added, because an object open for
                    // reading refuses a writer.
                    layers.close();
                    added.push_back(addLayer(name.c_str()));
                }
            } else {
                // Erased records are picked as well, so they can be renamed while erased or
                // brought back.
                AcDbObjectPointer<AcDbLayerTableRecord> rec(added[rng() % added.size()], AcDb::kForWrite, true);
                ASSERT_EQ(Acad::eOk, rec.openStatus());
                // Of the four operations, 0 adds, 1 renames, 2 erases and 3 unerases. The edit
                // results are ignored: a refused rename is fine, as the comparison below starts
                // from whatever state the table is in.
                if (op == 1)
                    rec->setName(randomCase(poolName(), rng).c_str());
                else
                    rec->erase(op == 2 ? Adesk::kTrue : Adesk::kFalse);
            }
        }
        AcDbObjectPointer<AcDbLayerTable> layers(db()->layerTableId(), AcDb::kForRead);
        for (int q = 0; q < 30; ++q) {
            const std::wstring name = randomCase(poolName(), rng);
            // The same name is asked both ways, since an erased match must stay hidden unless it
            // is asked for.
            for (bool erasedToo : {false, true}) {
                SCOPED_TRACE(testing::Message() << "round " << round << " erasedToo " << erasedToo);
                AcDbObjectId found;
                const Acad::ErrorStatus es = layers->getAt(name.c_str(), found, erasedToo);
                const AcDbObjectId expected = scanFor(layers.object(), name, erasedToo);
                // The status has to agree with the id: a null answer goes with eKeyNotFound and
                // any other with eOk.
                EXPECT_EQ(expected.isNull() ? Acad::eKeyNotFound : Acad::eOk, es);
                EXPECT_EQ(expected, found);
            }
        }
    }
}

TEST_F(NameIndex, DictionaryAnswersEqualAWalkThroughSetsRenamesAndRemovals)
{
    std::mt19937 rng(21);
    // Keys vary in case at each call, so an entry is seldom addressed with the spelling it was
    // stored under.
    auto poolKey = [&] { return randomCase(L"K" + std::to_wstring(rng() % 50), rng); };
    AcDbObjectPointer<AcDbDictionary> nod(db()->namedObjectsDictionaryId(), AcDb::kForWrite);
    auto* dict = new AcDbDictionary();
    // The dictionary stays open after it is stored, and all the edits and lookups below use this
    // one pointer until the close at the end.
    ASSERT_EQ(Acad::eOk, nod->setAt(L"INDEX_TEST", dict));
    nod.close();
    for (int round = 0; round < 60; ++round) {
        for (int step = 0; step < 8; ++step) {
            const unsigned op = rng() % 4;
            if (op <= 1) {
                auto* xrec = new AcDbXrecord();
                // On success the database owns the record and it has to be closed. On failure it
                // still belongs to the test and is deleted.
                if (dict->setAt(poolKey().c_str(), xrec) == Acad::eOk)
                    xrec->close();
                else
                    delete xrec;
            } else if (op == 2)
                dict->remove(poolKey().c_str());
            else
                dict->setName(poolKey().c_str(), poolKey().c_str());
        }
        for (int q = 0; q < 20; ++q) {
            const std::wstring key = poolKey();
            AcDbObjectId expected;
            for (const auto& [k, id] : dict->entries())
                if (folded(k) == folded(key)) {
                    // The first entry with the key settles the answer. If its object is erased,
                    // the key counts as not found, and the walk does not go on to look for
                    // another.
                    expected = id.isErased() ? AcDbObjectId() : id;
                    break;
                }
            AcDbObjectId found;
            SCOPED_TRACE(testing::Message() << "round " << round);
            EXPECT_EQ(expected.isNull() ? Acad::eKeyNotFound : Acad::eOk, dict->getAt(key.c_str(), found));
            EXPECT_EQ(expected, found);
        }
    }
    dict->close();
}

// An anonymous block named by its kind alone takes the lowest number of that kind no live block has, through
// erasures, unerasures and renames in between.
TEST_F(NameIndex, AnonymousBlocksTakeTheLowestFreeNumber)
{
    std::mt19937 rng(21);
    std::vector<AcDbObjectId> blocks;
    // Tries 1, 2, 3 and so on against the live blocks. With *U1 and *U3 live it gives *U2; if *U1
    // is then erased it gives *U1. It ends because the list of blocks is finite.
    auto lowestFree = [&] {
        for (int n = 1;; ++n) {
            bool taken = false;
            for (AcDbObjectId id : blocks) {
                AcDbObjectPointer<AcDbBlockTableRecord> rec(id, AcDb::kForRead, true);
                if (!id.isErased() && folded(rec->name()) == L"*U" + std::to_wstring(n)) taken = true;
            }
            if (!taken) return L"*U" + std::to_wstring(n);
        }
    };
    for (int step = 0; step < 300; ++step) {
        // Half of the steps add a block, a third switch a block between erased and live, and a
        // sixth rename one.
        const unsigned op = rng() % 6;
        if (op <= 2 || blocks.empty()) {
            // The expectation is worked out before the add, while the new block is not yet in the
            // list and its number is still free.
            const std::wstring expected = lowestFree();
            AcDbObjectPointer<AcDbBlockTable> table(db()->blockTableId(), AcDb::kForWrite);
            auto* rec = new AcDbBlockTableRecord();
            // The name is given without a number and in either case. The number is assigned by the
            // add, so the name is compared after it.
            rec->setName(rng() % 2 ? L"*U" : L"*u");
            AcDbObjectId id;
            ASSERT_EQ(Acad::eOk, table->add(id, rec));
            EXPECT_EQ(folded(expected), folded(rec->name())) << "step " << step;
            rec->close();
            blocks.push_back(id);
        } else {
            AcDbObjectPointer<AcDbBlockTableRecord> rec(blocks[rng() % blocks.size()], AcDb::kForWrite, true);
            ASSERT_EQ(Acad::eOk, rec.openStatus());
            // A rename tries one of *U1 to *U40, which can take a number ahead of the sequence. If
            // that is refused, the block gets a name with the step number instead and leaves the
            // numbered names altogether.
            if (op <= 4)
                rec->erase(!rec->isErased());
            else if (rec->setName((L"*U" + std::to_wstring(rng() % 40 + 1)).c_str()) != Acad::eOk)
                rec->setName((L"N" + std::to_wstring(step)).c_str());
        }
    }
}

// A group answers membership from a count per id: through appends, inserts, removals by id and position,
// clearing and erased members, and in the drawing read back, its answers are those of a walk over its list.
TEST_F(NameIndex, GroupMembershipEqualsAWalkOverItsMembers)
{
    std::mt19937 rng(20);
    std::vector<AcDbObjectId> entities;
    for (int i = 0; i < 30; ++i)
        entities.push_back(addToModelSpace(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
    AcDbObjectPointer<AcDbDictionary> groups(db()->groupDictionaryId(), AcDb::kForWrite);
    auto* made = new AcDbGroup(L"齿", true);
    AcDbObjectId gid;
    // The group gets its id on entering the dictionary. Each step then opens it afresh through
    // that id.
    ASSERT_EQ(Acad::eOk, groups->setAt(L"护坡", made, gid));
    groups.close();
    made->close();
    std::vector<AcDbObjectId> expected;  // the member list as it must be
    for (int step = 0; step < 400; ++step) {
        const AcDbObjectId pick = entities[rng() % entities.size()];
        // This asks whether the list holds the id, even if the entity is erased. Membership as the
        // group reports it also needs the entity to be live.
        const bool member = std::find(expected.begin(), expected.end(), pick) != expected.end();
        const unsigned op = rng() % 8;
        // The entity is erased or restored without touching the group. The checks are skipped
        // here, and the next step that gets to them sees the effect.
        if (op == 7) {
            AcDbObjectPointer<AcDbLine> e(pick, AcDb::kForWrite, true);
            e->erase(!e->isErased());
            continue;
        }
        AcDbObjectPointer<AcDbGroup> g(gid, AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, g.openStatus());
        if (op <= 2) {
            // The position runs from 0 to the size inclusive: with three members it may be 3,
            // which appends.
            const Adesk::UInt32 at = Adesk::UInt32(rng() % (expected.size() + 1));
            // An erased member is no member: it may come in a second time.
            const bool refused = member && !pick.isErased();
            ASSERT_EQ(refused ? Acad::eAlreadyInGroup : Acad::eOk, g->insertAt(at, pick));
            if (!refused) expected.insert(expected.begin() + at, pick);
        } else if (op == 3) {
            // Removal works on erased members too and takes out the first occurrence. From [A, B,
            // A], removing A leaves [B, A], and A is still a member; a plain yes or no per id
            // would lose that.
            EXPECT_EQ(member ? Acad::eOk : Acad::eNotInGroup, g->remove(pick));
            if (member) expected.erase(std::find(expected.begin(), expected.end(), pick));
        } else if (op == 4 && !expected.empty()) {
            const size_t at = rng() % expected.size();
            // Removal by position can hit either copy of a doubled id, so the count for that id
            // has to drop by exactly one.
            ASSERT_EQ(Acad::eOk, g->removeAt(Adesk::UInt32(at)));
            expected.erase(expected.begin() + long(at));
        } else if (op == 5 && step % 50 == 0) {
            // Clearing is limited to steps divisible by 50, so the list has time to grow in
            // between. Operation 6 changes nothing and goes straight to the checks.
            g->clear();
            expected.clear();
        }
        // The writer has to be closed first, as a group open for writing would refuse the reader
        // below.
        g.close();
        AcDbObjectPointer<AcDbGroup> read(gid, AcDb::kForRead);
        for (const AcDbObjectId& id : entities) {
            const bool listed = std::find(expected.begin(), expected.end(), id) != expected.end();
            // All thirty entities are asked after each edit, so a wrong count shows up at the step
            // that caused it.
            EXPECT_EQ(listed && !id.isErased(), read->has(id)) << "step " << step;
        }
    }
    std::vector<AcDbHandle> handles;
    std::vector<bool> members;  // erased entities are not saved
    for (const AcDbObjectId& id : entities) {
        // Handles outlive the reopen and ids do not, so both the members and the group are carried
        // over by handle.
        handles.push_back(id.handle());
        members.push_back(!id.isErased() && std::find(expected.begin(), expected.end(), id) != expected.end());
    }
    const AcDbHandle groupHandle = gid.handle();
    saveAndReopen();
    AcDbObjectId reread;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(reread, false, groupHandle));
    AcDbObjectPointer<AcDbGroup> read(reread, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, read.openStatus());
    for (size_t i = 0; i < handles.size(); ++i) {
        AcDbObjectId id;
        // An entity that was erased at the save is not found in the new drawing and has nothing to
        // compare.
        if (db()->getAcDbObjectId(id, false, handles[i]) != Acad::eOk) continue;
        // The element of a vector<bool> is a proxy object, so it is turned into a plain bool for
        // the comparison.
        EXPECT_EQ(bool(members[i]), read->has(id)) << "read back, entity " << i;
    }
}

}  // namespace
