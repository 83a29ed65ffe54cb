// The insertion of library blocks: the parameter values' rules (unit and drawing scale, turning and
// mirroring, frames, sizes against scales) and DRAWBLK's drags on a drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "drawinglib/test/DrawinglibFixture.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/commands/InsertBlockCommand.h"
#include "drawinglib/module/InsertionState.h"
#include "drawinglib/core/BlockParams.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "ed/AcEdCommandStack.h"
#include "sys/Profile.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using drawinglib::BlockParams;

TEST(InsertionScale, FollowsTheUnitsAndTheDrawingScale)
{
    // unit is 1 for a block in millimetres and 0 for one in metres, while millimetres tells the
    // unit of the drawing.
    struct Case {
        int unit, autoScale;
        bool millimetres;
        const wchar_t* expected;
    } cases[] = {
        {1, 0, false, L"0.0010"},   // a block in millimetres into a drawing in metres
        {1, 1, false, L"0.5000"},   // the same following a scale of 1:500
        {0, 1, true, L"500.0000"},  // a block in metres into millimetres, 1:500
        {0, 0, true, L"1000.0000"}, {1, 0, true, L"1.0000"},
    };
    for (const Case& c : cases) {
        BlockParams params;
        // For a block in millimetres and a drawing in metres the factor is 1/1000, or 500/1000 =
        // 0.5 when it follows 1:500. For metres into millimetres the scale takes the place of the
        // unit factor, giving 500 and not 1000 times 500.
        params.SetScales(drawinglib::InsertionScale(c.unit, c.autoScale, c.millimetres, 500));
        EXPECT_EQ(params.scale[0], CString(c.expected)) << c.unit << c.autoScale << c.millimetres;
        // x and z must agree, as an insertion scale applies to all axes alike.
        EXPECT_EQ(params.scale[2], CString(c.expected));
    }
}

TEST(BlockParams, KeywordsTurnAndMirrorTheAngle)
{
    struct Case {
        const wchar_t* angle;
        // A pointer to member, so that one loop can run all three keywords.
        void (BlockParams::*keyword)();
        const wchar_t* expectedAngle;
        const wchar_t* expectedScaleY;
    } cases[] = {
        {L"30", &BlockParams::MirrorLeftRight, L"150.000", L"-1.000"},
        {L"200", &BlockParams::MirrorLeftRight, L"340.000", L"-1.000"},
        {L"30", &BlockParams::MirrorUpDown, L"330.000", L"-1.000"},
        {L"0", &BlockParams::MirrorUpDown, L"0.000", L"-1.000"},
        {L"300", &BlockParams::TurnBy90, L"30.000", L"1.0"},
        {L"0", &BlockParams::TurnBy90, L"90.000", L"1.0"},
    };
    // Left-right gives 180 minus the angle, so 200 becomes -20 and wraps to 340. Up-down negates
    // it, so 30 becomes 330 and 0 stays 0. A turn adds 90, so 300 becomes 390 and wraps to 30.
    for (const Case& c : cases) {
        BlockParams params;
        params.SetBlockExtents(10, 5, 0);
        params.angle = c.angle;
        (params.*c.keyword)();
        EXPECT_EQ(params.angle, CString(c.expectedAngle)) << hostsys::toUtf8(c.angle);
        // Both mirrorings are stored as a negative y scale together with the changed angle. A turn
        // leaves the starting text "1.0" as it was.
        EXPECT_EQ(params.scale[1], CString(c.expectedScaleY)) << hostsys::toUtf8(c.angle);
    }
}

TEST(BlockParams, AFrameSetsScalesAndSizes)
{
    BlockParams params;
    params.SetBlockExtents(10, 5, 0);
    // Each scale is the frame's side over the block's own: 20/10 = 2 in x and 20/5 = 4 in y, so a
    // frame may distort the block.
    params.FitFrame(20, 20);
    EXPECT_EQ(params.scale[0], CString(L"2.000"));
    EXPECT_EQ(params.scale[1], CString(L"4.000"));
    EXPECT_EQ(params.size[0], CString(L"20.000"));
    EXPECT_EQ(params.size[1], CString(L"20.000"));

    BlockParams flat;
    // A width of zero cannot be divided by, so fitting has to fall back to a scale of 1 in x.
    flat.SetBlockExtents(0, 5, 0);
    flat.FitFrame(20, 20);
    EXPECT_EQ(flat.scale[0], CString(L"1.000")) << "no width to fit";
}

TEST(BlockParams, SizesAndScalesFollowEachOther)
{
    BlockParams params;
    params.SetBlockExtents(10, 5, 0);
    // In size mode the sizes lead and the scales are worked out from them: 0.01 over a width of 10
    // gives 0.001.
    params.mode = BlockParams::kSizeMode;
    params.size[0] = L"0.01";
    params.SyncSizesAndScales();
    EXPECT_EQ(params.scale[0], CString(L"0.0010")) << "a small scale is not rounded to zero";
    EXPECT_EQ(params.scale[2], CString(L"1.0")) << "no height";

    params.size[1] = L"10";
    // Scales are uniform unless switched off, so 10/5 = 2 in y is copied to x, and the x size
    // follows as 2 times 10.
    params.SizeEdited(1);
    EXPECT_EQ(params.scale[1], CString(L"2.00000"));
    EXPECT_EQ(params.scale[0], CString(L"2.00000")) << "uniform";
    EXPECT_EQ(params.size[0], CString(L"20.000"));

    params.mode = BlockParams::kScaleMode;
    // With uniform off, only x moves: 3 times 10 is 30, while y keeps its scale of 2 and its size
    // of 10. The z size stays 0 at any scale because the block has no height.
    params.uniform = 0;
    params.scale[0] = L"3";
    params.ScaleEdited(0);
    EXPECT_EQ(params.size[0], CString(L"30.000"));
    EXPECT_EQ(params.size[1], CString(L"10.000"));
    EXPECT_EQ(params.size[2], CString(L"0.000"));
}

// A copy of a reference's values that outlives the open entity. The rotation is in radians, so
// tests convert it to degrees.
struct Placed {
    AcGePoint3d position;
    double rotation = 0;
    AcGeScale3d scale;
};

// Runs DRAWBLK on a block of known size, 10 by 5, so that expected scales and positions can be
// worked out by hand. The scripted answers alternate cursor moves, written as drag, with picked
// points.
class InsertCommand : public DrawinglibTest {
protected:
    void SetUp() override
    {
        DrawinglibTest::SetUp();
        // A block 10 wide and 5 high with its insertion point at its lower left corner.
        auto pDb = std::make_unique<AcDbDatabase>(true, true);
        auto* outline = new AcDbPolyline();
        outline->addVertexAt(0, AcGePoint2d(0, 0));
        outline->addVertexAt(1, AcGePoint2d(10, 0));
        outline->addVertexAt(2, AcGePoint2d(10, 5));
        outline->addVertexAt(3, AcGePoint2d(0, 5));
        outline->setClosed(true);
        AddBlock(pDb.get(), L"长椅", {outline});
        auto path = LibraryFolder() / "图块库" / "小品" / "座椅.dwg";
        std::filesystem::create_directories(path.parent_path());
        m_drawing = CString(hostsys::windowsPath(path.string()).c_str());
        // The block must be in a file on disk, because the command is given the library drawing by
        // its path.
        ASSERT_EQ(pDb->saveAs(m_drawing), Acad::eOk);
        // Registered under a group of its own, so that TearDown can take the command away by that
        // name.
        acedRegCmds->addCommand(L"DRAWINGLIBTEST", L"_DRAWBLK", L"DRAWBLK", ACRX_CMD_TRANSPARENT, cmdDrawBlock);
        // These three globals are how the pane tells the command what to insert. Most tests start
        // DRAWBLK directly and so set them here.
        g_curLibDwg = m_drawing;
        g_curBlockName = L"长椅";
        g_curCategory = L"小品";
        // A drawing in metres at 1:500. With settings of "1,1,1" this gives the scale of 0.5 that
        // the settings test expects.
        g_Optbook.unitConversion = 0;
        g_Optbook.drawScale = L"500";
    }
    void TearDown() override
    {
        // Removed before the fixture underneath is torn down, so that the next SetUp can register
        // the command afresh.
        acedRegCmds->removeGroup(L"DRAWINGLIBTEST");
        DrawinglibTest::TearDown();
    }
    void WriteSettings(const wchar_t* value)
    {
        // The settings file lies in the library folder itself, and its section names the drawing
        // by the path below that folder.
        const CString ini = CString(hostsys::windowsPath((LibraryFolder() / "dwglib.ini").string()).c_str());
        WritePrivateProfileString(L"\\图块库\\小品\\座椅.dwg", L"长椅", value, ini);
    }
    // The references and the other entities of model space, in drawing order.
    std::vector<Placed> References(int* others = nullptr)
    {
        std::vector<Placed> placed;
        int rest = 0;
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead);
        AcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            it->getEntity(entity, AcDb::kForRead);
            // Whatever is not a block reference counts as rest, which is how a test sees the
            // pieces of an exploded block.
            if (auto* reference = AcDbBlockReference::cast(entity))
                placed.push_back({reference->position(), reference->rotation(), reference->scaleFactors()});
            else
                ++rest;
            entity->close();
        }
        delete it;
        space->close();
        // The count is optional, so callers that only want the references pass nothing.
        if (others) *others = rest;
        return placed;
    }
    CString m_drawing;
};

TEST_F(InsertCommand, KeywordsMirrorAndMoveTheBasePointForLaterDrags)
{
    // R sets 30 degrees, and S mirrors that to 180 - 30 = 150 with a negative y scale. T is given
    // while the block hangs at 50,0, and the base point is picked at 55,0, so the next pick at
    // 100,0 puts the insertion point at 95,0.
    ASSERT_TRUE(Run({L"DRAWBLK", L"R", L"30", L"<drag 3,3>", L"S", L"<drag 20,0>", L"20,0", L"<drag 50,0>", L"T",
                     L"55,0", L"<drag 100,0>", L"100,0", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<Placed> placed = References();
    ASSERT_EQ(placed.size(), 2u) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(placed[0].position, AcGePoint3d(20, 0, 0));
    EXPECT_NEAR(placed[0].rotation * 180 / M_PI, 150, 1e-9);
    EXPECT_DOUBLE_EQ(placed[0].scale.sy, -1);
    EXPECT_EQ(placed[1].position, AcGePoint3d(95, 0, 0)) << "the base point was picked 5 to the right";
    EXPECT_NE(Transcript().find(L"取消了快插入操作"), std::wstring::npos);
    // The parameter dialog outlives the command and is only hidden, which is why its values can be
    // read after a run.
    drawinglib::CTkcsDlg* dialog = drawinglib::ParamDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "hidden when the command ends";
}

TEST_F(InsertCommand, AFrameFitsTheBlockAndItsScalesStay)
{
    // The two corners only set the scales, 20/10 and 20/5, and insert nothing. The single
    // reference comes from the later pick at 40,40.
    ASSERT_TRUE(Run({L"DRAWBLK", L"E", L"0,0", L"<drag 12,12>", L"20,20", L"<drag 40,40>", L"40,40", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<Placed> placed = References();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].position, AcGePoint3d(40, 40, 0));
    EXPECT_DOUBLE_EQ(placed[0].scale.sx, 2);
    EXPECT_DOUBLE_EQ(placed[0].scale.sy, 4);
    const BlockParams& params = drawinglib::ParamDialog()->m_params;
    EXPECT_EQ(params.size[0], CString(L"20.000"));
    EXPECT_EQ(params.size[1], CString(L"20.000"));
}

TEST_F(InsertCommand, AnAngleIsAskedAndKept)
{
    // A drag alone does not settle the angle: the typed 45 is what counts, and it stays in force
    // for the second insertion.
    ASSERT_TRUE(Run({L"DRAWBLK", L"R", L"<drag 10,10>", L"45", L"<drag 5,0>", L"5,0", L"<drag 8,0>", L"8,0", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<Placed> placed = References();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].rotation * 180 / M_PI, 45, 1e-9);
    EXPECT_NEAR(placed[1].rotation * 180 / M_PI, 45, 1e-9);
    // The field holds degrees as text with three decimals, unlike the radians in the reference.
    EXPECT_EQ(drawinglib::ParamDialog()->m_params.angle, CString(L"45.000"));
}

TEST_F(InsertCommand, ASizeScaleOrAngleBeyondTheRangeOfNumbersIsRefusedAndTheFieldKeepsItsValue)
{
    // One insertion is run first so that the dialog has a window and its fields hold real values.
    ASSERT_TRUE(Run({L"DRAWBLK", L"<drag 7,7>", L"7,7", L"<esc>"})) << hostsys::toUtf8(Transcript());
    drawinglib::CTkcsDlg* dialog = drawinglib::ParamDialog();
    ASSERT_TRUE(dialog && dialog->m_hWnd);
    // A copy and not a reference, or the comparison below would set the changed values against
    // themselves.
    const BlockParams before = dialog->m_params;
    dialog->SetDlgItemText(IDC_SCALE_X, L"inf");
    // Written as an ordinary number, but beyond the largest double of about 1.8e308, so it is
    // refused like inf and nan.
    dialog->SetDlgItemText(IDC_SIZE_Y, L"1e400");
    dialog->SetDlgItemText(IDC_ANGLE, L"nan");
    dialog->SetDlgItemText(IDC_SCALE_Z, L"2");
    // Reads all fields in one go. Each refused text gets its own message and does not stop the
    // rest from being read, which the good value in Z shows.
    dialog->ReadControls();
    const std::wstring transcript = Transcript();
    for (const wchar_t* message :
         {L"比例X \"inf\" 不是有限的数值", L"尺寸Y \"1e400\" 不是有限的数值", L"角度 \"nan\" 不是有限的数值"})
        EXPECT_NE(transcript.find(message), std::wstring::npos) << hostsys::toUtf8(message);
    EXPECT_EQ(dialog->m_params.scale[0], before.scale[0]);
    EXPECT_EQ(dialog->m_params.size[1], before.size[1]);
    EXPECT_EQ(dialog->m_params.angle, before.angle);
    EXPECT_EQ(dialog->m_params.scale[2], CString(L"2")) << "a finite text is taken";
    CString shown;
    dialog->GetDlgItemText(IDC_SCALE_X, shown);
    EXPECT_EQ(shown, before.scale[0]) << "the field shows its value again";
}

TEST_F(InsertCommand, SettingsScaleAndExplodeTheBlock)
{
    WriteSettings(L"1,1,1");
    ASSERT_TRUE(Run({L"DRAWBLK", L"<drag 7,7>", L"7,7", L"<esc>"})) << hostsys::toUtf8(Transcript());
    int others = 0;
    EXPECT_TRUE(References(&others).empty()) << "exploded";
    // The block holds one outline, so exploding it leaves exactly one entity that is not a
    // reference.
    EXPECT_EQ(others, 1);
    // A block in millimetres in a drawing in metres at 1:500: 500/1000 = 0.5.
    EXPECT_EQ(drawinglib::ParamDialog()->m_params.scale[0], CString(L"0.5000"));

    WriteSettings(L"1,0");  // not three fields: metres, no scaling, no exploding
    ASSERT_TRUE(Run({L"DRAWBLK", L"<drag 7,7>", L"7,7", L"<esc>"})) << hostsys::toUtf8(Transcript());
    const std::vector<Placed> placed = References();
    // The exploded outline of the first run is still in model space but is not a reference, so
    // only the second insertion counts here.
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0].scale.sx, 1);
}

TEST_F(InsertCommand, EscapeInsertsNothing)
{
    // Escape comes while the block is still being dragged, so no pick has fixed it in the drawing
    // yet.
    ASSERT_TRUE(Run({L"DRAWBLK", L"<drag 7,7>", L"<esc>"})) << hostsys::toUtf8(Transcript());
    EXPECT_TRUE(References().empty());
    EXPECT_NE(Transcript().find(L"取消了快插入操作"), std::wstring::npos);
}

TEST_F(InsertCommand, ADoubleClickedItemIsInserted)
{
    SetADCPathName(L"Sys\\Customer\\图库中心\\图块库\\小品\\座椅");
    CListCtrl& list = g_dockPane->m_dockDialog.GetListView()->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 1);
    // Emptied so that the name found later can only have been set by the double click.
    g_curBlockName.Empty();
    CRect r;
    ASSERT_TRUE(list.GetItemRect(0, &r, LVIR_ICON));
    win::DoubleClick(list.m_hWnd, r.CenterPoint().x, r.CenterPoint().y);
    win::PumpMessages();
    EXPECT_EQ(g_curBlockName, CString(L"长椅"));
    EXPECT_EQ(g_curCategory, CString(L"小品"));
    EXPECT_TRUE(drawinglib::ParamDialog() && drawinglib::ParamDialog()->IsWindowVisible());
    // DRAWBLK is not among the answers: the double click has already sent it, and the script goes
    // on at the drag.
    ASSERT_TRUE(Run({L"<drag 7,7>", L"7,7", L"<esc>"})) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(References().size(), 1u) << hostsys::toUtf8(Transcript());
}

}  // namespace
