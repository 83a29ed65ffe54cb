/*
 * Runs a settings page that edits a list of attribute names in a tree, along with a workbook path,
 * a block style and six field names. m_model holds the names and the focused row; handlers change
 * the model first and then rebuild the tree from it with ShowItems. The style and field names are
 * exchanged directly with g_Optbook, so reading the controls already changes those settings. The
 * workbook path waits in m_excelPath until TakeFields, and the names wait in the model until
 * Apply, which also writes them to the drawing.
 */
#include "parcel/ui/AttConfigDlg.h"

#include "base/block/BlockAttributes.h"
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/TemplateParts.h"
#include "parcel/ui/TreeListCells.h"
#include "win/Resources.h"
#include "win/afxdlgs.h"

namespace {

// DoDataExchange and FillFieldLists both walk this array, so a combo added here is bound and
// filled at once. It also needs its own case in FieldSetting.
const int kFieldCombos[] = {IDC_AC_CODE,  IDC_AC_LANDUSE,   IDC_AC_MIXEDUSE,
                            IDC_AC_RATIO, IDC_AC_FLOORAREA, IDC_AC_LANDAREA};

// Returns a pointer into the global settings, so whatever is exchanged through it takes effect
// immediately. The default branch serves IDC_AC_LANDAREA, and an id without a case would share
// that setting.
CString* FieldSetting(int combo)
{
    switch (combo) {
        case IDC_AC_CODE: return &g_Optbook.parcelCodeField;
        case IDC_AC_LANDUSE: return &g_Optbook.landUseField;
        case IDC_AC_MIXEDUSE: return &g_Optbook.mixedUseField;
        case IDC_AC_RATIO: return &g_Optbook.areaRatioField;
        case IDC_AC_FLOORAREA: return &g_Optbook.floorAreaField;
        default: return &g_Optbook.landAreaField;
    }
}

// The name and the non-constant attribute tags of the block of a picked reference; false for anything else.
bool PickedBlockTags(const ads_name ent, CString& blockName, CStringArray& tags)
{
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, id, AcDb::kForRead) != Acad::eOk) return false;
    // The id is read while the reference is open; after close the pointer must not be used.
    const AcDbObjectId blockId = pRef->blockTableRecord();
    pRef->close();
    AcDbBlockTableRecord* pBlock = nullptr;
    if (acdbOpenObject(pBlock, blockId, AcDb::kForRead) != Acad::eOk) return false;
    const ACHAR* name = nullptr;
    pBlock->getName(name);
    // Copied before the record is closed, because name points to text the record owns.
    blockName = name;
    pBlock->close();
    CStringArray prompts, defaults;
    GetAttdefByBlockId(blockId, tags, prompts, defaults);
    // A block without such tags counts as a failed pick. blockName is already filled by then, so
    // callers must go by the return value.
    return tags.GetSize() > 0;
}

}  // namespace

void CAttConfigDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_ATTCONFIG, L"", 312, 190, {}, parceltemplates::kPageStyle);
    // The placeholder frame only reserves room: OnInitDialog creates the tree list over it.
    t.controls = {
        win::GroupBox(IDC_STATIC, L"属性列表", 4, 2, 110, 184),
        parceltemplates::Frame(IDC_AC_PLACEHOLDER, 8, 12, 70, 170),
        win::PushButton(IDC_AC_ADD, L"添加", 82, 14, 28, 14),
        win::PushButton(IDC_AC_MODIFY, L"修改", 82, 32, 28, 14),
        win::PushButton(IDC_AC_DELETE, L"删除", 82, 50, 28, 14),
        win::PushButton(IDC_AC_UP, L"上移", 82, 68, 28, 14),
        win::PushButton(IDC_AC_DOWN, L"下移", 82, 86, 28, 14),
        win::LText(IDC_STATIC, L"关联EXCEL表格(路径为空时默认为与当前DWG同名，同路径)", 120, 4, 190, 10),
        win::EditText(IDC_AC_EXCEL, 120, 15, 160, 12),
        win::PushButton(IDC_AC_EXCEL_CHOOSE, L"...", 284, 15, 22, 12),
        win::LText(IDC_STATIC, L"指标块路径或名称", 120, 31, 100, 10),
        win::EditText(IDC_AC_STYLE, 120, 42, 110, 12),
        parceltemplates::Disabled(win::PushButton(IDC_AC_STYLE_CHOOSE, L"...", 234, 42, 20, 12)),
        win::PushButton(IDC_AC_PICK, L"图面选择", 258, 42, 48, 12),
    };
    const struct {
        int id;
        const wchar_t* label;
    } fields[] = {{IDC_AC_CODE, L"地块编号字段："},     {IDC_AC_LANDUSE, L"用地性质字段："},
                  {IDC_AC_MIXEDUSE, L"兼容用地性质："}, {IDC_AC_RATIO, L"用地面积构成比："},
                  {IDC_AC_FLOORAREA, L"建筑面积："},    {IDC_AC_LANDAREA, L"用地面积："}};
    // Six rows 15 units apart run from 60 to 135, which ends them above the group box at 152.
    int y = 60;
    for (const auto& f : fields) {
        t.controls.push_back(win::LText(IDC_STATIC, f.label, 120, y + 2, 64, 10));
        t.controls.push_back(win::ComboBoxControl(f.id, 186, y, 120, 100, parceltemplates::kDropDown));
        y += 15;
    }
    // The layer-naming group and three further combos: present, served by no setting.
    t.controls.push_back(win::GroupBox(IDC_STATIC, L"地块相关图层设置", 120, 152, 186, 34));
    const wchar_t* layers[] = {L"地块边界", L"地块标注", L"图案填充", L"色块填充"};
    // Four columns 45 units apart, each a combo with an edit field below it. Control ids count up
    // from 576 and 603, so these ranges must stay free of other controls.
    for (int i = 0; i < 4; ++i) {
        t.controls.push_back(parceltemplates::Disabled(
            win::ComboBoxControl(576 + i, 124 + 45 * i, 162, 42, 60, parceltemplates::kDropDown, {layers[i]})));
        t.controls.push_back(parceltemplates::Disabled(win::EditText(603 + i, 124 + 45 * i, 174, 42, 10)));
    }
    for (int i = 0; i < 3; ++i)
        t.controls.push_back(parceltemplates::Disabled(
            win::ComboBoxControl(581 + i, 4 + 38 * i, 188, 36, 60, parceltemplates::kDropDown)));
    win::RegisterDialog(module, t);
}

// The owner is kept because picking in the drawing runs through its editor command calls, and its
// fields are refreshed afterwards.
CAttConfigDlg::CAttConfigDlg(CAcUiDialog* owner) : CAcUiDialog(IDD_ATTCONFIG, owner), m_owner(owner) {}

// Works in both directions. UpdateData(FALSE) overwrites whatever has been typed, so handlers that
// change one field call UpdateData(TRUE) first to keep the others.
void CAttConfigDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_AC_EXCEL, m_excelPath);
    DDX_Text(pDX, IDC_AC_STYLE, g_Optbook.indicatorStyle);
    for (int combo : kFieldCombos) DDX_CBString(pDX, combo, *FieldSetting(combo));
}

BOOL CAttConfigDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Must follow the base call, which brings the dialog's controls into being, the placeholder
    // among them.
    treecells::CreateOver(m_tree, this, IDC_AC_PLACEHOLDER, IDC_AC_TREE, TVS_HASBUTTONS | TVS_EDITLABELS);
    m_tree.InsertColumn(0, _T("属性名称"), LVCFMT_LEFT, 130);
    m_excelPath = g_Optbook.indicatorExcelPath;
    m_model.Fill(g_Optbook.parcelAttributes);
    ShowItems();
    FillFieldLists(m_model.Items());
    // Comes last: the path and the combo lists are now in place, and filling the lists has cleared
    // the field texts that the base call showed.
    UpdateData(FALSE);
    return TRUE;
}

// Rebuilds the tree so that row i shows item i of the model. OnNotify depends on this match when
// it turns a tree item into a model index.
void CAttConfigDlg::ShowItems()
{
    // Emptying the tree reports the selection gone: the item the last action was about is kept.
    const int focus = m_model.Focus();
    m_tree.DeleteAllItems();
    for (const CString& name : m_model.Items()) m_tree.InsertItem(name);
    m_model.SetFocus(focus);
    // Selecting the row reports a selection change, which sets the same focus in the model again.
    // With an empty list nothing is selected, so SetButtons is called separately below.
    if (m_model.Focus() >= 0) m_tree.SelectItem(treecells::ItemOfRow(m_tree, m_model.Focus()));
    SetButtons();
}

void CAttConfigDlg::FillFieldLists(const std::vector<CString>& names)
{
    for (int combo : kFieldCombos) {
        CComboBox* box = static_cast<CComboBox*>(GetDlgItem(combo));
        if (!box) continue;
        // This also drops the text shown in the combo, so callers finish with UpdateData(FALSE) to
        // put it back.
        box->ResetContent();
        for (const CString& name : names) box->AddString(name);
    }
}

void CAttConfigDlg::SetButtons()
{
    const AttributeNamesModel::Buttons b = m_model.ButtonStates();
    const std::pair<int, bool> states[] = {{IDC_AC_ADD, b.add},
                                           {IDC_AC_MODIFY, b.modify},
                                           {IDC_AC_DELETE, b.remove},
                                           {IDC_AC_UP, b.up},
                                           {IDC_AC_DOWN, b.down}};
    for (const auto& [id, on] : states)
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(on);
}

// Discards edits on the page that have not been taken over, as nothing is read from the controls
// first.
void CAttConfigDlg::Reload()
{
    m_excelPath = g_Optbook.indicatorExcelPath;
    m_model.Fill(g_Optbook.parcelAttributes);
    m_model.SetFocus(0);
    ShowItems();
    FillFieldLists(m_model.Items());
    UpdateData(FALSE);
}

// The exchange itself stores the style and the field names in g_Optbook; the path is the one value
// that has to be copied by hand.
void CAttConfigDlg::TakeFields()
{
    UpdateData(TRUE);
    g_Optbook.indicatorExcelPath = m_excelPath;
}

// The order matters: the drawing's dictionary entry is formatted from parcelAttributes, so the
// model must be stored there first.
void CAttConfigDlg::Apply()
{
    TakeFields();
    m_model.Store(g_Optbook.parcelAttributes);
    dist_dwg_WriteDiction(FormatAttributeList(g_Optbook.parcelAttributes), _T("属性"), _T("属性列表"));
}

// Opens the label editor on the focused row, or does nothing without one. The typed text comes
// back through TVN_ENDLABELEDITW.
void CAttConfigDlg::EditFocused()
{
    if (m_model.Focus() < 0) return;
    treecells::Edit(m_tree, treecells::ItemOfRow(m_tree, m_model.Focus()), 0);
}

void CAttConfigDlg::OnAdd()
{
    m_model.Add(_T("新属性"));
    // The tree must be rebuilt before editing starts, since the new row does not exist in it until
    // then. Add has already moved the focus to that row.
    ShowItems();
    EditFocused();
}

void CAttConfigDlg::OnModify() { EditFocused(); }

void CAttConfigDlg::OnDelete()
{
    m_model.Remove();
    ShowItems();
}

void CAttConfigDlg::OnUp()
{
    m_model.MoveUp();
    ShowItems();
}

void CAttConfigDlg::OnDown()
{
    m_model.MoveDown();
    ShowItems();
}

void CAttConfigDlg::OnChooseWorkbook()
{
    // Picks up a path typed by hand, which the file dialog then proposes, and keeps the other
    // typed fields from being overwritten below.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, nullptr, m_excelPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, _T("指标属性(*xls)|*.xls|"),
                       this);
    if (dialog.DoModal() != IDOK) return;
    CString path = dialog.GetPathName();
    const CString tail = path.Right(4);
    // A chosen name "plan" becomes "plan.xls", while "plan.xls" and "plan.XLS" stay as they are.
    if (tail != _T(".xls") && tail != _T(".XLS")) path += _T(".xls");
    m_excelPath = path;
    UpdateData(FALSE);
}

void CAttConfigDlg::OnPickBlock()
{
    // Has to come before the pick: read later, the old style text would replace the picked block's
    // name.
    UpdateData(TRUE);
    m_owner->BeginEditorCommand();
    ads_name ent;
    ads_point pt;
    CString name;
    CStringArray tags;
    // The block is examined only after a successful selection, because ent holds no entity
    // otherwise.
    const bool picked = acedEntSel(_T("\n选择指标块:"), ent, pt) == RTNORM && PickedBlockTags(ent, name, tags);
    // Runs whether or not the pick succeeded, so each BeginEditorCommand is matched before the
    // early return.
    m_owner->CompleteEditorCommand();
    if (!picked) return;
    g_Optbook.indicatorStyle = name;
    // The picked block's tags replace the whole list of names, but the stored attributes stay
    // untouched until Apply.
    m_model.FillTags(tags);
    ShowItems();
    FillFieldLists(m_model.Items());
    UpdateData(FALSE);
    m_owner->UpdateData(FALSE);  // its own style field shows the picked block too
}

BOOL CAttConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr->idFrom == IDC_AC_TREE) {
        switch (hdr->code) {
            case TVN_SELCHANGEDW: {
                HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(lParam)->itemNew.hItem;
                // The item is null when the selection is gone, for example while ShowItems empties
                // the tree; the model then has no focus.
                m_model.SetFocus(item ? treecells::TopLevelIndex(m_tree, item) : -1);
                SetButtons();
                break;
            }
            case NM_DBLCLK: EditFocused(); break;
            case TVN_ENDLABELEDITW: {
                NMTVDISPINFOW* info = reinterpret_cast<NMTVDISPINFOW*>(lParam);
                *result = TRUE;
                // Null text means the edit was cancelled, and the model keeps the old name.
                if (!info->item.pszText) return TRUE;
                // Checked before the model is touched, so a refused name changes nothing beyond
                // showing the message.
                const CString refusal = AttributeTextRefusal(info->item.pszText);
                if (!refusal.IsEmpty()) {
                    AfxMessageBox(refusal);
                    return TRUE;
                }
                m_model.Rename(treecells::TopLevelIndex(m_tree, info->item.hItem), info->item.pszText);
                // Refilling the lists clears the combos, so their texts are read first and written
                // back afterwards.
                UpdateData(TRUE);
                FillFieldLists(m_model.Items());
                UpdateData(FALSE);
                *result = FALSE;
                return TRUE;
            }
            default: break;
        }
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

BEGIN_MESSAGE_MAP(CAttConfigDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_AC_ADD, OnAdd)
ON_BN_CLICKED(IDC_AC_MODIFY, OnModify)
ON_BN_CLICKED(IDC_AC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_AC_UP, OnUp)
ON_BN_CLICKED(IDC_AC_DOWN, OnDown)
ON_BN_CLICKED(IDC_AC_EXCEL_CHOOSE, OnChooseWorkbook)
ON_BN_CLICKED(IDC_AC_PICK, OnPickBlock)
END_MESSAGE_MAP()
