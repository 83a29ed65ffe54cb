/*
 * Shows the caller's rows in a two-column list and writes changed species names onto their block
 * records. List index, m_rows index and m_records index are the same number throughout, so rows
 * are neither sorted nor removed here. Edits live only in the list's second column until OK, which
 * compares each text with the row it came from; Cancel leaves the drawing untouched. A tree picked
 * in the drawing leads back to its row through the block record it refers to.
 */
#include "green/ui/SzdyDlg.h"

#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "soilcalc/volist/VoInPlaceEdit.h"
#include "win/Resources.h"

namespace {

// Characters a species name may not hold.
bool Refused(WPARAM ch) { return ch < 0x10000 && CString(_T("\\/*?\"<>|")).Find(static_cast<TCHAR>(ch)) >= 0; }

}  // namespace

CSzdyDlg::CSzdyDlg(SpeciesRowArray& rows) : CAcUiDialog(IDD), m_rows(rows) {}

void CSzdyDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"树种定义", 200, 150,
                                                {
                                                    win::Control(IDC_LIST, WC_LISTVIEWW, L"",
                                                                 LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                                                     LVS_EDITLABELS | WS_BORDER | WS_TABSTOP,
                                                                 6, 6, 188, 114),
                                                    win::PushButton(IDC_QUERY, L"查询", 6, 128, 46, 14),
                                                    win::DefPushButton(IDOK, L"确定", 94, 128, 46, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 148, 128, 46, 14),
                                                }));
}

BOOL CSzdyDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_list.InsertColumn(0, _T("图块名"), LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, _T("树种名称"), LVCFMT_LEFT, 120);
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        const SpeciesRow& row = m_rows[i];
        // A hatch row has no block: it shows its pattern, and a rename has nowhere to go.
        CString name = row.kind == 1 ? CString() : row.patternName;
        if (row.kind == 1) BlockNameOfRecord(row.blockRecord, name);
        m_list.InsertItem(i, name);
        m_list.SetItemText(i, 1, row.speciesName);
        // Hatch rows are appended too, although they have no block, to keep this array in step
        // with the list.
        m_records.append(row.blockRecord);
    }
    return TRUE;
}

void CSzdyDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL CSzdyDlg::PreTranslateMessage(MSG* msg)
{
    // Swallows a refused character before the edit box receives it. The handle test limits this to
    // the open in-place editor.
    if (msg->message == WM_CHAR && m_editor && msg->hwnd == m_editor->GetSafeHwnd() && Refused(msg->wParam))
        return TRUE;
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CSzdyDlg::OnBeginEdit(NMHDR* header, LRESULT* result)
{
    const NMLVDISPINFOW* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    *result = 1;
    // A result of 1 forbids the edit, so the block name column and clicks outside the rows stay
    // read-only.
    if (info->item.iItem < 0 || info->item.iItem >= m_rows.GetSize() || info->item.iSubItem != 1) return;
    m_editor = m_list.EditSubLabel(info->item.iItem, 1);
    *result = 0;
}

void CSzdyDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    const NMLVDISPINFOW* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    *result = 0;
    // Dropped before any early return, so PreTranslateMessage can't compare against an editor that
    // has ended.
    m_editor = nullptr;
    const int row = info->item.iItem;
    if (row < 0 || row >= m_rows.GetSize() || info->item.iSubItem != 1) return;
    CString text = info->item.pszText ? info->item.pszText : _T("");
    text.Trim();
    // A cancelled edit brings a null text and a blank one trims to nothing; both keep the old
    // name.
    if (!text.IsEmpty()) m_list.SetItemText(row, 1, text);
}

void CSzdyDlg::OnQuery()
{
    // Both ways out of the loop are breaks, so the matching CompleteEditorCommand is reached.
    BeginEditorCommand();
    for (;;) {
        AcDbObjectId picked;
        if (SelectEnt(picked, _T("\n选择树种:"), _T(""), _T("")) != RTNORM) break;
        AcDbObjectId record;
        {
            // An entity that isn't a block reference fails to open and leaves record null, which
            // ends in the message and another prompt.
            AcDbObjectPointer<AcDbBlockReference> tree(picked, AcDb::kForRead);
            if (tree.openStatus() == Acad::eOk) record = tree->blockTableRecord();
        }
        // With several rows on one record, the first is found.
        const int at = record.isNull() ? -1 : m_records.find(record);
        if (at >= 0) {
            m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(at, FALSE);
            break;
        }
        acutPrintf(_T("\n选择的不是树种"));
    }
    CompleteEditorCommand();
}

void CSzdyDlg::OnOK()
{
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        const CString text = m_list.GetItemText(i, 1);
        // Only block rows whose text differs are written; hatch rows have no record to carry a
        // name.
        if (m_rows[i].kind != 1 || text == m_rows[i].speciesName) continue;
        CTreeXdata tree;
        tree.text1 = text;
        tree.SetTo(m_rows[i].blockRecord);
    }
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSzdyDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_LIST, OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CVoListCtrl::IDC_IN_PLACE_EDIT, OnEndEdit)
ON_BN_CLICKED(IDC_QUERY, OnQuery)
END_MESSAGE_MAP()
