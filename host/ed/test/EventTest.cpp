/*
 * Runs scripted editor sessions and checks what application code gets from them: window messages
 * in filters, hovered entities in point monitors, selection sets by layer, type and position, and
 * answers to message boxes. The fixture resets the documents before a test and lays entities out
 * 10 units apart, so that a script can address one by coordinate or by handle. Filters and
 * commands are plain functions without a context argument, so they report through globals that a
 * test clears or overwrites between runs. What a test registers with the host it takes out again
 * at its end.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/test/TestEntity.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/internal/Selection.h"
#include "ed/AcEdCommandStack.h"
#include "win/hostonly/DialogScript.h"
#include "win/WinUser.h"

namespace {

// Point entities at (10 i, 0) on the given layers, in creation order.
class EventTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        registerTestClasses();
        acDocManager->reset();
    }
    // A layer is created the first time its name appears, so names may repeat. The returned ids
    // follow the argument order: ids[2] is the entity at x = 20.
    std::vector<AcDbObjectId> add(const std::vector<const wchar_t*>& layers)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        std::vector<AcDbObjectId> ids;
        for (size_t i = 0; i < layers.size(); ++i) {
            AcDbLayerTable* table = nullptr;
            db->getLayerTable(table, AcDb::kForWrite);
            if (!table->has(layers[i])) {
                auto* rec = new AcDbLayerTableRecord;
                rec->setName(layers[i]);
                table->add(rec);
                rec->close();
            }
            // Closed before setLayer below, which has to find the new layer by its name.
            table->close();
            auto* e = new DbTestEntity(AcGePoint3d(10.0 * i, 0, 0));
            // The defaults include the current layer, so they come first; the other way round they
            // would overwrite the layer set next.
            e->setDatabaseDefaults(db);
            e->setLayer(layers[i]);
            AcDbBlockTableRecord* space = nullptr;
            acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
            AcDbObjectId id;
            space->appendAcDbEntity(id, e);
            space->close();
            // Once appended the entity belongs to the database: it is closed here, not deleted.
            e->close();
            ids.push_back(id);
        }
        return ids;
    }
    static std::wstring handleOf(const AcDbObjectId& id)
    {
        ACHAR buf[32];
        id.handle().getIntoAsciiBuffer(buf, 32);
        return buf;
    }
};

std::vector<UINT> g_seen;
bool g_consume = false;
std::vector<AcDbObjectId> g_pickFirst;

BOOL recordingFilter(MSG* msg)
{
    if (msg->hwnd != adsw_acadDocWnd()) return FALSE;
    // Recorded before the decision to consume, so a consumed message still shows up in g_seen.
    g_seen.push_back(msg->message);
    // Copied during the message, because the test is about what is selected at the moment a filter
    // runs.
    g_pickFirst = hosted::Selection::instance().pickFirst;
    return g_consume ? TRUE : FALSE;
}

BOOL secondFilter(MSG*)
{
    // 0 stands for this filter, so g_seen shows both whether it ran and that it ran after the
    // first.
    g_seen.push_back(0);
    return FALSE;
}

TEST_F(EventTest, DoubleClickReachesTheFiltersWithThePickFirstSet)
{
    std::vector<AcDbObjectId> ids = add({L"0", L"0"});
    ASSERT_TRUE(acedRegisterFilterWinMsg(recordingFilter));
    ASSERT_TRUE(acedRegisterFilterWinMsg(secondFilter));
    EXPECT_FALSE(acedRegisterFilterWinMsg(secondFilter));  // once only
    g_seen.clear();
    g_consume = false;
    // The point lies 0.2 off the entity at (10,0), so the hit depends on the pick aperture.
    EXPECT_TRUE(run({L"<dblclick 10,0.2>"}));
    EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDBLCLK, 0}), g_seen);  // not consumed: every filter sees it
    EXPECT_EQ(std::vector<AcDbObjectId>{ids[1]}, g_pickFirst);
    g_seen.clear();
    g_consume = true;
    // The same message addressed by handle instead of by point; here it must select the other
    // entity, ids[0].
    EXPECT_TRUE(run({L"<dblclick " + handleOf(ids[0]) + L">"}));
    EXPECT_EQ(std::vector<UINT>{WM_LBUTTONDBLCLK}, g_seen);  // consumed by the first
    EXPECT_EQ(std::vector<AcDbObjectId>{ids[0]}, g_pickFirst);
    EXPECT_TRUE(acedRemoveFilterWinMsg(recordingFilter));
    EXPECT_TRUE(acedRemoveFilterWinMsg(secondFilter));
    EXPECT_FALSE(acedRemoveFilterWinMsg(secondFilter));
}

// A monitor that names the entities in the aperture, as parcel's tooltip does, in storage it owns.
struct NamingMonitor : AcEdInputPointMonitor {
    wchar_t text[1024];
    bool append = false;
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& in, AcEdInputPointMonitorResult& out) override
    {
        // With nothing in the aperture the result stays untouched, and so no tooltip text comes
        // from this monitor.
        if (in.pickedEntities().length() == 0) return Acad::eOk;
        swprintf(text, 1024, L"%d 个对象", in.pickedEntities().length());
        out.setAdditionalTooltipString(text);
        out.setAppendToTooltipStr(append);
        return Acad::eOk;
    }
};

TEST_F(EventTest, HoverAsksTheDocumentsInputPointMonitors)
{
    add({L"0", L"0"});
    NamingMonitor first, second;
    second.append = true;
    AcEdInputPointManager* m = acDocManager->curDocument()->inputPointManager();
    ASSERT_EQ(Acad::eOk, m->addPointMonitor(&first));
    ASSERT_EQ(Acad::eOk, m->addPointMonitor(&second));
    EXPECT_TRUE(run({L"<hover 10,0.1>", L"<hover 5,50>"}));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"[提示] 1 个对象\n1 个对象"));
    // First and last occurrence being the same means that the tooltip was printed exactly once.
    EXPECT_EQ(t.find(L"[提示]"), t.rfind(L"[提示]"));  // nothing under the second position
    // The monitors are locals registered by address, so they have to go before the test returns.
    m->removePointMonitor(&first);
    m->removePointMonitor(&second);
}

TEST_F(EventTest, SelectionOfCustomEntitiesByTypeLayerAndPoint)
{
    std::vector<AcDbObjectId> ids = add({L"0", L"道路", L"道路", L"绿化"});
    struct Row {
        const wchar_t* mode;
        std::vector<std::pair<int, const wchar_t*>> filter;
        std::vector<AcDbObjectId> expected;
    };
    // A comma separates alternative layer names, a leading ~ negates and * is a wildcard. The last
    // row is empty because ids[1] and ids[2] meet both conditions of the XOR, while ids[0] and
    // ids[3] meet neither.
    const Row rows[] = {
        {L"X", {{RTDXF0, L"TESTENTITY"}}, ids},
        {L"X", {{8, L"道路"}}, {ids[1], ids[2]}},
        {L"X", {{8, L"道路,绿化"}}, {ids[1], ids[2], ids[3]}},
        {L"X", {{8, L"~道路"}}, {ids[0], ids[3]}},
        {L"X", {{RTDXF0, L"LINE"}}, {}},
        {L"X", {{-4, L"<XOR"}, {8, L"道路"}, {8, L"道*"}, {-4, L"XOR>"}}, {}},
    };
    for (const Row& r : rows) {
        resbuf* filter = nullptr;
        // tail holds the address of the pointer to fill next: first filter itself, then the rbnext
        // of the latest node. The list keeps the row's order, which the <XOR ... XOR> brackets
        // depend on.
        resbuf** tail = &filter;
        for (const auto& item : r.filter) {
            *tail = acutBuildList(item.first, item.second, 0);
            tail = &(*tail)->rbnext;
        }
        ads_name ss;
        int rc = acedSSGet(r.mode, nullptr, nullptr, filter, ss);
        // Released before the branch, so that the rows that continue early do not leak it.
        acutRelRb(filter);
        // A search that finds nothing returns RTERROR, so there is no set to compare or free.
        if (r.expected.empty()) {
            EXPECT_EQ(RTERROR, rc) << r.filter.size();
            continue;
        }
        ASSERT_EQ(RTNORM, rc) << (&r - rows);
        EXPECT_EQ(r.expected, *hosted::Selection::instance().find(ss));
        acedSSFree(ss);
    }
    // Half a unit above the entity at x = 20, which is ids[2].
    ads_point at = {20, 0.5, 0};
    ads_name one;
    ASSERT_EQ(RTNORM, acedSSGet(nullptr, at, nullptr, nullptr, one));
    EXPECT_EQ(std::vector<AcDbObjectId>{ids[2]}, *hosted::Selection::instance().find(one));
    acedSSFree(one);
    // The window spans x from -1 to 15: it holds the entities at 0 and 10 and leaves out those at
    // 20 and 30.
    ads_point a = {-1, -1, 0}, b = {15, 1, 0};
    ads_name win;
    ASSERT_EQ(RTNORM, acedSSGet(L"W", a, b, nullptr, win));
    EXPECT_EQ((std::vector<AcDbObjectId>{ids[0], ids[1]}), *hosted::Selection::instance().find(win));
    acedSSFree(win);
}

}  // namespace

namespace {

int g_answer = 0;
std::wstring g_action;

TEST_F(EventTest, WindowsReadTheScriptAndPrintOnTheCommandLine)
{
    // The command has no captures, so its results go to g_answer and g_action.
    acedRegCmds->addCommand(L"EDTEST", L"_EDBOX", L"EDBOX", 0, [] {
        g_answer = MessageBoxW(nullptr, L"重名", L"错误", MB_OKCANCEL);
        g_action.clear();
        win::DialogScript::Next(g_action);
    });
    // The message box takes the first dialog line, and 2 is the value of IDCANCEL. The second line
    // is left for Next, which hands over the text after "dialog".
    EXPECT_TRUE(run({L"EDBOX", L"<dialog answer 2>", L"<dialog click 1>"}));
    EXPECT_EQ(IDCANCEL, g_answer);
    EXPECT_EQ(L"click 1", g_action);
    EXPECT_NE(std::wstring::npos, transcript().find(L"重名"));
    EXPECT_TRUE(run({L"EDBOX"}));  // no answer waiting: the default button
    EXPECT_EQ(IDOK, g_answer);
    acedRegCmds->removeGroup(L"EDTEST");
}

}  // namespace
