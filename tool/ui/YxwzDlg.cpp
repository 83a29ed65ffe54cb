/*
 * Asks for the text, text style and height of a label along a curve. Opening the dialog loads the
 * last values from the dialog data store, and OK validates the height, saves the three fields and
 * resolves the chosen style to a name and an object id for the caller. The height can also be
 * measured in the drawing, during which the dialog gives way to the editor.
 */
#include "tool/ui/YxwzDlg.h"

#include "base/string/FiniteNumber.h"
#include "tool/ui/TemplateParts.h"
#include "win/Resources.h"
#include "win/WinControls.h"

#include "base/dict/TextStyle.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/TextHistory.h"

namespace {
const wchar_t* const kContent = L"标注内容";
const wchar_t* const kStyle = L"字体样式";
const wchar_t* const kHeight = L"文字高度";
}  // namespace

CYxwzDlg::CYxwzDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CYxwzDlg, CAcUiDialog)
ON_BN_CLICKED(312, OnPickHeight)
END_MESSAGE_MAP()

void CYxwzDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, 219, m_content);
    DDX_CBIndex(dx, 221, m_styleIndex);
    DDX_CBString(dx, 326, m_height);
}

BOOL CYxwzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CString value;
    if (GetDialogData(kContent, value)) m_content = value;
    if (GetDialogData(kStyle, value)) m_styleIndex = _ttoi(value);
    if (GetDialogData(kHeight, value)) m_height = value;
    CStringArray names;
    ListTextStyles(names);
    CComboBox* pStyles = static_cast<CComboBox*>(GetDlgItem(221));
    for (int i = 0; i < names.GetSize(); ++i) pStyles->AddString(names[i]);
    // The stored index may come from a drawing with more text styles. With 5 stored and three
    // styles listed, the first style is selected instead.
    if (m_styleIndex >= names.GetSize()) m_styleIndex = 0;
    UpdateData(FALSE);
    return TRUE;
}

void CYxwzDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const CString refusal = NonFiniteRefusal({{L"文字高度", m_height}});
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    SetDialogData(kContent, m_content);
    SetDialogData(kStyle, hostsys::crtFormat(L"%d", m_styleIndex).c_str());
    SetDialogData(kHeight, m_height);
    CComboBox* pStyles = static_cast<CComboBox*>(GetDlgItem(221));
    // The list position is turned into a name, which is then looked up. Without a valid selection
    // the name stays empty.
    m_styleName.Empty();
    if (m_styleIndex >= 0 && m_styleIndex < pStyles->GetCount()) pStyles->GetLBText(m_styleIndex, m_styleName);
    // Reset first, so that an id left from before cannot pass for the result if the lookup finds
    // nothing.
    m_styleId = AcDbObjectId::kNull;
    GetTextStyleId(m_styleName, m_styleId);
    CAcUiDialog::OnOK();
}

void CYxwzDlg::OnPickHeight()
{
    // Saves what has been typed so far into the members; otherwise the UpdateData(FALSE) at the
    // end would overwrite it with older values.
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_real dist = 0;
    const CString prompt = hostsys::crtFormat(L"\n文字高度<%s>:", m_height.GetString()).c_str();
    // Cancelling or pressing Enter does not return RTNORM, so the height shown in the prompt
    // stays. A measured distance is rounded to one decimal: 3.27 becomes "3.3".
    if (acedGetDist(nullptr, prompt, &dist) == RTNORM) m_height = hostsys::crtFormat(L"%0.1f", dist).c_str();
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CYxwzDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    win::RegisterDialog(module, win::MakeDialog(2403, L"沿线标注文字", 220, 90,
                                                {
                                                    win::LText(IDC_STATIC, L"文字内容：", 7, 9, 40, 10),
                                                    win::EditText(219, 50, 7, 163, 13),
                                                    win::LText(IDC_STATIC, L"字体样式：", 7, 29, 40, 10),
                                                    win::ComboBoxControl(221, 50, 27, 163, 120, kList),
                                                    win::PushButton(312, L"字高<", 7, 47, 40, 13),
                                                    win::ComboBoxControl(326, 50, 47, 75, 120, kEdit, kHeights),
                                                    win::DefPushButton(IDOK, L"确定", 100, 70, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 163, 70, 50, 14),
                                                }));
}
