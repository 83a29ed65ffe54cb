#include "vertical/ui/RoadZhDlg.h"

#include <vector>

#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"
#include "win/Resources.h"

CRoadZhDlg::CRoadZhDlg(CWnd* parent) : CAcUiDialog(IDD, parent, verticalmodule::Instance()) {}

CRoadZhDlg::~CRoadZhDlg()
{
    for (HBITMAP picture : m_pictures)
        if (picture) DeleteObject(picture);
}

BEGIN_MESSAGE_MAP(CRoadZhDlg, CAcUiDialog)
ON_BN_CLICKED(204, OnHundred)
ON_BN_CLICKED(205, OnKilometre)
ON_BN_CLICKED(213, OnPlacementOne)
ON_BN_CLICKED(214, OnPlacementTwo)
END_MESSAGE_MAP()

void CRoadZhDlg::SetFrom(const verticalmodule::ChainageLabelSettings& s)
{
    m_intervalText = s.intervalText;
    m_stripZeros = s.stripZeros;
    m_tailOnly = s.tailOnly;
    m_padZeros = s.padZeros;
    m_decimals = s.decimals;
    m_prefix = s.prefix;
    m_kilometre = s.kilometre;
    m_placement = s.placement;
}

void CRoadZhDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, 210, m_intervalText);
    DDX_Check(dx, 208, m_stripZeros);
    DDX_Check(dx, 207, m_tailOnly);
    DDX_Check(dx, 206, m_padZeros);
    DDX_Text(dx, 209, m_decimals);
    DDX_Text(dx, 211, m_prefix);
}

BOOL CRoadZhDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    TakeParentLook(*this);
    // The placement pictures, bitmaps 214 and 215, in the picture controls 1214 and 1215.
    for (int i = 0; i < 2; ++i) {
        m_pictures[i] = LoadBitmapW(verticalmodule::Instance(), MAKEINTRESOURCEW(214 + i));
        if (CStatic* pPicture = static_cast<CStatic*>(GetDlgItem(1214 + i))) pPicture->SetBitmap(m_pictures[i]);
    }
    ShowRadios();
    return TRUE;
}

void CRoadZhDlg::ShowRadios()
{
    CheckRadioButton(204, 205, m_kilometre == 1 ? 205 : 204);
    CheckRadioButton(213, 214, m_placement == 1 ? 214 : 213);
}

// A radio click keeps what was typed, then sets its choice.
void CRoadZhDlg::SetChoice(int& member, int value)
{
    UpdateData(TRUE);
    member = value;
    ShowRadios();
}

void CRoadZhDlg::OnHundred() { SetChoice(m_kilometre, 0); }
void CRoadZhDlg::OnKilometre() { SetChoice(m_kilometre, 1); }
void CRoadZhDlg::OnPlacementOne() { SetChoice(m_placement, 0); }
void CRoadZhDlg::OnPlacementTwo() { SetChoice(m_placement, 1); }

void CRoadZhDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    verticalmodule::ChainageLabelSettings& s = verticalmodule::ChainageLabels();
    s.intervalText = m_intervalText;
    s.stripZeros = m_stripZeros;
    s.tailOnly = m_tailOnly;
    s.padZeros = m_padZeros;
    s.decimals = m_decimals;
    s.prefix = m_prefix;
    s.kilometre = m_kilometre;
    s.placement = m_placement;
    EndDialog(IDOK);
}

void cmdChainageSettings()
{
    verticalmodule::ResourceScope resources;
    CRoadZhDlg dialog;
    dialog.SetFrom(verticalmodule::ChainageLabels());
    dialog.DoModal();
}

namespace {

win::DialogTemplate ChainageSettings()
{
    return win::MakeDialog(
        210, L"道路桩号标注", 190, 237,
        {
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
        });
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

void RegisterRoadZhResources(HINSTANCE module)
{
    win::RegisterDialog(module, ChainageSettings());
    win::RegisterBitmapPixels(module, 214, 100, 70, PlacementPicture(false));
    win::RegisterBitmapPixels(module, 215, 100, 70, PlacementPicture(true));
}
