/*
 * Edits a list of tree species with their crown diameters and keeps it between runs. OnInitDialog
 * splits two stored texts into parallel arrays and fills the list from them; from then on the list
 * holds the working state, and OnOK reads it back, joins both columns and stores them. A name
 * reaches the edit box by typing, from a block in the drawing or from the symbol library, and
 * enters the list only through OnAdd. Cancelling leaves the stored texts as they were.
 */
#include "green/ui/FenceTreeDlg.h"

#include "base/select/Selection.h"
#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "green/plan/SpeciesRows.h"
#include "green/ui/DialogInput.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "win/Resources.h"

namespace {

const TCHAR kSeparator[] = _T("@#@$@");

// Puts the separator between the pieces, not after the last: "A" and "B" give "A@#@$@B".
// OnInitDialog splits with the same separator, so a name must not contain it. An empty array gives
// an empty text, which is skipped on loading.
CString Joined(const CStringArray& pieces)
{
    CString text;
    for (int i = 0; i < pieces.GetSize(); ++i) text += (i ? kSeparator : _T("")) + pieces[i];
    return text;
}

}  // namespace

CFenceTreeDialog::CFenceTreeDialog() : CAcUiDialog(IDD) {}

void CFenceTreeDialog::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"区域布树", 260, 190,
                                                {
                                                    win::GroupBox(IDC_PLACE, L"", 6, 6, 248, 130),
                                                    win::LText(IDC_STATIC, L"树名:", 6, 146, 24, 10),
                                                    win::EditText(IDC_NAME, 32, 144, 160, 14),
                                                    win::PushButton(IDC_CURRENT, L"当前", 198, 144, 26, 14),
                                                    win::PushButton(IDC_LIBRARY, L"图库", 228, 144, 26, 14),
                                                    win::PushButton(IDC_ADD, L"添加", 6, 168, 46, 14),
                                                    win::PushButton(IDC_DELETE, L"删除", 58, 168, 46, 14),
                                                    win::DefPushButton(IDOK, L"确定", 152, 168, 46, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 208, 168, 46, 14),
                                                }));
}

BOOL CFenceTreeDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CString names, diameters;
    // The arrays are emptied first, so the stored texts replace whatever they held.
    m_names.RemoveAll();
    m_diameters.RemoveAll();
    if (GetDialogData(_T("块名"), names) && !names.IsEmpty()) JxString(names, kSeparator, m_names);
    if (GetDialogData(_T("块大小"), diameters) && !diameters.IsEmpty()) JxString(diameters, kSeparator, m_diameters);
    CRect place;
    GetDlgItem(IDC_PLACE)->GetWindowRect(&place);
    // The group box marks where the list goes. Its rectangle comes in screen coordinates, while
    // Create expects those of the dialog's client area.
    ScreenToClient(&place);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_EDITLABELS, place, this, IDC_LIST);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF1000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 2536);
    m_list.InsertColumn(0, _T("树种名或路径"), 0, 300);
    m_list.InsertColumn(1, _T("直径(米)"), 0, 72);
    for (int i = 0; i < m_names.GetSize(); ++i) {
        HTREEITEM item = m_list.InsertItem(m_names[i]);
        // Name and diameter belong together by index. If fewer diameters than names were stored,
        // the remaining rows keep an empty second column.
        if (item && i < m_diameters.GetSize()) m_list.SetItemText(item, m_diameters[i], 1);
    }
    return TRUE;
}

void CFenceTreeDialog::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
}

// Adds the name in the edit box as a new row, refusing an empty one or one already listed. The
// comparison is exact, so names differing in case count as different.
void CFenceTreeDialog::OnAdd()
{
    UpdateData(TRUE);
    if (m_name.IsEmpty()) {
        AfxMessageBox(_T("树种名不能为空"));
        return;
    }
    const LPARAM rows = m_list.SendMessage(TLM_GETROWCOUNT);
    for (LPARAM row = 0; row < rows; ++row) {
        auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, row));
        const TCHAR* text = m_list.GetItemText(item, 0);
        if (text && m_name == text) {
            AfxMessageBox(_T("该树种已经存在"));
            return;
        }
    }
    HTREEITEM item = m_list.InsertItem(m_name);
    // A new row starts with a diameter of 5 metres.
    if (item) m_list.SetItemText(item, _T("5"), 1);
}

void CFenceTreeDialog::OnDelete()
{
    if (AfxMessageBox(_T("确定要删除(Y/N)"), MB_OKCANCEL) != IDOK) return;
    CArray<HTREEITEM, HTREEITEM> chosen;
    // The selected items are collected before any is deleted, because each search continues from
    // the item found last, and a deleted one could not be continued from.
    for (HTREEITEM item = TVI_ROOT;;) {
        item = reinterpret_cast<HTREEITEM>(
            m_list.SendMessage(TVM_GETNEXTITEM, TLGN_NEXTSELECTED, reinterpret_cast<LPARAM>(item)));
        if (!item) break;
        chosen.Add(item);
    }
    for (int i = 0; i < chosen.GetSize(); ++i) m_list.DeleteItem(chosen[i]);
    if (m_list.SendMessage(TVM_GETCOUNT) == 0) m_list.Invalidate();
}

void CFenceTreeDialog::OnCurrent()
{
    AcDbObjectId id;
    CString name;
    // On false the helper has already cancelled the editor command. On true it is still running
    // and must be completed here before the name is shown.
    if (!PickBlockReference(*this, id, name)) return;
    CompleteEditorCommand();
    m_name = name;
    UpdateData(FALSE);
}

void CFenceTreeDialog::OnLibrary()
{
    // Reads the edit box, so the typed name is handed to the chooser as the starting block.
    UpdateData(TRUE);
    CString root;
    GetSoftPath(root);
    root += _T("Sys\\Customer\\图库中心\\图块库\\平面树");
    CString drawing = root + _T("\\已命名树.dwg"), block = m_name;
    // Any result other than 1 leaves the name unchanged.
    if (GetSltRcdNameAndPath(_T("平面树"), root, root + _T("\\已命名树"), drawing, block) != 1) return;
    // A library species is stored as one text, the drawing's path, "[***]" and the block name, so
    // it fits the same column as a plain block name.
    m_name = drawing + _T("[***]") + block;
    UpdateData(FALSE);
}

void CFenceTreeDialog::OnListDblClk(NMHDR*, LRESULT* result)
{
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
    // Editing starts on the item that has the caret; a double click with no such item does
    // nothing.
    if (item) m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | 1u, reinterpret_cast<LPARAM>(item));
    *result = 0;
}

void CFenceTreeDialog::OnListEndEdit(NMHDR*, LRESULT* result) { *result = 0; }

// Rebuilds both arrays from the rows in list order, so additions, deletions and edits in the list
// are all included. A name still waiting in the edit box is not.
void CFenceTreeDialog::OnOK()
{
    m_names.RemoveAll();
    m_diameters.RemoveAll();
    const LPARAM rows = m_list.SendMessage(TLM_GETROWCOUNT);
    for (LPARAM row = 0; row < rows; ++row) {
        auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, row));
        const TCHAR* name = m_list.GetItemText(item, 0);
        const TCHAR* diameter = m_list.GetItemText(item, 1);
        // A missing text is added as an empty one, which keeps both arrays the same length and
        // their indexes matched.
        m_names.Add(CString(name ? name : _T("")));
        m_diameters.Add(CString(diameter ? diameter : _T("")));
    }
    SetDialogData(_T("块名"), Joined(m_names));
    SetDialogData(_T("块大小"), Joined(m_diameters));
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CFenceTreeDialog, CAcUiDialog)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CURRENT, OnCurrent)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_LIST, OnListEndEdit)
END_MESSAGE_MAP()
