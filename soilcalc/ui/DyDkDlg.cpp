/*
 * Edits the two heights along a boundary line, given as one common value, as a value per vertex
 * or, for the second height, as a difference from the first. ScarpSettings translates between a
 * stored record and these choices: Read unpacks the record, Refusal checks the per-vertex lists
 * and Write expands each mode into one height per vertex. The dialog works on its own copy of the
 * settings; its handlers change a mode and let ShowState redraw the controls. RunScarpDialog hands
 * the copy back on OK alone.
 */
#include "soilcalc/ui/DyDkDlg.h"

#include "base/guard/Guards.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "win/Resources.h"

namespace {

std::vector<double> Split(const CString& text)
{
    std::vector<double> values;
    int start = 0;
    // Splits at commas; an empty text gives no values. Since start may equal the length, a
    // trailing comma adds one more value from an empty piece: "1,2" gives two values and "1,2,"
    // three.
    while (start <= text.GetLength() && !text.IsEmpty()) {
        int comma = text.Find(_T(','), start);
        if (comma < 0) comma = text.GetLength();
        values.push_back(TextToNumber(text.Mid(start, comma - start)));
        start = comma + 1;
    }
    return values;
}

CString Join(const std::vector<CString>& values)
{
    CString text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += _T(",");
        text += values[i];
    }
    return text;
}

// Fixes computed heights at five decimals, so 7.5 is stored as "7.50000".
CString Fixed5(double value)
{
    CString text;
    text.Format(_T("%0.5f"), value);
    return text;
}

}  // namespace

// Does not set type, vertices or boundary; the rest of the code needs the last two, so the caller
// has to supply them.
void ScarpSettings::Read(const CDouKanDict& record)
{
    mode1 = record.a;
    mode2 = record.b;
    height1 = record.text2;
    difference = record.text3;
    height2 = record.text4;
    direction.set(record.r1, record.r2, 0);
    // Each stored list is read with its own count.
    std::vector<double> a = Split(record.heightsA), b = Split(record.heightsB);
    // The flag c tells which stored list belongs to height 1: the A list when it is 1, otherwise
    // the B list. Write sets the same flag, so a record read back gives each height its own list
    // again.
    list1 = record.c == 1 ? a : b;
    list2 = record.c == 1 ? b : a;
}

// Checks the lists only where a mode uses them; an empty result means Write can index them by
// vertex.
CString ScarpSettings::Refusal() const
{
    if (mode1 == 0 && static_cast<int>(list1.size()) != vertices) return _T("没有对高程1进行逐点定义");
    if (mode2 == 0 && static_cast<int>(list2.size()) != vertices) return _T("没有对高程2进行逐点定义");
    return CString();
}

// Call this after Refusal has returned an empty text, because the per-vertex lists are indexed up
// to vertices without a check.
void ScarpSettings::Write(CDouKanDict& record, int side) const
{
    std::vector<CString> first, second;
    for (int i = 0; i < vertices; ++i) {
        // The number is needed even for a common height, since the second height may be derived
        // from it. With height1 "10" and difference "-2.5", each vertex stores "10" as the first
        // height and "7.50000" as the second.
        const double h1 = mode1 == 1 ? TextToNumber(height1) : list1[static_cast<size_t>(i)];
        first.push_back(mode1 == 1 ? height1 : Fixed5(h1));
        if (mode2 == 0)
            second.push_back(Fixed5(list2[static_cast<size_t>(i)]));
        else if (mode2 == 1)
            second.push_back(Fixed5(h1 + TextToNumber(difference)));
        else
            second.push_back(height2);
    }
    record.a = mode1;
    record.b = mode2;
    record.text1 = _T("0");
    record.text2 = height1;
    record.text3 = difference;
    record.text4 = height2;
    // The side decides which stored list receives height 1; c below records that choice for Read.
    record.heightsA = side == 1 ? Join(first) : Join(second);
    record.heightsB = side == 1 ? Join(second) : Join(first);
    record.r1 = direction.x;
    record.r2 = direction.y;
    record.c = side == 1 ? 1 : 0;
}

CDyDkDlg::CDyDkDlg() : CAcUiDialog(IDD) {}

void CDyDkDlg::RegisterTemplate(HINSTANCE module)
{
    // WS_GROUP on the first radio button of each set separates type, height 1 and height 2.
    // Without it, a click in one set would clear the choice in another.
    win::RegisterDialog(
        module, win::MakeDialog(IDD, L"陡砍台阶", 230, 170,
                                {
                                    win::PushButton(IDC_DIRECTION, L"指定高程1方向", 10, 6, 80, 14),
                                    win::AutoRadioButton(IDC_SCARP, L"陡坎", 110, 8, 40, 10, WS_GROUP),
                                    win::AutoRadioButton(IDC_STEP, L"台阶", 160, 8, 40, 10),
                                    win::GroupBox(IDC_STATIC, L"高程1", 6, 26, 218, 50),
                                    win::AutoRadioButton(IDC_H1_UNIFORM, L"统一高度", 12, 40, 50, 10, WS_GROUP),
                                    win::EditText(IDC_HEIGHT1, 70, 38, 60, 14),
                                    win::AutoRadioButton(IDC_H1_PER_VERTEX, L"逐点定义", 12, 58, 50, 10),
                                    win::PushButton(IDC_H1_DEFINE, L"定义", 70, 56, 40, 14),
                                    win::GroupBox(IDC_STATIC, L"高程2", 6, 80, 218, 66),
                                    win::AutoRadioButton(IDC_H2_FROM_H1, L"由高程1增减", 12, 94, 56, 10, WS_GROUP),
                                    win::EditText(IDC_DIFFERENCE, 70, 92, 60, 14),
                                    win::AutoRadioButton(IDC_H2_UNIFORM, L"统一高度", 12, 112, 50, 10),
                                    win::EditText(IDC_HEIGHT2, 70, 110, 60, 14),
                                    win::AutoRadioButton(IDC_H2_PER_VERTEX, L"逐点定义", 12, 130, 50, 10),
                                    win::PushButton(IDC_H2_DEFINE, L"定义", 70, 128, 40, 14),
                                    win::DefPushButton(IDOK, L"确定", 60, 150, 50, 14),
                                    win::PushButton(IDCANCEL, L"取消", 120, 150, 50, 14),
                                }));
}

void CDyDkDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HEIGHT1, m_settings.height1);
    DDX_Text(pDX, IDC_HEIGHT2, m_settings.height2);
    DDX_Text(pDX, IDC_DIFFERENCE, m_settings.difference);
}

BOOL CDyDkDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    UpdateData(FALSE);
    ShowState();
    return TRUE;
}

// Redraws the radio buttons from the settings and enables just the inputs that the current modes
// use. It does not touch the edit texts, so typed but not yet transferred values survive a mode
// change.
void CDyDkDlg::ShowState()
{
    const ScarpSettings& s = m_settings;
    CheckDlgButton(IDC_SCARP, s.type == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STEP, s.type == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_H1_UNIFORM, s.mode1 == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_H1_PER_VERTEX, s.mode1 == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_H2_PER_VERTEX, s.mode2 == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_H2_FROM_H1, s.mode2 == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_H2_UNIFORM, s.mode2 == 2 ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_HEIGHT1)->EnableWindow(s.mode1 == 1);
    GetDlgItem(IDC_H1_DEFINE)->EnableWindow(s.mode1 == 0);
    GetDlgItem(IDC_H2_DEFINE)->EnableWindow(s.mode2 == 0);
    GetDlgItem(IDC_DIFFERENCE)->EnableWindow(s.mode2 == 1);
    GetDlgItem(IDC_HEIGHT2)->EnableWindow(s.mode2 == 2);
}

void CDyDkDlg::OnDirection()
{
    UpdateData(TRUE);
    BeginEditorCommand();
    // direction holds a picked point, not a vector. The previous point serves as the base of the
    // new pick, and a cancelled pick leaves it unchanged.
    ads_point from = {m_settings.direction.x, m_settings.direction.y, 0}, picked;
    if (acedGetPoint(from, _T("\n指定高程1方向:"), picked) == RTNORM) m_settings.direction.set(picked[X], picked[Y], 0);
    CompleteEditorCommand();
}

// Prompts for a height at each boundary vertex and replaces the list only when every vertex was
// answered. The number of answers follows the polyline, while Refusal compares with
// m_settings.vertices, so the two counts must agree.
void CDyDkDlg::DefineHeights(std::vector<double>& list)
{
    UpdateData(TRUE);
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, m_settings.boundary, AcDb::kForRead) != Acad::eOk) return;
    AcGePoint3dArray vertices;
    for (unsigned i = 0; i < pPline->numVerts(); ++i) {
        AcGePoint3d p;
        pPline->getPointAt(i, p);
        vertices.append(p);
    }
    // The points are copied and the polyline closed before the first prompt, so it is not held
    // open while the user types.
    pPline->close();
    BeginEditorCommand();
    std::vector<double> heights;
    for (int i = 0; i < vertices.length(); ++i) {
        // Lives for one pass of the loop, so each prompt has its own mark on the vertex it asks
        // about.
        CHighlightVert mark(vertices[i], 5);
        // The existing height is offered as the default, or 0 beyond the end of the list.
        double value = i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : 0;
        CString prompt;
        prompt.Format(_T("\n输入高程值<%0.3f>:"), value);
        const int rc = acedGetReal(prompt, &value);
        // Plain Enter returns RTNONE and keeps the offered value; any other result than a number
        // stops the input.
        if (rc != RTNORM && rc != RTNONE) break;
        heights.push_back(value);
    }
    // After a break there are fewer heights than vertices, so the old list stays whole.
    if (static_cast<int>(heights.size()) == vertices.length()) list = heights;
    CompleteEditorCommand();
}

void CDyDkDlg::OnH2FromH1()
{
    m_settings.mode2 = 1;
    ShowState();
}

void CDyDkDlg::OnH2PerVertex()
{
    m_settings.mode2 = 0;
    ShowState();
}

void CDyDkDlg::OnH1PerVertex()
{
    m_settings.mode1 = 0;
    ShowState();
}

void CDyDkDlg::OnH1Uniform()
{
    m_settings.mode1 = 1;
    ShowState();
}

void CDyDkDlg::OnH1Define() { DefineHeights(m_settings.list1); }

void CDyDkDlg::OnH2Define() { DefineHeights(m_settings.list2); }

void CDyDkDlg::OnH2Uniform()
{
    m_settings.mode2 = 2;
    ShowState();
}

// The type affects no other control, so unlike the mode handlers the two type handlers need no
// redraw.
void CDyDkDlg::OnScarp() { m_settings.type = 0; }

void CDyDkDlg::OnStep() { m_settings.type = 1; }

void CDyDkDlg::OnOK()
{
    // The edit texts must reach m_settings before the check and before the caller copies them; a
    // refusal keeps the dialog open.
    if (!UpdateData(TRUE)) return;
    const CString refusal = m_settings.Refusal();
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDyDkDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_DIRECTION, OnDirection)
ON_BN_CLICKED(IDC_H2_FROM_H1, OnH2FromH1)
ON_BN_CLICKED(IDC_H2_PER_VERTEX, OnH2PerVertex)
ON_BN_CLICKED(IDC_H1_PER_VERTEX, OnH1PerVertex)
ON_BN_CLICKED(IDC_H1_UNIFORM, OnH1Uniform)
ON_BN_CLICKED(IDC_H1_DEFINE, OnH1Define)
ON_BN_CLICKED(IDC_H2_DEFINE, OnH2Define)
ON_BN_CLICKED(IDC_H2_UNIFORM, OnH2Uniform)
ON_BN_CLICKED(IDC_SCARP, OnScarp)
ON_BN_CLICKED(IDC_STEP, OnStep)
END_MESSAGE_MAP()

bool RunScarpDialog(ScarpSettings& settings)
{
    soilcalcmodule::ResourceScope resources;
    CDyDkDlg::RegisterTemplate(soilcalcmodule::Instance());
    CDyDkDlg dialog;
    // Set before DoModal, because OnInitDialog fills the controls from these settings.
    dialog.m_settings = settings;
    // On Cancel the caller's settings stay as they were, including any heights or direction picked
    // meanwhile.
    if (dialog.DoModal() != IDOK) return false;
    settings = dialog.m_settings;
    return true;
}
