/*
 * Shows the blocks of one drawing as an icon list and returns the name that is double-clicked. The
 * caller has to set m_drawingPath before DoModal, because OnInitDialog fills the list from it.
 * Afterwards m_blockName carries the result, and it also decides whether Enter ends the dialog as
 * OK or as a cancel.
 */
#include "symbolchooser/ui/SymbolchooserDlg.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/library/PreviewDib.h"
#include "sys/AfxColl.h"
#include "win/Resources.h"
#include "win/CommCtrl.h"

namespace symbolchooser {

namespace {

win::DialogTemplate PickerTemplate()
{
    // The buttons at y 139 to 153 lie over the list, which spans 7 to 153; this works because
    // OnInitDialog hides them.
    return win::MakeDialog(IDD_SYMBOLCHOOSER, L"选择图块", 188, 160,
                           {
                               win::Control(IDC_BLOCK_LIST, L"SysListView32", L"List1",
                                            LVS_ICON | LVS_AUTOARRANGE | WS_BORDER | WS_TABSTOP, 7, 7, 174, 146),
                               win::DefPushButton(IDOK, L"确定", 37, 139, 50, 14),
                               win::PushButton(IDCANCEL, L"取消", 131, 139, 50, 14),
                           });
}

}  // namespace

void CSymbolchooserDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, PickerTemplate()); }

CSymbolchooserDlg::CSymbolchooserDlg(CWnd* parent) : CAcUiDialog(IDD_SYMBOLCHOOSER, parent) {}

BEGIN_MESSAGE_MAP(CSymbolchooserDlg, CAcUiDialog)
ON_NOTIFY(NM_DBLCLK, IDC_BLOCK_LIST, OnDblclkList)
END_MESSAGE_MAP()

void CSymbolchooserDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BLOCK_LIST, m_list);
}

BOOL CSymbolchooserDlg::OnInitDialog()
{
    // This call runs DoDataExchange, which binds m_list to its control; the list cannot be used
    // before it.
    CAcUiDialog::OnInitDialog();
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, _T(""), LVCFMT_LEFT, client.Width() / 2);
    m_list.ModifyStyle(0, LVS_AUTOARRANGE);
    // The two buttons only carry Enter and Escape.
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    FillList();
    return TRUE;
}

void CSymbolchooserDlg::FillList()
{
    if (!m_list.GetSafeHwnd()) return;
    // Create needs an image list object without a handle, so an earlier list is dropped first.
    m_images.DeleteImageList();
    std::vector<LibraryBlock> blocks = ReadLibraryBlocks(m_drawingPath);
    // The block count only reserves room. The list starts without pictures, so the first one added
    // gets index 0.
    m_images.Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(blocks.size()), 0);
    CStringArray names;
    for (const LibraryBlock& block : blocks) {
        // Only blocks with a picture are offered; the image index then equals the item position.
        if (!block.icon.isEmpty() && AddPreviewPicture(m_images, block.icon, false) >= 0) names.Add(block.name);
    }
    m_list.SetImageList(&m_images, LVSIL_NORMAL);
    m_list.SetImageList(&m_images, LVSIL_SMALL);
    // Item and image share the index i. If A and C have pictures and B has none, names holds A and
    // C, and C becomes item 1 with image 1. Adding a name whose picture failed would shift all
    // later pictures.
    for (int i = 0; i < names.GetSize(); ++i) m_list.InsertItem(i, names[i], i);
}

void CSymbolchooserDlg::OnDblclkList(NMHDR* header, LRESULT* result)
{
    *result = 0;
    int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    // A double-click beside the items reports index -1 and leaves the dialog open.
    if (item < 0) return;
    // The name is read back from the item's label, cut to 256 characters, and set before the
    // dialog ends so that the caller finds it.
    m_blockName = m_list.GetItemText(item, 0).Left(256);
    EndDialog(IDOK);
}

// Enter without a double-click chooses nothing: it ends the dialog as Escape does.
void CSymbolchooserDlg::OnOK()
{
    if (m_blockName.IsEmpty())
        CAcUiDialog::OnCancel();
    else
        CAcUiDialog::OnOK();
}

void CSymbolchooserDlg::OnCancel() { CAcUiDialog::OnCancel(); }

}  // namespace symbolchooser
