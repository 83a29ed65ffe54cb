/*
 * Edits a label's attribute rows in a two-column tree list and keeps the mixed-use composition in
 * step with them. OnInitDialog makes an item for each shown row and remembers the five items the
 * composition works with. A click on a value leads either to ChooseLandUse or to a label edit that
 * OnEndEdit stores; where the composition depends on the change, Rebuild recomputes the child
 * rows. The values live in the list until OnOK copies them back to m_rows.
 */
#include "parcel/ui/ParcelAttDlg.h"

#include "base/settings/DistOptbook.h"
#include "parcel/core/HatchRules.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/DkCodeDlg.h"
#include "parcel/ui/TemplateParts.h"
#include "sys/Crt.h"
#include "win/Resources.h"

void CParcelAttDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_PARCELATT, L"地块属性编辑", 180, 250);
    t.controls.push_back(win::GroupBox(IDC_ATT_FRAME, L"", 6, 4, 168, 206));
    t.controls.push_back(win::AutoCheckBox(IDC_ATT_REFILL, L"自动更新填充", 8, 214, 80, 10));
    parceltemplates::AddOkCancel(t, 230);
    win::RegisterDialog(module, t);
}

CParcelAttDlg::CParcelAttDlg(const std::vector<ParcelAtt>& rows, CWnd* parent)
    : CAcUiDialog(IDD_PARCELATT, parent), m_rows(rows)
{}

BOOL CParcelAttDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    CString kept;
    // Kept as the text "0" or "1"; without a stored value the default TRUE stands.
    if (GetDialogData(_T("填充"), kept)) m_refill = _ttoi(kept);
    CheckDlgButton(IDC_ATT_REFILL, m_refill ? BST_CHECKED : BST_UNCHECKED);
    CRect r;
    GetDlgItem(IDC_ATT_FRAME)->GetWindowRect(&r);
    // The list becomes a child of the dialog, so the frame's screen rectangle is converted to
    // client coordinates.
    ScreenToClient(&r);
    r.DeflateRect(6, 14, 6, 6);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS, r, this,
                  IDC_ATT_LIST);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    m_list.InsertColumn(0, _T("属性名称"), LVCFMT_LEFT, 140);
    m_list.InsertColumn(1, _T("属性值"), LVCFMT_LEFT, 120);
    for (ParcelAtt& row : m_rows) {
        CString name;
        int flag = 0;
        if (!g_Optbook.getAttributeTag(row.tag, name, flag) || flag == 0) {
            // A hidden row still takes a place in m_items, so that index i means the same row in
            // both vectors; ChooseLandUse and OnOK depend on this.
            m_items.push_back(nullptr);
            continue;
        }
        HTREEITEM item = m_list.InsertItem(row.tag, TVI_ROOT, TVI_LAST);
        m_list.SetItemText(item, row.value, 1);
        m_items.push_back(item);
        // The five special rows are recognised by the name getAttributeTag returns, not by the tag
        // in the list. One that is not shown stays null, which Value, SetValue and RemoveChildren
        // accept.
        if (name == g_Optbook.landUseField) m_landUse = item;
        if (name == g_Optbook.mixedUseField) m_mixed = item;
        if (name == g_Optbook.landAreaField) m_landArea = item;
        if (name == g_Optbook.floorAreaField) m_floorArea = item;
        if (name == g_Optbook.areaRatioField) m_composition = item;
    }
    // Mode 2 takes the shares from the composition already on the label; mode 1 would replace them
    // with equal ones.
    Rebuild(2);
    return TRUE;
}

CString CParcelAttDlg::Value(HTREEITEM item) const
{
    if (!item) return CString();
    LPCTSTR text = m_list.GetItemText(item, 1);
    return text ? CString(text) : CString();
}

void CParcelAttDlg::SetValue(HTREEITEM item, const CString& value)
{
    if (item) m_list.SetItemText(item, value, 1);
}

void CParcelAttDlg::RemoveChildren(HTREEITEM item)
{
    if (!item) return;
    while (HTREEITEM child = m_list.GetChildItem(item)) m_list.DeleteItem(child);
}

// Recomputes the parts and replaces the child rows under land area, floor area and composition. In
// mode 1 with land use A, mixed text "B,", land area 200 and floor area 300, both codes get share
// 50.00, land part 100.00 and floor part 150.00. Without a mixed-use row nothing is touched.
void CParcelAttDlg::Rebuild(int mode)
{
    if (!m_mixed) return;
    for (HTREEITEM item : {m_landArea, m_floorArea, m_composition}) RemoveChildren(item);
    CString composition = Value(m_composition);
    const std::vector<CompositionPart> parts =
        BuildComposition(mode, Value(m_landUse), Value(m_mixed), Value(m_landArea), Value(m_floorArea), composition);
    // Needed in mode 2 as well, because an empty mixed-use text makes BuildComposition clear the
    // composition.
    SetValue(m_composition, composition);
    for (const CompositionPart& part : parts) {
        const struct {
            HTREEITEM parent;
            const CString& value;
        } children[] = {{m_landArea, part.land}, {m_floorArea, part.floor}, {m_composition, part.share}};
        for (const auto& c : children) {
            if (!c.parent) continue;
            HTREEITEM child = m_list.InsertItem(part.code, c.parent, TVI_LAST);
            m_list.SetItemText(child, c.value, 1);
        }
    }
    for (HTREEITEM item : {m_landArea, m_floorArea, m_composition})
        if (item) m_list.Expand(item, TVE_EXPAND);
}

void CParcelAttDlg::ChooseLandUse()
{
    CDkCodeDlg dialog(this);
    {
        parcelmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    SetValue(m_landUse, dialog.m_code);
    // The composition's first code is the land use.
    CString composition = Value(m_composition);
    // With C chosen, "A=60.00,B=40.00," becomes "C=60.00,B=40.00,". This has to happen before
    // Rebuild, which looks shares up by code and would count C as 0. A text without "=" is left
    // alone.
    const int equals = composition.Find(_T('='));
    if (equals >= 0) SetValue(m_composition, dialog.m_code + composition.Mid(equals));
    Rebuild(2);
    ParCelDefaultAtt defaults;
    // A code without defaults keeps the indicator values that are already in the list.
    if (!FindParcelDefaults(dialog.m_code, defaults)) return;
    CStringArray tags, values;
    // The loop below reads indexes 0 to 7 of both arrays, so at least eight entries have to come
    // back.
    GetDefaultIndicators(dialog.m_code, tags, values);
    // The eight indicators come first; the code fields after them are the land use's own rows.
    for (size_t i = 0; i < m_rows.size(); ++i)
        for (int k = 0; k < 8; ++k)
            if (m_items[i] && m_rows[i].tag == tags[k]) SetValue(m_items[i], values[k]);
}

void CParcelAttDlg::OnListClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const NMTREEVIEWW* pTree = reinterpret_cast<const NMTREEVIEWW*>(pNotify);
    HTREEITEM item = pTree->itemNew.hItem;
    // cChildren carries the clicked column here; only column 1, the values, reacts to a click.
    if (!item || static_cast<int>(pTree->itemNew.cChildren) != 1) return;
    if (item == m_landUse) {
        ChooseLandUse();
        return;
    }
    // The floor area itself and the shares under the composition row pass this test and can be
    // edited.
    HTREEITEM parent = m_list.GetParentItem(item);
    // The land area, the composition row and the land and floor parts are computed, not typed.
    if (item == m_landArea || item == m_composition || parent == m_landArea || parent == m_floorArea) return;
    m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | 1u, reinterpret_cast<LPARAM>(item));
}

// Zero lets the edit start; computed cells are held back earlier, in OnListClick.
void CParcelAttDlg::OnBeginEdit(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CParcelAttDlg::OnEndEdit(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 1;  // the text is stored here
    const NMTVDISPINFOW* pInfo = reinterpret_cast<const NMTVDISPINFOW*>(pNotify);
    // A null text means that the edit was cancelled.
    if (!pInfo->item.pszText) return;
    HTREEITEM item = pInfo->item.hItem;
    CString text = pInfo->item.pszText;
    text.Trim();
    // Stopping here also protects the shares: an unchanged mixed-use text would otherwise reach
    // Rebuild(1) and reset them to equal ones.
    if (text == Value(item)) return;
    // The list is kept with a closing comma, as in "A,B,"; BuildComposition takes it off before
    // splitting.
    if (item == m_mixed && !text.IsEmpty() && text.Right(1) != _T(",")) text += _T(",");
    SetValue(item, text);
    if (item == m_mixed) {
        // A new set of codes starts again from equal shares, while a new floor area keeps the
        // shares and only changes the parts.
        Rebuild(1);
    } else if (item == m_floorArea) {
        Rebuild(2);
    } else if (m_list.GetParentItem(item) == m_composition) {
        CString composition;
        for (HTREEITEM child = m_list.GetChildItem(m_composition); child; child = m_list.GetNextSiblingItem(child))
            composition += CString(m_list.GetItemText(child, 0)) + _T("=") + Value(child) + _T(",");
        SetValue(m_composition, composition);
        // Rebuild deletes the children, the edited one included, so the composition text has to be
        // complete before this call and item must not be used after it.
        Rebuild(2);
    }
}

void CParcelAttDlg::OnOK()
{
    m_refill = IsDlgButtonChecked(IDC_ATT_REFILL) == BST_CHECKED;
    CString kept;
    kept.Format(_T("%d"), m_refill ? 1 : 0);
    SetDialogData(_T("填充"), kept);
    std::vector<ParcelAtt> shown;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_items[i]) shown.push_back({m_rows[i].index, m_list.GetItemText(m_items[i], 0), Value(m_items[i])});
    // From here m_rows holds only the shown rows and no longer matches m_items by index, so this
    // comes just before the dialog closes.
    m_rows = shown;
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CParcelAttDlg, CAcUiDialog)
ON_NOTIFY(NM_CLICK, IDC_ATT_LIST, OnListClick)
ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_ATT_LIST, OnBeginEdit)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_ATT_LIST, OnEndEdit)
END_MESSAGE_MAP()
