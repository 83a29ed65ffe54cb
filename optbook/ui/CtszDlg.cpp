/*
 * Works out which layers the drawing should keep on, from one sheet category or from all the
 * listed ones, and lets the user compare a category's layer keys with its sheet items. The
 * category list box is the working data of the first dialog: it is filled from the layer groups at
 * opening, changed by rename, add and delete, and read back on OK when all categories are wanted.
 * The name field and the radio pair are mirrored in two members that the handlers keep in step. OK
 * turns the choice into layer names, hands them to ShowOnlyLayers and closes. The second dialog
 * starts from the selected category and passes nothing back.
 */
#include "optbook/ui/CtszDlg.h"

#include "optbook/module/OptbookModule.h"
#include "optbook/store/LayerStandard.h"
#include "optbook/core/CategoryModel.h"
#include "win/AfxCore.h"

namespace {

enum {
    kCategoryList = 212,
    kRename = 213,
    kAdd = 214,
    kDelete = 215,
    kConfigure = 216,
    kNameField = 200,
    kOnlyThis = 218,
    kAllOpen = 219,
};
// 212, 214 and 215 are also ids of the category dialog, for other controls. An id is therefore
// meaningful only together with the window it is looked up in.
enum { kAllList = 212, kChosenList = 222, kAddOne = 214, kAddAll = 224, kRemoveOne = 215, kRemoveAll = 226 };

// Appends to texts without clearing it, so callers pass an empty array when they want just the
// list's own rows.
void ListTexts(const CListBox& list, CStringArray& texts)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.Add(text);
    }
}

// The parent's icons and a centred place, as both dialogs open.
void TakeParentLook(CDialog& dialog)
{
    if (CWnd* parent = dialog.GetParent()) {
        dialog.SetIcon(parent->GetIcon(TRUE), TRUE);
        dialog.SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    dialog.CenterWindow();
}

// The layer names of the category's sheet items, trimmed, the empty ones left out.
void AddCategoryLayers(const CString& category, CStringArray& layers)
{
    CStringArray items;
    ReadSheetItems(category, items);
    for (int i = 0; i < items.GetSize(); ++i) {
        CString layer;
        GetCategoryLayerName(category, items[i], layer);
        layer.Trim();
        if (!layer.IsEmpty()) layers.Add(layer);
    }
}

}  // namespace

CCtszDlg::CCtszDlg(CWnd* parent) : CDialog(IDD, parent), showAll(0) {}

BEGIN_MESSAGE_MAP(CCtszDlg, CDialog)
ON_BN_CLICKED(kRename, OnRename)
ON_BN_CLICKED(kAdd, OnAdd)
ON_BN_CLICKED(kDelete, OnDelete)
ON_BN_CLICKED(kConfigure, OnConfigure)
ON_LBN_SELCHANGE(kCategoryList, OnSelchangeCategory)
ON_EN_CHANGE(kNameField, OnChangeName)
ON_BN_CLICKED(kOnlyThis, OnOnlyThisCategory)
ON_BN_CLICKED(kAllOpen, OnAllOpen)
END_MESSAGE_MAP()

CListBox& CCtszDlg::Categories() { return *static_cast<CListBox*>(GetDlgItem(kCategoryList)); }

void CCtszDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameField, categoryName);
    // DDX_Radio stores the position within the group that starts at 218: 0 for 218, 1 for 219. The
    // two ids must stay neighbours in the template, with the group flag on the first.
    DDX_Radio(dx, kOnlyThis, showAll);
}

BOOL CCtszDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    TakeParentLook(*this);
    FillCategoryList();
    showAll = 0;
    categoryName.Empty();
    UpdateData(FALSE);
    return TRUE;
}

void CCtszDlg::FillCategoryList()
{
    CStringArray groups;
    GetLayerGroups(groups);
    for (int i = 0; i < groups.GetSize(); ++i) Categories().AddString(groups[i]);
}

// Goes by the rows as they stand now, so a deleted category contributes no layers and an added or
// renamed one is looked up under its new name.
void CCtszDlg::CollectAllCategoryLayers(CStringArray& layers)
{
    CStringArray categories;
    ListTexts(Categories(), categories);
    for (int i = 0; i < categories.GetSize(); ++i) AddCategoryLayers(categories[i], layers);
}

// name is both input and result: callers put the string it holds afterwards into the list. An
// empty name is refused silently, a listed one with a message.
bool CCtszDlg::UsableName(CString& name)
{
    CStringArray listed;
    ListTexts(Categories(), listed);
    switch (CheckCategoryName(listed, name)) {
        case CategoryName::Empty: return false;
        case CategoryName::Duplicate: AfxMessageBox(_T("重名")); return false;
        default: return true;
    }
}

void CCtszDlg::OnRename()
{
    CString name = categoryName;
    const int selected = Categories().GetCurSel();
    if (!UsableName(name) || selected < 0) return;
    // The row is replaced by deleting it and inserting at the same index, which keeps its place;
    // AddString could put it elsewhere. The selection goes with the deleted row.
    Categories().DeleteString(selected);
    Categories().InsertString(selected, name);
}

void CCtszDlg::OnAdd()
{
    CString name = categoryName;
    if (UsableName(name)) Categories().AddString(name);
}

void CCtszDlg::OnDelete()
{
    const int selected = Categories().GetCurSel();
    if (selected >= 0) Categories().DeleteString(selected);
    // categoryName is untouched by the deletion, so the field still shows the name and the
    // category can be added again.
    UpdateData(FALSE);
}

void CCtszDlg::OnConfigure()
{
    // Declared before content, so it is destroyed after it and covers the whole modal run.
    optbookmodule::ResourceScope resources;
    CTznrDlg content(this);
    const int selected = Categories().GetCurSel();
    if (selected < 0) return;
    Categories().GetText(selected, content.categoryName);
    content.DoModal();
}

void CCtszDlg::OnSelchangeCategory()
{
    const int selected = Categories().GetCurSel();
    if (selected < 0) return;
    Categories().GetText(selected, categoryName);
    // Writes the field directly; UpdateData(FALSE) would set the radio buttons as well.
    SetDlgItemText(kNameField, categoryName);
}

void CCtszDlg::OnChangeName() { GetDlgItemText(kNameField, categoryName); }

void CCtszDlg::OnOnlyThisCategory()
{
    UpdateData(TRUE);
    if (IsDlgButtonChecked(kOnlyThis)) showAll = 0;
}

void CCtszDlg::OnAllOpen()
{
    if (IsDlgButtonChecked(kAllOpen)) showAll = 1;
}

void CCtszDlg::OnOK()
{
    UpdateData(TRUE);
    CStringArray layers;
    if (showAll == 0) {
        // With no name the dialog stays open and the drawing is left alone. A typed name need not
        // be in the list: it is looked up as it stands.
        if (categoryName.IsEmpty()) return;
        AddCategoryLayers(categoryName, layers);
    } else {
        CollectAllCategoryLayers(layers);
    }
    ShowOnlyLayers(layers);
    EndDialog(IDOK);
}

CTznrDlg::CTznrDlg(CWnd* parent) : CDialog(IDD, parent) {}

BEGIN_MESSAGE_MAP(CTznrDlg, CDialog)
ON_BN_CLICKED(kAddOne, OnAddOne)
ON_BN_CLICKED(kAddAll, OnAddAll)
ON_BN_CLICKED(kRemoveOne, OnRemoveOne)
ON_BN_CLICKED(kRemoveAll, OnRemoveAll)
END_MESSAGE_MAP()

CListBox& CTznrDlg::AllContents() { return *static_cast<CListBox*>(GetDlgItem(kAllList)); }
CListBox& CTznrDlg::ChosenContents() { return *static_cast<CListBox*>(GetDlgItem(kChosenList)); }

BOOL CTznrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    TakeParentLook(*this);
    FillContentLists();
    return TRUE;
}

// Needs categoryName set before DoModal, as OnConfigure does, because both lists are read while
// the dialog opens.
void CTznrDlg::FillContentLists()
{
    CStringArray keys, items;
    GetLayerKeys(categoryName, keys);
    ReadSheetItems(categoryName, items);
    for (int i = 0; i < keys.GetSize(); ++i) AllContents().AddString(keys[i]);
    for (int i = 0; i < items.GetSize(); ++i) ChosenContents().AddString(items[i]);
}

// The content is only looked at here: nothing is stored and the dialog stays open.
void CTznrDlg::OnOK() {}

void CTznrDlg::OnAddOne()
{
    const int selected = AllContents().GetCurSel();
    if (selected < 0) return;
    CString text;
    AllContents().GetText(selected, text);
    // A start index of -1 searches the whole list, so a text already chosen is not added twice.
    if (ChosenContents().FindStringExact(-1, text) < 0) ChosenContents().AddString(text);
}

void CTznrDlg::OnAddAll()
{
    CStringArray all, chosen;
    ListTexts(AllContents(), all);
    ListTexts(ChosenContents(), chosen);
    const int before = static_cast<int>(chosen.GetSize());
    AddMissing(all, chosen);
    // AddMissing appends to chosen, so the rows from before onwards are the new ones. With 3
    // chosen and 2 missing, before is 3 and indexes 3 and 4 go into the list box.
    for (int i = before; i < chosen.GetSize(); ++i) ChosenContents().AddString(chosen[i]);
}

void CTznrDlg::OnRemoveOne()
{
    const int selected = ChosenContents().GetCurSel();
    if (selected >= 0) ChosenContents().DeleteString(selected);
}

void CTznrDlg::OnRemoveAll()
{
    // Runs backwards because each deletion moves the later rows up by one.
    for (int i = ChosenContents().GetCount() - 1; i >= 0; --i) ChosenContents().DeleteString(i);
}
