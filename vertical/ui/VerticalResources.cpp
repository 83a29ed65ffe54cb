#include "vertical/ui/VerticalResources.h"

#include <vector>

#include "win/Resources.h"
#include "win/WinControls.h"

namespace {

win::DialogTemplate ChainageSettings()
{
    win::DialogTemplate t;
    t.id = 210;
    t.caption = L"道路桩号标注";
    t.cx = 190;
    t.cy = 237;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"标注位置", 7, 7, 176, 82),
        win::Control(1214, L"Static", L"", SS_BITMAP, 17, 19, 70, 50),
        win::Control(1215, L"Static", L"", SS_BITMAP, 103, 19, 70, 50),
        win::AutoRadioButton(213, L"方式1", 30, 73, 40, 10, WS_GROUP),
        win::AutoRadioButton(214, L"方式2", 116, 73, 40, 10),
        win::GroupBox(IDC_STATIC, L"标注参数", 7, 95, 176, 115),
        win::AutoRadioButton(204, L"百米桩", 17, 108, 50, 10, WS_GROUP),
        win::AutoRadioButton(205, L"千米桩", 103, 108, 50, 10),
        win::AutoCheckBox(206, L"余数前面自动补0", 17, 123, 120, 10),
        win::AutoCheckBox(207, L"非整庄号只标尾数", 17, 137, 120, 10),
        win::AutoCheckBox(208, L"去除小数点后零值", 17, 151, 120, 10),
        win::LText(IDC_STATIC, L"余数小数点后保留位数：", 17, 167, 90, 10),
        win::EditText(209, 120, 165, 50, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
        win::LText(IDC_STATIC, L"自动标注时桩号间距离：", 17, 181, 90, 10),
        win::EditText(210, 120, 179, 50, 12),
        win::LText(IDC_STATIC, L"标注前缀：", 17, 195, 90, 10),
        win::EditText(211, 120, 193, 50, 12),
        win::DefPushButton(IDOK, L"确定(&A)", 40, 216, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 100, 216, 50, 14),
    };
    return t;
}

struct PanelButton {
    int id;
    const wchar_t* caption;
    int x, y;
};

win::DialogTemplate Panel(UINT id, int cx, int cy, int width, const std::vector<PanelButton>& buttons)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = L"道路竖向";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = cx;
    t.cy = cy;
    for (const PanelButton& b : buttons) t.controls.push_back(win::PushButton(b.id, b.caption, b.x, b.y, width, 14));
    return t;
}

// The pictures of the two placements: a tick across a centre line with its text along it, and a short tick
// from the line with the text beyond its end. Black on white.
std::vector<COLORREF> PlacementPicture(bool oneSide)
{
    const int w = 100, h = 70;
    std::vector<COLORREF> pixels(w * h, RGB(255, 255, 255));
    auto dot = [&](int x, int y) {
        if (x >= 0 && x < w && y >= 0 && y < h) pixels[y * w + x] = RGB(0, 0, 0);
    };
    for (int x = 5; x < 95; ++x) dot(x, 50);                        // the centre line
    for (int y = oneSide ? 30 : 20; y <= (oneSide ? 50 : 60); ++y)  // the tick
        for (int x = 49; x <= 50; ++x) dot(x, y);
    // The text as a bar: along the tick, or beyond its end.
    for (int y = oneSide ? 8 : 22; y < (oneSide ? 28 : 48); ++y)
        for (int x = 53; x < 57; ++x) dot(x, y);
    return pixels;
}

}  // namespace

void RegisterVerticalResources(HINSTANCE module)
{
    win::RegisterDialog(module, ChainageSettings());
    win::RegisterDialog(module, Panel(2316, 55, 113, 50,
                                      {{214, L"定义桩号", 3, 6},
                                       {215, L"道路标高", 3, 21},
                                       {216, L"道路标坡", 3, 36},
                                       {221, L"示意横断面", 4, 51},
                                       {220, L"道路横断面", 3, 66},
                                       {218, L"横断面图库", 3, 81},
                                       {219, L"道路标注", 3, 96}}));
    win::RegisterDialog(module, Panel(2617, 60, 141, 55,
                                      {{214, L"桩号标注设置", 2, 6},
                                       {215, L"自动标注桩号", 2, 23},
                                       {216, L"输入标注桩号", 2, 40},
                                       {217, L"点取标注桩号", 2, 57},
                                       {219, L"路宽标注", 2, 74},
                                       {220, L"圆角半径标注", 2, 91},
                                       {221, L"曲线要素标注", 2, 108},
                                       {222, L"道路桩点标注", 2, 125}}));
    win::RegisterBitmapPixels(module, 214, 100, 70, PlacementPicture(false));
    win::RegisterBitmapPixels(module, 215, 100, 70, PlacementPicture(true));
}
