/*
 * Checks the K37_tcw command, which draws parking stall lines along a picked curve on the side of
 * a second point. The fixture reads the drawn lines back as start and end points, while the
 * palette itself is reached through the global g_pTcwDlg, which is still there after a command
 * ends. The palette test depends on its order of runs, because each one looks at the state the
 * previous run and the unit setting have left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/settings/DistOptbook.h"
#include "building/module/BuildingModule.h"
#include "building/test/BuildingSession.h"
#include "building/ui/TcwDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "sys/Utf8.h"

namespace {

class Parking : public BuildingSession {
protected:
    struct Stall {
        AcGePoint3d start, end;
    };
    // The picked curve is a LINE too, so the caller names it to keep it out of the result. A null
    // id leaves nothing out.
    static std::vector<Stall> Stalls(AcDbObjectId except)
    {
        std::vector<Stall> stalls;
        for (const AcDbObjectId& id : EntitiesOf(L"LINE")) {
            if (id == except) continue;
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
            stalls.push_back({line->startPoint(), line->endPoint()});
        }
        return stalls;
    }
};

TEST_F(Parking, StallsEveryWidthOnTheSideOfTheDirectionPoint)
{
    const AcDbObjectId curve = AddLine(0, 0, 35, 0);
    ASSERT_TRUE(RunAndSay({L"K37_tcw", Pick(curve), L"10,5"}));
    std::vector<Stall> stalls = Stalls(curve);
    // 0, 3.5, … 31.5, and 35 when the repeated addition falls short of it.
    ASSERT_GE(stalls.size(), 10u);
    ASSERT_LE(stalls.size(), 11u);
    for (size_t i = 0; i < 10; ++i) {
        // Each line starts on the curve at a multiple of the width 3.5 and ends 6 away from it,
        // towards the picked point at y = 5.
        EXPECT_NEAR(3.5 * double(i), stalls[i].start.x, 1e-9);
        EXPECT_NEAR(0, stalls[i].start.y, 1e-9);
        EXPECT_NEAR(3.5 * double(i), stalls[i].end.x, 1e-9);
        EXPECT_NEAR(6, stalls[i].end.y, 1e-9);
    }
    // The curve was added before the command ran, so the last LINE is a stall.
    EXPECT_EQ(SiteLayer(L"停车位"), LayerOf(EntitiesOf(L"LINE").last()));
    EXPECT_FALSE(g_pTcwDlg->IsWindowVisible());

    // The other side flips every stall.
    const AcDbObjectId other = AddLine(0, 50, 35, 50);
    // Counts every line so far, both curves included, so this number is also the index of the
    // first line the next run adds.
    const size_t before = Stalls(AcDbObjectId()).size();
    ASSERT_TRUE(RunAndSay({L"K37_tcw", Pick(other), L"10,40"}));
    stalls = Stalls(AcDbObjectId());
    ASSERT_GT(stalls.size(), before);
    // The point at y = 40 is below the curve at y = 50, so the stalls end at 50 - 6 = 44.
    for (size_t i = before; i < stalls.size(); ++i) EXPECT_NEAR(44, stalls[i].end.y, 1e-9);
}

TEST_F(Parking, AWidthNotAboveZeroIsRefused)
{
    const AcDbObjectId curve = AddLine(0, 0, 35, 0);
    ASSERT_TRUE(RunAndSay({L"K37_tcw", L"<dialog set 2279 0>", Pick(curve), L"10,5"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"车位宽度必须大于0"));
    // The one line left is the curve itself.
    EXPECT_EQ(1, EntitiesOf(L"LINE").length());
}

TEST_F(Parking, PaletteUnitsModeButtonsAndPickedWidth)
{
    // With this setting the palette shows its lengths a thousand times larger, 6.0 as 6000. It is
    // a global, so it goes back to 0 before the next run.
    g_Optbook.unitConversion = 1;
    ASSERT_TRUE(RunAndSay({L"K37_tcw", L"<esc>"}));
    ASSERT_NE(nullptr, g_pTcwDlg);
    EXPECT_EQ(CString(L"6000"), g_pTcwDlg->m_length);
    EXPECT_EQ(CString(L"3500"), g_pTcwDlg->m_width);
    g_Optbook.unitConversion = 0;
    // The draw button ends the waiting pick and starts the command again in draw mode; Esc ends that run.
    ASSERT_TRUE(RunAndSay({L"K37_tcw", L"<dialog click 32768>", L"<esc>"}));
    EXPECT_EQ(CString(L"6.0"), g_pTcwDlg->m_length);
    EXPECT_EQ(0, g_pTcwDlg->m_mode);
    const std::wstring transcript = Transcript();
    // The test types the name with a capital K, so the lower-case spelling can only come from the
    // button starting the command again.
    EXPECT_NE(std::wstring::npos, transcript.find(L"k37_tcw")) << hostsys::toUtf8(transcript);
    EXPECT_NE(std::wstring::npos, transcript.find(L"指定起点")) << hostsys::toUtf8(transcript);
    const CToolBarCtrl& bar = g_pTcwDlg->toolBar().GetToolBarCtrl();
    // The two mode buttons exclude each other: after the draw button only 32768 stays pressed.
    EXPECT_TRUE(bar.GetState(32768) & TBSTATE_PRESSED);
    EXPECT_FALSE(bar.GetState(32769) & TBSTATE_PRESSED);
    // The width button asks a distance while the command waits.
    ASSERT_TRUE(RunAndSay({L"K37_tcw", L"<dialog click 313>", L"2.75", L"<esc>"}));
    EXPECT_EQ(CString(L"2.75"), g_pTcwDlg->m_width);
}

}  // namespace
