/*
 * Edits a construction note as one multi-line field and returns it to the caller as separate
 * non-empty lines, with style, height and text position. A new note starts from the dialog data
 * store, whereas an edited one has its field rebuilt from m_lines. Symbols and picked texts are
 * inserted at the field's selection. On OK the field is split again into m_lines, so that array is
 * both input and output of an edit.
 */
#include "tool/ui/ZfbzDlg.h"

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
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/DhwzModel.h"
#include "tool/ui/SpecialToolbar.h"
#include "tool/ui/TextHistory.h"
#include "win/AfxCore.h"

#include <algorithm>
#include <cstdlib>

namespace {
const wchar_t* const kContent = L"内容";
const wchar_t* const kPosition = L"文字位置";
const wchar_t* const kHeight = L"文字高度";
const int kMaxLine = 1024;
}  // namespace

// Appends to lines without clearing it. For "a\r\n\r\nb" the text becomes "a\n\nb": the first pass
// adds "a", the second finds an empty piece and skips it, and the third finds no newline, takes
// the text's end and adds "b". A line of spaces is not empty and is kept.
void NonEmptyLines(const CString& content, CStringArray& lines)
{
    CString rest = content;
    rest.Replace(L"\r\n", L"\n");
    int start = 0;
    while (start <= rest.GetLength()) {
        int end = rest.Find(L'\n', start);
        if (end < 0) end = rest.GetLength();
        // A line longer than 1024 characters is cut there, and its remainder is dropped because
        // the next start lies behind the newline.
        const CString line = rest.Mid(start, std::min(end - start, kMaxLine));
        if (!line.IsEmpty()) lines.Add(line);
        start = end + 1;
    }
}

CZfbzDlg::CZfbzDlg(CWnd* parent) : CAcUiDialog(IDD, parent, toolmodule::Instance()) {}

BEGIN_MESSAGE_MAP(CZfbzDlg, CAcUiDialog)
ON_BN_CLICKED(335, OnAtLineEnd)
ON_BN_CLICKED(205, OnOnLine)
ON_COMMAND_RANGE(32778, 32788, OnSpecial)
ON_COMMAND(32793, OnPickText)
END_MESSAGE_MAP()

void CZfbzDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, 333, m_content);
    DDX_CBIndex(dx, 334, m_styleIndex);
    DDX_CBString(dx, 213, m_height);
}

BOOL CZfbzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CreateSpecialToolbar(this, m_toolbar, m_images, false);
    if (m_remember == 1) {
        CString value;
        if (GetDialogData(kContent, value)) m_content = value;
        if (GetDialogData(kPosition, value)) m_textPosition = _ttoi(value);
        if (GetDialogData(kHeight, value)) m_height = value;
    }
    FillTextStyles(static_cast<CComboBox*>(GetDlgItem(334)), m_styleId, m_styleIndex);
    // The radio buttons are not part of DoDataExchange, so they are set by hand here. Any stored
    // position other than 0 checks the second button.
    static_cast<CButton*>(GetDlgItem(335))->SetCheck(m_textPosition == 0 ? BST_CHECKED : BST_UNCHECKED);
    static_cast<CButton*>(GetDlgItem(205))->SetCheck(m_textPosition == 0 ? BST_UNCHECKED : BST_CHECKED);
    if (m_remember == 0) {
        // Replaces whatever the caller put into m_content. The lines "a" and "b" give
        // "a\r\nb\r\n", and the last separator is then cut off so that the field does not end in
        // an extra blank line.
        m_content.Empty();
        for (int i = 0; i < m_lines.GetSize(); ++i) {
            CString line = m_lines[i];
            line.Trim();
            m_content += line + L"\r\n";
        }
        if (m_content.Right(2) == L"\r\n") m_content = m_content.Left(m_content.GetLength() - 2);
    }
    UpdateData(FALSE);
    return TRUE;
}

// The click handlers are what carries the radio state into m_textPosition; OnOK stores the member
// without asking the buttons.
void CZfbzDlg::OnAtLineEnd()
{
    UpdateData(TRUE);
    m_textPosition = 0;
}

void CZfbzDlg::OnOnLine()
{
    UpdateData(TRUE);
    m_textPosition = 1;
}

void CZfbzDlg::OnSpecial(UINT id)
{
    UpdateData(TRUE);
    CEdit* pEdit = static_cast<CEdit*>(GetDlgItem(333));
    int start = 0, end = 0;
    pEdit->GetSel(start, end);
    CString text;
    pEdit->GetWindowText(text);
    int caret = 0;
    // ApplySpecialButton returns the complete new text and sets caret. SetWindowText resets the
    // selection, so the caret has to be placed afterwards.
    pEdit->SetWindowText(ApplySpecialButton(text, start, end, id, caret));
    pEdit->SetSel(caret, caret);
}

void CZfbzDlg::OnPickText()
{
    UpdateData(TRUE);
    CEdit* pEdit = static_cast<CEdit*>(GetDlgItem(333));
    int start = 0, end = 0;
    // The selection is read before the pick, so the insertion goes where the user left the caret.
    pEdit->GetSel(start, end);
    CString taken;
    PickFromDrawing(this, [&taken](AcDbEntity* pEnt) {
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            taken = TextStringOf(pText);
        } else if (AsdkModusDimEntity* pNote = AsdkModusDimEntity::cast(pEnt)) {
            taken = pNote->getContent();
            // The note keeps its lines in one string with its own separator, which becomes the
            // line break that an edit control understands.
            taken.Replace(pNote->getFg(), L"\r\n");
        }
    });
    CString text;
    pEdit->GetWindowText(text);
    if (!taken.IsEmpty()) {
        // What was picked replaces the selection. With "abcd", start 1, end 2 and "XY" taken, the
        // field reads "aXYcd" and the caret stands at 3.
        pEdit->SetWindowText(text.Left(start) + taken + text.Mid(end));
        pEdit->SetSel(start + taken.GetLength(), start + taken.GetLength());
    } else {
        // Nothing usable was picked, so the text stays and the earlier selection is put back.
        pEdit->SetSel(start, end);
    }
    UpdateData(TRUE);
}

void CZfbzDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    const CString refusal = NonFiniteRefusal({{L"文字高度", m_height}});
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // NonEmptyLines appends, so without this the lines given for editing would come back in front
    // of the new ones. It happens only after the height has been accepted.
    m_lines.RemoveAll();
    if (m_remember == 1) {
        SetDialogData(kContent, m_content);
        SetDialogData(kPosition, CString(hostsys::crtFormat(L"%d", m_textPosition).c_str()));
        SetDialogData(kHeight, m_height);
    }
    NonEmptyLines(m_content, m_lines);
    // With no style selected the index is -1, and the m_styleId given by the caller remains in
    // force.
    if (m_styleIndex >= 0) {
        CString name;
        static_cast<CComboBox*>(GetDlgItem(334))->GetLBText(m_styleIndex, name);
        m_styleId = FindTextStyleId(name);
    }
    EndDialog(IDOK);
}

void CZfbzDlg::RegisterTemplate(HINSTANCE module)
{
    using namespace tooltemplates;
    // WS_GROUP on 335 starts a radio group that 205 belongs to, which makes the two positions
    // exclude each other.
    win::RegisterDialog(
        module, win::MakeDialog(5208, L"做法标注", 250, 150,
                                {
                                    win::EditText(333, 7, 7, 236, 80,
                                                  ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL |
                                                      WS_BORDER | WS_TABSTOP),
                                    win::LText(IDC_STATIC, L"文字样式：", 7, 95, 40, 10),
                                    win::ComboBoxControl(334, 50, 93, 75, 120, kList),
                                    win::LText(IDC_STATIC, L"文字高度：", 135, 95, 40, 10),
                                    win::ComboBoxControl(213, 178, 93, 65, 120, kEdit, kHeights),
                                    win::AutoRadioButton(335, L"文字在线端", 7, 113, 60, 10, WS_GROUP | WS_TABSTOP),
                                    win::AutoRadioButton(205, L"文字在线上", 75, 113, 60, 10),
                                    win::PushButton(1269, L"做法库", 7, 130, 50, 14),
                                    win::DefPushButton(IDOK, L"确定", 130, 130, 50, 14),
                                    win::PushButton(IDCANCEL, L"取消", 193, 130, 50, 14),
                                }));
}
