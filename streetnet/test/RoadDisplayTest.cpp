// Road display control and entity hiding: the settings reach every road and bay and the roads made later,
// a cancelled dialog changes nothing, hidden entities carry the marker and come back.
#include <gtest/gtest.h>

#include "streetnet/test/RoadCommandSession.h"
#include "streetnet/commands/GenerateRoads.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/DisplayCtrlDlg.h"
#include "win/Resources.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Runs the display and hiding commands on a few lines and roads and reads the result back from the
// entities themselves. The display settings live in CurrentRoadParam, which outlasts a single
// test, so each test starts from a default CRoadParam and leaves one behind. HatchOf and Visible
// hold an entity open just long enough to read it, so neither leaves one open for the next command
// to run into.
class RoadDisplay : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        RegisterDisplayResources(nullptr);
        CurrentRoadParam() = CRoadParam();
    }
    void TearDown() override
    {
        // The hide dialog is modeless and can still exist when a test ends, so it goes before its
        // resources and the session do.
        DestroyEntityHideDialog();
        win::UnregisterResources(nullptr);
        CurrentRoadParam() = CRoadParam();
        RoadCommandSession::TearDown();
    }
    static int HatchOf(AcDbObjectId id)
    {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
        // -1 matches neither 0 nor 1, so a road that does not open fails either expectation.
        int hatch = -1;
        if (road.openStatus() == Acad::eOk) road->bHatch(hatch);
        return hatch;
    }
    static bool Visible(AcDbObjectId id)
    {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool visible = pEnt->visibility() == AcDb::kVisible;
        pEnt->close();
        return visible;
    }
};

TEST_F(RoadDisplay, HatchingReachesEveryRoadAndTheRoadsMadeLater)
{
    const AcDbObjectId road = Road({{0, 0}, {100, 0}});
    RunOk({L"K37_DLXS", L"<dialog check 200>", L"<dialog cancel>"});
    EXPECT_EQ(HatchOf(road), 0);
    EXPECT_EQ(CurrentRoadParam().bHatch, 0);
    RunOk({L"K37_DLXS", L"<dialog check 200>", L"<dialog check 207 0>", L"<dialog ok>"});
    EXPECT_EQ(HatchOf(road), 1);
    // Starts at 1, so the 0 expected below has to come from the road.
    int redLines = 1;
    {
        AcDbObjectPointer<Zph_Road> r(road, AcDb::kForRead);
        r->bhx(redLines);
    }
    EXPECT_EQ(redLines, 0);
    AddLine(0, 200, 100, 200);
    // The line at y = 200 becomes a road after the dialog has closed, so the settings must have
    // been kept for it.
    RunOk({L"K37_DLSC", L"<dialog ok>", L"<pick 50,200>", L""});
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    ASSERT_EQ(roads.length(), 2);
    EXPECT_EQ(HatchOf(roads[1]), 1);
}

TEST_F(RoadDisplay, HiddenEntitiesComeBackTogether)
{
    const AcDbObjectId a = AddLine(0, 0, 10, 0);
    const AcDbObjectId b = AddLine(0, 20, 10, 20);
    const AcDbObjectId road = Road({{0, 50}, {100, 50}});
    // Mode 0 twice: each run hides what was picked.
    RunOk({L"K37_JBYC", L"<pick 5,0>", L"", L"K37_JBYC", L"<pick 5,20>", L""});
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(Visible(b));
    EXPECT_TRUE(Visible(road));
    RunOk({L"K37_HFKJ"});
    EXPECT_TRUE(Visible(a) && Visible(b));
    // Mode 1 (the dialog's second radio): everything but the picked road goes.
    ShowEntityHideDialog(true);
    // The step is queued first, then DriveModelessDialogs has the open dialog carry it out. The
    // chosen mode must outlast hiding the dialog, as the pick comes later.
    win::DialogScript::Push(L"check 223");
    win::DriveModelessDialogs();
    ShowEntityHideDialog(false);
    RunOk({L"K37_JBYC", L"<pick 50,50>", L""});
    EXPECT_TRUE(Visible(road));
    EXPECT_FALSE(Visible(a) || Visible(b));
    RunOk({L"K37_HFKJ"});
    EXPECT_TRUE(Visible(a) && Visible(b));
}

}  // namespace
