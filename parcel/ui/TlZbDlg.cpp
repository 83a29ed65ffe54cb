/*
 * Loads the legend-table settings from the dialog data store, lets the user edit them, and writes
 * them back only once the draw button has accepted them. The five measures stay text throughout,
 * and one table of keys and member pointers drives their loading, checking and saving. Nothing is
 * drawn here: the dialog ends with IDOK and leaves the accepted values in its public members.
 */
#include "parcel/ui/TlZbDlg.h"

#include "win/Resources.h"
#include "parcel/core/NumberText.h"

namespace {

struct Field {
    const wchar_t* key;
    CString CParcelTlZbDlg::*text;
};
// Each key names the stored value and is also handed to the refusal check, so changing one loses
// touch with what was stored under it. The column count and the grouping flag are integers and are
// handled separately.
const Field kTexts[] = {{L"标题高度", &CParcelTlZbDlg::m_titleHeight},
                        {L"标题字高", &CParcelTlZbDlg::m_titleTextHeight},
                        {L"单元高度", &CParcelTlZbDlg::m_cellHeight},
                        {L"表格字高", &CParcelTlZbDlg::m_textHeight},
                        {L"图例比例", &CParcelTlZbDlg::m_scale}};

}  // namespace

CParcelTlZbDlg::CParcelTlZbDlg(CWnd* parent) : CAcUiDialog(IDD_PARCEL_TLZB, parent) {}

void CParcelTlZbDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TL_COLUMNS, m_columns);
    DDX_Text(pDX, IDC_TL_TITLE, m_titleHeight);
    DDX_Text(pDX, IDC_TL_TITLETEXT, m_titleTextHeight);
    DDX_Text(pDX, IDC_TL_CELL, m_cellHeight);
    DDX_Text(pDX, IDC_TL_TEXT, m_textHeight);
    DDX_Text(pDX, IDC_TL_SCALE, m_scale);
    DDX_Check(pDX, IDC_TL_GROUP, m_group);
}

BOOL CParcelTlZbDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDialogData(_T("表格列数"), m_columns);
    for (const Field& f : kTexts) GetDialogData(f.key, this->*f.text);
    GetDialogData(_T("是否编组"), m_group);
    UpdateData(FALSE);
    return TRUE;
}

void CParcelTlZbDlg::OnDraw()
{
    // A failed transfer keeps the dialog open. All five texts are then checked before the first
    // value is stored, so a refusal leaves the store untouched, although the members already hold
    // what was typed.
    if (!UpdateData(TRUE)) return;
    for (const Field& f : kTexts) {
        const CString refusal = NonFiniteRefusal(f.key, this->*f.text);
        if (!refusal.IsEmpty()) {
            AfxMessageBox(refusal);
            return;
        }
    }
    SetDialogData(_T("表格列数"), m_columns);
    for (const Field& f : kTexts) SetDialogData(f.key, this->*f.text);
    SetDialogData(_T("是否编组"), m_group);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CParcelTlZbDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TL_DRAW, OnDraw)
END_MESSAGE_MAP()

void CParcelTlZbDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_PARCEL_TLZB, L"图例制表", 150, 130);
    const struct {
        int id;
        const wchar_t* label;
    } edits[] = {{IDC_TL_COLUMNS, L"表格列数："}, {IDC_TL_TITLE, L"标题高度："}, {IDC_TL_TITLETEXT, L"标题字高："},
                 {IDC_TL_CELL, L"单元高度："},    {IDC_TL_TEXT, L"表格字高："},  {IDC_TL_SCALE, L"图例比例："}};
    // Six rows of 15 units take y from 8 to 98, which puts the buttons at 116 and their lower edge
    // at 130, exactly the dialog's height. Another row needs a taller dialog.
    int y = 8;
    for (const auto& e : edits) {
        t.controls.push_back(win::LText(IDC_STATIC, e.label, 8, y + 2, 50, 10));
        t.controls.push_back(win::EditText(e.id, 62, y, 78, 12));
        y += 15;
    }
    t.controls.push_back(win::AutoCheckBox(IDC_TL_GROUP, L"表格图元加入组", 8, y + 2, 90, 10));
    t.controls.push_back(win::DefPushButton(IDC_TL_DRAW, L"绘制", 20, y + 18, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出", 80, y + 18, 50, 14));
    win::RegisterDialog(module, t);
}
