/*
 * Drives the JZTLZB command through scripted dialog input and checks the legend table it draws: a
 * frame and a block reference for each chosen symbol, and one title. The fixture copies the legend
 * drawing into the session's own root, so the command finds its symbols there. The tests pass a
 * list of input lines to RunAndSay, then read the entities back by type and compare their
 * positions, sizes and layers. The drawing scale is a global setting, so the fixture puts it back
 * to 1 on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "building/test/BuildingSession.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace {

const char* const kLegend = "Sys/Customer/图库中心/图块库/《城市规划制图标准》图库/建筑图例.dwg";

class LegendTable : public BuildingSession {
protected:
    void SetUp() override
    {
        // Has to run first, since m_root below comes from the base fixture.
        BuildingSession::SetUp();
        const std::filesystem::path legend = m_root / kLegend;
        std::filesystem::create_directories(legend.parent_path());
        std::filesystem::copy_file(suite::InstallRoot() / kLegend, legend);
        // Set here as well as in TearDown, so that a value left by another fixture cannot change
        // the expected sizes.
        g_Optbook.drawScale = _T("1");
    }
    void TearDown() override
    {
        g_Optbook.drawScale = _T("1");
        BuildingSession::TearDown();
    }
    // On failure the transcript goes into the test output, because a script that stops midway is
    // hard to place without the prompts.
    bool RunAndSay(const std::vector<std::wstring>& lines)
    {
        const bool ran = Run(lines);
        if (!ran) ADD_FAILURE() << hostsys::toUtf8(Transcript());
        return ran;
    }
};

// Finds the title by its text and gives back its alignment point and height. Without a title the
// height is 0 and the point (-1, -1, -1), which none of the expected positions equals.
AcGePoint3d TitleAt(double& height)
{
    for (const AcDbObjectId& id : EntitiesOf(L"TEXT")) {
        AcDbObjectPointer<AcDbText> t(id, AcDb::kForRead);
        if (std::wstring(TextOf(t.object())) != L"图例表格") continue;
        height = t->height();
        return t->alignmentPoint();
    }
    height = 0;
    return AcGePoint3d(-1, -1, -1);
}

TEST_F(LegendTable, SevenSymbolsInThreeColumnsFillColumnByColumn)
{
    const std::vector<std::wstring> names = {L"公共建筑", L"原有建筑", L"围墙",    L"地下建筑",
                                             L"拆除建筑", L"挡土墙",   L"新建建筑"};
    std::vector<std::wstring> script = {L"JZTLZB"};
    // One selection line per name, so the symbols add up in the dialog before the draw button is
    // clicked.
    for (const std::wstring& name : names) script.push_back(L"<dialog select 2079 " + name + L">");
    for (const wchar_t* line : {L"<dialog set 1315 3>", L"<dialog click 1314>", L"0,0", L"<dialog cancel>"})
        script.push_back(line);
    ASSERT_TRUE(RunAndSay(script));
    const AcDbObjectIdArray frames = EntitiesOf(L"POLYLINE"), refs = EntitiesOf(L"INSERT");
    ASSERT_EQ(7, frames.length());
    EXPECT_EQ(7, refs.length());
    // Frames of 47 × 15, 22.5 apart downwards, columns 110 apart: 3, 3 and 1.
    const AcGePoint2d corners[] = {{0, 0}, {0, -22.5}, {0, -45}, {110, 0}, {110, -22.5}, {110, -45}, {220, 0}};
    // Entry i of frames and of refs must belong to the same symbol, so this also fixes the order
    // in which the command creates them.
    for (int i = 0; i < 7; ++i) {
        AcDbObjectPointer<AcDbEntity> frame(frames[i], AcDb::kForRead);
        AcDbExtents e;
        ASSERT_EQ(Acad::eOk, frame->getGeomExtents(e));
        EXPECT_NEAR(corners[i].x, e.minPoint().x, 1e-9) << i;
        EXPECT_NEAR(corners[i].y, e.maxPoint().y, 1e-9) << i;
        EXPECT_NEAR(47, e.maxPoint().x - e.minPoint().x, 1e-9);
        EXPECT_NEAR(15, e.maxPoint().y - e.minPoint().y, 1e-9);
        AcDbObjectPointer<AcDbBlockReference> ref(refs[i], AcDb::kForRead);
        // The block sits in the middle of its frame: half of 47 is 23.5 and half of 15 is 7.5.
        EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(corners[i].x + 23.5, corners[i].y - 7.5, 0))) << i;
        EXPECT_EQ(SiteLayer(L"建筑图例"), LayerOf(frames[i]));
    }
    double height = 0;
    // Three columns of 110 make 330, and the title is centred over them at 165.
    EXPECT_TRUE(TitleAt(height).isEqualTo(AcGePoint3d(165, 8, 0)));
    EXPECT_EQ(12, height);
    EXPECT_EQ(CString(L"0"), CurrentLayer());
}

TEST_F(LegendTable, TheDrawingScaleDoublesTheTableAboutThePoint)
{
    g_Optbook.drawScale = _T("2");
    ASSERT_TRUE(
        RunAndSay({L"JZTLZB", L"<dialog select 2079 围墙>", L"<dialog click 1314>", L"10,10", L"<dialog cancel>"}));
    double height = 0;
    // With one column at scale 2 the centre is 110 / 2 × 2 = 110 from the picked point, and the
    // title's 8 above the table becomes 16.
    EXPECT_TRUE(TitleAt(height).isEqualTo(AcGePoint3d(10 + 110, 10 + 16, 0)));
    EXPECT_EQ(24, height);
    AcDbObjectPointer<AcDbBlockReference> ref(EntitiesOf(L"INSERT")[0], AcDb::kForRead);
    EXPECT_NEAR(2, ref->scaleFactors().sx, 1e-12);
}

TEST_F(LegendTable, CounterSelectionsAndRefusals)
{
    // The first draw click comes with nothing selected and the second with 0 columns; both are
    // refused. The third is valid and gets as far as the point prompt, where Esc ends it.
    ASSERT_TRUE(RunAndSay({L"JZTLZB", L"<dialog click 2080>", L"<dialog click 2082>", L"<dialog click 1314>",
                           L"<dialog select 2079 围墙>", L"<dialog set 1315 0>", L"<dialog click 1314>",
                           L"<dialog set 1315 1>", L"<dialog click 1314>", L"<esc>", L"<dialog cancel>"}));
    const std::wstring said = Transcript();
    EXPECT_NE(std::wstring::npos, said.find(L"没有选中图例")) << hostsys::toUtf8(said);
    EXPECT_NE(std::wstring::npos, said.find(L"表格列数不能小于0")) << hostsys::toUtf8(said);
    EXPECT_EQ(0, EntitiesOf(L"POLYLINE").length());
    EXPECT_EQ(0, EntitiesOf(L"TEXT").length());
}

}  // namespace
