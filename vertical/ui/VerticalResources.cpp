#include "vertical/ui/VerticalResources.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "win/AfxWnd.h"
#include "win/Resources.h"
#include "win/WinControls.h"

namespace {

// A small picture made of lines, for the kind and section pictures.
class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, RGB(255, 255, 255)) {}
    void Line(int x0, int y0, int x1, int y1, COLORREF colour = RGB(0, 0, 0))
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x0 + (x1 - x0) * i / steps : x0, y = steps ? y0 + (y1 - y0) * i / steps : y0;
            if (x >= 0 && x < m_width && y >= 0 && y < m_height) m_pixels[y * m_width + x] = colour;
        }
    }
    void Register(HINSTANCE module, UINT id) const
    {
        win::RegisterBitmapPixels(module, id, m_width, m_height, m_pixels);
    }

private:
    int m_width, m_height;
    std::vector<COLORREF> m_pixels;
};

win::DialogTemplate Ditches()
{
    win::DialogTemplate t;
    t.id = 200;
    t.caption = L"排水沟绘制";
    t.cx = 186;
    t.cy = 184;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"排水沟设置", 7, 2, 172, 148),
        win::Control(203, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE, 17, 18, 152, 82),
        win::LText(IDC_STATIC, L"排水沟类型 ：", 17, 109, 53, 8),
        win::ComboBoxControl(201, 72, 105, 48, 72, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"排水明沟", L"铺砌的排水沟", L"有盖的排水沟"}),
        win::LText(IDC_STATIC, L"沟宽：", 17, 131, 25, 8),
        win::EditText(200, 72, 128, 48, 14),
        win::DefPushButton(IDOK, L"绘制", 23, 161, 50, 14),
        win::PushButton(IDCANCEL, L"退出", 116, 161, 50, 14),
    };
    return t;
}

win::DialogTemplate Sections()
{
    win::DialogTemplate t;
    t.id = 217;
    t.caption = L"示意横断面";
    t.cx = 385;
    t.cy = 309;
    // Pictures without SS_NOTIFY: the mouse goes through them to the dialog.
    for (int i = 0; i < 9; ++i)
        t.controls.push_back(win::Control(215 + i, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE | WS_BORDER,
                                          7 + 126 * (i % 3), 7 + 92 * (i / 3), 119, 86));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出(&C)", 173, 288, 50, 14));
    return t;
}

// A ditch in plan: blue edges, the centre line with an arrowhead; paved adds a V, covered a cross bar.
void DitchPicture(HINSTANCE module, UINT id, int kind)
{
    Picture p(150, 80);
    const COLORREF blue = RGB(0, 0, 255);
    p.Line(10, 20, 140, 20, blue);
    p.Line(10, 60, 140, 60, blue);
    for (int x = 10; x < 130; x += kind == 2 ? 8 : 14) p.Line(x, 40, x + (kind == 2 ? 4 : 10), 40);
    p.Line(130, 40, 140, 40);
    p.Line(140, 40, 132, 35);
    p.Line(140, 40, 132, 45);
    if (kind == 1) {
        p.Line(20, 30, 25, 40);
        p.Line(25, 40, 30, 30);
    }
    if (kind == 2) p.Line(12, 28, 12, 52);
    p.Register(module, id);
}

// A section across a road in plan: the two edges, the surface line of the type, its ticks and ends.
void SectionPicture(HINSTANCE module, UINT id, int type)
{
    Picture p(119, 86);
    if (type >= 0) {
        p.Line(10, 15, 110, 15, RGB(0, 0, 255));
        p.Line(10, 70, 110, 70, RGB(0, 0, 255));
        const int crownX = type >= 3 && type <= 5 ? 45 : 60, endX = type >= 6 ? 45 : 60;
        if (type >= 3 && type <= 5) {
            p.Line(60, 15, crownX, 42);
            p.Line(crownX, 42, 60, 70);
        } else {
            p.Line(60, 15, endX, 70);
        }
        for (int y = 20; y < 68; y += 6) p.Line(62, y, 67, y);
        if (type == 1 || type == 4 || type == 7) {
            p.Line(60, 15, 52, 15);
            p.Line(52, 15, 52, 5);
            p.Line(endX, 70, endX - 8, 70);
            p.Line(endX - 8, 70, endX - 8, 80);
        }
        if (type == 2 || type == 5) {
            p.Line(60, 15, 54, 15);
            p.Line(54, 15, 54, 10);
            p.Line(54, 10, 48, 10);
            p.Line(60, 70, 54, 70);
            p.Line(54, 70, 54, 75);
            p.Line(54, 75, 48, 75);
        }
        p.Line(90, 42, 75, 42);
        p.Line(75, 42, 80, 39);
        p.Line(75, 42, 80, 45);
    }
    p.Register(module, id);
}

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
    win::RegisterDialog(module, Ditches());
    for (int kind = 0; kind < 3; ++kind) DitchPicture(module, 207 + kind, kind);
    win::RegisterDialog(module, Sections());
    // Types 0 … 7 on bitmaps 225, 218 … 224; 226 is blank.
    const UINT sectionBitmaps[8] = {225, 218, 219, 220, 221, 222, 223, 224};
    for (int type = 0; type < 8; ++type) SectionPicture(module, sectionBitmaps[type], type);
    SectionPicture(module, 226, -1);
}

void TakeParentLook(CWnd& dialog)
{
    if (CWnd* pParent = dialog.GetParent()) {
        dialog.SetIcon(pParent->GetIcon(TRUE), TRUE);
        dialog.SetIcon(pParent->GetIcon(FALSE), FALSE);
    }
    dialog.CenterWindow();
}
