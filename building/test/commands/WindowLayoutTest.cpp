/*
 * Drives the window layout dialog with scripted input, then checks the texts it stores, the mode
 * each layout button leaves and the GDI calls behind its button face and disabled text. The
 * storage test runs the BZCH command, while the mode test queues its own script and opens the
 * dialog directly. Stored texts outlive a dialog object, so each run starts from what the one
 * before it left. The drawing tests select a bitmap into a memory DC and read back that bitmap's
 * operation log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "building/module/BuildingModule.h"
#include "building/test/BuildingSession.h"
#include "building/ui/CreateWinDialog.h"
#include "building/ui/DialogIds.h"
#include "building/ui/XPButton.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

class WindowLayout : public BuildingSession {
protected:
    // Reads through a fresh dialog object, so the answer comes from the shared storage and not
    // from fields of the dialog that just ran.
    static CString Stored(const wchar_t* key)
    {
        CCreateWinDialog probe;
        CString value;
        probe.GetDialogData(key, value);
        return value;
    }
};

TEST_F(WindowLayout, StoredValuesTruncatedAndKeptWhateverClosedTheDialog)
{
    // Seeds a fraction before the first run: 1500.7 must come back as 1500, where rounding would
    // give 1501.
    CCreateWinDialog().SetDialogData(_T("窗台高度"), _T("1500.7"));
    // Enter without a layout button: the values are pulled and stored, the mode stays −1.
    ASSERT_TRUE(RunAndSay({L"BZCH", L"<dialog set 2015 8>", L"<dialog ok>"}));
    EXPECT_EQ(CString(L"1500"), Stored(L"窗台高度"));
    EXPECT_EQ(CString(L"8"), Stored(L"层数"));
    EXPECT_EQ(CString(L"900"), Stored(L"层底标高"));
    // Cancelled after edits: the values the run started with.
    ASSERT_TRUE(RunAndSay({L"BZCH", L"<dialog set 2015 3>", L"<dialog set 1033 1200>", L"<dialog cancel>"}));
    // The cancelled edit to 3 must not replace the 8 stored by the run before.
    EXPECT_EQ(CString(L"8"), Stored(L"层数"));
    EXPECT_EQ(CString(L"1800"), Stored(L"窗台宽度"));
    // A layout button pulls and closes.
    ASSERT_TRUE(RunAndSay({L"BZCH", L"<dialog set 2041 2800>", L"<dialog click 2051>"}));
    EXPECT_EQ(CString(L"2800"), Stored(L"窗台间距"));
    // Stored texts beyond what the digits-only fields hold come back at their ends.
    const struct {
        const wchar_t* stored;
        const wchar_t* read;
    } cases[] = {{L"1e10", L"2147483647"}, {L"-5", L"0"}, {L"1e400", L"2147483647"}, {L"abc", L"0"}};
    for (const auto& c : cases) {
        // The seeded text is only replaced by the run that follows: the dialog loads it, limits it
        // and stores the result on OK. So 1e10 comes back as 2147483647 and -5 as 0.
        CCreateWinDialog().SetDialogData(_T("层数"), c.stored);
        ASSERT_TRUE(RunAndSay({L"BZCH", L"<dialog ok>"}));
        EXPECT_EQ(CString(c.read), Stored(L"层数")) << hostsys::toUtf8(c.stored);
    }
}

TEST_F(WindowLayout, LayoutButtonsGiveTheirModes)
{
    // Declared ahead of the loop so that it outlives each dialog, which this test builds itself
    // and not through the command.
    buildingmodule::ResourceScope resources;
    const struct {
        int button, mode;
    } cases[] = {{IDC_WIN_SEQUENCE, 0}, {IDC_WIN_ONEBYONE, 1}, {IDC_WIN_TWOPOINTS, 2}, {IDC_WIN_MIDPOINT, 3}};
    for (const auto& c : cases) {
        CCreateWinDialog dialog;
        // Queued before DoModal, which does not return until the dialog has closed.
        win::DialogScript::Push(L"click " + std::to_wstring(c.button));
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(c.mode, dialog.m_mode) << c.button;
        EXPECT_TRUE(dialog.m_sequence.IsKindOf(RUNTIME_CLASS(CXPButton)));
    }
}

// The face and frame drawn into a bitmap.
class FaceProbe : public CXPButton {
public:
    // Sets the state members directly, so a face can be drawn for any hover and pressed pair
    // without mouse messages.
    void Face(CDC* dc, const CRect& r, int hover, int pressed)
    {
        m_hover = hover;
        m_pressed = pressed;
        DrawFace(dc, r);
    }
};

TEST_F(WindowLayout, ButtonFaceRampsByHoverAndPressedState)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would have no colours to check.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 80, 60);
    HGDIOBJ old = SelectObject(mem, bmp);
    CDC* dc = CDC::FromHandle(mem);
    const struct {
        int hover, pressed;
        COLORREF first, at9;  // brush 0 and brush 9 (q3 252, q4 253, q5 254)
    } cases[] = {{1, 1, RGB(255, 255, 255), RGB(253, 253, 252)},
                 {1, 0, RGB(255, 255, 255), RGB(253, 253, 254)},
                 {0, 1, RGB(255, 255, 255), RGB(252, 252, 253)},
                 {0, 0, RGB(255, 255, 255), RGB(252, 252, 254)}};
    for (const auto& c : cases) {
        // The log adds up over the cases, and the row count below needs it to start empty.
        win::BitmapLog(bmp).clear();
        FaceProbe probe;
        // 40 rows high: rows past 40 reach indexes past 63 and keep the last brush.
        probe.Face(dc, CRect(0, 0, 60, 40), c.hover, c.pressed);
        std::vector<win::GdiOp> rows;
        for (const win::GdiOp& op : win::BitmapLog(bmp))
            if (op.kind == win::GdiOpKind::FillRect) rows.push_back(op);
        // Rows 0 to 42 are filled. Row 40 gives index 40·63/40 = 63, the last brush, while rows 41
        // and 42 give 64 and 66 and stay at 63.
        ASSERT_EQ(43u, rows.size());
        EXPECT_EQ(c.first, rows[0].color);
        // Row 6: brush 6·63/40 = 9.
        EXPECT_EQ(c.at9, rows[6].color);
        // The divisions are whole-number ones: 63/3 = 21, 63/4 = 15 and 63/5 = 12, so the channels
        // end at 234, 240 and 243. Hover picks the divisor for red and green, and both states
        // together pick the one for blue.
        const int q3 = 255 - 63 / 3, q4 = 255 - 63 / 4, q5 = 255 - 63 / 5;
        const COLORREF last =
            c.hover ? (c.pressed ? RGB(q4, q4, q3) : RGB(q4, q4, q5)) : (c.pressed ? RGB(q3, q3, q4) : RGB(q3, q3, q5));
        EXPECT_EQ(last, rows.back().color);
        EXPECT_EQ(62, rows[0].rect.right);
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowLayout, DisabledTextThroughDrawState)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 80, 30);
    HGDIOBJ old = SelectObject(mem, bmp);
    CDC* dc = CDC::FromHandle(mem);
    win::BitmapLog(bmp).clear();
    dc->DrawState(CPoint(5, 5), CSize(40, 12), _T("布窗"), DSS_DISABLED, TRUE, 0, static_cast<CBrush*>(nullptr));
    std::vector<win::GdiOp> texts;
    for (const win::GdiOp& op : win::BitmapLog(bmp))
        if (op.kind == win::GdiOpKind::Text) texts.push_back(op);
    // Disabled text is drawn twice: a highlight copy one pixel off, at x = 5 + 1 = 6, then the
    // grey text over it. The order matters, as the grey must end on top.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(GetSysColor(COLOR_3DHILIGHT), texts[0].color);
    EXPECT_EQ(6, texts[0].points[0].x);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), texts[1].color);
    EXPECT_EQ(L"布窗", texts[1].text);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

}  // namespace
