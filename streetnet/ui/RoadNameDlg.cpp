/*
 * Asks for the text, height, style and centre distance of a road-name label and leaves the answers
 * in public members for the caller. Opening loads stored texts if asked to, fills the style list
 * from the working drawing and enables the distance field by the check box. OK reads the controls
 * back, refuses numbers that are not finite, and stores the texts under the same four keys before
 * closing.
 */
#include "streetnet/ui/RoadNameDlg.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "win/Resources.h"
#include "streetnet/ui/FiniteFields.h"

#include <vector>

namespace {

const ACHAR* const kName = L"道路名称";
const ACHAR* const kHeight = L"文字高度";
const ACHAR* const kStyle = L"字体样式";
const ACHAR* const kOffset = L"中心距离";

win::DialogTemplate RoadNameTemplate()
{
    return win::MakeDialog(
        IDD_ROADNAME, L"道路名称", 180, 120,
        {
            win::GroupBox(IDC_STATIC, L"基本设置", 7, 4, 166, 90),
            win::LText(IDC_STATIC, L"道路名称：", 14, 18, 40, 8),
            win::EditText(IDC_ROADNAME_NAME, 60, 16, 100, 12),
            win::LText(IDC_STATIC, L"文字高度：", 14, 34, 40, 8),
            win::EditText(IDC_ROADNAME_HEIGHT, 60, 32, 100, 12),
            win::LText(IDC_STATIC, L"字体样式：", 14, 50, 40, 8),
            win::ComboBoxControl(IDC_ROADNAME_STYLE, 60, 48, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            win::AutoCheckBox(IDC_ROADNAME_ALONG, L"文字方向随曲线", 14, 66, 80, 10),
            win::LText(IDC_STATIC, L"中心距离：", 14, 80, 40, 8),
            win::EditText(IDC_ROADNAME_OFFSET, 60, 78, 100, 12),
            win::DefPushButton(IDOK, L"确定", 30, 100, 50, 14),
            win::PushButton(IDCANCEL, L"取消", 100, 100, 50, 14),
        });
}

// The names of the working drawing's text styles in table order, blank names left out.
std::vector<CString> TextStyleNames()
{
    std::vector<CString> names;
    AcDbTextStyleTable* pTable = nullptr;
    // If the table cannot be opened the list stays empty; the dialog then shows no style and OnOK
    // keeps the style text it had.
    if (acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(pTable, AcDb::kForRead) != Acad::eOk)
        return names;
    AcDbTextStyleTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (; pIter && !pIter->done(); pIter->step()) {
        AcDbTextStyleTableRecord* pRecord = nullptr;
        // The step is in the loop header, so skipping an unreadable record still moves on.
        if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pRecord->getName(name);
        // The name is copied before the record is closed, so the pointer is not used afterwards.
        CString text = name ? name : L"";
        pRecord->close();
        // Trimming serves the blank test alone. The untrimmed name is kept, so it still equals the
        // one in the style table.
        CString trimmed = text;
        trimmed.Trim();
        if (!trimmed.IsEmpty()) names.push_back(text);
    }
    // The iterator from newIterator belongs to the caller and has to be deleted here.
    delete pIter;
    pTable->close();
    return names;
}

}  // namespace

CRoadNameDlg::CRoadNameDlg(CWnd* parent, int remember) : CAcUiDialog(IDD_ROADNAME, parent), m_remember(remember) {}

BEGIN_MESSAGE_MAP(CRoadNameDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ROADNAME_ALONG, OnAlongClicked)
END_MESSAGE_MAP()

void CRoadNameDlg::DoDataExchange(CDataExchange* dx)
{
    // The style combo box is not exchanged here: OnInitDialog fills it and OnOK reads it, so
    // UpdateData does not touch m_strStyle.
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ROADNAME_NAME, m_strName);
    DDX_Text(dx, IDC_ROADNAME_HEIGHT, m_strHeight);
    DDX_Text(dx, IDC_ROADNAME_OFFSET, m_strOffset);
    DDX_Check(dx, IDC_ROADNAME_ALONG, m_bAlong);
}

BOOL CRoadNameDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (m_remember) {
        GetDialogData(kName, m_strName);
        GetDialogData(kHeight, m_strHeight);
        GetDialogData(kStyle, m_strStyle);
        GetDialogData(kOffset, m_strOffset);
    }
    CComboBox* pStyles = static_cast<CComboBox*>(GetDlgItem(IDC_ROADNAME_STYLE));
    const std::vector<CString> names = TextStyleNames();
    // A style that is not in the drawing falls back to the first entry. With the names Standard
    // and 宋体 and the stored style 宋体, index 1 is selected.
    int selected = 0;
    for (int i = 0; i < int(names.size()); ++i) {
        pStyles->AddString(names[i]);
        if (names[i] == m_strStyle && selected == 0) selected = i;
    }
    pStyles->SetCurSel(names.empty() ? -1 : selected);
    UpdateData(FALSE);
    GetDlgItem(IDC_ROADNAME_OFFSET)->EnableWindow(m_bAlong);
    return TRUE;
}

void CRoadNameDlg::OnAlongClicked()
{
    // The click has changed the control but not m_bAlong, so the state is fetched before it
    // decides whether the distance can be edited.
    UpdateData(TRUE);
    GetDlgItem(IDC_ROADNAME_OFFSET)->EnableWindow(m_bAlong);
}

void CRoadNameDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The distance is checked even while its field is disabled. A refusal comes before the store
    // is touched and keeps the dialog open.
    if (!FieldsAreFinite({{L"文字高度", m_strHeight}, {L"中心距离", m_strOffset}})) return;
    CComboBox* pStyles = static_cast<CComboBox*>(GetDlgItem(IDC_ROADNAME_STYLE));
    // With nothing selected the index is -1 and m_strStyle keeps its earlier value.
    if (pStyles->GetCurSel() >= 0) pStyles->GetLBText(pStyles->GetCurSel(), m_strStyle);
    if (m_remember) {
        SetDialogData(kName, m_strName);
        SetDialogData(kHeight, m_strHeight);
        SetDialogData(kStyle, m_strStyle);
        SetDialogData(kOffset, m_strOffset);
    }
    EndDialog(IDOK);
}

void RegisterRoadNameResources(HINSTANCE module) { win::RegisterDialog(module, RoadNameTemplate()); }
