/*
 * Runs editing and view commands as scripts and checks the geometry, variables or prompts they
 * leave behind, and for some the exact order of notifications. Typically a test places curves with
 * add, plays the lines through record or run, and reads the result back with curves. Coordinates
 * in a script answer point prompts and also pick entities, so a pick has to lie on the curve it is
 * meant for. An empty line ends a selection or accepts a default.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EdFixture.h"
#include "EdTestCurve.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"  // the block reference header needs the attribute class
#include "db/AcDbBlockReference.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/internal/Selection.h"
#include "testsupport/SuiteTest.h"

namespace {

using Events = std::vector<std::wstring>;
using Segment = std::pair<AcGePoint3d, AcGePoint3d>;

class EditCommandTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        registerEdTestCurve();
        acDocManager->reset();
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    // Each curve and the space that takes it are closed again at once, since the command under
    // test has to open them itself.
    void add(const std::vector<Segment>& segments)
    {
        for (const auto& s : segments) {
            auto* c = new EdTestCurve(s.first, s.second);
            c->setDatabaseDefaults(db());
            AcDbBlockTableRecord* space = nullptr;
            acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForWrite);
            space->appendAcDbEntity(c);
            space->close();
            c->close();
        }
    }
    // Runs the lines and answers the notifications they caused.
    Events record(const std::vector<std::wstring>& lines)
    {
        Events events;
        // A failed script is reported with its error text but does not stop here, so the caller
        // still compares the events that did arrive.
        EXPECT_TRUE(runRecording(lines, events)) << suite::Utf8(hostscript::scriptError());
        return events;
    }
    // The curves left, in creation order.
    std::vector<Segment> curves()
    {
        std::vector<Segment> out;
        for (const auto& id : hosted::allEntities()) {
            EdTestCurve* c = nullptr;
            // Opening with a typed pointer fails for entities of another class, so those are
            // passed over and indices count test curves only.
            if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) continue;
            out.emplace_back(c->start(), c->end());
            c->close();
        }
        return out;
    }
    // Compares within the library's tolerance and in order: a segment with its ends swapped is not
    // the same.
    static bool same(const Segment& a, const Segment& b)
    {
        return a.first.isEqualTo(b.first) && a.second.isEqualTo(b.second);
    }
};

const AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

TEST_F(EditCommandTest, MoveTransformsEachSelectedEntityBetweenStartAndEnd)
{
    add({{P(0, 0), P(10, 0)}, {P(0, 5), P(10, 5)}});
    // The window from -1,-1 to 11,6 encloses both curves. The empty line ends the selection, and
    // 0,0 to 3,4 is the displacement.
    Events e = record({L"MOVE", L"W", L"-1,-1", L"11,6", L"", L"0,0", L"3,4"});
    EXPECT_EQ((Events{L"start MOVE", L"modified EDTESTCURVE", L"modified EDTESTCURVE", L"ended MOVE"}), e);
    auto c = curves();
    ASSERT_EQ(2u, c.size());
    EXPECT_TRUE(same({P(3, 4), P(13, 4)}, c[0]));
    EXPECT_TRUE(same({P(3, 9), P(13, 9)}, c[1]));
}

TEST_F(EditCommandTest, EraseWithThePickFirstSetAsksNothing)
{
    add({{P(0, 0), P(10, 0)}, {P(0, 5), P(10, 5)}});
    ads_name ss;
    // The point 5,5 lies on the second curve only, so the set holds that one and the first curve
    // must survive.
    ads_point at = {5, 5, 0};
    ASSERT_EQ(RTNORM, acedSSGet(nullptr, at, nullptr, nullptr, ss));
    acedSSSetFirst(ss, nullptr);
    // The pick-first set keeps its own content, so the named set can be freed before the command
    // runs.
    acedSSFree(ss);
    Events e = record({L"ERASE"});
    EXPECT_EQ((Events{L"start ERASE", L"erased EDTESTCURVE", L"ended ERASE"}), e);
    ASSERT_EQ(1u, curves().size());
    // ERASE uses up the pick-first set; GRIP_STRETCH further down is expected to keep it.
    EXPECT_TRUE(hosted::Selection::instance().pickFirst.empty());
}

TEST_F(EditCommandTest, BreakHandsTheFirstPieceToTheOriginalAndAppendsTheLast)
{
    add({{P(0, 0), P(10, 0)}});
    // The pick at 3,0 selects the curve and is the first break point as well. Splitting 0 to 10 at
    // 3 and 7 gives three pieces, of which the middle one is dropped.
    Events e = record({L"BREAK", L"3,0", L"7,0"});
    EXPECT_EQ((Events{L"start BREAK", L"modified EDTESTCURVE", L"appended EDTESTCURVE", L"ended BREAK"}), e);
    auto c = curves();
    ASSERT_EQ(2u, c.size());
    EXPECT_TRUE(same({P(0, 0), P(3, 0)}, c[0]));
    EXPECT_TRUE(same({P(7, 0), P(10, 0)}, c[1]));
}

TEST_F(EditCommandTest, TrimDropsThePickedSideAtTheCuttingEdge)
{
    add({{P(0, 0), P(10, 0)}, {P(5, -5), P(5, 5)}});
    // 5,3 picks the upright curve as cutting edge and 8,0 the level one, right of the crossing at
    // 5,0. The part from 5 to 10 goes, and as one piece remains the original takes it and nothing
    // is appended.
    Events e = record({L"TRIM", L"5,3", L"", L"8,0", L""});
    EXPECT_EQ((Events{L"start TRIM", L"modified EDTESTCURVE", L"ended TRIM"}), e);
    auto c = curves();
    ASSERT_EQ(2u, c.size());
    EXPECT_TRUE(same({P(0, 0), P(5, 0)}, c[0]));
}

TEST_F(EditCommandTest, ExtendReachesTheBoundaryAndLeavesItAsThePreviousSet)
{
    add({{P(0, 0), P(4, 0)}, {P(10, -5), P(10, 5)}});
    // 3,0 is nearer to the end at 4,0 than to the start, so it is the end that runs on to the
    // boundary at x = 10.
    Events e = record({L"EXTEND", L"10,3", L"", L"3,0", L""});
    EXPECT_EQ((Events{L"start EXTEND", L"modified EDTESTCURVE", L"ended EXTEND"}), e);
    EXPECT_TRUE(same({P(0, 0), P(10, 0)}, curves()[0]));
    ads_name prev;
    // "P" asks for the previous selection. It must hold one entity, so the curve picked for
    // extending has not been added to the boundary.
    ASSERT_EQ(RTNORM, acedSSGet(L"P", nullptr, nullptr, nullptr, prev));
    Adesk::Int32 n = 0;
    acedSSLength(prev, &n);
    EXPECT_EQ(1, n);
    acedSSFree(prev);
}

TEST_F(EditCommandTest, GripStretchMovesTheGripAndKeepsThePickFirstSet)
{
    add({{P(0, 0), P(10, 0)}});
    ads_name ss;
    // "X" takes everything in the drawing, which here is the single curve, and spares the test a
    // pick.
    ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, nullptr, ss));
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    // 10,0 is the curve's end grip, which goes to 12,3 while the start stays where it is.
    Events e = record({L"GRIP_STRETCH", L"10,0", L"12,3"});
    EXPECT_EQ((Events{L"start GRIP_STRETCH", L"modified EDTESTCURVE", L"ended GRIP_STRETCH"}), e);
    EXPECT_TRUE(same({P(0, 0), P(12, 3)}, curves()[0]));
    EXPECT_EQ(1u, hosted::Selection::instance().pickFirst.size());
}

// Grip stretch on the host's own entities: the grip under the first point goes to the second, one
// modification between the command's start and end.
TEST_F(EditCommandTest, GripStretchOnHostLinesAndPolylines)
{
    // One row of the table: how to make the entity, the two points to feed after the command name,
    // and the grips expected afterwards in the order getGripPoints lists them.
    struct Case {
        const char* name;
        std::function<AcDbEntity*()> make;
        std::vector<std::wstring> lines;
        const wchar_t* dxfName;
        std::vector<AcGePoint3d> grips;  // afterwards
    };
    auto line = [] { return new AcDbLine(P(0, 0), P(10, 0)); };
    auto polyline = [] {
        auto* pl = new AcDbPolyline();
        pl->addVertexAt(0, AcGePoint2d(0, 0));
        // The bulge makes the segment leaving vertex 1 an arc. That is the vertex dragged below,
        // so the test can see whether the bulge survives.
        pl->addVertexAt(1, AcGePoint2d(10, 0), 0.5);
        pl->addVertexAt(2, AcGePoint2d(10, 10));
        return pl;
    };
    // A line's third grip is its midpoint. With the end at 12,3 it becomes 6,1.5, and dragging it
    // from 5,0 to 5,2 shifts both ends by 0,2. On the polyline only the dragged vertex changes.
    const Case cases[] = {
        {"line end", line, {L"10,0", L"12,3"}, L"LINE", {P(0, 0), P(12, 3), P(6, 1.5)}},
        {"line midpoint carries it", line, {L"5,0", L"5,2"}, L"LINE", {P(0, 2), P(10, 2), P(5, 2)}},
        {"polyline vertex", polyline, {L"10,0", L"12,1"}, L"LWPOLYLINE", {P(0, 0), P(12, 1), P(10, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous row's entity, so that "X" below finds just one and a single
        // modification is recorded.
        acDocManager->reset();
        AcDbEntity* ent = c.make();
        ent->setDatabaseDefaults(db());
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForWrite));
        AcDbObjectId id;
        space->appendAcDbEntity(id, ent);
        space->close();
        ent->close();
        ads_name ss;
        ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, nullptr, ss));
        acedSSSetFirst(ss, nullptr);
        acedSSFree(ss);
        std::vector<std::wstring> lines = {L"GRIP_STRETCH"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        Events e = record(lines);
        EXPECT_EQ((Events{L"start GRIP_STRETCH", L"modified " + std::wstring(c.dxfName), L"ended GRIP_STRETCH"}), e);
        AcDbEntity* after = nullptr;
        // The id taken before the command still has to open, since a stretch changes the entity in
        // place and does not replace it.
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(after, id, AcDb::kForRead));
        AcGePoint3dArray grips;
        AcDbIntArray modes, geom;
        after->getGripPoints(grips, modes, geom);
        ASSERT_EQ(c.grips.size(), static_cast<size_t>(grips.length()));
        for (size_t i = 0; i < c.grips.size(); ++i) EXPECT_TRUE(c.grips[i].isEqualTo(grips[i])) << i;
        if (auto* pl = AcDbPolyline::cast(after)) {
            double bulge = 0;
            pl->getBulgeAt(1, bulge);
            EXPECT_DOUBLE_EQ(0.5, bulge);
        }
        after->close();
    }
}

TEST_F(EditCommandTest, CopyRotateScaleAndMirror)
{
    add({{P(0, 0), P(10, 0)}});
    // COPY leaves copies at y = 10 and y = 20. The first is turned 90 degrees about the origin, so
    // 10,10 becomes -10,10. The second is halved about 0,20 and ends at 5,20. The original is
    // mirrored about y = -1, landing at y = -2, and N keeps the source. That makes four curves.
    EXPECT_TRUE(
        run({L"COPY",  L"5,0",  L"", L"0,0",  L"0,10", L"0,20",   L"",    L"ROTATE", L"5,10", L"",      L"0,0", L"90",
             L"SCALE", L"5,20", L"", L"0,20", L"0.5",  L"MIRROR", L"5,0", L"",       L"0,-1", L"10,-1", L"N"}))
        << suite::Utf8(hostscript::scriptError()) << suite::Utf8(transcript());
    auto c = curves();
    ASSERT_EQ(4u, c.size());
    EXPECT_TRUE(same({P(-10, 0), P(-10, 10)}, c[1]));  // turned a quarter about the origin
    EXPECT_TRUE(same({P(0, 20), P(5, 20)}, c[2]));
    EXPECT_TRUE(same({P(0, -2), P(10, -2)}, c[3]));
}

TEST_F(EditCommandTest, ExplodeOfAReferenceLeavesItsAttributeDefinitionsAndNoTexts)
{
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"LABEL");
    // The record has to be in the database before entities are appended to it, so it is added to
    // the table first.
    table->add(block);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    block->appendAcDbEntity(line);
    line->close();
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"?", L"CODE", L"代码", AcDbObjectId::kNull);
    block->appendAcDbEntity(def);
    def->close();
    block->close();
    table->close();
    // After the name and the insertion point three empty lines accept defaults, and G1 answers the
    // attribute's prompt. EXPLODE then takes the last entity, which is the new reference.
    ASSERT_TRUE(run({L"-INSERT", L"LABEL", L"10,10", L"", L"", L"", L"G1", L"EXPLODE", L"L", L""}));
    std::vector<std::wstring> kinds;
    for (const auto& id : hosted::allEntities()) {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForRead));
        kinds.push_back(ent->isA()->name());
        ent->close();
    }
    // The block's line and its attribute definition come back, while the value G1 entered for the
    // reference leaves no text behind.
    EXPECT_EQ((std::vector<std::wstring>{L"AcDbLine", L"AcDbAttributeDefinition"}), kinds);
}

TEST_F(EditCommandTest, CopyByDisplacementAndUndoOfTheLastCopy)
{
    add({{P(0, 0), P(10, 0)}});
    // The first COPY takes 0,5 as a displacement and makes one copy at y = 5. The second makes
    // copies at 10 and 20, and U takes back only the one at 20, so three curves are left.
    ASSERT_TRUE(run({L"COPY", L"5,0", L"", L"D", L"0,5", L"COPY", L"5,0", L"", L"0,0", L"0,10", L"0,20", L"U", L""}));
    auto c = curves();
    ASSERT_EQ(3u, c.size());
    EXPECT_TRUE(same({P(0, 5), P(10, 5)}, c[1]));
    EXPECT_TRUE(same({P(0, 10), P(10, 10)}, c[2]));
}

TEST_F(EditCommandTest, RotateAndScaleByReference)
{
    add({{P(0, 0), P(10, 0)}});
    // From a reference angle of 30 to 120: a quarter turn; then from a length of 5 to 10: twice the size.
    ASSERT_TRUE(
        run({L"ROTATE", L"5,0", L"", L"0,0", L"R", L"30", L"120", L"SCALE", L"0,5", L"", L"0,0", L"R", L"5", L"10"}))
        << suite::Utf8(transcript());
    // The turn puts the curve on 0,0 to 0,10, where SCALE's pick at 0,5 can find it, and doubling
    // carries the end to 0,20. A failed rotation would therefore also make the second pick miss.
    auto c = curves();
    ASSERT_EQ(1u, c.size());
    EXPECT_TRUE(same({P(0, 0), P(0, 20)}, c[0]));
}

TEST_F(EditCommandTest, ZoomScalesFitsWindowsGoesBackTenViewsAndRefusesWhatItDoesNot)
{
    // Answers the view as centre x, centre y and height, which is enough to compare two views of
    // the same direction.
    auto view = [] {
        resbuf c{}, h{};
        acedGetVar(L"VIEWCTR", &c);
        acedGetVar(L"VIEWSIZE", &h);
        return std::vector<double>{c.resval.rpoint[X], c.resval.rpoint[Y], h.resval.rreal};
    };
    // A window 160 wide and 10 high on a 16:9 screen is shown 90 high.
    ASSERT_TRUE(run({L"ZOOM", L"W", L"0,0", L"160,10"}));
    // The window's width decides the height: 160 * 9 / 16 = 90, more than the 10 asked for. The
    // centre is the middle of the window, 80,5.
    EXPECT_EQ((std::vector<double>{80, 5, 90}), view());
    ASSERT_TRUE(run({L"ZOOM", L"S", L"2x"}));
    // "2x" is relative to the current view and shows everything twice as large, so the height
    // falls from 90 to 45. "0.5x" below takes it back to 90.
    EXPECT_EQ((std::vector<double>{80, 5, 45}), view());
    // Object and Dynamic are not carried out: refused, and the prompt asks again.
    ASSERT_TRUE(run({L"ZOOM", L"O", L"D", L"0.5x"}));
    EXPECT_EQ((std::vector<double>{80, 5, 90}), view());
    // The transcript shows the refused entry followed at once by the message. The run still
    // succeeds, so a refused keyword does not fail a script.
    EXPECT_NE(std::wstring::npos, transcript().find(L"O\n需要点或选项关键字。"));
    // Ten more views; Previous goes back through the last ten and then has none.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run({L"ZOOM", L"2x"}));
    // Ten steps back undo the ten zooms and return to a height of 90. Three more zooms were made
    // earlier in the test, so the next Previous finds nothing only because older views have been
    // dropped.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run({L"ZOOM", L"P"}));
    EXPECT_EQ((std::vector<double>{80, 5, 90}), view());
    transcript();
    ASSERT_TRUE(run({L"ZOOM", L"P"}));
    EXPECT_NE(std::wstring::npos, transcript().find(L"未保存上一个视图。"));
    EXPECT_EQ((std::vector<double>{80, 5, 90}), view());
}

TEST_F(EditCommandTest, ViewAndInsertOfferOnlyWhatTheyCarryOut)
{
    // S is refused as a keyword, and _top then answers the same prompt, so the script still runs
    // to its end.
    ASSERT_TRUE(run({L"-VIEW", L"S", L"_top"}));
    const std::wstring said = transcript();
    EXPECT_EQ(std::wstring::npos, said.find(L"保存(S)")) << suite::Utf8(said);
    EXPECT_NE(std::wstring::npos, said.find(L"S\n无效的选项关键字。")) << suite::Utf8(said);
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db()->getBlockTable(table, AcDb::kForWrite));
    auto* block = new AcDbBlockTableRecord;
    // The block can stay empty, since only the prompts of -INSERT are looked at.
    block->setName(L"B");
    table->add(block);
    block->close();
    table->close();
    // Empties the transcript so that the search below covers the -INSERT prompts alone.
    transcript();
    ASSERT_TRUE(run({L"-INSERT", L"B", L"0,0", L"", L"", L""}));
    EXPECT_EQ(std::wstring::npos, transcript().find(L"比例(S)"));
}

TEST_F(EditCommandTest, SaveAsWritesTheDrawingAndAFailedSaveFailsTheScript)
{
    add({{P(0, 0), P(10, 0)}});
    auto file = suite::TestDir() / "edit.dwg";
    EXPECT_TRUE(run({L"SAVEAS", file.wstring()}));
    EXPECT_TRUE(std::filesystem::exists(file));
    // SAVEAS also gives the current document its new file name.
    EXPECT_EQ(file.wstring(), acDocManager->curDocument()->fileName());
    // The lines after the bad path would erase the only curve, so finding it still there shows
    // that they were never run.
    EXPECT_FALSE(run({L"SAVEAS", L"/nonexistent/folder/x.dwg", L"ERASE", L"5,0", L""}));
    EXPECT_EQ(1u, curves().size());  // the script stopped at the failed save
}

TEST_F(EditCommandTest, LayerUndoZoomAndView)
{
    add({{P(0, 0), P(100, 0)}, {P(0, 0), P(0, 50)}});
    // M creates the layer and makes it current, and the empty line leaves -LAYER. UNDO M, ZOOM E
    // and the view change follow in the same script, so an answer too many or too few in one
    // command would upset the next.
    EXPECT_TRUE(run({L"-LAYER", L"M", L"道路", L"C", L"3", L"道路", L"OFF", L"0", L"", L"UNDO", L"M", L"ZOOM", L"E",
                     L"-VIEW", L"O", L"_swiso"}));
    resbuf rb{};
    acedGetVar(L"CLAYER", &rb);
    EXPECT_STREQ(L"道路", rb.resval.rstring);
    // The string returned in the result buffer belongs to the caller and is freed before rb is
    // used again.
    acutDelString(rb.resval.rstring);
    acedGetVar(L"VIEWCTR", &rb);
    // The curves span 0 to 100 in x, so ZOOM E centres at 50, and the later change of view
    // direction leaves that x as it was.
    EXPECT_NEAR(50, rb.resval.rpoint[X], 1e-9);
    acedGetVar(L"VIEWDIR", &rb);
    EXPECT_NEAR(-1, rb.resval.rpoint[X], 1e-9);
    // A preset name answers the first prompt as well.
    const struct {
        const wchar_t* name;
        double x, y, z;
    } presets[] = {{L"_top", 0, 0, 1},    {L"_back", 0, 1, 0},  {L"_front", 0, -1, 0},
                   {L"_nwiso", -1, 1, 1}, {L"_right", 1, 0, 0}, {L"_seiso", 1, -1, 1}};
    // Here the preset follows -VIEW directly, without the O used above. Directions are compared
    // component by component and are not unit vectors: _nwiso is expected as -1, 1, 1.
    for (const auto& preset : presets) {
        EXPECT_TRUE(run({L"-VIEW", preset.name})) << preset.name;
        acedGetVar(L"VIEWDIR", &rb);
        EXPECT_NEAR(preset.x, rb.resval.rpoint[X], 1e-9) << preset.name;
        EXPECT_NEAR(preset.y, rb.resval.rpoint[Y], 1e-9) << preset.name;
        EXPECT_NEAR(preset.z, rb.resval.rpoint[Z], 1e-9) << preset.name;
    }
}

}  // namespace
