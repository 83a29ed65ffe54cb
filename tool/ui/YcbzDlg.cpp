/*
 * Collects the texts, style and marker settings of a leader note and hands them to the caller
 * through the public members. Values flow from the members or the dialog data store into the
 * controls when the dialog opens, and back into the members on OK, which refuses non-finite
 * numbers before anything is stored. Toolbar buttons and picked drawing texts edit whichever text
 * combo has the focus. With m_remember 0, the caller must set the entity id and both points
 * beforehand, because the leader button works on that existing note.
 */
#include "tool/ui/YcbzDlg.h"

#include "base/string/FiniteNumber.h"
#include "tool/ui/TemplateParts.h"
#include "win/Resources.h"
#include "win/WinControls.h"

#include "base/select/Selection.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Crt.h"
#include "tool/core/TextStyles.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/NoteJigs.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/SpecialToolbar.h"
#include "tool/ui/TextHistory.h"
#include "win/AfxCore.h"

#include <cstdlib>

namespace {
// OnInitDialog reads and OnOK writes under these same keys, so changing a string here means values
// saved earlier are no longer found and the defaults apply.
const wchar_t* const kTop = L"上行文字";
const wchar_t* const kBottom = L"下行文字";
const wchar_t* const kHeight = L"文字高度";
const wchar_t* const kSize = L"箭头大小";
const wchar_t* const kStyle = L"箭头样式";
const wchar_t* const kCollinear = L"多点共线";

void FillHistory(CComboBox* pBox, const wchar_t* key)
{
    CStringArray entries;
    LoadTextHistory(L"ycdim", key, entries);
    for (int i = 0; i < entries.GetSize(); ++i) {
        CString entry = entries[i];
        entry.Trim();
        pBox->AddString(entry);
    }
}

// Replaces the selected part of the combo's edit text and leaves the caret behind the inserted
// text. The selection packs its start in the low word and its end in the high word. With "ABCDE",
// start 1, end 3 and text "xy", the result is "A" + "xy" + "DE" with the caret at 3. An equal
// start and end is a plain insertion.
void ReplaceSelection(CComboBox* pBox, DWORD sel, const CString& text)
{
    const int start = LOWORD(sel), end = HIWORD(sel);
    CString current;
    pBox->GetWindowText(current);
    pBox->SetWindowText(current.Left(start) + text + current.Mid(end));
    pBox->SetEditSel(start + text.GetLength(), start + text.GetLength());
}
}  // namespace

CYcbzDlg::CYcbzDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CYcbzDlg, CAcUiDialog)
ON_COMMAND_RANGE(32778, 32788, OnSpecial)
ON_COMMAND(32793, OnPickText)
ON_BN_CLICKED(366, OnAddLeaders)
END_MESSAGE_MAP()

void CYcbzDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, 334, m_styleIndex);
    DDX_CBString(dx, 337, m_arrowSize);
    DDX_CBIndex(dx, 336, m_arrowStyle);
    DDX_CBString(dx, 213, m_textHeight);
    DDX_CBString(dx, 1311, m_bottomText);
    DDX_CBString(dx, 338, m_topText);
    DDX_Check(dx, 365, m_collinear);
}

BOOL CYcbzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    FillTextStyles(static_cast<CComboBox*>(GetDlgItem(334)), m_styleId, m_styleIndex);
    FillHistory(static_cast<CComboBox*>(GetDlgItem(338)), L"topValue");
    FillHistory(static_cast<CComboBox*>(GetDlgItem(1311)), L"bottomvalue");
    // A key missing from the store leaves its member untouched, so the initial values from the
    // header act as the defaults.
    if (m_remember == 1) {
        CString value;
        if (GetDialogData(kTop, value)) m_topText = value;
        if (GetDialogData(kBottom, value)) m_bottomText = value;
        if (GetDialogData(kHeight, value)) m_textHeight = value;
        if (GetDialogData(kSize, value)) m_arrowSize = value;
        if (GetDialogData(kStyle, value)) m_arrowStyle = _ttoi(value);
        if (GetDialogData(kCollinear, value)) m_collinear = _ttoi(value);
    }
    // Extra leader points need an existing note, so the button shows only when one is being
    // edited.
    GetDlgItem(366)->ShowWindow(m_remember == 0 ? SW_SHOW : SW_HIDE);
    CreateSpecialToolbar(this, m_toolbar, m_images, false);
    // The base call already transferred the members once, before the lists were filled and the
    // stored values read. This second transfer is what makes them appear in the controls.
    UpdateData(FALSE);
    return TRUE;
}

// The keyboard focus of an editable combo normally sits on its inner edit window, not on the combo
// itself, hence the IsChild tests. With the focus elsewhere the result is nullptr and lower is
// false.
CComboBox* CYcbzDlg::FocusedField(bool& lower)
{
    CComboBox* pLower = static_cast<CComboBox*>(GetDlgItem(1311));
    CComboBox* pUpper = static_cast<CComboBox*>(GetDlgItem(338));
    CWnd* pFocus = GetFocus();
    lower = pFocus != nullptr && (pFocus == pLower || pLower->IsChild(pFocus));
    if (lower) return pLower;
    return pFocus != nullptr && (pFocus == pUpper || pUpper->IsChild(pFocus)) ? pUpper : nullptr;
}

void CYcbzDlg::OnSpecial(UINT id)
{
    UpdateData(TRUE);
    bool lower = false;
    if (CComboBox* pBox = FocusedField(lower)) ApplySpecialToCombo(pBox, id);
}

void CYcbzDlg::OnPickText()
{
    UpdateData(TRUE);
    CComboBox* pUpper = static_cast<CComboBox*>(GetDlgItem(338));
    CComboBox* pLower = static_cast<CComboBox*>(GetDlgItem(1311));
    // Selections and focus are captured before the pick, since switching to the drawing window may
    // change them.
    const DWORD upperSel = pUpper->GetEditSel(), lowerSel = pLower->GetEditSel();
    bool lower = false;
    // Only the flag is used here. When neither combo has the focus it stays false, so a picked
    // text goes to the upper one.
    FocusedField(lower);
    CString text, top, bottom;
    bool note = false;
    // A plain text fills one string, while a note of this dialog's own kind delivers both of its
    // lines. An entity of another type changes nothing, and both fields then keep their contents.
    PickFromDrawing(this, [&](AcDbEntity* pEnt) {
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            text = TextStringOf(pText);
        } else if (AsdkYcDimEntity* pNote = AsdkYcDimEntity::cast(pEnt)) {
            top = pNote->getTopContent();
            bottom = pNote->getBottomContent();
            note = true;
        }
    });
    // A picked note writes to both combos whatever the focus. If one of its lines is empty, the
    // selected part of that combo is simply deleted.
    if (note) {
        ReplaceSelection(pUpper, upperSel, top);
        ReplaceSelection(pLower, lowerSel, bottom);
    } else if (!text.IsEmpty()) {
        ReplaceSelection(lower ? pLower : pUpper, lower ? lowerSel : upperSel, text);
    }
    // ReplaceSelection changes only the windows, so the members are brought up to date from them
    // here.
    UpdateData(TRUE);
}

void CYcbzDlg::OnAddLeaders()
{
    if (m_entityId.isNull()) return;
    // Brings m_collinear in line with the check box before the jig receives it.
    UpdateData(TRUE);
    BeginEditorCommand();
    {
        // The inner block destroys the jig before CompleteEditorCommand gives control back to the
        // dialog. The jig receives the elbow and the vector from the first point to the elbow.
        AsdkYcTextJig jig(m_elbow, m_elbow - m_firstPoint, m_entityId, m_collinear);
        jig.doIt();
    }
    CompleteEditorCommand();
}

void CYcbzDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // A refusal returns with the dialog still open and neither the data store nor the histories
    // touched, so the user can correct the number.
    const CString refusal = NonFiniteRefusal({{L"文字高度", m_textHeight}, {L"箭头大小", m_arrowSize}});
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // Index -1 means no style is selected; m_styleId then keeps the value it had on entry.
    if (m_styleIndex >= 0) {
        CString name;
        static_cast<CComboBox*>(GetDlgItem(334))->GetLBText(m_styleIndex, name);
        m_styleId = FindTextStyleId(name);
    }
    if (m_remember == 1) {
        SetDialogData(kTop, m_topText);
        SetDialogData(kBottom, m_bottomText);
        SetDialogData(kHeight, m_textHeight);
        SetDialogData(kSize, m_arrowSize);
        SetDialogData(kStyle, CString(hostsys::crtFormat(L"%d", m_arrowStyle).c_str()));
        SetDialogData(kCollinear, CString(hostsys::crtFormat(L"%d", m_collinear).c_str()));
    }
    // The histories lie outside the m_remember test, so they are updated on each accepted OK, also
    // while editing an existing note.
    RememberTextHistory(L"ycdim", L"topvalue", m_topText);
    RememberTextHistory(L"ycdim", L"bottomvalue", m_bottomText);
    // Closes directly because the transfer has already been done above; CDialog::OnOK would run
    // UpdateData a second time.
    EndDialog(IDOK);
}

void CYcbzDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    // The control ids must match those in DoDataExchange, the message map and the GetDlgItem
    // calls. The arrow style is saved as an index into the list of 336, so reordering its entries
    // would change the meaning of stored values.
    win::RegisterDialog(
        module, win::MakeDialog(2542, L"引出标注", 250, 120,
                                {
                                    win::LText(IDC_STATIC, L"上行文字", 7, 9, 40, 10),
                                    win::ComboBoxControl(338, 50, 7, 193, 120, kEdit),
                                    win::LText(IDC_STATIC, L"下行文字", 7, 27, 40, 10),
                                    win::ComboBoxControl(1311, 50, 25, 193, 120, kEdit),
                                    win::LText(IDC_STATIC, L"文字样式", 7, 45, 40, 10),
                                    win::ComboBoxControl(334, 50, 43, 75, 120, kList),
                                    win::LText(IDC_STATIC, L"文字高度", 135, 45, 40, 10),
                                    win::ComboBoxControl(213, 178, 43, 65, 120, kEdit, kHeights),
                                    win::LText(IDC_STATIC, L"样式", 7, 63, 40, 10),
                                    win::ComboBoxControl(336, 50, 61, 75, 120, kList, {L"箭头", L"点", L"十字", L"无"}),
                                    win::LText(IDC_STATIC, L"大小", 135, 63, 40, 10),
                                    win::ComboBoxControl(337, 178, 61, 65, 120, kEdit, kHeights),
                                    win::AutoCheckBox(365, L"多点共线", 7, 82, 60, 10),
                                    win::PushButton(366, L"增加引注点", 75, 80, 60, 14),
                                    win::DefPushButton(IDOK, L"确定", 130, 100, 50, 14),
                                    win::PushButton(IDCANCEL, L"取消", 193, 100, 50, 14),
                                }));
}
