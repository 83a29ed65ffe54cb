// The frame dialog "绘制图框" with its two pages in the test process over base: the kind kept between
// openings, paper space, the user-frame schemes and their previews, the standard page's sizes, bars and
// preview, and the frame record handed to the command.
#include <filesystem>
#include <fstream>

#include "base/testing/BaseSession.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcEdCommandStack.h"
#include "optbook/ui/BztkDlg.h"
#include "optbook/ui/FramePages.h"
#include "optbook/ui/OptbookResources.h"
#include "optbook/ui/TkfaDlg.h"
#include "optbook/ui/TkhzDlg.h"
#include "win/AcUiDialog.h"

namespace {

namespace fs = std::filesystem;

// What the dialog showed when "插入" or Esc was pressed.
struct Seen {
    bool userPageShown = false;
    CString switchCaption, scaleBox, lengthBox, schemes;
    int tileMode = -1;
    bool titleListEnabled = false;
    size_t standardDrawables = 0;
    AcGePoint3d camera;
    double field = 0;
    CString previewPath;
    size_t userDrawables = 0;
};

// Written by the probe dialog and read by the tests after the run. A refused "插入" is recorded as
// well, so after several presses the last one is what remains.
Seen g_seen;
INT_PTR g_result = 0;
int g_cancelled = -1, g_kind = -1;
CString g_scale;

// Stands in for the real dialog and records its state before the base handler runs, because the
// handler may close the dialog and its controls with it.
class ProbeDlg : public CTkhzDlg {
protected:
    void OnOK() override
    {
        Look();
        CTkhzDlg::OnOK();
    }
    void OnCancel() override
    {
        Look();
        CTkhzDlg::OnCancel();
    }

private:
    void Look()
    {
        g_seen.userPageShown = g_pTkfaDlg->IsWindowVisible() != FALSE;
        GetDlgItemText(330, g_seen.switchCaption);
        GetDlgItemText(225, g_seen.scaleBox);
        // Control 206, like 328 and 331 below, is looked up on its page, which is a window of its
        // own; 330 and 225 belong to the dialog itself.
        g_pBztkDlg->GetDlgItemText(206, g_seen.lengthBox);
        CAD_GetVarInt(_T("TILEMODE"), g_seen.tileMode);
        g_seen.titleListEnabled = g_pBztkDlg->GetDlgItem(328)->IsWindowEnabled() != FALSE;
        AcGsView* view = g_pBztkDlg->preview.view();
        g_seen.standardDrawables = view->drawables().size();
        g_seen.camera = view->position();
        g_seen.field = view->fieldWidth();
        auto* schemes = static_cast<CComboBox*>(g_pTkfaDlg->GetDlgItem(331));
        g_seen.schemes.Empty();
        for (int i = 0; i < schemes->GetCount(); ++i) {
            CString item;
            schemes->GetLBText(i, item);
            // The closing bar after each name lets one string comparison check names, order and
            // count together.
            g_seen.schemes += item + _T("|");
        }
        g_seen.previewPath = g_pTkfaDlg->preview.drawingPath();
        g_seen.userDrawables = g_pTkfaDlg->preview.view()->drawables().size();
    }
};

void RunFrameDialog()
{
    ProbeDlg dialog;
    g_result = dialog.DoModal();
    // The dialog is local to this command, so the results are copied to globals that the tests can
    // read after it has ended.
    g_cancelled = dialog.cancelled;
    g_kind = dialog.frameKind;
    g_scale = dialog.scaleText;
    ReleaseFramePreviews();
}

CPaperParam Paper(const wchar_t* name, double length, double width)
{
    CPaperParam p;
    p.name = name;
    // The first extension, 1/4, is the one a newly chosen type takes, so A0 gives 1189 + 297.25 =
    // 1486.25. The left margin differs from the other three so that a swap of margins shows.
    p.extensions = _T("1/4,1/2,3/4,1,1/10");
    p.length = length;
    p.width = width;
    p.leftMargin = 25;
    p.rightMargin = p.topMargin = p.bottomMargin = 10;
    return p;
}

// Runs the probe dialog as a command of the session, over three known paper sizes and one drawing
// in each bar folder. The tests drive it through Dialog and then look at the globals and the page
// objects.
class FrameDialog : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        win::ClearDialogData();
        RegisterOptbookDialogs(nullptr);
        acedRegCmds->addCommand(L"OPTBOOKTEST", L"_FRAMETEST", L"FRAMETEST", 0, RunFrameDialog);
        // Starting from an empty list makes the expected lengths independent of sizes already
        // loaded.
        g_Optbook.paperSizes.RemoveAll();
        for (CPaperParam p : {Paper(L"A0", 1189, 841), Paper(L"A1", 841, 594), Paper(L"A2", 594, 420)})
            g_Optbook.paperSizes.Add(p);
        g_Optbook.drawScale = _T("100");
        m_frames = m_root / "Sys" / "Customer" / fs::u8path("图框");
        // The file names matter: the tests expect "T" as the title bar and "S" as the sign-off
        // bar.
        Drawing(m_frames / fs::u8path("图签栏") / "T.dwg");
        Drawing(m_frames / fs::u8path("会签栏") / "S.dwg");
        g_seen = Seen();
    }
    void TearDown() override
    {
        // The pages and the command go before the session they were set up in.
        DestroyFramePages();
        acedRegCmds->removeGroup(L"OPTBOOKTEST");
        BaseSession::TearDown();
    }
    // A drawing with one line at the path.
    static void Drawing(const fs::path& path)
    {
        fs::create_directories(path.parent_path());
        // The database gets the default contents but no document, so the session's current drawing
        // is not involved.
        AcDbDatabase db(true, true);
        AcDbBlockTableRecord* pModel = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pModel, db.modelSpaceId(), AcDb::kForWrite));
        AcDbLine* pLine = new AcDbLine(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0));
        pModel->appendAcDbEntity(pLine);
        // Once appended, the line belongs to the database, so it is closed and not deleted.
        pLine->close();
        pModel->close();
        // Brings the stored extents up to date with the new line before they are saved.
        db.updateExt();
        ASSERT_EQ(Acad::eOk, db.saveAs(hostsys::fromUtf8(path.string()).c_str(), false));
    }
    // One call is one run of the command: {"click 330", "ok"} becomes FRAMETEST, <dialog click
    // 330>, <dialog ok>. The returned transcript is UTF-8, so messages can be searched with plain
    // literals.
    std::string Dialog(std::vector<std::wstring> actions)
    {
        std::vector<std::wstring> lines = {L"FRAMETEST"};
        for (const std::wstring& a : actions) lines.push_back(L"<dialog " + a + L">");
        Run(lines);
        return hostsys::toUtf8(Transcript());
    }
    fs::path m_frames;
};

// The kind carries over from one opening to the next, so the order of the Dialog calls is part of
// the test.
TEST_F(FrameDialog, KindSwitchesPagesAndIsKeptByInsertAndItsCancelButton)
{
    Dialog({L"ok"});
    EXPECT_FALSE(g_seen.userPageShown);
    EXPECT_EQ(CString(L"用户图框"), g_seen.switchCaption);
    EXPECT_EQ(CString(L"100"), g_seen.scaleBox);
    EXPECT_EQ(0, g_kind);

    // The user page with nothing picked refuses "插入".
    Drawing(m_frames / fs::u8path("用户图框") / "G.dwg");
    // The refused "ok" leaves the dialog open, so the pick and the second "ok" act on the same
    // opening.
    std::string out = Dialog({L"click 330", L"ok", L"select 228 G", L"ok"});
    EXPECT_NE(out.find("请选择图框"), std::string::npos) << out;
    EXPECT_TRUE(g_seen.userPageShown);
    EXPECT_EQ(CString(L"标准图框"), g_seen.switchCaption);
    EXPECT_EQ(IDOK, g_result);
    EXPECT_EQ(1, g_kind);

    Dialog({L"cancel"});
    EXPECT_TRUE(g_seen.userPageShown) << "the kind stored by 插入";
    EXPECT_EQ(IDCANCEL, g_result);
    // Esc kept nothing; the dialog's own 取消 keeps the kind and ends with OK and the flag.
    Dialog({L"click 330", L"end 334"});
    EXPECT_EQ(IDOK, g_result);
    EXPECT_EQ(1, g_cancelled);
    // This opening starts on the standard page, so the click shows the user page. Leaving with Esc
    // drops that change, which the next opening proves.
    Dialog({L"click 330", L"cancel"});
    EXPECT_TRUE(g_seen.userPageShown);
    Dialog({L"cancel"});
    EXPECT_FALSE(g_seen.userPageShown) << "取消 kept the standard kind, Esc nothing";
}

// TILEMODE is 1 in model space and 0 in paper space. g_seen.tileMode is the value while the dialog
// was open, the local variable the value after it was left.
TEST_F(FrameDialog, PaperSpaceSwitchesAtOnceAndReturnsWhenTheDialogIsLeft)
{
    Dialog({L"set 225 250", L"check 322", L"cancel"});
    EXPECT_EQ(0, g_seen.tileMode);
    // Paper space replaces the typed 250 by 1.
    EXPECT_EQ(CString(L"1"), g_seen.scaleBox);
    int tileMode = -1;
    CAD_GetVarInt(_T("TILEMODE"), tileMode);
    EXPECT_EQ(1, tileMode) << "Esc returns to model space";

    // Ticking and unticking brings back the 250 typed before the switch.
    Dialog({L"set 225 250", L"check 322", L"check 322 0", L"ok"});
    EXPECT_EQ(1, g_seen.tileMode);
    EXPECT_EQ(CString(L"250"), g_scale);

    Dialog({L"check 322", L"end 334"});
    CAD_GetVarInt(_T("TILEMODE"), tileMode);
    EXPECT_EQ(1, tileMode) << "取消 returns to model space";

    // Comes last because it leaves the drawing in paper space, while the steps above start from
    // model space.
    Dialog({L"check 322", L"ok"});
    CAD_GetVarInt(_T("TILEMODE"), tileMode);
    EXPECT_EQ(0, tileMode) << "插入 draws in paper space";
    EXPECT_EQ(CString(L"1"), g_scale);
}

TEST_F(FrameDialog, SchemesAreTheLibraryThenItsSubFoldersAndAPickIsPreviewed)
{
    const fs::path library = m_frames / fs::u8path("用户图框");
    Drawing(library / "G.dwg");
    Drawing(library / "A" / "F.dwg");
    Drawing(library / "B" / "H.dwg");
    CString root;
    GetSoftPath(root);
    // F is picked under A before the list changes to B, so the preview, scheme and frame name must
    // still be those of A.
    Dialog({L"click 330", L"select 331 A", L"select 228 F", L"select 331 B", L"ok"});
    EXPECT_EQ(CString(L"默认方案|A|B|"), g_seen.schemes);
    EXPECT_EQ(root + L"Sys\\Customer\\图框\\用户图框\\A\\F.dwg", g_seen.previewPath);
    EXPECT_EQ(1u, g_seen.userDrawables);
    EXPECT_EQ(CString(L"A"), g_pTkfaDlg->scheme) << "choosing another scheme keeps the pick";
    EXPECT_EQ(CString(L"F"), g_pTkfaDlg->frameName);

    // Needs no click on 330, since the "ok" before kept the user page. G lies in the library
    // itself, so its path has no scheme folder.
    Dialog({L"select 228 G", L"ok"});
    EXPECT_EQ(root + L"Sys\\Customer\\图框\\用户图框\\G.dwg", g_seen.previewPath);
}

// The box shows the sheet length plus its extension with the decimals cut off: 841 + 420.5 =
// 1261.5 shows as 1261, and 594 + 445.5 = 1039.5 as 1039. The bare 3 is an index counted from 0,
// which reaches "1" and doubles 841 to 1682.
TEST_F(FrameDialog, ExtensionsAndTypesFillTheLengthBox)
{
    struct Case {
        std::vector<std::wstring> actions;
        const wchar_t* length;
    } cases[] = {
        {{L"ok"}, L"841"},
        {{L"select 318 1/2", L"ok"}, L"1261"},
        {{L"select 318 3", L"ok"}, L"1682"},  // the extension "1"
        {{L"select 318 1/10", L"ok"}, L"925"},
        {{L"select 315 A2", L"select 318 3/4", L"ok"}, L"1039"},
        {{L"select 315 A0", L"ok"}, L"1486"},  // a new type takes its first extension
    };
    for (const Case& c : cases) {
        Dialog(c.actions);
        EXPECT_EQ(CString(c.length), g_seen.lengthBox) << hostsys::toUtf8(c.actions.front());
    }
}

// 3e9 + 0.75e9 = 3750000000 lies above 2147483647, the largest 32-bit signed integer, so the
// digits survive only if the text is not made through an int.
TEST_F(FrameDialog, AWorkbookSizeBeyondTheIntegersKeepsItsDigits)
{
    CPaperParam huge = Paper(L"巨", 3e9, 5e9);
    g_Optbook.paperSizes.Add(huge);
    Dialog({L"select 315 巨", L"ok"});
    EXPECT_EQ(CString(L"3750000000"), g_seen.lengthBox) << "3e9 with its first extension, 1/4";
}

TEST_F(FrameDialog, PreviewShowsTheSheetWithItsBarsUntilABarIsUnticked)
{
    Dialog({L"ok"});
    EXPECT_EQ(4u, g_seen.standardDrawables);  // sheet, title bar, sign-off bar, inner border
    // The view is centred on a square with the sheet's longer side: 841 / 2 = 420.5 both ways, and
    // the field is 841 * 1.05 = 883.05.
    EXPECT_TRUE(g_seen.camera.isEqualTo(AcGePoint3d(420.5, 420.5, 1)));
    EXPECT_NEAR(883.05, g_seen.field, 1e-9);
    EXPECT_TRUE(g_seen.titleListEnabled);
    EXPECT_EQ(CString(L"T"), g_pBztkDlg->titleName);
    EXPECT_EQ(CString(L"S"), g_pBztkDlg->signName);

    Dialog({L"check 326 0", L"ok"});
    // Sheet, sign-off bar and inner border remain.
    EXPECT_EQ(3u, g_seen.standardDrawables);
    EXPECT_FALSE(g_seen.titleListEnabled);
    EXPECT_EQ(0, g_pBztkDlg->titleBar);
    EXPECT_EQ(0, BarPreviewCount()) << "released when the dialog closed";
    EXPECT_EQ(0, CGsPreviewCtrl::SideDatabaseCount());
}

TEST_F(FrameDialog, PortraitHandsOverTheTurnedRecordAndBadSizesAreRefused)
{
    Dialog({L"check 321", L"ok"});
    // Refers into the page object, which outlives the dialog and is destroyed in TearDown.
    const CPaperParam& f = g_pBztkDlg->frame;
    EXPECT_EQ(1, g_pBztkDlg->orientation);
    // The A1 sheet of 841 by 594 is turned, and the 25 of the left margin changes places with the
    // 10 of the top one.
    EXPECT_EQ(594, f.length);
    EXPECT_EQ(841, f.width);
    EXPECT_EQ(10, f.leftMargin);
    EXPECT_EQ(25, f.topMargin);
    EXPECT_EQ(10, f.rightMargin);
    EXPECT_EQ(10, f.bottomMargin);

    // Zero, a non-number, a negative number and an empty box. The refused "ok" keeps the dialog
    // open, so "cancel" is needed to end it, and IDCANCEL shows that "ok" did not.
    for (const wchar_t* bad : {L"set 225 0", L"set 225 abc", L"set 206 -5", L"set 279 \"\""}) {
        const std::string out = Dialog({bad, L"ok", L"cancel"});
        EXPECT_NE(out.find("请输入大于0的数值"), std::string::npos) << out;
        EXPECT_EQ(IDCANCEL, g_result);
    }
}

TEST_F(FrameDialog, EmptyBarFoldersLeaveEmptyListsAndNoBars)
{
    // Removes the bar drawings made in SetUp, which leaves the sheet and the inner border as the
    // two drawables.
    fs::remove_all(m_frames);
    Dialog({L"ok"});
    EXPECT_EQ(2u, g_seen.standardDrawables);
    EXPECT_EQ(-1, g_pBztkDlg->titleIndex);
    EXPECT_TRUE(g_pBztkDlg->titleName.IsEmpty());
    EXPECT_TRUE(g_pBztkDlg->signName.IsEmpty());
    // A bar drawing that cannot be read is left out of the preview.
    fs::create_directories(m_frames / fs::u8path("图签栏"));
    std::ofstream(m_frames / fs::u8path("图签栏") / "Broken.dwg") << "no drawing";
    // The unreadable file is still listed and chosen by name; only its picture is missing, so the
    // count stays at 2.
    Dialog({L"ok"});
    EXPECT_EQ(2u, g_seen.standardDrawables);
    EXPECT_EQ(CString(L"Broken"), g_pBztkDlg->titleName);
}

// Uses no fixture, so the test opens no dialog of its own and both functions must cope without
// one.
TEST(FramePages, DestroyingThemLeavesNoPage)
{
    DestroyFramePages();
    ReleaseFramePreviews();
    EXPECT_EQ(nullptr, g_pBztkDlg);
    EXPECT_EQ(nullptr, g_pTkfaDlg);
    EXPECT_EQ(0, BarPreviewCount());
}

}  // namespace
