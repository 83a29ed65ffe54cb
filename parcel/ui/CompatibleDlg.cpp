/*
 * Shows land-use codes with their percentages in a two-column tree list and turns the edited rows
 * into three result texts. InitialShares supplies the starting rows, and OnInitDialog remembers
 * their handles in m_rows in the same order. OnOK reads the texts back through those handles, so
 * the control itself holds the edited shares until then. The public result strings are filled only
 * by OK.
 */
#include "parcel/ui/CompatibleDlg.h"

#include "parcel/ui/TemplateParts.h"
#include "win/Resources.h"

void CCompatibleDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_COMPATIBLE, L"混合用地", 140, 150);
    t.controls.push_back(win::LText(IDC_MIXED_FRAME, L"", 6, 6, 128, 116, SS_BLACKFRAME));
    parceltemplates::AddOkCancel(t, 128);
    win::RegisterDialog(module, t);
}

CCompatibleDlg::CCompatibleDlg(const std::vector<CString>& codes, CWnd* parent)
    : CAcUiDialog(IDD_COMPATIBLE, parent), m_codes(codes)
{}

BOOL CCompatibleDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CRect r;
    CWnd* frame = GetDlgItem(IDC_MIXED_FRAME);
    frame->GetWindowRect(&r);
    // The hidden frame only marks the place of the list. Its rectangle arrives in screen
    // coordinates and must be converted, as Create expects those of the parent's client area.
    ScreenToClient(&r);
    frame->ShowWindow(SW_HIDE);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, r, this,
                  IDC_MIXED_LIST);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 256);
    m_list.InsertColumn(0, _T("用地性质"), LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, _T("百分比"), LVCFMT_LEFT, 80);
    const std::vector<MixedShare> shares = InitialShares(m_codes);
    for (size_t i = 0; i < shares.size(); ++i) {
        // The heading row is made when the second share is reached. Three shares give share 0 at
        // the root, then the heading, then shares 1 and 2 below it; a single share gives no
        // heading, and m_mixedRow stays null.
        if (i == 1) m_mixedRow = m_list.InsertItem(_T("混合代码"), TVI_ROOT, TVI_LAST);
        HTREEITEM row = m_list.InsertItem(shares[i].code, i == 0 ? TVI_ROOT : m_mixedRow, TVI_LAST);
        m_list.SetItemText(row, shares[i].share, 1);
        m_rows.push_back(row);
    }
    if (m_mixedRow) m_list.Expand(m_mixedRow, TVE_EXPAND);
    return TRUE;
}

void CCompatibleDlg::OnListClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const NMTREEVIEWW* pTree = reinterpret_cast<const NMTREEVIEWW*>(pNotify);
    HTREEITEM item = pTree->itemNew.hItem;
    // The tree list reports the clicked column in cChildren, not a child count.
    const int column = static_cast<int>(pTree->itemNew.cChildren);
    // Only the shares are edited, never the codes or the "混合代码" row.
    if (!item || item == m_mixedRow || column != 1) return;
    m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | 1u, reinterpret_cast<LPARAM>(item));
}

void CCompatibleDlg::OnLabelEdit(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CCompatibleDlg::OnOK()
{
    std::vector<MixedShare> shares;
    // The heading was never put in m_rows, so it cannot be taken for a share.
    for (HTREEITEM row : m_rows) shares.push_back({m_list.GetItemText(row, 0), m_list.GetItemText(row, 1)});
    MixedUseTexts(shares, m_composition, m_combined, m_mixed);
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CCompatibleDlg, CAcUiDialog)
ON_NOTIFY(NM_CLICK, IDC_MIXED_LIST, OnListClick)
ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_MIXED_LIST, OnLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_MIXED_LIST, OnLabelEdit)
END_MESSAGE_MAP()
