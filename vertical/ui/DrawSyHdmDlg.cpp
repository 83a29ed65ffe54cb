#include "vertical/ui/DrawSyHdmDlg.h"

#include <utility>

#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"
#include "win/Resources.h"

namespace {

// The pictures 215 … 223 and their bitmaps; the ninth is blank and selects nothing.
const int kBitmaps[9] = {225, 218, 219, 220, 221, 222, 223, 224, 226};

}  // namespace

CDrawSyHdmDlg::CDrawSyHdmDlg(std::function<void(int)> draw, CWnd* parent)
    : CAcUiDialog(IDD, parent, verticalmodule::Instance()), m_draw(std::move(draw))
{
}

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
