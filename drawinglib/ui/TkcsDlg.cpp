/*
 * Keeps one modeless window for a block's sizes, scales and angle, whose values are held as text
 * in m_params. An edit is taken from the controls by ReadControls, which puts back text that is
 * not a finite number; the edited axis then goes to BlockParams, and ShowValues writes the outcome
 * to the controls. The mode decides whether the size or the scale fields can be typed in.
 * ShowParamDialog creates the window, ParamDialog hands it out and DestroyParamDialog ends it, all
 * through g_paramDlg.
 */
#include "drawinglib/ui/TkcsDlg.h"

#include "base/string/FiniteNumber.h"
#include "ed/acedads.h"

#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/DialogIds.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

// The angles are only suggestions: CBS_DROPDOWN also lets the user type one, which is why
// ReadControls checks the angle like the other fields.
win::DialogTemplate BlockParamsTemplate()
{
    const std::vector<std::wstring> angles = {L"0",   L"30",  L"45",  L"60",  L"90",  L"120", L"135",
                                              L"180", L"210", L"225", L"270", L"300", L"315", L"330"};
    win::DialogTemplate dialog = win::MakeDialog(
        IDD_BLOCK_PARAMS, L"图块参数", 180, 112,
        {
            win::AutoRadioButton(IDC_MODE_SIZE, L"输入尺寸", 7, 6, 60, 10, WS_GROUP),
            win::AutoRadioButton(IDC_MODE_SCALE, L"输入比例", 92, 6, 60, 10),
            win::LText(IDC_STATIC, L"长度X：", 7, 24, 30, 8),
            win::EditText(IDC_SIZE_X, 40, 22, 46, 12),
            win::LText(IDC_STATIC, L"宽度Y：", 7, 40, 30, 8),
            win::EditText(IDC_SIZE_Y, 40, 38, 46, 12),
            win::LText(IDC_STATIC, L"高度Z：", 7, 56, 30, 8),
            win::EditText(IDC_SIZE_Z, 40, 54, 46, 12),
            win::LText(IDC_STATIC, L"比例X：", 92, 24, 30, 8),
            win::EditText(IDC_SCALE_X, 125, 22, 46, 12),
            win::LText(IDC_STATIC, L"比例Y：", 92, 40, 30, 8),
            win::EditText(IDC_SCALE_Y, 125, 38, 46, 12),
            win::LText(IDC_STATIC, L"比例Z：", 92, 56, 30, 8),
            win::EditText(IDC_SCALE_Z, 125, 54, 46, 12),
            win::AutoCheckBox(IDC_UNIFORM, L"统一比例", 92, 74, 60, 10),
            win::LText(IDC_STATIC, L"转角：", 7, 92, 30, 8),
            win::ComboBoxControl(IDC_ANGLE, 40, 90, 46, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, angles),
        },
        WS_POPUP | WS_CAPTION | WS_SYSMENU);
    dialog.exStyle = WS_EX_TOOLWINDOW;
    return dialog;
}

}  // namespace

void CTkcsDlg::RegisterTemplate(HINSTANCE module) { win::RegisterDialog(module, BlockParamsTemplate()); }

namespace {

// Index 0, 1, 2 is X, Y, Z here, in m_params and in the axis that AxisOf returns, so the order
// must stay the same in all of them.
const int kSizeIds[3] = {IDC_SIZE_X, IDC_SIZE_Y, IDC_SIZE_Z};
const int kScaleIds[3] = {IDC_SCALE_X, IDC_SCALE_Y, IDC_SCALE_Z};

// Turns a control id into its axis: IDC_SCALE_Z in kScaleIds gives 2. An id that is not in the
// array falls back to 0, the X axis.
int AxisOf(const int (&ids)[3], UINT id)
{
    for (int i = 0; i < 3; ++i)
        if (ids[i] == static_cast<int>(id)) return i;
    return 0;
}

CTkcsDlg* g_paramDlg = nullptr;

}  // namespace

CTkcsDlg::CTkcsDlg() : CAcUiDialog(IDD_BLOCK_PARAMS, nullptr) {}

BEGIN_MESSAGE_MAP(CTkcsDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_MODE_SIZE, OnModeSize)
ON_BN_CLICKED(IDC_MODE_SCALE, OnModeScale)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SCALE_X, IDC_SCALE_Z, OnScaleLeft)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SIZE_Y, IDC_SIZE_Z, OnSizeLeft)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_SIZE_X, IDC_SIZE_X, OnSizeLeft)
ON_CBN_KILLFOCUS(IDC_ANGLE, OnReadControls)
ON_BN_CLICKED(IDC_UNIFORM, OnReadControls)
END_MESSAGE_MAP()

BOOL CTkcsDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // Moves the window to the top left corner of the screen; SWP_NOSIZE makes the zero width and
    // height ignored.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    UpdateModeStates();
    return TRUE;
}

// The mode is not exchanged here; UpdateModeStates sets its radio buttons.
void CTkcsDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    for (int i = 0; i < 3; ++i) {
        DDX_Text(dx, kSizeIds[i], m_params.size[i]);
        DDX_Text(dx, kScaleIds[i], m_params.scale[i]);
    }
    DDX_Check(dx, IDC_UNIFORM, m_params.uniform);
    DDX_CBString(dx, IDC_ANGLE, m_params.angle);
}

LRESULT CTkcsDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // The host leaves the focus here while the cursor is over the window.
    CRect rect;
    // The window rectangle and the cursor position are both in screen coordinates, so they compare
    // directly.
    GetWindowRect(&rect);
    POINT cursor;
    GetCursorPos(&cursor);
    return rect.PtInRect(cursor) ? TRUE : FALSE;
}

void CTkcsDlg::ShowValues()
{
    if (m_hWnd) UpdateData(FALSE);
}

void CTkcsDlg::ReadControls()
{
    if (!m_hWnd) return;
    // Copied before UpdateData overwrites m_params, as the only source for putting a refused field
    // back.
    const BlockParams before = m_params;
    UpdateData(TRUE);
    // A size, scale or angle beyond the range of numbers is refused: the field goes back to its value.
    const wchar_t* const axes[3] = {L"X", L"Y", L"Z"};
    bool refused = false;
    auto check = [&](CString& text, const CString& previous, const CString& field) {
        if (IsFiniteNumberText(text)) return;
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(NonFiniteMessage(field, text)));
        text = previous;
        refused = true;
    };
    for (int i = 0; i < 3; ++i) {
        check(m_params.size[i], before.size[i], CString(L"尺寸") + axes[i]);
        check(m_params.scale[i], before.scale[i], CString(L"比例") + axes[i]);
    }
    check(m_params.angle, before.angle, L"角度");
    // Written back once, after all the checks. If X goes from 100 to a refused text while Y goes
    // from 50 to 60, X shows 100 again and Y keeps 60.
    if (refused) UpdateData(FALSE);
}

// Also works without a window: m_params takes the extents and ShowValues then does nothing.
void CTkcsDlg::SetBlockExtents(double x, double y, double z)
{
    m_params.SetBlockExtents(x, y, z);
    ShowValues();
}

void CTkcsDlg::SyncSizesAndScales()
{
    m_params.SyncSizesAndScales();
    ShowValues();
}

void CTkcsDlg::UpdateModeStates()
{
    const bool sizes = m_params.mode == BlockParams::kSizeMode;
    for (int i = 0; i < 3; ++i) {
        if (CWnd* edit = GetDlgItem(kSizeIds[i])) edit->EnableWindow(sizes);
        if (CWnd* edit = GetDlgItem(kScaleIds[i])) edit->EnableWindow(!sizes);
    }
    CheckDlgButton(IDC_MODE_SIZE, sizes ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODE_SCALE, sizes ? BST_UNCHECKED : BST_CHECKED);
}

// The fields are read before the switch, so text typed in the old mode reaches m_params before its
// fields are disabled.
void CTkcsDlg::OnModeSize()
{
    ReadControls();
    m_params.mode = BlockParams::kSizeMode;
    UpdateModeStates();
}

void CTkcsDlg::OnModeScale()
{
    ReadControls();
    m_params.mode = BlockParams::kScaleMode;
    UpdateModeStates();
}

// The order matters: ScaleEdited has to see the text just typed, and ShowValues would overwrite
// that text if it ran before ReadControls.
void CTkcsDlg::OnScaleLeft(UINT id)
{
    ReadControls();
    m_params.ScaleEdited(AxisOf(kScaleIds, id));
    ShowValues();
}

void CTkcsDlg::OnSizeLeft(UINT id)
{
    ReadControls();
    m_params.SizeEdited(AxisOf(kSizeIds, id));
    ShowValues();
}

void CTkcsDlg::OnReadControls() { ReadControls(); }

// A failed Create leaves g_paramDlg null, so the next call tries again. A first call with 0 still
// creates the window and keeps it hidden, after which ParamDialog returns it.
void ShowParamDialog(int show)
{
    if (!g_paramDlg) {
        ResourceScope resources;
        g_paramDlg = new CTkcsDlg;
        if (!g_paramDlg->Create(IDD_BLOCK_PARAMS, nullptr)) {
            delete g_paramDlg;
            g_paramDlg = nullptr;
            return;
        }
    }
    g_paramDlg->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

CTkcsDlg* ParamDialog() { return g_paramDlg; }

// The window is destroyed before its object is deleted. Clearing the pointer makes a second call
// do nothing and lets ShowParamDialog create a new dialog.
void DestroyParamDialog()
{
    if (!g_paramDlg) return;
    g_paramDlg->DestroyWindow();
    delete g_paramDlg;
    g_paramDlg = nullptr;
}

}  // namespace drawinglib
