/*
 * Runs one dialog for two kinds of path, with m_mode choosing titles, default drawing and which
 * remembered block is used. Gravel and stepping stones keep separate paths and names, while
 * spacing, width and edge lines are shared between them. OnInitDialog copies the mode's pair into
 * m_path and m_name, OnLibrary replaces both together, and Finish copies them back and stores
 * everything. Both closing buttons go through Finish, which leaves the choice between them in
 * m_draw.
 */
#include "green/ui/SslDlg.h"

#include <cmath>

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "green/plan/PavedPaths.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "green/ui/DialogInput.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/Crt.h"
#include "win/Resources.h"

CSslDlg::CSslDlg(int mode) : CAcUiDialog(IDD), m_mode(mode) {}

void CSslDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"碎石路", 200, 110,
                                                {
                                                    win::LText(IDC_STYLE_LABEL, L"碎石路样式：", 8, 10, 50, 10),
                                                    win::EditText(IDC_BLOCK, 60, 8, 100, 14),
                                                    win::PushButton(IDC_LIBRARY, L"...", 164, 8, 20, 14),
                                                    win::LText(IDC_SPACING_LABEL, L"碎石路间距：", 8, 30, 50, 10),
                                                    win::EditText(IDC_SPACING, 60, 28, 60, 14),
                                                    win::PushButton(IDC_PICK_WIDTH, L"宽  度<", 8, 48, 48, 14),
                                                    win::EditText(IDC_WIDTH, 60, 48, 60, 14),
                                                    win::AutoCheckBox(IDC_EDGES, L"绘制路边线", 8, 68, 80, 12),
                                                    win::PushButton(IDOK, L"选择", 8, 90, 50, 14),
                                                    win::PushButton(IDC_DRAW, L"绘制", 62, 90, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 142, 90, 50, 14),
                                                }));
}

// The relative part is appended without a separator, so the path from GetSoftPath has to end in a
// backslash.
CString CSslDlg::LibraryFolder() const
{
    CString root;
    GetSoftPath(root);
    return root + _T("Sys\\Customer\\图库中心\\图块库\\") + _T("园林路");
}

BOOL CSslDlg::OnInitDialog()
{
    GetDialogData(_T("碎石路间距"), m_spacing);
    GetDialogData(_T("碎石路宽度"), m_width);
    GetDialogData(_T("绘制路边线"), m_edges);
    GetDialogData(_T("碎石路路径"), m_gravelPath);
    GetDialogData(_T("碎石路名称"), m_gravelName);
    GetDialogData(_T("汀步路路径"), m_steppingPath);
    GetDialogData(_T("汀步路名称"), m_steppingName);
    GetDialogData(_T("图形单位"), m_unitFlag);
    // From here on the dialog works on m_path and m_name alone; the four remembered members stay
    // as loaded until Finish, so the other mode's block is stored back unchanged.
    m_path = m_mode == kGravelPath ? m_gravelPath : m_steppingPath;
    m_name = m_mode == kGravelPath ? m_gravelName : m_steppingName;
    // A first run has a folder to start from but no block name, and Finish refuses to close until
    // a name is given.
    if (m_path.IsEmpty()) m_path = LibraryFolder() + (m_mode == kGravelPath ? _T("\\碎石路") : _T("\\汀步"));
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_spacing, &m_width});
    CAcUiDialog::OnInitDialog();
    // The template carries the gravel wording, so the title and two labels are set for the mode
    // once the controls exist.
    SetWindowText(m_mode == kGravelPath ? _T("碎石路") : _T("汀步路"));
    GetDlgItem(IDC_STYLE_LABEL)->SetWindowText(m_mode == kGravelPath ? _T("碎石路样式：") : _T("汀步样式："));
    GetDlgItem(IDC_SPACING_LABEL)->SetWindowText(m_mode == kGravelPath ? _T("碎石路间距：") : _T("汀步间距："));
    TakeParentIcons(*this);
    m_pickWidth.SubclassDlgItem(IDC_PICK_WIDTH, this);
    m_pickWidth.AutoLoad();
    return TRUE;
}

void CSslDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SPACING, m_spacing);
    DDX_Text(pDX, IDC_WIDTH, m_width);
    DDX_Text(pDX, IDC_BLOCK, m_name);
    DDX_Check(pDX, IDC_EDGES, m_edges);
}

void CSslDlg::OnPickWidth() { PickLengthText(*this, _T("\n指定宽度<%s>:"), m_width); }

void CSslDlg::OnLibrary()
{
    // Brings typed lengths into the members first; otherwise the UpdateData(FALSE) at the end
    // would overwrite them with old values.
    UpdateData(TRUE);
    CString preselect = m_path;
    // The preselection is passed without its extension, while the drawing keeps the path as it is.
    // The comparison ignores case, so ".DWG" is cut as well.
    if (preselect.Right(4).CompareNoCase(_T(".dwg")) == 0) preselect = preselect.Left(preselect.GetLength() - 4);
    CString drawing = m_path, block = m_name;
    // Work is done on copies, so a library call that does not return 1 leaves path and name as
    // they were.
    if (GetSltRcdNameAndPath(_T("园林路"), LibraryFolder(), preselect, drawing, block) != 1) return;
    m_path = drawing;
    m_name = block;
    UpdateData(FALSE);
}

void CSslDlg::Finish(int draw)
{
    UpdateData(TRUE);
    // The name can also be typed, but the path comes only from the stored setting, the default or
    // the library.
    if (m_name.IsEmpty() || m_path.IsEmpty()) {
        AfxMessageBox(_T("请选择图快"));
        return;
    }
    // Blocks every width + spacing: a step that does not advance would never reach the path's end.
    if (!IsPositiveLength(_tstof(m_width) + _tstof(m_spacing)) || !std::isfinite(_tstof(m_width))) {
        AfxMessageBox(_T("宽度与间距之和必须大于0"));
        return;
    }
    // Reached only when the step is positive. The sum is what counts: width 1 with spacing 0.15
    // steps by 1.15, and a spacing of 0 or even -0.2 still passes with that width.
    m_draw = draw;
    (m_mode == kGravelPath ? m_gravelPath : m_steppingPath) = m_path;
    (m_mode == kGravelPath ? m_gravelName : m_steppingName) = m_name;
    SetDialogData(_T("碎石路间距"), m_spacing);
    SetDialogData(_T("碎石路宽度"), m_width);
    SetDialogData(_T("绘制路边线"), m_edges);
    SetDialogData(_T("碎石路路径"), m_gravelPath);
    SetDialogData(_T("碎石路名称"), m_gravelName);
    SetDialogData(_T("汀步路路径"), m_steppingPath);
    SetDialogData(_T("汀步路名称"), m_steppingName);
    SetDialogData(_T("图形单位"), m_unitFlag);
    // Done after storing, so the setting keeps the path as chosen, while m_path leaves the dialog
    // with exactly one lower-case extension: "a", "a.dwg" and "a.DWG" all become "a.dwg".
    if (m_path.Right(4).CompareNoCase(_T(".dwg")) == 0) m_path = m_path.Left(m_path.GetLength() - 4);
    m_path += _T(".dwg");
    EndDialog(IDOK);
}

void CSslDlg::OnSelect() { Finish(0); }

void CSslDlg::OnDraw() { Finish(1); }

BEGIN_MESSAGE_MAP(CSslDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_PICK_WIDTH, OnPickWidth)
ON_BN_CLICKED(IDC_LIBRARY, OnLibrary)
ON_BN_CLICKED(IDOK, OnSelect)
ON_BN_CLICKED(IDC_DRAW, OnDraw)
END_MESSAGE_MAP()
