/*
 * Runs drawing commands from scripted lines and checks that U, UNDO and REDO bring the drawing to
 * exactly the state expected. States are compared as the text listings that FiledListing gives: a
 * test takes a listing, runs commands and compares it with a new one. What the user is told is
 * checked by searching the transcript. Further tests follow the notifications a database reactor
 * receives during undo and redo, and what saving or opening a drawing does to the undo history.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbReactors.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "testsupport/DrawingListing.h"
#include "testsupport/SmallDrawing.h"
#include "testsupport/SuiteTest.h"

namespace {

using Lines = std::vector<std::wstring>;

// Gives each test a freshly reset document manager and a small drawing in the working database.
// db() looks that database up on every call instead of keeping a pointer, so listing() follows
// whichever one is current.
class UndoCommandTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        // The reset has to come first, because the drawing is added to the database that is
        // current afterwards.
        acDocManager->reset();
        drawing = suite::AddSmallDrawing(db());
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    std::vector<std::string> listing() { return suite::FiledListing(db()); }
    bool runOk(const Lines& lines)
    {
        bool ok = run(lines);
        // EXPECT is used because a gtest ASSERT cannot return from a function that has a result.
        // Callers stop the test by wrapping the returned flag in ASSERT_TRUE.
        EXPECT_TRUE(ok) << suite::Utf8(hostscript::scriptError()) << suite::Utf8(transcript());
        return ok;
    }
    SmallDrawing drawing;
};

// Each host command that changes the drawing, then U: the drawing as before; REDO: as after the command.
TEST_F(UndoCommandTest, UndoAndRedoOfEachHostCommandGiveTheDrawingBackExactly)
{
    // The first entry of a row is the command, which also labels failures; the others answer its
    // prompts. All rows run in turn on the same drawing.
    const std::vector<Lines> commands = {
        {L"LINE", L"0,0", L"10,10", L"20,0", L""},
        {L"CIRCLE", L"5,5", L"2"},
        {L"PLINE", L"0,10", L"50,10", L"50,30", L""},
        {L"RECTANG", L"200,0", L"220,10"},
        {L"MOVE", L"50,0", L"", L"0,0", L"5,5"},
        {L"COPY", L"50,0", L"", L"0,0", L"0,10", L"0,20", L""},
        {L"ERASE", L"50,0", L""},
        {L"ERASE", L"ALL", L""},
        {L"ROTATE", L"50,0", L"", L"0,0", L"90"},
        {L"SCALE", L"50,0", L"", L"0,0", L"2"},
        {L"BREAK", L"30,0", L"70,0"},
        {L"OFFSET", L"2", L"50,0", L"50,1", L""},
        {L"EXPLODE", L"31,60", L""},
        {L"-LAYER", L"M", L"新层", L"C", L"5", L"新层", L""},
        {L"-INSERT", L"TREE", L"5,5", L"2", L"", L"30"},
        {L"MEASURE", L"90,0", L"30"},
    };
    for (const Lines& command : commands) {
        SCOPED_TRACE(suite::Utf8(command[0]));
        // The zoom runs before the first listing, so whatever it changes is already on both sides
        // of the comparisons.
        ASSERT_TRUE(runOk({L"ZOOM", L"E"}));
        const auto before = listing();
        ASSERT_TRUE(runOk(command));
        const auto after = listing();
        // Without this check a command that did nothing would pass the undo comparison.
        EXPECT_TRUE(before != after);
        ASSERT_TRUE(runOk({L"U"}));
        EXPECT_TRUE(before == listing()) << suite::FirstDifference(before, listing());
        ASSERT_TRUE(runOk({L"REDO"}));
        EXPECT_TRUE(after == listing()) << suite::FirstDifference(after, listing());
        // The redo put the change back, so it is undone once more to give the next row the same
        // start. Otherwise ERASE ALL, for one, would leave nothing at 50,0 for ROTATE and SCALE to
        // pick.
        ASSERT_TRUE(runOk({L"U"}));
    }
}

// Three steps are made: LINE, CIRCLE, ERASE. UNDO 2 returns to the listing taken after LINE, and
// UNDO 5 finds a single step left, takes it back and reports the end. REDO reverses the latest
// UNDO as a whole, so the line returns; a second REDO has nothing to do, although CIRCLE and ERASE
// were undone earlier.
TEST_F(UndoCommandTest, UndoNTakesBackThatManyCommandsAndSaysWhenNothingIsLeft)
{
    const auto start = listing();
    ASSERT_TRUE(runOk({L"LINE", L"0,0", L"1,1", L""}));
    const auto one = listing();
    ASSERT_TRUE(runOk({L"CIRCLE", L"0,0", L"3", L"ERASE", L"50,0", L""}));
    ASSERT_TRUE(runOk({L"UNDO", L"2"}));
    EXPECT_TRUE(one == listing());
    // The commands taken back are named newest first.
    EXPECT_NE(std::wstring::npos, transcript().find(L"\nERASE\nCIRCLE"));
    ASSERT_TRUE(runOk({L"UNDO", L"5"}));
    EXPECT_TRUE(start == listing());
    EXPECT_NE(std::wstring::npos, transcript().find(L"已放弃所有操作"));
    ASSERT_TRUE(runOk({L"REDO"}));
    EXPECT_TRUE(one == listing());
    ASSERT_TRUE(runOk({L"REDO"}));
    EXPECT_NE(std::wstring::npos, transcript().find(L"没有可重做的操作"));
}

TEST_F(UndoCommandTest, BackGoesToTheMarkAndBeginEndMakeOneStep)
{
    ASSERT_TRUE(runOk({L"LINE", L"0,0", L"1,1", L""}));
    const auto marked = listing();
    // Back passes over ERASE and CIRCLE and stops at the mark, so the line drawn before the mark
    // stays.
    ASSERT_TRUE(runOk({L"UNDO", L"M", L"CIRCLE", L"0,0", L"3", L"ERASE", L"50,0", L"", L"UNDO", L"B"}));
    EXPECT_TRUE(marked == listing());
    EXPECT_NE(std::wstring::npos, transcript().find(L"遇到标记"));

    // Between BE and E the two commands form one step, which a single U takes back and reports as
    // GROUP.
    ASSERT_TRUE(runOk({L"UNDO", L"BE", L"CIRCLE", L"0,0", L"3", L"ERASE", L"50,0", L"", L"UNDO", L"E", L"U"}));
    EXPECT_TRUE(marked == listing());
    EXPECT_NE(std::wstring::npos, transcript().find(L"\nGROUP"));
    // U ends a group left open.
    ASSERT_TRUE(runOk({L"UNDO", L"BE", L"CIRCLE", L"0,0", L"4", L"LINE", L"0,0", L"9,9", L"", L"U"}));
    EXPECT_TRUE(marked == listing());
    // A mark passed by U is dropped silently; Back without a mark takes everything back.
    ASSERT_TRUE(runOk({L"UNDO", L"M", L"U", L"UNDO", L"B"}));
    // A U with nothing left to take back still counts as a successful run.
    EXPECT_TRUE(runOk({L"U"}));
    EXPECT_NE(std::wstring::npos, transcript().find(L"已放弃所有操作"));
}

TEST_F(UndoCommandTest, ControlNoneKeepsNothingAndOneKeepsTheLastStep)
{
    // With control set to N, the U after LINE reports that this drawing cannot be undone.
    ASSERT_TRUE(runOk({L"UNDO", L"C", L"N", L"LINE", L"0,0", L"1,1", L"", L"U"}));
    EXPECT_NE(std::wstring::npos, transcript().find(L"** 本图形不能放弃 **"));
    const auto one = listing();
    // With control set to O only the newest step is kept. The first U takes back ERASE; the
    // second, below, finds nothing and leaves the circle. The last script then sets control to A.
    ASSERT_TRUE(runOk({L"UNDO", L"C", L"O", L"CIRCLE", L"0,0", L"3", L"ERASE", L"50,0", L""}));
    const auto erased = listing();
    ASSERT_TRUE(runOk({L"U"}));
    EXPECT_TRUE(erased != listing());
    ASSERT_TRUE(runOk({L"U", L"UNDO", L"C", L"A"}));
    EXPECT_TRUE(one != listing());  // the circle stays: only one step was kept
}

// The notifications of an undo: a restored object is modified, an erase taken back is erased(false) and a
// creation taken back is unappended; a redo makes it again.
TEST_F(UndoCommandTest, UndoNotifiesModifiedUnerasedAndUnappended)
{
    // Writes down each notification as text in order of arrival: the event, the class name, and
    // whether the object says it is undoing. Objects that are not entities are passed over, so the
    // expected lists name just the circle and the line.
    struct Recorder : AcDbDatabaseReactor {
        std::vector<std::wstring> events;
        void objectModified(const AcDbDatabase*, const AcDbObject* o) override { add(L"modified", o); }
        void objectErased(const AcDbDatabase*, const AcDbObject* o, Adesk::Boolean e) override
        {
            add(e ? L"erased" : L"unerased", o);
        }
        void objectUnAppended(const AcDbDatabase*, const AcDbObject* o) override { add(L"unappended", o); }
        void objectReAppended(const AcDbDatabase*, const AcDbObject* o) override { add(L"reappended", o); }
        void add(const wchar_t* what, const AcDbObject* o)
        {
            if (AcDbEntity::cast(o))
                events.push_back(std::wstring(what) + L" " + o->isA()->name() + (o->isUndoing() ? L" undoing" : L""));
        }
    } recorder;
    ASSERT_TRUE(runOk({L"LINE", L"0,0", L"1,1", L"", L"MOVE", L"60,50", L"", L"0,0", L"0,5", L"ERASE", L"60,55", L""}));
    // Attached after the three commands have run, so the list starts with the undo.
    db()->addReactor(&recorder);
    ASSERT_TRUE(runOk({L"UNDO", L"3"}));
    // The undo works from the newest command back, ERASE, MOVE, LINE, which fixes the order of
    // these events.
    EXPECT_EQ((std::vector<std::wstring>{L"unerased AcDbCircle undoing", L"modified AcDbCircle undoing",
                                         L"unappended AcDbLine undoing"}),
              recorder.events);
    recorder.events.clear();
    ASSERT_TRUE(runOk({L"REDO"}));
    db()->removeReactor(&recorder);
    // The redo replays the commands oldest first, and isUndoing() is expected to be true during it
    // as well.
    EXPECT_EQ((std::vector<std::wstring>{L"reappended AcDbLine undoing", L"modified AcDbCircle undoing",
                                         L"erased AcDbCircle undoing"}),
              recorder.events);
    AcDbObject* circle = nullptr;
    EXPECT_EQ(Acad::eWasErased, acdbOpenObject(circle, drawing.circle, AcDb::kForRead));
}

TEST_F(UndoCommandTest, ADrawingReadOrSavedNewStartsWithNothingToUndo)
{
    const std::wstring file = (suite::TestDir() / "u.dwg").wstring();
    ASSERT_TRUE(runOk({L"LINE", L"0,0", L"1,1", L"", L"SAVEAS", file}));
    const auto saved = listing();
    // Saving under a new name ends the undo history, so neither U may touch the line.
    ASSERT_TRUE(runOk({L"U", L"U"}));
    EXPECT_TRUE(saved == listing());  // the line drawn before the save stays
    ASSERT_TRUE(runOk({L"CIRCLE", L"0,0", L"3", L"OPEN", file, L"U"}));
    const std::wstring t = transcript();
    const size_t first = t.find(L"已放弃所有操作");
    ASSERT_NE(std::wstring::npos, first);
    EXPECT_NE(std::wstring::npos, t.find(L"已放弃所有操作", first + 1));
}

}  // namespace
