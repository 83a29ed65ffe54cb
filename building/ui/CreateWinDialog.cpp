/*
 * Asks for five whole numbers and one of four layout modes. RegisterTemplate has to put the
 * template into the module first; then OnInitDialog loads stored numbers over the defaults, a
 * layout button goes through Choose, which reads the edits back and closes the dialog, and
 * OnDestroy stores the numbers. One table, kStored, serves both loading and saving, so the two use
 * the same keys.
 */
#include "building/ui/CreateWinDialog.h"

#include <climits>

#include "building/ui/DialogIds.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

struct StoredNumber {
    const ACHAR* key;
    int CCreateWinDialog::*member;
};

// The keys are storage names and need not match the labels: m_sill is stored as 层底标高 but shown as
// 窗台标高. Changing a key loses the value remembered under the old one.
const StoredNumber kStored[] = {{_T("层数"), &CCreateWinDialog::m_floors},
                                {_T("层底标高"), &CCreateWinDialog::m_sill},
                                {_T("窗台宽度"), &CCreateWinDialog::m_width},
                                {_T("窗台高度"), &CCreateWinDialog::m_height},
                                {_T("窗台间距"), &CCreateWinDialog::m_floorHeight}};

// 0 for a reading that is no number, INT_MAX for one beyond int.
int StoredWholeNumber(double value)
{
    // Written as a negation so that NaN gives 0 too, along with zero and negatives. The limit
    // below is tested before the cast because converting a double outside int's range is
    // undefined.
    if (!(value > 0)) return 0;
    return value >= double(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

void CCreateWinDialog::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_CREATEWIN, L"布置窗户", 180, 120);
    const DWORD number = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    t.controls = {
        win::GroupBox(IDC_STATIC, L"布置窗户", 6, 4, 100, 110),
        win::LText(IDC_STATIC, L"重复层数：", 12, 18, 44, 10),
        win::EditText(IDC_WIN_FLOORS, 58, 16, 42, 12, number),
        win::LText(IDC_STATIC, L"窗台标高：", 12, 36, 44, 10),
        win::EditText(IDC_WIN_SILL, 58, 34, 42, 12, number),
        win::LText(IDC_STATIC, L"窗户宽度：", 12, 54, 44, 10),
        win::EditText(IDC_WIN_WIDTH, 58, 52, 42, 12, number),
        win::LText(IDC_STATIC, L"窗户高度：", 12, 72, 44, 10),
        win::EditText(IDC_WIN_HEIGHT, 58, 70, 42, 12, number),
        win::LText(IDC_STATIC, L"层    高：", 12, 90, 44, 10),
        win::EditText(IDC_WIN_FLOORHEIGHT, 58, 88, 42, 12, number),
        win::PushButton(IDC_WIN_SEQUENCE, L"顺序布窗 ", 114, 10, 60, 18),
        win::PushButton(IDC_WIN_ONEBYONE, L"逐个布窗 ", 114, 34, 60, 18),
        win::PushButton(IDC_WIN_TWOPOINTS, L"两点布窗", 114, 58, 60, 18),
        win::PushButton(IDC_WIN_MIDPOINT, L"中点布窗", 114, 82, 60, 18),
    };
    win::RegisterDialog(module, t);
}

CCreateWinDialog::CCreateWinDialog(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD_CREATEWIN, parent, resources) {}

void CCreateWinDialog::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIN_FLOORS, m_floors);
    DDX_Text(pDX, IDC_WIN_SILL, m_sill);
    DDX_Text(pDX, IDC_WIN_WIDTH, m_width);
    DDX_Text(pDX, IDC_WIN_HEIGHT, m_height);
    DDX_Text(pDX, IDC_WIN_FLOORHEIGHT, m_floorHeight);
    DDX_Control(pDX, IDC_WIN_SEQUENCE, m_sequence);
    DDX_Control(pDX, IDC_WIN_MIDPOINT, m_midpoint);
    DDX_Control(pDX, IDC_WIN_TWOPOINTS, m_twoPoints);
    DDX_Control(pDX, IDC_WIN_ONEBYONE, m_oneByOne);
}

BOOL CCreateWinDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow(GetParent());
    for (const StoredNumber& n : kStored) {
        CString text;
        // Stored texts read as numbers, truncated ("1500.7" is 1500), within what the digits-only fields hold.
        if (GetDialogData(n.key, text)) this->*n.member = StoredWholeNumber(_ttof(text));
    }
    // The base call ran its exchange before the stored numbers were loaded, so they are sent to
    // the edits here.
    UpdateData(FALSE);
    return TRUE;
}

void CCreateWinDialog::OnDestroy()
{
    // Saves the members, not the edit texts: a number typed before the dialog is cancelled has not
    // been read by Choose and is not kept.
    for (const StoredNumber& n : kStored) {
        CString text;
        text.Format(_T("%d"), this->*n.member);
        SetDialogData(n.key, text);
    }
    CAcUiDialog::OnDestroy();
}

void CCreateWinDialog::Choose(int mode)
{
    // An edit that does not parse keeps the dialog open with m_mode unchanged.
    if (!UpdateData(TRUE)) return;
    m_mode = mode;
    EndDialog(IDOK);
}

// The codes follow the buttons from top to bottom, not the order of their ids or of the DDX lines.
void CCreateWinDialog::OnSequence() { Choose(0); }
void CCreateWinDialog::OnOneByOne() { Choose(1); }
void CCreateWinDialog::OnTwoPoints() { Choose(2); }
void CCreateWinDialog::OnMidpoint() { Choose(3); }

BEGIN_MESSAGE_MAP(CCreateWinDialog, CAcUiDialog)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_WIN_SEQUENCE, OnSequence)
ON_BN_CLICKED(IDC_WIN_ONEBYONE, OnOneByOne)
ON_BN_CLICKED(IDC_WIN_TWOPOINTS, OnTwoPoints)
ON_BN_CLICKED(IDC_WIN_MIDPOINT, OnMidpoint)
END_MESSAGE_MAP()
