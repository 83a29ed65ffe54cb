/*
 * Draws nine small pictures in memory, registers them as bitmaps and shows them as clickable
 * statics that choose a preset view. A position from 1 to 9 ties things together: control id,
 * bitmap id and index into kPresets all derive from it. The click handlers record or send a
 * position, and SendViewOfPosition turns it into the command. The bitmaps have to be registered
 * before the dialog is constructed, because the constructor loads them.
 */
#include "soilcalc/ui/EyeDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "win/Resources.h"

namespace {

// Row by row from the top left; the top left is the north-west iso view and the bottom middle the front
// view (their arrows look that way).
const wchar_t* const kPresets[9] = {L"_nwiso", L"_back",  L"_neiso", L"_left", L"_top",
                                    L"_right", L"_swiso", L"_front", L"_seiso"};
const int kSide = 32;

// An arrow from the picture's edge towards its centre, or the word-less plan square in the centre.
std::vector<COLORREF> Arrow(int position)
{
    std::vector<COLORREF> pixels(size_t(kSide) * kSide, RGB(255, 255, 255));
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) pixels[size_t(y) * kSide + x] = RGB(0, 0, 0);
    };
    // Position 6 gives row 1 and column 2, the right edge of the middle row.
    const int row = (position - 1) / 3, column = (position - 1) % 3;
    if (position == 5) {
        for (int i = 8; i < 24; ++i) dot(i, 8), dot(i, 23), dot(8, i), dot(23, i);
        return pixels;
    }
    // From the corner or edge of the position towards the middle, with a head at the middle.
    const int x0 = column * 15 + 1, y0 = row * 15 + 1, x1 = 16, y1 = 16;
    // The longer axis sets the step count, so the line has no gaps: position 1 runs from (1, 1) to
    // (16, 16) in 15 steps. Position 5 would start at the middle and divide by 0 steps, so it has
    // to return before this.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) dot(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    for (int d = -3; d <= 3; ++d) dot(x1 + d, y1), dot(x1, y1 + d);
    return pixels;
}

}  // namespace

void SendViewOfPosition(int position)
{
    // Position 0 means that no picture is current: OK then closes the dialog without sending a
    // view.
    if (position < 1 || position > 9) return;
    acedCommandS(RTSTR, _T("-view"), RTSTR, kPresets[position - 1], 0);
}

CEyeDlg::CEyeDlg() : CAcUiDialog(IDD)
{
    for (int i = 0; i < 9; ++i)
        m_bitmaps[i] = LoadBitmapW(soilcalcmodule::Instance(), MAKEINTRESOURCEW(IDC_FIRST_PICTURE + i));
}

CEyeDlg::~CEyeDlg()
{
    for (HBITMAP bitmap : m_bitmaps)
        if (bitmap) DeleteObject(bitmap);
}

void CEyeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD, L"视点转换", 150, 150);
    for (int i = 0; i < 9; ++i) {
        win::RegisterBitmapPixels(module, IDC_FIRST_PICTURE + i, kSide, kSide, Arrow(i + 1));
        // A bitmap static whose text is "#2127" loads the bitmap resource with that number;
        // SS_NOTIFY makes it report clicks.
        const std::wstring name = L"#" + std::to_wstring(IDC_FIRST_PICTURE + i);
        t.controls.push_back(win::Control(IDC_FIRST_PICTURE + i, L"Static", name, SS_BITMAP | SS_NOTIFY,
                                          10 + (i % 3) * 40, 8 + (i / 3) * 36, 32, 32));
    }
    t.controls.push_back(win::LText(IDC_STATIC, L"平面", 62, 118, 30, 10));
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", 6, 130, 42, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出", 54, 130, 42, 14));
    t.controls.push_back(win::PushButton(IDC_HELP_BUTTON, L"帮助", 102, 130, 42, 14));
    win::RegisterDialog(module, t);
}

BOOL CEyeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    m_current = 0;
    return TRUE;
}

void CEyeDlg::OnPicture(UINT id) { m_current = static_cast<int>(id) - IDC_FIRST_PICTURE + 1; }

void CEyeDlg::OnPictureDoubleClick(UINT id)
{
    // The dialog stays open after the view is sent, so several views can be tried in a row.
    m_current = static_cast<int>(id) - IDC_FIRST_PICTURE + 1;
    SendViewOfPosition(m_current);
}

// A click beside the pictures clears the choice.
void CEyeDlg::OnLButtonDown(UINT, CPoint) { m_current = 0; }

void CEyeDlg::OnHelpButton() {}

void CEyeDlg::OnOK()
{
    SendViewOfPosition(m_current);
    EndDialog(IDOK);
}

// The literal range 2127 to 2135 is IDC_FIRST_PICTURE and the eight ids after it, so it has to
// move together with that constant.
BEGIN_MESSAGE_MAP(CEyeDlg, CAcUiDialog)
ON_CONTROL_RANGE(STN_CLICKED, 2127, 2135, OnPicture)
ON_CONTROL_RANGE(STN_DBLCLK, 2127, 2135, OnPictureDoubleClick)
ON_WM_LBUTTONDOWN()
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
END_MESSAGE_MAP()

void cmdSwitchView()
{
    soilcalcmodule::ResourceScope resources;
    CEyeDlg::RegisterTemplate(soilcalcmodule::Instance());
    CEyeDlg dialog;
    dialog.DoModal();
}
