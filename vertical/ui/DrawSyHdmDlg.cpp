#include "vertical/ui/DrawSyHdmDlg.h"

#include <utility>

#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"
#include "win/Resources.h"
#include "vertical/ui/LinePicture.h"

namespace {

// The pictures 215 … 223 and their bitmaps; the ninth is blank and selects nothing.
const int kBitmaps[9] = {225, 218, 219, 220, 221, 222, 223, 224, 226};

}  // namespace

CDrawSyHdmDlg::CDrawSyHdmDlg(std::function<void(int)> draw, CWnd* parent)
    : CAcUiDialog(IDD, parent, verticalmodule::Instance()), m_draw(std::move(draw))
{}

CDrawSyHdmDlg::~CDrawSyHdmDlg()
{
    for (HBITMAP picture : m_pictures)
        if (picture) DeleteObject(picture);
}

BEGIN_MESSAGE_MAP(CDrawSyHdmDlg, CAcUiDialog)
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CDrawSyHdmDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    TakeParentLook(*this);
    for (int i = 0; i < 9; ++i) {
        m_pictures[i] = LoadBitmapW(verticalmodule::Instance(), MAKEINTRESOURCEW(kBitmaps[i]));
        if (CStatic* pPicture = static_cast<CStatic*>(GetDlgItem(215 + i))) pPicture->SetBitmap(m_pictures[i]);
    }
    return TRUE;
}

// The pictures take no mouse input: the dialog tests the point against them.
void CDrawSyHdmDlg::OnLButtonDblClk(UINT flags, CPoint point)
{
    for (int type = 0; type < 8; ++type) {
        CWnd* pPicture = GetDlgItem(215 + type);
        if (!pPicture) continue;
        CRect rect;
        pPicture->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (!rect.PtInRect(point)) continue;
        BeginEditorCommand();
        m_draw(type);
        CompleteEditorCommand(TRUE);
        break;
    }
    CAcUiDialog::OnLButtonDblClk(flags, point);
}

namespace {

win::DialogTemplate Sections()
{
    win::DialogTemplate t = win::MakeDialog(217, L"示意横断面", 385, 309);
    // Pictures without SS_NOTIFY: the mouse goes through them to the dialog.
    for (int i = 0; i < 9; ++i)
        t.controls.push_back(win::Control(215 + i, L"Static", L"", SS_BITMAP | SS_CENTERIMAGE | WS_BORDER,
                                          7 + 126 * (i % 3), 7 + 92 * (i / 3), 119, 86));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出(&C)", 173, 288, 50, 14));
    return t;
}

// A section across a road in plan: the two edges, the surface line of the type, its ticks and ends.
void SectionPicture(HINSTANCE module, UINT id, int type)
{
    LinePicture p(119, 86);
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

}  // namespace

void RegisterDrawSyHdmResources(HINSTANCE module)
{
    win::RegisterDialog(module, Sections());
    // Types 0 … 7 on bitmaps 225, 218 … 224; 226 is blank.
    const UINT sectionBitmaps[8] = {225, 218, 219, 220, 221, 222, 223, 224};
    for (int type = 0; type < 8; ++type) SectionPicture(module, sectionBitmaps[type], type);
    SectionPicture(module, 226, -1);
}
