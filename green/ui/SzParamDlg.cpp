/*
 * Edits the species library held in g_Optbook and writes it to an XML file. CSzParamDlg lists the
 * entries and keeps a full copy of each in m_entries, keyed by its row handle, because the list
 * shows only three of the fields. Adding and changing open CSzParamEditDlg on a copy of one entry,
 * which comes back only when that dialog ends with IDOK. The block name is the key: it can be set
 * while adding and is locked afterwards. g_Optbook and the file are touched only in
 * CSzParamDlg::OnOK, so cancelling drops the edits.
 */
#include "green/ui/SzParamDlg.h"

#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AdsCodes.h"
#include "ed/acedHatchPalette.h"
#include "ed/acedads.h"
#include "green/module/GreenModule.h"
#include "green/plan/SpeciesRows.h"
#include "green/ui/SpeciesEntry.h"
#include "office/XmlDom.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/FileApi.h"
#include "win/Resources.h"

namespace {

const TCHAR kPlanTreeFolder[] = _T("Sys\\Customer\\图库中心\\图块库\\平面树");

// The relative path is joined on directly, which relies on GetSoftPath ending its path with a
// backslash.
CString InstallPath(const TCHAR* relative)
{
    CString root;
    GetSoftPath(root);
    return root + relative;
}

// A library file there that no longer reads as one (no "Tree" root) is copied to "<file>.bak" before it is
// rewritten, and the user told; false, the file left alone, when the copy fails.
bool KeepUnreadableLibrary(const CString& path)
{
    // With no file there, nothing can be lost by writing.
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return true;
    MSXML2::IXMLDOMDocumentPtr doc;
    if (SUCCEEDED(doc.CreateInstance()) && doc) {
        doc->load(path);
        MSXML2::IXMLDOMElementPtr root = doc->GetdocumentElement();
        // A failed load leaves no root element, so it ends up at the backup just like a file with
        // a different root. The same happens when the XML document object cannot be created.
        if (root && root->GetnodeName() == CString(_T("Tree"))) return true;
    }
    const CString backup = path + _T(".bak");
    // FALSE lets the copy replace an earlier backup, so only the latest one is kept.
    if (!CopyFile(path, backup, FALSE)) {
        acutPrintf(_T("\n%s未能读取,也不能复制为%s:未重写"), path.GetString(), backup.GetString());
        return false;
    }
    acutPrintf(_T("\n%s未能读取,已复制为%s后重写"), path.GetString(), backup.GetString());
    return true;
}

// The name a picked block reference or hatch draws with: its block name or its pattern name.
bool DrawingNameOf(AcDbObjectId id, CString& name)
{
    // The pointer object closes the entity on each return path.
    AcDbEntityPointer entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return false;
    if (auto* reference = AcDbBlockReference::cast(entity.object())) {
        BlockNameOfRecord(reference->blockTableRecord(), name);
        // A block without a name counts as a failure, whereas a hatch is accepted with whatever
        // pattern name it reports.
        return !name.IsEmpty();
    }
    if (auto* hatch = AcDbHatch::cast(entity.object())) {
        name = hatch->patternName();
        return true;
    }
    return false;
}

}  // namespace

// Holds its own copy of the entry, so typing never alters the caller's row. The keys matter in add
// mode only; CheckSpeciesEntry does not look at them otherwise.
CSzParamEditDlg::CSzParamEditDlg(bool addMode, const SZParam& entry, std::vector<CString> keys)
    : CAcUiDialog(IDD), m_entry(entry), m_addMode(addMode), m_keys(std::move(keys))
{}

void CSzParamEditDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD, L"树种属性", 230, 150);
    const wchar_t* const labels[] = {L"块(图案)名:", L"树种名:",   L"学    名:",
                                     L"冠    幅:",   L"树    高:", L"胸    径:"};
    const int edits[] = {IDC_BLOCK, IDC_SPECIES, IDC_LATIN, IDC_CROWN, IDC_HEIGHT, IDC_TRUNK};
    // Labels and edit ids are paired by index and must stay in the same order. Rows are 18 units
    // apart: the sixth edit starts at 8 + 18 * 5 = 98 and ends at 112, above the buttons at 124.
    for (int i = 0; i < 6; ++i) {
        t.controls.push_back(win::LText(IDC_STATIC, labels[i], 8, 10 + 18 * i, 50, 10));
        t.controls.push_back(win::EditText(edits[i], 60, 8 + 18 * i, 100, 14));
    }
    t.controls.push_back(win::PushButton(IDC_LIBRARY, L"图块库", 168, 8, 54, 14));
    t.controls.push_back(win::PushButton(IDC_CURRENT, L"当前", 168, 26, 54, 14));
    t.controls.push_back(win::PushButton(IDC_PATTERNS, L"图案库", 168, 44, 54, 14));
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", 60, 124, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"取消", 120, 124, 50, 14));
    win::RegisterDialog(module, t);
}

BOOL CSzParamEditDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // An existing entry keeps its key.
    if (!m_addMode)
        for (int id : {IDC_BLOCK, IDC_LIBRARY, IDC_CURRENT, IDC_PATTERNS}) GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

void CSzParamEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    // Also read when the box is disabled, so an existing entry gets its own block name back.
    DDX_Text(pDX, IDC_BLOCK, m_entry.blockName);
    DDX_Text(pDX, IDC_SPECIES, m_entry.speciesName);
    DDX_Text(pDX, IDC_LATIN, m_entry.latinName);
    DDX_Text(pDX, IDC_CROWN, m_entry.crownWidth);
    DDX_Text(pDX, IDC_HEIGHT, m_entry.treeHeight);
    DDX_Text(pDX, IDC_TRUNK, m_entry.trunkDiameter);
}

void CSzParamEditDlg::OnLibrary()
{
    // Saves what was typed in the other boxes, which the closing UpdateData(FALSE) would otherwise
    // reset.
    UpdateData(TRUE);
    const CString root = InstallPath(kPlanTreeFolder);
    CString drawing = root + _T("\\已命名树.dwg"), block = m_entry.blockName;
    if (GetSltRcdNameAndPath(_T("平面树"), root, root + _T("\\已命名树"), drawing, block) != 1) return;
    m_entry.blockName = block;
    UpdateData(FALSE);
}

void CSzParamEditDlg::OnCurrent()
{
    UpdateData(TRUE);
    // Lets the user pick in the drawing while the dialog is open. It has to be matched by one
    // closing call on every path: CompleteEditorCommand when a name was found, CancelEditorCommand
    // when the pick or the name failed.
    BeginEditorCommand();
    AcDbObjectId id;
    CString name;
    // The filter admits the two entity types DrawingNameOf can handle, and the name is looked up
    // only after a successful pick.
    if (g_SelectSglEntity(id, _T("\n选择图块或填充"), _T("INSERT,HATCH"), _T("")) == 1 && DrawingNameOf(id, name)) {
        CompleteEditorCommand();
        m_entry.blockName = name;
        UpdateData(FALSE);
        return;
    }
    CancelEditorCommand();
}

void CSzParamEditDlg::OnPatterns()
{
    UpdateData(TRUE);
    ACHAR* pattern = nullptr;
    if (!acedHatchPalletteDialog(nullptr, true, pattern)) return;
    // The string is copied into the entry first, then released with acutDelString, because the
    // palette allocates it for the caller.
    m_entry.blockName = pattern;
    acutDelString(pattern);
    UpdateData(FALSE);
}

void CSzParamEditDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // Returns an empty text on success. On failure the dialog stays open; the member then holds
    // the trimmed name while the box still shows what was typed.
    const CString message = CheckSpeciesEntry(m_entry, m_addMode, m_keys);
    if (!message.IsEmpty()) {
        AfxMessageBox(message);
        return;
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSzParamEditDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDC_CURRENT, OnCurrent)
ON_BN_CLICKED(IDC_PATTERNS, OnPatterns)
END_MESSAGE_MAP()

CSzParamDlg::CSzParamDlg() : CAcUiDialog(IDD) {}

void CSzParamDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"树种参数", 320, 200,
                                                {
                                                    win::GroupBox(IDC_FRAME, L"", 6, 6, 308, 160),
                                                    win::PushButton(IDC_ADD, L"添加", 6, 176, 46, 14),
                                                    win::PushButton(IDC_DELETE, L"删除", 58, 176, 46, 14),
                                                    win::PushButton(IDC_CHANGE, L"修改", 110, 176, 46, 14),
                                                    win::DefPushButton(IDOK, L"确定", 212, 176, 46, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 264, 176, 46, 14),
                                                }));
}

BOOL CSzParamDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CRect frame;
    GetDlgItem(IDC_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, frame, this, IDC_LIST);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF1000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 2536);
    m_list.InsertColumn(0, _T("块名"), 0, 90);
    m_list.InsertColumn(1, _T("拉丁文名"), 0, 240);
    m_list.InsertColumn(2, _T("树种名"), 0, 120);
    for (int i = 0; i < g_Optbook.treeSpecies.GetSize(); ++i) AddRow(g_Optbook.treeSpecies[i]);
    return TRUE;
}

// Row and map entry have to be made together: RowEntries skips a row without one, and it would
// then be missing from the saved library.
void CSzParamDlg::AddRow(const SZParam& entry)
{
    HTREEITEM item = m_list.InsertItem(entry.blockName);
    if (!item) return;
    ShowRow(item, entry);
    // Copies the entry, so later changes do not reach g_Optbook before OnOK.
    m_entries[item] = entry;
}

void CSzParamDlg::ShowRow(HTREEITEM item, const SZParam& entry)
{
    m_list.SetItemText(item, entry.blockName, 0);
    m_list.SetItemText(item, entry.latinName, 1);
    m_list.SetItemText(item, entry.speciesName, 2);
}

// Walks the rows rather than the map, because the map's order says nothing about the order on
// screen, which is the order that gets saved.
std::vector<SZParam> CSzParamDlg::RowEntries()
{
    std::vector<SZParam> entries;
    const LPARAM rows = m_list.SendMessage(TLM_GETROWCOUNT);
    for (LPARAM row = 0; row < rows; ++row) {
        auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, row));
        auto found = m_entries.find(item);
        if (found != m_entries.end()) entries.push_back(found->second);
    }
    return entries;
}

// An added entry may not repeat the key of any row now in the list, those added in this run included.
void CSzParamDlg::OnAdd()
{
    std::vector<CString> keys;
    for (const SZParam& entry : RowEntries()) keys.push_back(entry.blockName);
    // Declared before the dialog, so it is destroyed after it and covers the whole modal run.
    greenmodule::ResourceScope resources;
    CSzParamEditDlg::RegisterTemplate(greenmodule::Instance());
    CSzParamEditDlg dialog(true, SZParam(), keys);
    if (dialog.DoModal() == IDOK) AddRow(dialog.m_entry);
}

void CSzParamDlg::OnChange()
{
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
    // Without a caret row, or with a row that has no entry, the button does nothing.
    auto found = m_entries.find(item);
    if (!item || found == m_entries.end()) return;
    greenmodule::ResourceScope resources;
    CSzParamEditDlg::RegisterTemplate(greenmodule::Instance());
    // No keys are passed, as a locked block name needs no duplicate check.
    CSzParamEditDlg dialog(false, found->second, {});
    if (dialog.DoModal() != IDOK) return;
    found->second = dialog.m_entry;
    ShowRow(item, dialog.m_entry);
}

void CSzParamDlg::OnDelete()
{
    if (AfxMessageBox(_T("确定要删除(Y/N)"), MB_OKCANCEL) != IDOK) return;
    std::vector<HTREEITEM> chosen;
    // Starting from TVI_ROOT, each search continues from the item found last. The handles are
    // gathered before anything is deleted, since removing an item during the walk would take away
    // the starting point of the next search.
    for (HTREEITEM item = TVI_ROOT;;) {
        item = reinterpret_cast<HTREEITEM>(
            m_list.SendMessage(TVM_GETNEXTITEM, TLGN_NEXTSELECTED, reinterpret_cast<LPARAM>(item)));
        if (!item) break;
        chosen.push_back(item);
    }
    for (HTREEITEM item : chosen) {
        m_list.DeleteItem(item);
        // The handle serves only as a map key here; leaving the entry behind could tie old data to
        // a later row given the same handle.
        m_entries.erase(item);
    }
}

void CSzParamDlg::OnOK()
{
    // Emptying the array first loses nothing, because RowEntries reads the copies in m_entries.
    g_Optbook.treeSpecies.RemoveAll();
    for (SZParam& entry : RowEntries()) g_Optbook.treeSpecies.Add(entry);
    const CString path = InstallPath(_T("Sys\\Customer\\szconfig.xml"));
    // If the old file can be neither read nor backed up it stays untouched; the dialog still
    // closes, and the new list is then held only in g_Optbook.
    if (KeepUnreadableLibrary(path)) g_Optbook.writeSzcsXml(path);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSzParamDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_CHANGE, OnChange)
END_MESSAGE_MAP()

void cmdSpeciesLibrary()
{
    // Same order as for the edit dialog: resources first, then the template, then the dialog that
    // is built from it. The result of DoModal is not needed, since OnOK does the saving itself.
    greenmodule::ResourceScope resources;
    CSzParamDlg::RegisterTemplate(greenmodule::Instance());
    CSzParamDlg dialog;
    dialog.DoModal();
}
