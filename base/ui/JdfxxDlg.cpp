/*
 * Runs a modeless parameter dialog and keeps its controls, the shared model and a preview sample
 * in step. A control change reads the controls into the model and then rebuilds the sample from
 * it; SetDataByDialog takes the same reading path before copying the model onto a line. The
 * template is built in code and must be registered before the window is created. One static
 * pointer holds the dialog between showings, so hiding keeps the window and DestroyJdfxxDialog
 * frees it.
 */
#include "base/ui/JdfxxDlg.h"

#include "base/string/FiniteNumber.h"
#include "ed/acedads.h"

#include <cmath>

#include "base/module/BaseModule.h"
#include "base/entities/AsdkCurveText.h"
#include "db/AcDbCurves.h"
#include "ed/AcApDocManager.h"
#include "win/AdUiDockControlBar.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

const int kPreviewFrame = 361, kPreviewId = 9876;

win::DialogTemplate JdfxxTemplate()
{
    using namespace win;
    // These combos allow picking only, which suits the exchange by index. The direction combo 248
    // uses CBS_DROPDOWN instead, so an angle outside its eight entries can be typed, and it is
    // exchanged as text.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    return MakeDialog(
        CJdfxxDlg::IDD, L"景观分析线", 312, 138,
        {
            GroupBox(IDC_STATIC, L"参数设置(以下参数均为出图尺寸)", 6, 4, 300, 104),
            LText(IDC_STATIC, L"线段类型：", 12, 18, 44, 10),
            ComboBoxControl(250, 58, 16, 70, 100, list, {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}),
            LText(IDC_STATIC, L"箭头显示：", 12, 34, 44, 10),
            ComboBoxControl(251, 58, 32, 70, 80, list, {L"无", L"起点箭头", L"终点箭头", L"两端箭头"}),
            LText(IDC_STATIC, L"箭头类型：", 12, 50, 44, 10),
            ComboBoxControl(252, 58, 48, 70, 80, list, {L"0", L"1", L"2", L"3", L"4", L"5"}),
            LText(IDC_STATIC, L"实体宽度：", 12, 66, 44, 10),
            EditText(236, 58, 64, 30, 12),
            LText(IDC_STATIC, L"长段长度：", 94, 66, 44, 10),
            EditText(239, 138, 64, 30, 12),
            LText(IDC_STATIC, L"间隔长度：", 12, 80, 44, 10),
            EditText(238, 58, 78, 30, 12),
            LText(IDC_STATIC, L"短段长度：", 94, 80, 44, 10),
            EditText(241, 138, 78, 30, 12),
            LText(IDC_STATIC, L"边线宽度：", 12, 94, 44, 10),
            EditText(237, 58, 92, 30, 12),
            LText(IDC_STATIC, L"阴影长度：", 94, 94, 44, 10),
            EditText(240, 138, 92, 30, 12),
            AutoCheckBox(245, L"填充颜色", 176, 18, 50, 10),
            ComboBoxControl(264, 230, 16, 70, 100, list),
            AutoCheckBox(247, L"阴影颜色", 176, 34, 50, 10),
            ComboBoxControl(265, 230, 32, 70, 100, list),
            LText(IDC_STATIC, L"阴影方向", 176, 50, 50, 10),
            ComboBoxControl(248, 230, 48, 70, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                            {L"0", L"45", L"90", L"135", L"180", L"225", L"270", L"315"}),
            LText(kPreviewFrame, L"", 6, 112, 247, 40 - 16),
            PushButton(363, L"获取参数", 258, 112, 48, 11),
            PushButton(364, L"刷新预览", 258, 124, 48, 11),
        });
}

}  // namespace

BEGIN_MESSAGE_MAP(CJdfxxDlg, CAcUiDialog)
ON_BN_CLICKED(245, OnCheckChanged)
ON_BN_CLICKED(247, OnCheckChanged)
ON_CBN_SELCHANGE(250, OnSelectionChanged)
ON_CBN_SELCHANGE(251, OnSelectionChanged)
ON_CBN_SELCHANGE(252, OnSelectionChanged)
ON_CBN_SELCHANGE(264, OnSelectionChanged)
ON_CBN_SELCHANGE(265, OnSelectionChanged)
ON_CBN_SELCHANGE(248, OnSelectionChanged)
ON_BN_CLICKED(364, OnRefresh)
ON_BN_CLICKED(363, OnGetParameters)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CJdfxxDlg::CJdfxxDlg() : CAcUiDialog(IDD) {}

namespace {

// The control's window goes with it, so its window state is released too.
void destroyPreview(CGsPreviewCtrl*& preview)
{
    if (preview != nullptr && preview->m_hWnd != nullptr) preview->DestroyWindow();
    delete preview;
    // The caller's own pointer is cleared, so a second call, as from OnDestroy and later the
    // destructor, finds null and has no effect.
    preview = nullptr;
}

}  // namespace

CJdfxxDlg::~CJdfxxDlg()
{
    // The preview goes before the sample because its view still refers to m_sample, which the
    // dialog owns.
    destroyPreview(m_preview);
    delete m_sample;
}

void CJdfxxDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    CJdfxxModel& m = JdfxxModel();
    // The first exchange attaches the two colour combos to their windows, which is why ReadAll
    // tests their m_hWnd before asking for a colour.
    DDX_Control(dx, 264, m_fillColour);
    DDX_Control(dx, 265, m_shadowColour);
    DDX_CBIndex(dx, 250, m.xdType);
    DDX_CBIndex(dx, 251, m.jtShowType);
    DDX_CBIndex(dx, 252, m.jtType);
    DDX_Text(dx, 236, m.width);
    DDX_Text(dx, 239, m.length1);
    DDX_Text(dx, 238, m.dist);
    DDX_Text(dx, 241, m.length2);
    DDX_Text(dx, 237, m.lineWidth);
    DDX_Text(dx, 240, m.yyLength);
    DDX_Check(dx, 245, m.hatch);
    DDX_Check(dx, 247, m.hatchYy);
    DDX_CBString(dx, 248, m.angle);
}

void CJdfxxDlg::ReadAll()
{
    if (m_hWnd == nullptr) return;
    CJdfxxModel& m = JdfxxModel();
    if (m_fillColour.m_hWnd) m.hatchColorIndex = short(m_fillColour.GetCurrentColorIndex());
    if (m_shadowColour.m_hWnd) m.hatchYyColorIndex = short(m_shadowColour.GetCurrentColorIndex());
    // Copied before UpdateData overwrites the texts, so a refused field has a value to return to:
    // if the width was 6 and the new text is rejected, 6 comes back.
    const CJdfxxModel before = m;
    UpdateData(TRUE);
    // A length beyond the range of numbers is refused: the field goes back to the value it had.
    const struct {
        CString CJdfxxModel::*text;
        const wchar_t* field;
    } lengths[] = {{&CJdfxxModel::width, L"实体宽度"},     {&CJdfxxModel::length1, L"长段长度"},
                   {&CJdfxxModel::dist, L"间隔长度"},      {&CJdfxxModel::length2, L"短段长度"},
                   {&CJdfxxModel::lineWidth, L"边线宽度"}, {&CJdfxxModel::yyLength, L"阴影长度"}};
    bool refused = false;
    for (const auto& l : lengths) {
        if (IsFiniteNumberText(m.*l.text)) continue;
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(NonFiniteMessage(l.field, m.*l.text)));
        m.*l.text = before.*l.text;
        refused = true;
    }
    // The other edits stay as typed; one write after the loop shows the restored texts.
    if (refused) UpdateData(FALSE);
}

void CJdfxxDlg::ShowModel()
{
    CJdfxxModel& m = JdfxxModel();
    // Each colour joins the combo's recent colours before it is selected, so an index the list
    // does not hold yet has an entry to select.
    m_fillColour.AddColorToMRU(m.hatchColorIndex);
    m_fillColour.SetCurrentColorIndex(m.hatchColorIndex);
    m_shadowColour.AddColorToMRU(m.hatchYyColorIndex);
    m_shadowColour.SetCurrentColorIndex(m.hatchYyColorIndex);
    UpdateData(FALSE);
    UpdateEnables();
}

void CJdfxxDlg::UpdateEnables()
{
    const CJdfxxModel& m = JdfxxModel();
    // The states follow the model and not the check boxes, so the model must be up to date before
    // this is called.
    GetDlgItem(264)->EnableWindow(m.FillColourEnabled());
    GetDlgItem(265)->EnableWindow(m.ShadowControlsEnabled());
    GetDlgItem(248)->EnableWindow(m.ShadowControlsEnabled());
}

BOOL CJdfxxDlg::OnInitDialog()
{
    // The base call runs the first data exchange, so the colour combos are attached and the other
    // controls filled before the lines below use them.
    CAcUiDialog::OnInitDialog();
    CJdfxxModel& m = JdfxxModel();
    // Colours are selected before RefreshPreview, whose ReadAll would otherwise store whatever the
    // unset combos report.
    m_fillColour.AddColorToMRU(m.hatchColorIndex);
    m_fillColour.SetCurrentColorIndex(m.hatchColorIndex);
    m_shadowColour.AddColorToMRU(m.hatchYyColorIndex);
    m_shadowColour.SetCurrentColorIndex(m.hatchYyColorIndex);
    UpdateEnables();
    RefreshPreview();
    UpdateData(FALSE);
    return TRUE;
}

void CJdfxxDlg::OnOK()
{
    ReadAll();
    CAcUiDialog::OnOK();
}

void CJdfxxDlg::OnCheckChanged()
{
    ReadAll();
    UpdateEnables();
    RefreshPreview();
}

void CJdfxxDlg::OnSelectionChanged()
{
    ReadAll();
    RefreshPreview();
}

void CJdfxxDlg::OnRefresh()
{
    ReadAll();
    RefreshPreview();
}

// The pick runs as a transparent command, so it works while K37_FXX waits at a prompt.
void CJdfxxDlg::OnGetParameters()
{
    // The pick takes place in the drawing, so the focus leaves the dialog first. The space that
    // ends the command string acts as Enter and starts the command.
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
    if (AcApDocument* doc = acDocManager->curDocument())
        acDocManager->sendStringToExecute(doc, _T("'k37_sltfxx "), true, true, false);
}

LRESULT CJdfxxDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    CRect rect;
    GetWindowRect(&rect);
    POINT cursor;
    GetCursorPos(&cursor);
    // TRUE keeps the focus in the dialog. It is given only while the cursor is over the window,
    // both being in screen coordinates, so that elsewhere typing reaches the command line.
    return rect.PtInRect(cursor) ? TRUE : FALSE;
}

void CJdfxxDlg::DropPreview() { destroyPreview(m_preview); }

void CJdfxxDlg::OnDestroy()
{
    // The preview's device draws on a child window, so it is released before the base handler
    // runs.
    destroyPreview(m_preview);
    CAcUiDialog::OnDestroy();
}

void CJdfxxDlg::RefreshPreview()
{
    // The controls win here: values put into the model by code need ShowModel first, or this read
    // overwrites them.
    ReadAll();
    CRect frame;
    GetDlgItem(kPreviewFrame)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // A control without a device is replaced as a whole; its OnPaint drops the device when there
    // is no drawing view.
    if (m_preview == nullptr || m_preview->device() == nullptr) {
        destroyPreview(m_preview);
        m_preview = new CGsPreviewCtrl();
        m_preview->Create(_T("预览"), WS_CHILD | WS_VISIBLE, frame, this, kPreviewId);
        m_preview->ShowWindow(SW_SHOW);
        // The control is asked for a model of its own because the sample is added with it below.
        m_preview->InitGS(basemodule::Instance(), true);
    }
    AcGsView* view = m_preview->view();
    // The view refers to the previous sample, so it is emptied before that sample is deleted.
    view->eraseAll();
    m_preview->SetBackground();
    // The sample keeps the class's lengths; kinds, arrows, flags, colours and angle come from the dialog.
    const CJdfxxModel& m = JdfxxModel();
    delete m_sample;
    m_sample = new AsdkCurveText(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(80, 0, 0)));
    m_sample->setXdType(m.xdType);
    m_sample->setJtType(m.jtType);
    m_sample->setAngle(_ttof(m.angle));
    m_sample->setJtShowType(m.jtShowType);
    m_sample->setHatch(m.hatch);
    m_sample->setHatchYy(m.hatchYy);
    m_sample->setHatchColorIndex(m.hatchColorIndex);
    m_sample->setHatchYyColorIndex(m.hatchYyColorIndex);
    // The view looks down from z = 1 at (40, 0), the middle of the 80 unit line. A field 96 wide
    // leaves 8 units beyond each end.
    view->setView(AcGePoint3d(40, 0, 1), AcGePoint3d(40, 0, 0), AcGeVector3d(0, 1, 0), 96, 20, AcGsView::kParallel);
    view->add(m_sample, m_preview->model());
    view->invalidate();
    view->update();
}

CJdfxxDlg*& JdfxxDialog()
{
    static CJdfxxDlg* dialog = nullptr;
    return dialog;
}

void ShowJdfxxDialog()
{
    CJdfxxDlg*& dialog = JdfxxDialog();
    if (dialog == nullptr) {
        win::RegisterDialog(basemodule::Instance(), JdfxxTemplate());
        HINSTANCE previous = AfxGetResourceHandle();
        // Create finds the template through this handle, so it points at the module just for the
        // creation.
        AfxSetResourceHandle(basemodule::Instance());
        dialog = new CJdfxxDlg();
        dialog->Create(CJdfxxDlg::IDD, acedGetAcadFrame());
        AfxSetResourceHandle(previous);
    }
    dialog->ShowWindow(SW_SHOW);
    dialog->RefreshPreview();
}

void HideJdfxxDialog()
{
    if (CJdfxxDlg* dialog = JdfxxDialog()) {
        dialog->UpdateData(TRUE);
        dialog->ShowWindow(SW_HIDE);
    }
}

void SetDataByDialog(AsdkCurveText& line)
{
    // When no dialog has been made, the model is applied with the values it already holds.
    if (CJdfxxDlg* dialog = JdfxxDialog()) dialog->ReadAll();
    JdfxxModel().ApplyTo(line);
}

void DestroyJdfxxDialog()
{
    CJdfxxDlg*& dialog = JdfxxDialog();
    if (dialog == nullptr) return;
    // The preview goes first, while the dialog's window is whole.
    dialog->DropPreview();
    // m_hWnd is null if the window has already been destroyed; the C++ object remains and is
    // deleted either way.
    if (dialog->m_hWnd) dialog->DestroyWindow();
    delete dialog;
    // dialog is a reference to the shared pointer, so clearing it lets the next ShowJdfxxDialog
    // build a new one.
    dialog = nullptr;
}
