/*
 * Turns the lines of a text file into spot heights by a template that the user types or picks from
 * a store. LoadFile fills m_lines and the preview, and OK parses those cached lines, loading first
 * only when the path differs from the loaded one. The store keeps a template's text under its name
 * and the joined list of names under ITEM, so saving a new one or deleting has to update both the
 * list and the combo. The template and the label switches are remembered only once the read has
 * accepted the template.
 */
#include "landform/ui/ReadLsdFileDlg.h"

#include <string>

#include "landform/spots/PointFiles.h"
#include "landform/core/PointFileFormat.h"
#include "landform/core/PointFileLines.h"
#include "landform/ui/SmallDialogs.h"
#include "win/Resources.h"
#include "win/afxdlgs.h"

CReadLsdFileDlg::CReadLsdFileDlg() : CAcUiDialog(IDD) {}

void CReadLsdFileDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(
            IDD, L"读取点文件", 300, 220,
            {
                win::LText(IDC_STATIC, L"点文件：", 8, 10, 40, 10),
                win::EditText(IDC_PATH, 50, 8, 220, 14),
                win::PushButton(IDC_BROWSE, L"...", 274, 8, 18, 14),
                win::LText(IDC_STATIC, L"模板：", 8, 28, 40, 10),
                win::ComboBoxControl(IDC_TEMPLATES, 50, 26, 200, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                win::PushButton(IDC_MENU, L">", 254, 26, 16, 14),
                win::EditText(IDC_TEMPLATE, 50, 44, 220, 30,
                              ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP),
                win::LText(IDC_STATIC, L"X：离散点的x坐标", 8, 80, 90, 10),
                win::LText(IDC_STATIC, L"Y：离散点的y坐标", 100, 80, 90, 10),
                win::LText(IDC_STATIC, L"Z：离散点的z坐标", 192, 80, 90, 10),
                win::LText(IDC_STATIC, L"I：离散点的序号", 8, 92, 90, 10),
                win::LText(IDC_STATIC, L"N：离散点的名称", 100, 92, 90, 10),
                win::EditText(IDC_PREVIEW, 8, 106, 284, 84,
                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | WS_HSCROLL),
                win::AutoCheckBox(IDC_TEXT, L"标注标高文字", 8, 198, 70, 10),
                win::AutoCheckBox(IDC_CIRCLE, L"标注标记圆", 82, 198, 70, 10),
                win::DefPushButton(IDOK, L"确定(&A)", 180, 196, 52, 14),
                win::PushButton(IDCANCEL, L"取消(&C)", 240, 196, 52, 14),
            }));
    win::MenuTemplate menu;
    // One popup at position 0, the position OnMenu takes with GetSubMenu(0).
    menu.items = {{0, L"模板", 0, {{ID_SAVE_AS, L"另存为"}, {ID_SAVE, L"保存"}, {ID_DELETE, L"删除"}}}};
    win::RegisterMenu(module, IDR_MENU, menu);
}

void CReadLsdFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PATH, m_path);
    DDX_Text(pDX, IDC_TEMPLATE, m_template);
    DDX_Check(pDX, IDC_TEXT, m_text);
    DDX_Check(pDX, IDC_CIRCLE, m_circle);
}

CComboBox& CReadLsdFileDlg::Templates() { return *static_cast<CComboBox*>(GetDlgItem(IDC_TEMPLATES)); }

// Empty when nothing is selected.
CString CReadLsdFileDlg::SelectedName()
{
    CString name;
    const int index = Templates().GetCurSel();
    if (index >= 0) Templates().GetLBText(index, name);
    return name;
}

BOOL CReadLsdFileDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetDialogData(_T("标注文本"), m_text);
    GetDialogData(_T("标注圆圈"), m_circle);
    // Despite its key this is the template's text, not its name, so it goes into the edit and no
    // combo entry gets selected.
    GetDialogData(_T("模板名称"), m_template);
    CStringArray names;
    SplitNameList(ReadTemplateStore(_T("ITEM")), names);
    for (const CString& name : names) Templates().AddString(name);
    // The base class has already filled the controls with the earlier values, so the restored ones
    // need a second transfer.
    UpdateData(FALSE);
    return TRUE;
}

bool CReadLsdFileDlg::LoadFile()
{
    m_lines.RemoveAll();
    // Stays empty when the read fails, so OnOK tries that path again instead of taking the emptied
    // line list for its content.
    m_loadedPath.Empty();
    SetDlgItemText(IDC_PREVIEW, _T(""));
    if (!ReadPointFileLines(m_path, m_lines)) {
        AfxMessageBox(CString(_T("不能读取点文件 ")) + m_path);
        return false;
    }
    m_loadedPath = m_path;
    std::wstring preview;
    for (const CString& line : m_lines) {
        preview.append(line.GetString(), line.GetLength());
        // A multiline edit breaks lines only at a CR LF pair.
        preview.append(L"\r\n");
    }
    SetDlgItemText(IDC_PREVIEW, preview.c_str());
    return true;
}

void CReadLsdFileDlg::OnBrowse()
{
    // Takes in a typed template and the switches first; UpdateData(FALSE) below would otherwise
    // put their old values back.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, _T("标准点文件(*txt)|*.txt|所有类型(*.*)|*.*|"), this);
    if (dialog.DoModal() != IDOK) return;
    m_path = dialog.GetPathName();
    UpdateData(FALSE);
    LoadFile();
}

void CReadLsdFileDlg::OnTemplateSelected()
{
    UpdateData(TRUE);
    CString name = SelectedName();
    name.Trim();
    // Replaces whatever was typed in the template edit; the path and switches survive because they
    // were read in above.
    m_template = ReadTemplateStore(name);
    UpdateData(FALSE);
}

void CReadLsdFileDlg::OnMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CRect button;
    GetDlgItem(IDC_MENU)->GetWindowRect(&button);
    // The window rectangle and TrackPopupMenu both use screen coordinates, so the menu opens right
    // below the button. The dialog is the owner and receives the choice through its ON_COMMAND
    // entries.
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, button.left, button.bottom, this);
    menu.DestroyMenu();
}

void CReadLsdFileDlg::OnSaveAs()
{
    UpdateData(TRUE);
    CCreateMbDlg ask;
    if (ask.DoModal() != IDOK) return;
    const CString name = ask.m_name;
    CStringArray names;
    for (int i = 0; i < Templates().GetCount(); ++i) {
        CString entry;
        Templates().GetLBText(i, entry);
        names.Add(entry);
    }
    // Whole names: "ab" is a new template beside "abc".
    if (FindName(names, name) < 0) {
        // AddString returns the position the entry really got, which in a sorted list need not be
        // the last.
        Templates().SetCurSel(Templates().AddString(name));
        // Names are joined by "***": a stored list "a***b" and the new name "c" give "a***b***c".
        const CString list = ReadTemplateStore(_T("ITEM"));
        // An empty list takes the name alone: "***name" would read back with an empty first name.
        WriteTemplateStore(_T("ITEM"), list.IsEmpty() ? name : list + _T("***") + name);
    } else if (AfxMessageBox(_T("该模板已存在,是否覆盖是(Y)/否(N)"), MB_OKCANCEL) != IDOK) {
        return;
    }
    // Reached for a new name and for a confirmed overwrite; in the latter the list already holds
    // the name and stays as it is.
    WriteTemplateStore(name, m_template);
}

void CReadLsdFileDlg::OnSave()
{
    UpdateData(TRUE);
    // Without a selection there is no name to store the text under.
    if (Templates().GetCurSel() < 0) return;
    WriteTemplateStore(SelectedName(), m_template);
}

void CReadLsdFileDlg::OnDelete()
{
    const int index = Templates().GetCurSel();
    if (index < 0) return;
    // Fetched before DeleteString, which removes the entry it is read from.
    const CString name = SelectedName();
    CStringArray stored, kept;
    SplitNameList(ReadTemplateStore(_T("ITEM")), stored);
    for (const CString& entry : stored)
        if (entry != name) kept.Add(entry);
    WriteTemplateStore(_T("ITEM"), JoinNameList(kept));
    Templates().DeleteString(index);
    // With no selection, saving does nothing until another template is chosen or created. The text
    // in the template edit stays.
    Templates().SetCurSel(-1);
}

void CReadLsdFileDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // Covers a path typed by hand. An unchanged path uses the lines already in memory, even if the
    // file has changed on disk since.
    if (m_path != m_loadedPath && !LoadFile()) return;
    const PointFileResult result = ReadSpotHeightsFromLines(m_natural, m_template, m_lines, m_text, m_circle);
    // Only a bad template keeps the dialog open, with the loaded lines ready for another try;
    // other results go on to close it.
    if (result == PointFileResult::kBadTemplate) {
        UpdateData(FALSE);
        AfxMessageBox(_T("模板错误"));
        return;
    }
    SetDialogData(_T("标注文本"), m_text);
    SetDialogData(_T("标注圆圈"), m_circle);
    SetDialogData(_T("模板名称"), m_template);
    // Closes directly, since the fields were already read in at the top.
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CReadLsdFileDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
ON_CBN_SELCHANGE(IDC_TEMPLATES, OnTemplateSelected)
ON_BN_CLICKED(IDC_MENU, OnMenu)
ON_COMMAND(ID_SAVE_AS, OnSaveAs)
ON_COMMAND(ID_SAVE, OnSave)
ON_COMMAND(ID_DELETE, OnDelete)
END_MESSAGE_MAP()
