/*
 * Builds the shared frame of the 3D insertion dialogs and moves their values between the controls,
 * m_fields and the dialog data store. Opening reads the stored values over those set by the
 * derived constructor, and leaving through OnCancel writes them back. The two picking handlers
 * copy the controls into m_fields, change one field and copy everything out again. CInsertSwcDlg
 * routes its buttons to these handlers through its message map.
 */
#include "symbolchooser/ui/InsertDialogBase.h"

#include "ed/acedads.h"
#include "symbolchooser/ui/BlockPicker.h"
#include "symbolchooser/ui/DialogIds.h"

namespace symbolchooser {

win::DialogTemplate CInsertDialogBase::InsertTemplate(UINT id, const wchar_t* caption, int height, int groupHeight)
{
    win::DialogTemplate dialog = win::MakeDialog(id, caption, 136, height);
    dialog.controls.push_back(win::GroupBox(IDC_STATIC, L"参数设置", 7, 4, 122, groupHeight));
    return dialog;
}

void CInsertDialogBase::AddParameterRow(win::DialogTemplate& dialog, const wchar_t* label, int editId, int y,
                                        int buttonId, const wchar_t* buttonText)
{
    // The label starts 2 units lower to centre its 8 units on the 12-unit edit: at y 16 the label
    // spans 18 to 26 and the edit 16 to 28.
    dialog.controls.push_back(win::LText(IDC_STATIC, label, 14, y + 2, 44, 8));
    dialog.controls.push_back(win::EditText(editId, 58, y, 48, 12));
    if (buttonId)
        dialog.controls.push_back(win::PushButton(buttonId, buttonText, 110, y, 14, 12, BS_OWNERDRAW | WS_TABSTOP));
}

void CInsertDialogBase::AddInsertButtons(win::DialogTemplate& dialog, int y)
{
    dialog.controls.push_back(win::PushButton(IDC_INSERT, L"插入", 22, y, 40, 14));
    // With IDCANCEL this button arrives in OnCancel, as Escape does, so both ways out store the
    // fields.
    dialog.controls.push_back(win::PushButton(IDCANCEL, L"退出", 74, y, 40, 14));
}

namespace {
const ACHAR* const kScaleKey = _T("缩放比例");
const ACHAR* const kRotationKey = _T("旋转角度");
const ACHAR* const kBlockKey = _T("图块名称");
const ACHAR* const kStoreysKey = _T("层数");
}  // namespace

CInsertDialogBase::CInsertDialogBase(UINT templateId, bool withStoreys, CWnd* parent)
    : CAcUiDialog(templateId, parent), m_withStoreys(withStoreys)
{}

void CInsertDialogBase::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SCALE, m_fields.scale);
    DDX_Text(dx, IDC_ROTATION, m_fields.rotation);
    DDX_Text(dx, IDC_BLOCKNAME, m_fields.blockName);
    // A dialog without storeys has no such control in its template, so the exchange must skip it.
    if (m_withStoreys) DDX_Text(dx, IDC_STOREYS, m_fields.storeys);
}

BOOL CInsertDialogBase::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_pickButton.SubclassDlgItem(IDC_PICK_ANGLE, this);
    m_pickButton.AutoLoad();
    m_chooseButton.SubclassDlgItem(m_withStoreys ? IDC_CHOOSE_BLOCK_JZ : IDC_CHOOSE_BLOCK, this);
    m_chooseButton.AutoLoad();
    GetDialogData(kScaleKey, m_fields.scale);
    GetDialogData(kRotationKey, m_fields.rotation);
    GetDialogData(kBlockKey, m_fields.blockName);
    if (m_withStoreys) GetDialogData(kStoreysKey, m_fields.storeys);
    // The base OnInitDialog has already filled the edits, before the stored values were read, so a
    // second transfer has to show them.
    UpdateData(FALSE);
    return TRUE;
}

void CInsertDialogBase::OnCancel()
{
    UpdateData(TRUE);
    SetDialogData(kScaleKey, m_fields.scale);
    SetDialogData(kBlockKey, m_fields.blockName);
    SetDialogData(kRotationKey, m_fields.rotation);
    if (m_withStoreys) SetDialogData(kStoreysKey, m_fields.storeys);
    EndDialog(IDOK);
}

void CInsertDialogBase::OnChooseBlock()
{
    // Reading the controls first keeps a scale or angle typed just now; the transfer back would
    // otherwise overwrite it with the older m_fields.
    UpdateData(TRUE);
    GetSltRcdName(m_drawingPath, m_fields.blockName);
    UpdateData(FALSE);
}

void CInsertDialogBase::OnPickAngle()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    ads_point point;
    double angle = 0;
    // The angle is asked from the picked point, and only if that pick succeeded; it comes back in
    // radians. A cancel at either prompt leaves the rotation alone but still reaches
    // CompleteEditorCommand, which must pair with BeginEditorCommand.
    if (acedGetPoint(nullptr, _T("\n指定位置:"), point) == RTNORM &&
        acedGetAngle(point, _T("\n指定角度:"), &angle) == RTNORM) {
        m_fields.SetRotationFromAngle(angle);
        UpdateData(FALSE);
    }
    CompleteEditorCommand();
}

}  // namespace symbolchooser
