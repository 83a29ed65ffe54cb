/*
 * Lets the user tick categories of earthwork drawing objects, then erases the selected objects on
 * those categories' layers. One table drives everything: the check boxes, the keys under which
 * ticks are saved, and the layers to erase from. The ticks live in m_ticked, indexed like the
 * table; they are loaded when the dialog opens, follow every click, and are saved on both OK and
 * Cancel. OK turns them into a layer filter, asks for a selection and deletes what was selected.
 */
#include "soilcalc/ui/CleanDlg.h"

#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/Regions.h"
#include "win/Resources.h"

namespace {

struct Category {
    int id;
    const wchar_t* text;
    // Name of the saved tick in the dialog data store. It is separate from the caption, so a
    // caption can change without losing the saved state.
    const wchar_t* key;
    // Unused slots are null and are skipped when the layers are gathered.
    const wchar_t* layers[2];  // earthwork layer keys
};

const Category kCategories[8] = {
    {220, L"清除标高标注", L"清除标高标注", {L"角点标高", nullptr}},
    {225, L"清除标高,网格处理点", L"清除标高定义点", {L"土方区标高点", L"网格处理点"}},
    {254, L"清除三维曲面", L"清除三维曲面", {L"土方网格曲面", nullptr}},
    {222, L"清除土方标注，统计", L"清除土方标注，统计", {L"土方统计表", L"土方标注"}},
    {223, L"清除土方零线", L"清除土方零线", {L"土方零线", nullptr}},
    {259, L"清除等高线", L"清除等高线", {L"设计等高线", nullptr}},
    {261, L"清除计算标志", L"清除计算标志", {nullptr, nullptr}},
    {262, L"清除土方网线及编号", L"清除土方网线及编号", {L"土方网格", nullptr}},
};

}  // namespace

CCleanDlg::CCleanDlg() : CAcUiDialog(IDD) {}

void CCleanDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t =
        win::MakeDialog(IDD, L"图面清除", 180, 150, {win::GroupBox(IDC_STATIC, L"清除对象", 6, 4, 168, 110)});
    // Boxes are 12 units apart: the eighth starts at 16 + 12 * 7 = 100 and ends at 110, inside the
    // group box that ends at 114.
    for (int i = 0; i < 8; ++i)
        t.controls.push_back(win::AutoCheckBox(kCategories[i].id, kCategories[i].text, 14, 16 + 12 * i, 150, 10));
    t.controls.push_back(win::PushButton(IDC_ALL, L"全选", 6, 122, 38, 14));
    t.controls.push_back(win::PushButton(IDC_NONE, L"全空", 48, 122, 38, 14));
    t.controls.push_back(win::DefPushButton(IDOK, L"确认", 92, 122, 38, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出", 136, 122, 38, 14));
    win::RegisterDialog(module, t);
}

BOOL CCleanDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    for (int i = 0; i < 8; ++i) {
        CString value;
        // The condition groups as (found and nonzero) ? 1 : 0, so a category with no saved value
        // starts unticked.
        m_ticked[i] = GetDialogData(kCategories[i].key, value) && TextToNumber(value) != 0 ? 1 : 0;
    }
    Show();
    return TRUE;
}

void CCleanDlg::Show()
{
    for (int i = 0; i < 8; ++i) CheckDlgButton(kCategories[i].id, m_ticked[i] ? BST_CHECKED : BST_UNCHECKED);
}

void CCleanDlg::Store()
{
    for (int i = 0; i < 8; ++i) {
        CString value;
        value.Format(_T("%d"), m_ticked[i]);
        SetDialogData(kCategories[i].key, value);
    }
}

void CCleanDlg::OnBox(UINT id)
{
    // The message range 220 to 262 is wider than the set of box ids, so an id without a table
    // entry changes nothing.
    for (int i = 0; i < 8; ++i)
        if (kCategories[i].id == static_cast<int>(id)) m_ticked[i] = IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0;
}

void CCleanDlg::OnAll()
{
    for (int& ticked : m_ticked) ticked = 1;
    Show();
}

void CCleanDlg::OnNone()
{
    for (int& ticked : m_ticked) ticked = 0;
    Show();
}

void CCleanDlg::OnOK()
{
    m_layers.RemoveAll();
    for (int i = 0; i < 8; ++i) {
        if (!m_ticked[i]) continue;
        for (const wchar_t* key : kCategories[i].layers)
            if (key) m_layers.Add(EarthworkLayer(key));
    }
    CString filterText;
    for (int i = 0; i < m_layers.GetSize(); ++i) {
        CString name = m_layers[i];
        name.Trim();
        if (name.IsEmpty()) continue;
        // A comma separates alternatives in a selection filter: layers A and B become "A,B". Each
        // name is escaped first so that its own characters are not read as a pattern.
        if (!filterText.IsEmpty()) filterText += _T(",");
        filterText += EscapeWildcards(name);
    }
    // With no layer named nothing is asked and nothing erased (an empty filter would select everything).
    if (!filterText.IsEmpty()) {
        BeginEditorCommand();
        resbuf* filter = acutBuildList(8, static_cast<const ACHAR*>(filterText), 0);
        ads_name ss;
        const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
        acutRelRb(filter);
        AcDbObjectIdArray ids;
        // A cancelled or empty selection leaves ids empty; the deletion loop then does nothing and
        // the dialog still closes.
        if (rc == RTNORM) {
            SSToIds(ss, ids);
            acedSSFree(ss);
        }
        CompleteEditorCommand();
        for (int i = 0; i < ids.length(); ++i) DeleteEnt(ids[i]);
    }
    Store();
    EndDialog(IDOK);
}

void CCleanDlg::OnCancel()
{
    Store();
    EndDialog(IDCANCEL);
}

BEGIN_MESSAGE_MAP(CCleanDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ALL, OnAll)
ON_BN_CLICKED(IDC_NONE, OnNone)
ON_CONTROL_RANGE(BN_CLICKED, 220, 262, OnBox)
END_MESSAGE_MAP()

void cmdCleanDrawing()
{
    // Declared before the dialog, so it is destroyed after it and covers the whole modal run.
    soilcalcmodule::ResourceScope resources;
    CCleanDlg::RegisterTemplate(soilcalcmodule::Instance());
    CCleanDlg dialog;
    dialog.DoModal();
}
