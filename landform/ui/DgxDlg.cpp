#include "landform/ui/DgxDlg.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "base/util/HostWrappers.h"
#include "landform/module/LandformModule.h"
#include "sys/Encoding.h"
#include "win/AcUiDialog.h"
#include "win/Resources.h"

namespace {

// The buttons in tool order; the string table holds "text\ntip" under each id, and 32772 without a button.
const UINT kTools[] = {32771, 32773, 32774, 32775, 32776, 32777, 32778, 32779, 32780};
const wchar_t* const kTips[] = {L"手工绘制等高线", L"手工定义等高线", L"逐条转换等高线",
                                L"成组转换等高线", L"快速转换等高线", L"离散点转等高线",
                                L"修改删除等高线", L"标注等高线",     L"离散等高线"};

CDgxDlg* g_pDgxDlg = nullptr;

}  // namespace

CDgxDlg::CDgxDlg() : CDialog(IDD) {}

int CDgxDlg::ToolIndexOf(UINT id)
{
    for (int i = 0; i < 9; ++i)
        if (kTools[i] == id) return i;
    return -1;
}

void CDgxDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"等高线", 150, 64,
                                        {
                                            win::LText(IDC_STATIC, L"等高距：", 6, 8, 40, 10),
                                            win::EditText(IDC_INTERVAL, 50, 6, 90, 14),
                                            win::LText(IDC_STATIC, L"当前高程：", 6, 26, 40, 10),
                                            win::EditText(IDC_ELEVATION, 50, 24, 90, 14),
                                            win::AutoRadioButton(IDC_NATURAL, L"自然等高线", 6, 44, 60, 10, WS_GROUP),
                                            win::AutoRadioButton(IDC_DESIGN, L"设计等高线", 76, 44, 60, 10),
                                        },
                                        WS_POPUP | WS_CAPTION | WS_SYSMENU));
    win::ToolBarTemplate bar;
    bar.ids = {32771, 32773, 32774, 32775, 32776, 32777, 0, 32778, 32779, 32780};
    win::RegisterToolBar(module, IDR_TOOLBAR, bar);
    win::RegisterBitmapFile(module, IDR_TOOLBAR, L"Sys\\DgxToolBar.bmp");
    for (int i = 0; i < 9; ++i) win::RegisterString(module, kTools[i], std::wstring(kTips[i]) + L"\n" + kTips[i]);
    win::RegisterString(module, 32772, L"手工绘制\n手工绘制");
}

void CDgxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INTERVAL, m_interval);
    DDX_Text(pDX, IDC_ELEVATION, m_elevation);
}

BOOL CDgxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_toolBar.LoadToolBar(IDR_TOOLBAR)) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    // The bar takes the top: every control moves down by its height and the palette grows by as much.
    CRect before, after;
    GetClientRect(&before);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0, reposQuery, &after);
    const int shift = after.top - before.top;
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        if (pChild->m_hWnd == m_toolBar.m_hWnd) continue;
        CRect r;
        pChild->GetWindowRect(&r);
        ScreenToClient(&r);
        pChild->SetWindowPos(nullptr, r.left, r.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + shift, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    RefreshButtons();
    SetVariant(m_variant);
    return TRUE;
}

void CDgxDlg::RefreshButtons()
{
    for (int i = 0; i < 9; ++i) {
        m_toolBar.GetToolBarCtrl().EnableButton(kTools[i], TRUE);
        m_toolBar.GetToolBarCtrl().PressButton(kTools[i], i == m_tool);
    }
}

void CDgxDlg::OnTool(UINT id)
{
    const int index = ToolIndexOf(id);
    if (index < 0) return;
    m_tool = index;
    RefreshButtons();
    if (m_tool == 0) CAD_SendStringToExecute(_T("k37_hzzrdgx"), true);
}

void CDgxDlg::SetVariant(int variant)
{
    m_variant = variant;
    CheckRadioButton(IDC_NATURAL, IDC_DESIGN, variant ? IDC_DESIGN : IDC_NATURAL);
    UpdateData(FALSE);
}

void CDgxDlg::OnNatural()
{
    UpdateData(TRUE);
    SetVariant(0);
}

void CDgxDlg::OnDesign()
{
    UpdateData(TRUE);
    SetVariant(1);
}

// Both tip requests: the text after the line break of the string of the button's id, cut to the
// request's 80 elements, the narrow one in the ANSI code page.
BOOL CDgxDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    CString text;
    {
        landformmodule::ResourceScope resources;
        text.LoadString(static_cast<UINT>(pNMHDR->idFrom));
    }
    const int cut = text.Find(_T('\n'));
    text = cut >= 0 ? text.Mid(cut + 1) : CString();
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        TOOLTIPTEXTW* pTip = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
        std::wcsncpy(pTip->szText, text.GetString(), 79);
        pTip->szText[79] = 0;
    } else {
        TOOLTIPTEXTA* pTip = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        std::string narrow;
        hostsys::toCodePage936(text.GetString(), narrow);
        // Whole characters only: a double-byte character never splits at the end.
        size_t length = 0;
        while (length < narrow.size()) {
            const size_t step = static_cast<unsigned char>(narrow[length]) >= 0x80 ? 2 : 1;
            if (length + step > 79) break;
            length += step;
        }
        std::memcpy(pTip->szText, narrow.data(), length);
        pTip->szText[length] = 0;
    }
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

LRESULT CDgxDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    POINT cursor;
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    return window.PtInRect(cursor) ? 1 : 0;
}

BEGIN_MESSAGE_MAP(CDgxDlg, CDialog)
ON_COMMAND_RANGE(ID_FIRST_TOOL, ID_LAST_TOOL, OnTool)
ON_BN_CLICKED(IDC_NATURAL, OnNatural)
ON_BN_CLICKED(IDC_DESIGN, OnDesign)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

void cmdShowContourPalette()
{
    if (!g_pDgxDlg) {
        landformmodule::ResourceScope resources;
        CDgxDlg* pDlg = new CDgxDlg();
        if (!pDlg->Create(CDgxDlg::IDD, nullptr)) {
            delete pDlg;
            return;
        }
        g_pDgxDlg = pDlg;
    }
    g_pDgxDlg->ShowWindow(SW_SHOW);
}

void DestroyContourPalette()
{
    if (!g_pDgxDlg) return;
    g_pDgxDlg->DestroyWindow();
    delete g_pDgxDlg;
    g_pDgxDlg = nullptr;
}

CDgxDlg* ContourPalette() { return g_pDgxDlg; }
