/*
 * Checks selection sets from both ends: how they are chosen (filters, prompt modes, pickfirst and
 * previous sets, single picks) and how they behave as ordered lists once they exist. The fixture
 * draws five entities through scripted commands, and the expected results are mostly their type
 * names in selection order. Tests that need a prompt register a temporary command, which reads its
 * case from static storage and leaves its result there. The add and delete tests run the same
 * random steps on a plain vector and compare the two. The wild card matcher is tested alone,
 * without a drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "EdFixture.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/internal/Selection.h"
#include "testsupport/SuiteTest.h"

namespace {

// A small drawing: two lines and a circle on layer 0, a text and a polyline on layer "道路A".
class SelectionTest : public EdTest {
protected:
    // The base fixture has to be up before the drawing is reset and the script is run. Coordinates
    // and creation order matter to the tests below: their picks, windows and expected lists are
    // written for exactly these five entities.
    void SetUp() override
    {
        EdTest::SetUp();
        acDocManager->reset();
        // Each empty string is an Enter that ends a prompt or a command. The M option of -LAYER
        // also makes the new layer current, which is why the text and the polyline that follow
        // land on it.
        ASSERT_TRUE(run({L"LINE", L"0,0",  L"10,0",   L"",      L"LINE",  L"0,5",  L"10,5",  L"",     L"CIRCLE",
                         L"20,0", L"2",    L"-LAYER", L"M",     L"道路A", L"",     L"TEXT",  L"30,0", L"2.5",
                         L"0",    L"名称", L"",       L"PLINE", L"40,0",  L"50,0", L"50,10", L""}))
            << suite::Utf8(hostscript::scriptError());
        transcript();
    }
    // Names of the selected entities' types, in selection order.
    static std::vector<std::wstring> types(const ads_name ss)
    {
        std::vector<std::wstring> out;
        Adesk::Int32 n = 0;
        // A set whose length cannot be read gives an empty list, so the caller's comparison fails
        // instead of the loop running on a bad count.
        if (acedSSLength(ss, &n) != RTNORM) return out;
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            acedSSName(ss, i, e);
            AcDbObjectId id = hosted::idFromName(e);
            AcDbEntity* ent = nullptr;
            // An entity that will not open is left out, which shows up as a list shorter than
            // expected.
            if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
            out.push_back(ent->isA()->dxfName());
            ent->close();
        }
        return out;
    }
};

// One filter test: pairs of group code and string, chained in the order given. An empty expected
// list means that the call itself must fail, not that it returns an empty set.
struct FilterCase {
    const char* name;
    std::vector<std::pair<int, const wchar_t*>> filter;
    std::vector<std::wstring> expected;
};

TEST_F(SelectionTest, AllWithFiltersKeepsCreationOrder)
{
    // Several conditions in a row must hold together, while the -4 pairs group them otherwise. In
    // the "or" row the circle passes by its type although it is on layer 0, and the text and
    // polyline pass by their layer.
    const FilterCase cases[] = {
        {"no filter", {}, {L"LINE", L"LINE", L"CIRCLE", L"TEXT", L"LWPOLYLINE"}},
        {"one type", {{RTDXF0, L"LINE"}}, {L"LINE", L"LINE"}},
        {"comma list", {{RTDXF0, L"CIRCLE,TEXT"}}, {L"CIRCLE", L"TEXT"}},
        {"wild card", {{RTDXF0, L"*LINE"}}, {L"LINE", L"LINE", L"LWPOLYLINE"}},
        {"negation", {{RTDXF0, L"~*LINE"}}, {L"CIRCLE", L"TEXT"}},
        {"lower case type", {{RTDXF0, L"line"}}, {L"LINE", L"LINE"}},
        {"layer", {{8, L"道路*"}}, {L"TEXT", L"LWPOLYLINE"}},
        {"type and layer", {{RTDXF0, L"*LINE"}, {8, L"0"}}, {L"LINE", L"LINE"}},
        {"or", {{-4, L"<OR"}, {RTDXF0, L"CIRCLE"}, {8, L"道路A"}, {-4, L"OR>"}}, {L"CIRCLE", L"TEXT", L"LWPOLYLINE"}},
        {"not", {{-4, L"<NOT"}, {8, L"0"}, {-4, L"NOT>"}}, {L"TEXT", L"LWPOLYLINE"}},
        {"class", {{RTDXF0, L"[CT]*"}}, {L"CIRCLE", L"TEXT"}},
        {"nothing", {{RTDXF0, L"VX_ROAD"}}, {}},
    };
    for (const auto& c : cases) {
        resbuf* filter = nullptr;
        resbuf* tail = nullptr;
        for (const auto& item : c.filter) {
            // Builds a list of one node, the 0 ending the arguments, then hooks it to the previous
            // node, or makes it the head if there is none yet.
            resbuf* rb = acutBuildList(item.first, item.second, 0);
            (tail ? tail->rbnext : filter) = rb;
            tail = rb;
        }
        ads_name ss;
        int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
        // Released before the checks, since the assertion below can leave the test and would then
        // leak the list.
        acutRelRb(filter);
        // When nothing matches the call answers RTERROR and there is no set to read or free.
        if (c.expected.empty()) {
            EXPECT_EQ(RTERROR, rc) << c.name;
            continue;
        }
        ASSERT_EQ(RTNORM, rc) << c.name;
        EXPECT_EQ(c.expected, types(ss)) << c.name;
        acedSSFree(ss);
    }
}

struct ModeCase {
    const char* name;
    // Null stands for the ordinary prompt, where the inputs themselves choose the modes.
    const wchar_t* mode;
    std::vector<std::wstring> inputs;
    int rc;
    std::vector<std::wstring> expected;
};

// The command below is a lambda without captures, so that it can serve as a plain function
// pointer; it reaches its case and hands back its results through these variables.
const ModeCase* g_mode = nullptr;
int g_rc = 0;
std::vector<std::wstring> g_types;

TEST_F(SelectionTest, ModesAnswerAsTheHostDoes)
{
    // The lines run from x = 0 to 10 at y = 0 and y = 5, and the circle spans x = 18 to 22. A
    // window from -1,-1 to 11,6 thus encloses both lines, while a crossing from 5,-1 to 21,1
    // touches the lower line and the circle. Two corners on empty space act as a window from left
    // to right and as a crossing from right to left. The ":S" row has no closing Enter, because
    // one pick ends the selection.
    const ModeCase cases[] = {
        {"pick by point", nullptr, {L"5,0.01", L""}, RTNORM, {L"LINE"}},
        {"pick by handle then point", nullptr, {L"<handle 0>", L"20,2", L""}, RTNORM, {L"LINE", L"CIRCLE"}},
        {"window", nullptr, {L"W", L"-1,-1", L"11,6", L""}, RTNORM, {L"LINE", L"LINE"}},
        {"crossing", nullptr, {L"C", L"5,-1", L"21,1", L""}, RTNORM, {L"LINE", L"CIRCLE"}},
        {"implied window on empty space", nullptr, {L"-1,-1", L"11,1", L""}, RTNORM, {L"LINE"}},
        {"implied crossing right to left", nullptr, {L"11,-1", L"5,6", L""}, RTNORM, {L"LINE", L"LINE"}},
        {"remove", nullptr, {L"W", L"-1,-1", L"11,6", L"R", L"5,5", L""}, RTNORM, {L"LINE"}},
        {"single", L":S", {L"20,2"}, RTNORM, {L"CIRCLE"}},
        {"fence", nullptr, {L"F", L"5,-1", L"5,6", L"", L""}, RTNORM, {L"LINE", L"LINE"}},
        {"crossing polygon", nullptr, {L"CP", L"15,-5", L"25,-5", L"25,5", L"", L""}, RTNORM, {L"CIRCLE"}},
        {"enter selects nothing", nullptr, {L""}, RTERROR, {}},
        {"escape", nullptr, {L"5,0", L"<esc>"}, RTCAN, {}},
        {"all keyword", nullptr, {L"ALL", L""}, RTNORM, {L"LINE", L"LINE", L"CIRCLE", L"TEXT", L"LWPOLYLINE"}},
    };
    acedRegCmds->addCommand(L"EDTEST", L"_EDSEL", L"EDSEL", 0, [] {
        ads_name ss;
        g_rc = acedSSGet(g_mode->mode, nullptr, nullptr, nullptr, ss);
        // Cleared even when the selection fails, so that a case expecting nothing does not see the
        // types of the case before it.
        g_types.clear();
        if (g_rc == RTNORM) {
            g_types = types(ss);
            acedSSFree(ss);
        }
    });
    for (const auto& c : cases) {
        g_mode = &c;
        std::vector<std::wstring> lines = {L"EDSEL"};
        // Taken by copy, because the placeholder is replaced in place and the case table is const.
        for (auto line : c.inputs) {
            // Handles vary by drawing: "<handle 0>" stands for the first line's.
            if (line == L"<handle 0>") {
                // The list is in creation order, so its first entry is the line at y = 0, and the
                // "pick by handle" row expects a LINE first.
                std::vector<AcDbObjectId> all = hosted::allEntities();
                AcDbHandle h = all[0].handle();
                ACHAR buf[32];
                h.getIntoAsciiBuffer(buf, 32);
                line = L"<handle " + std::wstring(buf) + L">";
            }
            lines.push_back(line);
        }
        run(lines);
        // Cleared after each case, so that an error left by one script is not carried into the
        // next.
        hostscript::resetScriptError();
        EXPECT_EQ(c.rc, g_rc) << c.name;
        EXPECT_EQ(c.expected, g_types) << c.name;
    }
    // g_mode still points into the local case table, so the command must be gone before that table
    // is.
    acedRegCmds->removeGroup(L"EDTEST");
}

// The typed L is echoed after the prompt and pushes the count to the next line. The pick echoes
// nothing, so its count follows the prompt directly.
TEST_F(SelectionTest, TheCountFollowsATypedAnswerOnALineOfItsOwnAndAPickOnItsLine)
{
    ASSERT_TRUE(run({L"ERASE", L"L", L"<pick 5,5>", L""}));
    const std::wstring said = transcript();
    EXPECT_NE(std::wstring::npos, said.find(L"选择对象: L\n找到 1 个")) << suite::Utf8(said);
    EXPECT_NE(std::wstring::npos, said.find(L"选择对象: 找到 1 个")) << suite::Utf8(said);
}

TEST_F(SelectionTest, PickFirstAndPreviousSets)
{
    ads_name ss, first;
    resbuf* f = acutBuildList(RTDXF0, L"CIRCLE", 0);
    ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, f, ss));
    acutRelRb(f);
    // Makes the circle's set the pickfirst set, which "I" then reads back without prompting.
    EXPECT_EQ(RTNORM, acedSSSetFirst(ss, nullptr));
    ASSERT_EQ(RTNORM, acedSSGet(L"I", nullptr, nullptr, nullptr, first));
    EXPECT_EQ(std::vector<std::wstring>{L"CIRCLE"}, types(first));
    resbuf* pset = nullptr;
    acedSSGetFirst(nullptr, &pset);
    ASSERT_NE(nullptr, pset);
    EXPECT_EQ(std::vector<std::wstring>{L"CIRCLE"}, types(pset->resval.rlname));
    // The set's name is stored inside the node, so the set has to be freed before the node is
    // released.
    acedSSFree(pset->resval.rlname);
    acutRelRb(pset);
    ads_name prev;
    ASSERT_EQ(RTNORM, acedSSGet(L"P", nullptr, nullptr, nullptr, prev));
    EXPECT_EQ(std::vector<std::wstring>{L"CIRCLE"}, types(prev));
    // Clears the pickfirst set, after which "I" has nothing to return and must fail.
    acedSSSetFirst(nullptr, nullptr);
    ads_name none;
    EXPECT_EQ(RTERROR, acedSSGet(L"I", nullptr, nullptr, nullptr, none));
    for (auto* n : {&ss, &first, &prev}) acedSSFree(*n);
    EXPECT_EQ(RTERROR, acedSSFree(ss));  // freed once only
}

TEST_F(SelectionTest, EntSelAnswersMissEnterAndKeywords)
{
    struct Row {
        const wchar_t* keywords;
        const wchar_t* input;
        int rc;
    };
    // The point 5,2.5 lies midway between the two lines and hits nothing. Enter counts as a miss
    // as well, unless acedInitGet was given a keyword list: even a single blank turns it into
    // RTKWORD.
    const Row rows[] = {{nullptr, L"5,0", RTNORM}, {nullptr, L"5,2.5", RTERROR}, {nullptr, L"", RTERROR},
                        {L" ", L"", RTKWORD},      {L"Undo", L"u", RTKWORD},     {nullptr, L"<esc>", RTCAN}};
    // Static, so that the lambda can use them without a capture and still convert to a function
    // pointer.
    static const Row* row;
    static int rc;
    acedRegCmds->addCommand(L"EDTEST", L"_EDPICK", L"EDPICK", 0, [] {
        if (row->keywords) acedInitGet(0, row->keywords);
        ads_name e;
        ads_point p;
        rc = acedEntSel(nullptr, e, p);
    });
    for (const Row& r : rows) {
        row = &r;
        run({L"EDPICK", r.input});
        EXPECT_EQ(r.rc, rc) << std::wstring(r.input).size();
    }
    acedRegCmds->removeGroup(L"EDTEST");
}

// A set built and thinned one entity at a time keeps its members in the order they came, once each.
TEST_F(SelectionTest, SetsAddDeleteAndAnswerMembershipOneByOne)
{
    std::vector<AcDbObjectId> all = hosted::allEntities();
    ads_name ss;
    // Two null names ask for a new, empty set.
    ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, ss));
    std::vector<AcDbObjectId> expected;
    // A fixed seed replays the same steps on each run, so the step number in a failure message can
    // be reproduced.
    std::mt19937 rng(20);
    for (int step = 0; step < 200; ++step) {
        const AcDbObjectId id = all[rng() % all.size()];
        ads_name e;
        acdbGetAdsName(e, id);
        const bool member = std::find(expected.begin(), expected.end(), id) != expected.end();
        // Two steps in three add. Adding a member again succeeds but must not move or repeat it,
        // while deleting an entity that is not in the set must answer RTERROR.
        if (rng() % 3) {
            ASSERT_EQ(RTNORM, acedSSAdd(e, ss, ss));
            if (!member) expected.push_back(id);
        } else {
            ASSERT_EQ(member ? RTNORM : RTERROR, acedSSDel(e, ss));
            if (member) expected.erase(std::find(expected.begin(), expected.end(), id));
        }
        for (const AcDbObjectId& other : all) {
            ads_name o;
            acdbGetAdsName(o, other);
            const bool listed = std::find(expected.begin(), expected.end(), other) != expected.end();
            ASSERT_EQ(listed ? RTNORM : RTERROR, acedSSMemb(o, ss)) << "step " << step;
        }
        // Compares the stored list as a whole, which also catches a wrong order that the
        // membership checks above cannot see.
        ASSERT_EQ(expected, *hosted::Selection::instance().find(ss)) << "step " << step;
    }
    acedSSFree(ss);
}

// A long set thinned and refilled in random order answers length, the i-th member and membership as a plain
// list does, while removed places are stepped over and closed up.
TEST_F(SelectionTest, LongSetsAnswerAsAPlainListThroughRandomAddsAndDeletes)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(acdbHostApplicationServices()->workingDatabase()->currentSpaceId(),
                                                  AcDb::kForWrite);
    // Holds only the 300 new lines. The set below also takes in the fixture's five entities, which
    // the random steps do not touch, so they stay at its front throughout.
    std::vector<AcDbObjectId> all;
    for (int i = 0; i < 300; ++i) {
        auto* line = new AcDbLine(AcGePoint3d(i, 20, 0), AcGePoint3d(i, 21, 0));
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, line));
        line->close();
        all.push_back(id);
    }
    space.close();
    ads_name ss;
    ASSERT_EQ(RTNORM, acedSSGet(L"X", nullptr, nullptr, nullptr, ss));
    std::vector<AcDbObjectId> expected = *hosted::Selection::instance().find(ss);
    std::mt19937 rng(21);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Six rounds thin the set and the next six refill it: an add has a chance of 1 in 4 in
        // rounds 0 to 5 and of 3 in 4 in rounds 6 to 11.
        const bool thinning = (round / 6) % 2 == 0;
        for (int step = 0; step < 25; ++step) {
            const AcDbObjectId id = all[rng() % all.size()];
            ads_name e;
            acdbGetAdsName(e, id);
            // Looked up before the set is changed, since the expected return code depends on
            // whether the entity was a member beforehand.
            auto at = std::find(expected.begin(), expected.end(), id);
            if (rng() % 4 < (thinning ? 1u : 3u)) {
                ASSERT_EQ(RTNORM, acedSSAdd(e, ss, ss));
                if (at == expected.end()) expected.push_back(id);
            } else {
                ASSERT_EQ(at == expected.end() ? RTERROR : RTNORM, acedSSDel(e, ss));
                if (at != expected.end()) expected.erase(at);
            }
            // Ask by position now and then, so removals meet the tree of counts both made and not yet made.
            if (rng() % 8 == 0 && !expected.empty()) {
                const size_t i = rng() % expected.size();
                ads_name m;
                ASSERT_EQ(RTNORM, acedSSName(ss, Adesk::Int32(i), m));
                EXPECT_EQ(expected[i], hosted::idFromName(m));
            }
        }
        // Starts at -1, so a call that reports success without writing the length fails the
        // comparison.
        Adesk::Int32 length = -1;
        ASSERT_EQ(RTNORM, acedSSLength(ss, &length));
        ASSERT_EQ(expected.size(), size_t(length));
        for (size_t i = 0; i < expected.size(); ++i) {
            ads_name m;
            ASSERT_EQ(RTNORM, acedSSName(ss, Adesk::Int32(i), m));
            ASSERT_EQ(expected[i], hosted::idFromName(m)) << i;
        }
        // Positions run from 0 to length - 1, so the length itself is the first one that must be
        // refused.
        ads_name past;
        EXPECT_EQ(RTERROR, acedSSName(ss, length, past));
        for (const AcDbObjectId& id : all) {
            ads_name o;
            acdbGetAdsName(o, id);
            const bool listed = std::find(expected.begin(), expected.end(), id) != expected.end();
            ASSERT_EQ(listed ? RTNORM : RTERROR, acedSSMemb(o, ss));
        }
        // In the other rounds the set is read only through the ads calls; every fifth round
        // compares the stored list too.
        if (round % 5 == 4) {
            ASSERT_EQ(expected, *hosted::Selection::instance().find(ss));
        }
    }
    acedSSFree(ss);
}

TEST(WildCard, MatchesAsTheHostDoes)
{
    struct Row {
        const wchar_t* text;
        const wchar_t* pattern;
        bool match;
    };
    // Most pattern signs come with a text that shows their limit: "A#" takes A1 but not AB, and a
    // backquote makes the star literal, so "A`*" takes "A*" but not AB. A tilde negates the whole
    // pattern in front and only the class inside brackets, and a star also matches empty text.
    const Row rows[] = {{L"LINE", L"LINE", true},   {L"LWPOLYLINE", L"*LINE", true},
                        {L"LINE", L"~LINE", false}, {L"ARC", L"LINE,ARC", true},
                        {L"A1", L"A#", true},       {L"AB", L"A#", false},
                        {L"A-B", L"A.B", true},     {L"ABC", L"A?C", true},
                        {L"ABC", L"[A-B]BC", true}, {L"CBC", L"[~A-B]BC", true},
                        {L"A*", L"A`*", true},      {L"AB", L"A`*", false},
                        {L"道路A", L"道路*", true}, {L"x", L"@", true},
                        {L"", L"*", true}};
    for (const Row& r : rows) EXPECT_EQ(r.match, hosted::wcMatch(r.text, r.pattern)) << r.pattern;
}

}  // namespace
