/*
 * Runs the dialog that collects the content and layout choices for one single-line text. Opening
 * it lists the styles and recent contents, overlays the stored values unless in edit mode, moves
 * the members into the controls and docks the toolbar last. The pick buttons and toolbar commands
 * then change the fields while the dialog is open. OK checks the input, resolves the style name,
 * saves the values outside edit mode and ends the dialog, leaving the result in the public
 * members.
 */
#include "tool/ui/DhwzDlg.h"

#include "base/string/FiniteNumber.h"
#include "tool/ui/TemplateParts.h"
#include "win/Resources.h"
#include "win/WinControls.h"

#include "ed/AcApDocManager.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/DhwzModel.h"
#include "tool/ui/SpecialToolbar.h"
#include "tool/ui/TextHistory.h"
#include "win/AfxCore.h"

namespace {
// LoadStore and SaveStore pair their arrays with these keys by position, so all of them must be
// reordered together.
const wchar_t* const kKeys[7] = {L"文字样式", L"对齐方式", L"角度", L"字高", L"连续", L"内容", L"背景屏蔽"};
}  // namespace

CDhwzDlg::CDhwzDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CDhwzDlg, CAcUiDialog)
ON_BN_CLICKED(1311, OnPickAngle)
ON_BN_CLICKED(312, OnPickHeight)
ON_COMMAND_RANGE(32778, 32788, OnSpecial)
ON_COMMAND(32793, OnPickText)
ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, OnToolTipText)
END_MESSAGE_MAP()

void CDhwzDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    // The index fields hold list positions, so the lists must be filled before the members are
    // moved to the controls.
    DDX_CBIndex(dx, 324, m_alignIndex);
    DDX_CBString(dx, 325, m_angle);
    DDX_CBString(dx, 219, m_content);
    DDX_Check(dx, 327, m_continuous);
    DDX_CBIndex(dx, 221, m_styleIndex);
    DDX_CBString(dx, 326, m_height);
    DDX_Check(dx, 328, m_mask);
}

void CDhwzDlg::LoadStore()
{
    CString value;
    // For each key one of the two arrays has a non-null slot: numbers go through _ttoi, texts are
    // taken as they are. Key 3, 字高, has no number slot and lands in m_height. A key missing from
    // the store leaves the member as it was.
    int* numbers[] = {&m_styleIndex, &m_alignIndex, nullptr, nullptr, &m_continuous, nullptr, &m_mask};
    CString* texts[] = {nullptr, nullptr, &m_angle, &m_height, nullptr, &m_content, nullptr};
    for (int i = 0; i < 7; ++i) {
        if (!GetDialogData(kKeys[i], value)) continue;
        if (numbers[i]) *numbers[i] = _ttoi(value);
        if (texts[i]) *texts[i] = value;
    }
}

void CDhwzDlg::SaveStore()
{
    // Style and alignment are stored as list positions, not names, so a position read back in
    // another drawing must be checked against that drawing's styles.
    const CString values[] = {hostsys::crtFormat(L"%d", m_styleIndex).c_str(),
                              hostsys::crtFormat(L"%d", m_alignIndex).c_str(),
                              m_angle,
                              m_height,
                              hostsys::crtFormat(L"%d", m_continuous).c_str(),
                              m_content,
                              hostsys::crtFormat(L"%d", m_mask).c_str()};
    for (int i = 0; i < 7; ++i) SetDialogData(kKeys[i], values[i]);
}

BOOL CDhwzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDlgItem(329)->ShowWindow(SW_HIDE);
    ListTextStyles(m_styleNames);
    if (m_styleIndex >= m_styleNames.GetSize()) m_styleIndex = 0;
    if (m_styleNames.GetSize() > 0) m_styleName = m_styleNames[m_styleIndex];
    CComboBox* pStyles = static_cast<CComboBox*>(GetDlgItem(221));
    // OnOK uses the combo's position as an index into m_styleNames, so the names must stay in that
    // order; a sorted combo would yield the wrong style.
    for (int i = 0; i < m_styleNames.GetSize(); ++i) pStyles->AddString(m_styleNames[i]);
    CStringArray history;
    LoadTextHistory(L"text", L"value", history);
    for (int i = 0; i < history.GetSize(); ++i) {
        CString entry = history[i];
        entry.Trim();
        ContentBox()->AddString(entry);
    }
    // The stored position may come from a drawing with more styles, so the bound is checked again
    // after loading: position 5 with three styles listed becomes 0.
    if (!m_editMode) LoadStore();
    if (m_styleIndex >= m_styleNames.GetSize()) m_styleIndex = 0;
    UpdateData(FALSE);
    CreateSpecialToolbar(this, m_toolbar, m_images, true);
    return TRUE;
}

BOOL CDhwzDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    const UINT id = UINT(pNMHDR->idFrom);
    // LoadString searches the current resource handle, so the module's own is pushed for the
    // lookup and popped before either return.
    acDocManager->pushResourceHandle(toolmodule::Instance());
    CString resource;
    const BOOL found = id != 0 && resource.LoadString(id);
    acDocManager->popResourceHandle();
    if (!found) return FALSE;
    const CString tip = TooltipOf(resource);
    // szText holds 80 characters and wcsncpy adds no terminator when the tip fills its limit, so
    // the last one is set by hand.
    wcsncpy(pInfo->szText, tip.GetString(), 79);
    pInfo->szText[79] = 0;
    *pResult = 0;
    return TRUE;
}

void CDhwzDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const CString refusal = NonFiniteRefusal({{L"文字角度", m_angle}, {L"文字高度", m_height}});
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    m_content.Trim();
    if (m_content.IsEmpty()) {
        AfxMessageBox(L"文字内容不能为空");
        return;
    }
    // The index is -1 when nothing is selected, and with an empty style list even 0 is refused.
    if (m_styleIndex < 0 || m_styleIndex >= m_styleNames.GetSize()) {
        AfxMessageBox(L"请选文字样式");
        return;
    }
    m_styleName = m_styleNames[m_styleIndex];
    if (!m_editMode) SaveStore();
    // Ending the dialog directly avoids a second field transfer, which would replace the trimmed
    // content with the text as typed.
    EndDialog(IDOK);
}

void CDhwzDlg::OnPickAngle()
{
    // Typed but not yet transferred values are fetched first; otherwise the closing
    // UpdateData(FALSE) would overwrite them with older ones.
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_real angle = 0;
    const CString prompt = CString(L"\n文字角度<") + m_angle + L">:";
    // The picked angle is in radians and becomes degrees, so pi/2 gives 90.00. Any other result
    // code keeps the old text.
    if (acedGetAngle(nullptr, prompt, &angle) == RTNORM) m_angle = AngleTextOf(angle);
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CDhwzDlg::OnPickHeight()
{
    UpdateData(TRUE);
    PickHeight(this, m_height);
    UpdateData(FALSE);
}

void CDhwzDlg::OnSpecial(UINT id) { ApplySpecialToCombo(ContentBox(), id); }

void CDhwzDlg::OnPickText() { PickTextInto(this, ContentBox(), false); }

void CDhwzDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    // The control ids must match those in DoDataExchange and the message map. The order of the
    // nine alignments defines m_alignIndex: 0 is TL, 4 is MC and 8 is BR, so reordering them would
    // change the meaning of stored values.
    win::RegisterDialog(
        module, win::MakeDialog(
                    253, L"标注单行文字", 260, 118,
                    {
                        win::LText(IDC_STATIC, L"文字内容：", 7, 9, 40, 10),
                        win::ComboBoxControl(219, 50, 7, 186, 120, kEdit),
                        win::PushButton(329, L"...", 238, 7, 15, 13, WS_TABSTOP | 0),
                        win::LText(IDC_STATIC, L"文字样式：", 7, 29, 40, 10),
                        win::ComboBoxControl(221, 50, 27, 75, 120, kList),
                        win::LText(IDC_STATIC, L"对齐方式：", 135, 29, 40, 10),
                        win::ComboBoxControl(324, 178, 27, 75, 120, kList,
                                             {L"左上(TL)", L"中上(TC)", L"右上(TR)", L"左中(ML)", L"正中(MC)",
                                              L"右中(MR)", L"左下(BL)", L"中下(BC)", L"右下(BR)"}),
                        win::PushButton(1311, L"转角<", 7, 47, 40, 13),
                        win::ComboBoxControl(325, 50, 47, 75, 120, kEdit,
                                             {L"0.0", L"30.0", L"45.0", L"60.0", L"90.0", L"120.0", L"135.0", L"180.0",
                                              L"210.0", L"225.0", L"270.0 ", L"300.0", L"315.0  ", L"330.0"}),
                        win::PushButton(312, L"字高<", 135, 47, 40, 13),
                        win::ComboBoxControl(326, 178, 47, 75, 120, kEdit, kHeights),
                        win::AutoCheckBox(327, L"连续标注", 7, 70, 60, 10),
                        win::AutoCheckBox(328, L"背景屏蔽", 75, 70, 60, 10),
                        win::DefPushButton(IDOK, L"确定", 140, 96, 50, 14),
                        win::PushButton(IDCANCEL, L"取消", 203, 96, 50, 14),
                    }));
}
