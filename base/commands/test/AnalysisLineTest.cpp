// K37_FXX and K37_SLTFXX with the parameter dialog, the spline jig, and the dialog's preview control.
#include "base/entities/AsdkCurveText.h"
#include "base/commands/SplineJig.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "base/ui/JdfxxDlg.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "render/AcGsRender.h"
#include "testsupport/DrawingListing.h"
#include "win/hostonly/HeadlessWin.h"

#include <cmath>

namespace {

// Builds the script token that stands for a pick of this entity, with its handle in hexadecimal.
std::wstring Handle(AcDbObjectId id)
{
    ACHAR buffer[32];
    id.handle().getIntoAsciiBuffer(buffer);
    return L"<handle " + std::wstring(buffer) + L">";
}

// Null when the drawing holds no entity, so two calls can be compared to see whether a command
// added anything.
AcDbObjectId LastEntity()
{
    ads_name last;
    if (acdbEntLast(last) != RTNORM) return AcDbObjectId();
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    return id;
}

// Runs the commands from scripted input in a fresh session. The dialog's model and the drawing
// scale are global, so each test resets both; otherwise values set in one would reach the next.
class AnalysisLines : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        // The section and key are the names the command hands to its layer object.
        WriteLayerConfig("[绿化]\n水面泊岸=绿化-水面,3,CONTINUOUS,0,1,1,1,1\n");
        JdfxxModel() = CJdfxxModel();
        g_Optbook.drawScale = _T("1");
    }
    // The fit points of the last analysis line's spline ("" when the last entity is none).
    static std::vector<AcGePoint3d> LastSplineFit()
    {
        std::vector<AcGePoint3d> fit;
        AsdkCurveText* line = nullptr;
        // The typed open also fails when the last entity is of another class, so the caller gets
        // an empty list rather than a stale path.
        if (acdbOpenObject(line, LastEntity(), AcDb::kForRead) != Acad::eOk) return fit;
        if (auto* spline = AcDbSpline::cast(line->curvePtr()))
            for (int i = 0; i < spline->numFitPoints(); ++i) {
                AcGePoint3d p;
                spline->getFitPointAt(i, p);
                fit.push_back(p);
            }
        line->close();
        return fit;
    }
};

TEST_F(AnalysisLines, SplinePathsEndOnEnterAndCloseUndoOnTheirPoints)
{
    // An empty answer finishes the path; C adds the first point again as the last fit point, so
    // two points become three; U drops 20,0. A start point alone makes no entity.
    const struct {
        std::vector<std::wstring> input;
        std::vector<AcGePoint3d> fit;
    } rows[] = {
        {{L"0,0", L"10,0", L"20,5", L""}, {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}}},
        {{L"0,0", L"10,0", L"C"}, {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}},
        {{L"0,0", L"10,0", L"20,0", L"U", L""}, {{0, 0, 0}, {10, 0, 0}}},
        {{L"0,0", L""}, {}},
    };
    for (const auto& row : rows) {
        // Paths of earlier rows stay in the drawing, so the row that makes nothing is checked
        // against the last entity before it.
        const AcDbObjectId before = LastEntity();
        std::vector<std::wstring> script{L"K37_FXX"};
        script.insert(script.end(), row.input.begin(), row.input.end());
        ASSERT_TRUE(Run(script)) << hostsys::toUtf8(Transcript());
        if (row.fit.empty()) {
            EXPECT_EQ(before, LastEntity());
            continue;
        }
        const std::vector<AcGePoint3d> fit = LastSplineFit();
        ASSERT_EQ(row.fit.size(), fit.size());
        for (size_t i = 0; i < fit.size(); ++i) EXPECT_TRUE(fit[i].isEqualTo(row.fit[i])) << i;
    }
}

TEST_F(AnalysisLines, PickedCurvesBecomeAnalysisLinesAtTheDrawingScale)
{
    AddLayer(L"路");
    g_Optbook.drawScale = _T("500");
    const AcDbObjectId line = AddLine(0, 0, 100, 0, L"路");
    // The empty answer ends the curve selection and returns to the start-point prompt, which Esc
    // then leaves.
    ASSERT_TRUE(Run({L"K37_FXX", L"S", Handle(line), L"", L"<esc>"}));
    AcDbEntity* gone = nullptr;
    // An erased object no longer opens for read, which shows that the picked line is gone.
    EXPECT_NE(Acad::eOk, acdbOpenAcDbEntity(gone, line, AcDb::kForRead));
    const AcDbObjectId made = LastEntity();
    {
        // The inner block closes the line again before the next command has to open it for
        // writing.
        AcDbObjectPointer<AsdkCurveText> fxx(made, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, fxx.openStatus());
        EXPECT_EQ(500, fxx->getScale());
        // The layer is the picked line's own, not the configured one the command works on; the
        // returned string must be freed by the caller.
        ACHAR* layer = fxx->layer();
        EXPECT_STREQ(L"路", layer);
        acutDelString(layer);
    }
    // Picking it again takes the dialog's parameters and keeps the scale.
    g_Optbook.drawScale = _T("1");
    // The global scale is 1 by now, so a scale still at 500 shows that the update path changes the
    // parameters alone.
    ASSERT_TRUE(Run({L"K37_FXX", L"<dialog set 236 9>", L"S", Handle(made), L"", L""}));
    AcDbObjectPointer<AsdkCurveText> fxx(made, AcDb::kForRead);
    EXPECT_EQ(500, fxx->getScale());
    EXPECT_EQ(9, fxx->getWidth());
    // The command left the dialog hidden and the current layer as it was.
    ASSERT_NE(nullptr, JdfxxDialog());
    EXPECT_FALSE(IsWindowVisible(JdfxxDialog()->m_hWnd));
}

TEST_F(AnalysisLines, ALengthBeyondTheRangeOfNumbersIsRefusedAndTheFieldKeepsItsValue)
{
    const AcDbObjectId line = AddLine(0, 0, 100, 0);
    // 1e400 lies above the largest double, about 1.8e308. Field 240 is refused and keeps 0.8,
    // while the 7 in field 236 still reaches the line.
    ASSERT_TRUE(Run({L"K37_FXX", L"<dialog set 236 7>", L"<dialog set 240 1e400>", L"S", Handle(line), L"", L"<esc>"}));
    EXPECT_NE(Transcript().find(L"阴影长度 \"1e400\" 不是有限的数值"), std::wstring::npos);
    AcDbObjectPointer<AsdkCurveText> fxx(LastEntity(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, fxx.openStatus());
    EXPECT_EQ(7, fxx->getWidth()) << "the other fields are taken";
    EXPECT_EQ(0.8, fxx->getYyLength());
}

// Through the host's undo the analysis line goes and the curve it replaced comes back, REDO makes it again,
// and a move of it is taken back from its own filing, base curve and all.
TEST_F(AnalysisLines, UndoAndRedoGiveBackTheDrawingAroundAnAnalysisLine)
{
    AddLayer(L"路");
    const AcDbObjectId line = AddLine(0, 0, 100, 0, L"路");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // Whole listings of the drawing are compared, so a leftover or altered object shows up as well
    // as a missing one.
    const auto before = suite::FiledListing(db);
    ASSERT_TRUE(Run({L"K37_FXX", L"S", Handle(line), L"", L"<esc>"}));
    const auto made = suite::FiledListing(db);
    // A single U must take back both the new analysis line and the erasing of the curve.
    ASSERT_TRUE(Run({L"U"}));
    EXPECT_TRUE(before == suite::FiledListing(db)) << suite::FirstDifference(before, suite::FiledListing(db));
    ASSERT_TRUE(Run({L"REDO"}));
    EXPECT_TRUE(made == suite::FiledListing(db)) << suite::FirstDifference(made, suite::FiledListing(db));
    ASSERT_TRUE(Run({L"MOVE", Handle(LastEntity()), L"", L"0,0", L"10,20"}));
    // Proves that the move shows in the listing; without it the equality after the next U could
    // hold for a move that did nothing.
    EXPECT_FALSE(made == suite::FiledListing(db));
    ASSERT_TRUE(Run({L"U"}));
    EXPECT_TRUE(made == suite::FiledListing(db)) << suite::FirstDifference(made, suite::FiledListing(db));
}

// The line keeps the typed 0.26, but reading it back into the dialog gives 0.3, one decimal place;
// 45.5 needs no rounding and returns as it was.
TEST_F(AnalysisLines, DialogParametersGoIntoLinesAndComeBackRounded)
{
    const AcDbObjectId line = AddLine(0, 0, 100, 0);
    ASSERT_TRUE(
        Run({L"K37_FXX", L"<dialog set 248 45.5>", L"<dialog set 239 0.26>", L"S", Handle(line), L"", L"<esc>"}));
    const AcDbObjectId made = LastEntity();
    {
        AcDbObjectPointer<AsdkCurveText> fxx(made, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, fxx.openStatus());
        EXPECT_EQ(45.5, fxx->getAngle());
        EXPECT_EQ(0.26, fxx->getLength1());
    }
    // With the model back at its defaults, the values checked below must have come from the line.
    JdfxxModel() = CJdfxxModel();
    // "获取参数" at the waiting prompt runs 'k37_sltfxx, which picks the line into the dialog.
    ASSERT_TRUE(Run({L"K37_FXX", L"<dialog click 363>", Handle(made), L"<dialog check 247 0>", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    EXPECT_EQ(CString(_T("45.5")), JdfxxModel().angle);
    EXPECT_EQ(CString(_T("0.3")), JdfxxModel().length1);
    CJdfxxDlg* dialog = JdfxxDialog();
    ASSERT_NE(nullptr, dialog);
    // Clearing check box 247 disables controls 265 and 248, while 240 and 264 stay usable.
    EXPECT_FALSE(dialog->GetDlgItem(265)->IsWindowEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(248)->IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(240)->IsWindowEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(264)->IsWindowEnabled());
}

TEST_F(AnalysisLines, PreviewZoomsOrbitsAndShowsTheSample)
{
    ShowJdfxxDialog();
    CJdfxxDlg* dialog = JdfxxDialog();
    ASSERT_NE(nullptr, dialog);
    CGsPreviewCtrl* preview = dialog->preview();
    ASSERT_NE(nullptr, preview);
    AcGsView* view = preview->view();
    // The view holds a single drawable, and it must be the dialog's own sample object, not a copy.
    ASSERT_EQ(1u, view->drawables().size());
    EXPECT_EQ(dialog->sample(), static_cast<const AcGiDrawable*>(view->drawables()[0]));
    EXPECT_EQ(96, view->fieldWidth());
    EXPECT_EQ(20, view->fieldHeight());
    EXPECT_EQ(AcGePoint3d(40, 0, 1), view->position());
    // What the view shows goes to a picture.
    const std::filesystem::path png = m_root / "preview.png";
    ASSERT_TRUE(acgsRenderViewPng(*view, png.string(), 384, 80));
    EXPECT_GT(std::filesystem::file_size(png), 100u);

    const HWND hwnd = preview->m_hWnd;
    // Wheel messages go to the window with the focus, so the preview takes it first.
    preview->SetFocus();
    win::MouseWheel(hwnd, 10, 10, 120);
    // A notch forward divides the width by 1.5, from 96 to 64; a notch back doubles it to 128, so
    // the two do not cancel out.
    EXPECT_NEAR(64, view->fieldWidth(), 1e-9);
    win::MouseWheel(hwnd, 10, 10, -120);
    EXPECT_NEAR(128, view->fieldWidth(), 1e-9);

    // A drag to the right from the centre turns the camera about the vertical.
    CRect client;
    preview->GetClientRect(&client);
    const int cx = client.Width() / 2, cy = client.Height() / 2;
    const AcGeVector3d up = view->upVector();
    win::MouseButton(hwnd, WM_LBUTTONDOWN, cx, cy);
    win::MouseMove(hwnd, cx + 5, cy);
    win::MouseButton(hwnd, WM_LBUTTONUP, cx + 5, cy);
    // (The trackball's centre lies half a pixel off an odd client height, so a trace of tilt remains.)
    EXPECT_NEAR(0, (view->upVector() - up).length(), 0.05);
    // The eye must stay at distance 1 from the target while orbiting, and its sideways shift must
    // exceed the vertical one more than tenfold.
    const AcGeVector3d eye = view->position() - view->target();
    EXPECT_NEAR(1.0, eye.length(), 1e-9);
    EXPECT_GT(std::fabs(eye.x), 10 * std::fabs(eye.y));
}

TEST_F(AnalysisLines, PreviewLoadsDrawingsFittedToTheirExtents)
{
    ShowJdfxxDialog();
    CGsPreviewCtrl* preview = JdfxxDialog()->preview();
    AddLine(0, 0, 40, 10);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The extents are brought up to date before saving, because the preview is expected to fit its
    // view to them.
    db->updateExt();
    const std::wstring path = hostsys::fromUtf8((m_root / "p.dwg").string());
    ASSERT_EQ(Acad::eOk, db->saveAs(path.c_str(), false));
    // The second load must replace the first drawing, leaving one drawable and not two. The line
    // spans 40 by 10, so the larger side of the field is 40 and the target is the middle, (20, 5).
    for (int load = 0; load < 2; ++load) {
        preview->LoadDrawing(path.c_str());
        ASSERT_EQ(1u, preview->view()->drawables().size());
        EXPECT_EQ(preview->shownDrawing(), preview->view()->drawables()[0]);
        EXPECT_NEAR(40, std::max(preview->view()->fieldWidth(), preview->view()->fieldHeight()), 1e-6);
        EXPECT_TRUE(preview->view()->target().isEqualTo(AcGePoint3d(20, 5, 0)));
    }
    // A file that cannot be read shows nothing new.
    preview->LoadDrawing(_T("/nonexistent/none.dwg"));
    // After the failed load the count is still one.
    EXPECT_EQ(1u, preview->view()->drawables().size());
}

}  // namespace
