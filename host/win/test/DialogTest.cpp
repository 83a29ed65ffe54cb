// A test dialog with every control kind, driven by scripted actions through the class library's exchange.
#include "WinTestSupport.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"
#include "win/afxwin.h"

using namespace wintest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The three radio ids are consecutive and in template order. DDX_Radio is given only the first and
// exchanges the zero-based position in the group.
enum {
    kDialog = 900,
    kName = 101,
    kWidth = 102,
    kCount = 103,
    kFill = 104,
    kRadio1 = 105,
    kRadio2 = 106,
    kRadio3 = 107,
    kKind = 108,
    kScale = 109,
    kList = 110,
    kLabel = 111,
    kTab = 112,
    kProgress = 113,
    kSpin = 114,
    kSlider = 115,
    kRefresh = 120
};

void registerTemplate()
{
    // WS_GROUP on the first radio button opens the group and WS_GROUP on the combo box after the
    // third closes it. Without the second one the group would run on into the controls that
    // follow.
    win::RegisterDialog(
        nullptr,
        win::MakeDialog(kDialog, L"测试对话框", 300, 200,
                        {
                            win::LText(kLabel, L"名称：", 5, 5, 40, 10),
                            win::EditText(kName, 50, 5, 80, 12),
                            win::EditText(kWidth, 50, 20, 80, 12),
                            win::EditText(kCount, 50, 35, 80, 12),
                            win::AutoCheckBox(kFill, L"填充颜色", 140, 5, 60, 10),
                            win::AutoRadioButton(kRadio1, L"一", 140, 20, 30, 10, WS_GROUP | WS_TABSTOP),
                            win::AutoRadioButton(kRadio2, L"二", 170, 20, 30, 10),
                            win::AutoRadioButton(kRadio3, L"三", 200, 20, 30, 10),
                            win::ComboBoxControl(kKind, 50, 50, 80, 60, CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP,
                                                 {L"甲", L"乙", L"丙"}),
                            win::ComboBoxControl(kScale, 50, 65, 80, 60, CBS_DROPDOWN | WS_TABSTOP,
                                                 {L"0.5", L"1", L"2", L"500", L"1000"}),
                            win::ListBoxControl(kList, 140, 35, 60, 40, LBS_NOTIFY | WS_BORDER, {L"a", L"b", L"c"}),
                            win::Control(kTab, WC_TABCONTROLW, L"", 0, 5, 90, 200, 60),
                            win::Control(kProgress, PROGRESS_CLASSW, L"", 0, 5, 155, 100, 8),
                            win::Control(kSpin, UPDOWN_CLASSW, L"", 0, 110, 155, 10, 14),
                            win::Control(kSlider, TRACKBAR_CLASSW, L"", 0, 130, 155, 80, 14),
                            win::PushButton(kRefresh, L"刷新", 200, 180, 40, 14),
                            win::DefPushButton(IDOK, L"确定", 200, 160, 40, 14),
                            win::PushButton(IDCANCEL, L"取消", 250, 160, 40, 14),
                        }));
}

// Members hold the values exchanged with the controls, and log records the handlers in calling
// order. The starting values are what several tests expect to find unchanged after a cancel.
class CTestDlg : public CDialog {
public:
    CTestDlg() : CDialog(kDialog) {}
    CString m_name = L"初值";
    double m_width = 6;
    int m_count = 3;
    int m_fill = 1;
    int m_radio = 1;
    int m_kind = 0;
    CString m_scale = L"10";
    CString m_item = L"b";
    int m_slider = 0;
    CTabCtrl m_tab;
    CProgressCtrl m_progress;
    std::vector<std::string> log;

    // Runs in both directions: members to controls at the start, controls to members on OK. A
    // check must directly follow the exchange of its own control, since it reports and focuses the
    // control exchanged last. A failure leaves the function at once, so the lines below it are not
    // reached.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Text(dx, kName, m_name);
        DDV_MaxChars(dx, m_name, 8);
        DDX_Text(dx, kWidth, m_width);
        DDX_Text(dx, kCount, m_count);
        DDV_MinMaxInt(dx, m_count, 1, 10);
        DDX_Check(dx, kFill, m_fill);
        DDX_Radio(dx, kRadio1, m_radio);
        DDX_CBIndex(dx, kKind, m_kind);
        DDX_CBString(dx, kScale, m_scale);
        DDX_LBString(dx, kList, m_item);
        DDX_Slider(dx, kSlider, m_slider);
        // The first pass ties the member to its control window; until then m_tab and m_progress
        // have none.
        DDX_Control(dx, kTab, m_tab);
        DDX_Control(dx, kProgress, m_progress);
    }
    BOOL OnInitDialog() override
    {
        log.push_back("init");
        // The slider has no control member, so it is reached by its id. The range is set before
        // the base class runs, so that the exchanged position falls into 0 to 4.
        CSliderCtrl* slider = (CSliderCtrl*)GetDlgItem(kSlider);
        slider->SetRange(0, 4);
        // Set before the base class, whose exchange carries it to the control. The tabs and the
        // progress range come after it, because that exchange also attaches m_tab and m_progress.
        m_slider = 2;
        CDialog::OnInitDialog();
        m_tab.InsertItem(0, L"基本");
        m_tab.InsertItem(1, L"高级");
        m_progress.SetRange(0, 10);
        return TRUE;
    }
    void OnOK() override
    {
        // Logged before the exchange is tried, so an OK that fails validation leaves an entry too.
        log.push_back("ok");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        log.push_back("cancel");
        CDialog::OnCancel();
    }
    // Also called when the first exchange fills the edit control, so each log has a "change 101"
    // right after "init" that no script action caused.
    afx_msg void OnNameChange() { log.push_back("change " + std::to_string(kName)); }
    afx_msg void OnKindChange() { log.push_back("selchange " + std::to_string(kKind)); }
    afx_msg void OnRefresh()
    {
        log.push_back("click " + std::to_string(kRefresh));
        m_progress.StepIt();
    }
    afx_msg void OnTabChange(NMHDR*, LRESULT* result)
    {
        log.push_back("tab " + std::to_string(m_tab.GetCurSel()));
        *result = 0;
    }
    afx_msg void OnDestroy()
    {
        log.push_back("destroy");
        CDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// Only the name field reports its changes; setting the width or the count leaves no trace in the
// log.
BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_EN_CHANGE(kName, OnNameChange)
ON_CBN_SELCHANGE(kKind, OnKindChange)
ON_BN_CLICKED(kRefresh, OnRefresh)
ON_NOTIFY(TCN_SELCHANGE, kTab, OnTabChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class Dialogs : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Registered anew for each test, since DoModal finds the dialog by its number only.
        registerTemplate();
        win::DialogScript::Clear();
        win::TakeOutput();
    }
    void TearDown() override
    {
        // Answers a failed test did not use must not reach the next one.
        win::DialogScript::Clear();
        WindowTest::TearDown();
    }
};

TEST_F(Dialogs, DataExchangeRunsBothWays)
{
    CTestDlg dlg;
    // A selection may name an item by text or by index: "丙" gives m_kind 2, and index 2 gives
    // m_item "c". Button 107 is the third of its group, so m_radio becomes 2.
    win::DialogScript::PushAll({L"set 101 新名称", L"set 102 12.5", L"set 103 7", L"check 104 0", L"check 107",
                                L"select 108 丙", L"set 109 45.5", L"select 110 2", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, L"新名称");
    EXPECT_DOUBLE_EQ(dlg.m_width, 12.5);
    EXPECT_EQ(dlg.m_count, 7);
    EXPECT_EQ(dlg.m_fill, 0);
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_scale, L"45.5");
    EXPECT_EQ(dlg.m_item, L"c");
    // No action touches the slider, so the 2 set in OnInitDialog has gone to the control and come
    // back.
    EXPECT_EQ(dlg.m_slider, 2);
    EXPECT_FALSE(IsWindow(dlg.m_hWnd));
    EXPECT_TRUE(win::TakeOutput().empty());
}

// Reads the controls as OnInitDialog's exchange left them.
class CShowDlg : public CTestDlg {
public:
    std::map<int, std::wstring> shown;
    BOOL OnInitDialog() override
    {
        // The base class has to run first, as its exchange fills the controls. The texts are
        // copied here because the windows no longer exist when DoModal returns.
        CTestDlg::OnInitDialog();
        for (int id : {kName, kWidth, kCount, kScale, kKind}) shown[id] = win_text(id);
        shown[kFill] = std::to_wstring(IsDlgButtonChecked(kFill));
        shown[kRadio2] = std::to_wstring(IsDlgButtonChecked(kRadio2));
        // The list reports an index: m_item "b" is the second entry, so 1 is expected.
        shown[kList] = std::to_wstring(SendDlgItemMessage(kList, LB_GETCURSEL));
        return TRUE;
    }
    std::wstring win_text(int id)
    {
        CString s;
        GetDlgItemText(id, s);
        return s.str();
    }
};

// DDX_CBString selects the first item that begins with the member's text. "10" therefore shows
// "1000" and "5" shows "500"; "7" begins no item and is put into the edit field as it is, while
// "0.5" matches exactly.
TEST_F(Dialogs, InitialisationShowsTheMembers)
{
    struct Case {
        const wchar_t* scale;
        const wchar_t* shown;
    } cases[] = {{L"10", L"1000"}, {L"5", L"500"}, {L"7", L"7"}, {L"0.5", L"0.5"}};
    for (const Case& c : cases) {
        CShowDlg dlg;
        dlg.m_scale = c.scale;
        dlg.m_width = 0.1;
        win::DialogScript::Push(L"cancel");
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.shown[kScale], c.shown) << c.scale;
        EXPECT_EQ(dlg.shown[kName], L"初值");
        EXPECT_EQ(dlg.shown[kWidth], L"0.1");
        EXPECT_EQ(dlg.shown[kCount], L"3");
        EXPECT_EQ(dlg.shown[kKind], L"甲");
        EXPECT_EQ(dlg.shown[kFill], L"1");
        EXPECT_EQ(dlg.shown[kRadio2], L"1");
        EXPECT_EQ(dlg.shown[kList], L"1");
    }
}

TEST_F(Dialogs, AFailedExchangeKeepsTheDialogOpenWithTheFrameworksMessage)
{
    CTestDlg dlg;
    // The first "ok" fails on the text "abc", the second on 11, which is above the limit of 10.
    // The third passes, because 10 itself is allowed. The message boxes find no answer next in the
    // script and close by their default button.
    win::DialogScript::PushAll({L"set 102 abc", L"ok", L"set 102 2.5", L"set 103 11", L"ok", L"set 103 10", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dlg.m_width, 2.5);
    EXPECT_EQ(dlg.m_count, 10);
    auto out = win::TakeOutput();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_THAT(out[0], HasSubstr(L"请输入一个数字。"));
    EXPECT_THAT(out[1], HasSubstr(L"请输入一个介于 1 和 10 之间的整数。"));
    // Three attempts at OK but one "destroy": the dialog stayed open through both failures.
    EXPECT_THAT(dlg.log, ElementsAre("init", "change 101", "ok", "ok", "ok", "destroy"));
}

TEST_F(Dialogs, TheFailedControlHasTheFocusAndTheMembersStayOnCancel)
{
    CTestDlg dlg;
    int focused = 0;
    win::DialogScript::PushAll({L"set 103 x", L"ok"});
    int calls = 0;
    // First asked by the message box (no answer: its default button), then by the driver.
    win::DialogScript::SetSource([&](std::wstring& action) {
        if (++calls == 1) return false;
        focused = GetDlgCtrlID(GetFocus());
        action = L"cancel";
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The lambda refers to locals of this test and must not outlast them.
    win::DialogScript::SetSource(nullptr);
    EXPECT_EQ(focused, kCount);
    // The exchange stops at the count, so this member keeps its value. The name and the width come
    // earlier in DoDataExchange and have already been written back by then.
    EXPECT_EQ(dlg.m_count, 3);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(HasSubstr(L"请输入一个整数。")));
}

TEST_F(Dialogs, NotificationsArriveInTheClassLibrarysOrder)
{
    CTestDlg dlg;
    win::DialogScript::PushAll({L"set 101 x", L"select 108 1", L"click 120", L"select 112 1", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The first "change 101" comes from the initial exchange, the second from the script.
    // Inserting the tabs notifies nobody; only the selection gives "tab 1".
    EXPECT_THAT(dlg.log, ElementsAre("init", "change 101", "change 101", "selchange 108", "click 120", "tab 1", "ok",
                                     "destroy"));
    EXPECT_EQ(dlg.m_progress.m_hWnd, nullptr);  // detached when the dialog went
}

TEST_F(Dialogs, EnterAndEscapeReachTheDefaultAndCancelButtons)
{
    struct Case {
        const wchar_t* key;
        INT_PTR result;
    } cases[] = {{L"key 101 enter", IDOK}, {L"key 101 escape", IDCANCEL}, {L"key 120 enter", IDCANCEL}};
    for (const Case& c : cases) {
        CTestDlg dlg;
        win::DialogScript::Push(c.key);
        // Only the Enter on 120 needs a second entry, since it leaves the dialog open. Escape also
        // ends in IDCANCEL but closes the dialog itself, so the result alone does not tell the two
        // apart.
        if (c.result == IDCANCEL && std::wstring(c.key).find(L"120") != std::wstring::npos)
            win::DialogScript::Push(L"cancel");  // Enter on a focused push button clicks that button
        EXPECT_EQ(dlg.DoModal(), c.result);
    }
}

TEST_F(Dialogs, ADialogWithoutAnswerEndsWithCancelAndAMessage)
{
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"dialog 900 (测试对话框): no answer waiting; cancelled"));
    // The missing answer goes through OnCancel like a press of the button, so the handlers still
    // run in their usual order.
    EXPECT_THAT(dlg.log, ElementsAre("init", "change 101", "cancel", "destroy"));
}

TEST_F(Dialogs, ABadActionIsReportedWithDialogAndControlAndCancels)
{
    struct Case {
        const wchar_t* action;
        const wchar_t* message;
    } cases[] = {
        {L"set 999 x", L"dialog 900 (测试对话框): no control 999 for \"set 999 x\""},
        {L"set 104 x", L"dialog 900 (测试对话框): control 104 (Button) takes no text"},
        {L"check 101", L"dialog 900 (测试对话框): control 101 is no check box or radio button"},
        {L"select 101 0", L"dialog 900 (测试对话框): control 101 (Edit) cannot select 0"},
        {L"select 108 丁", L"dialog 900 (测试对话框): control 108 has no item 丁"},
        {L"check 106 0", L"dialog 900 (测试对话框): radio button 106 is cleared by checking another of its group"},
        {L"frobnicate 1", L"dialog 900 (测试对话框): unknown action \"frobnicate 1\""},
        {L"click", L"dialog 900 (测试对话框): \"click\" wants a control id"},
    };
    for (const Case& c : cases) {
        CTestDlg dlg;
        // The "ok" behind the refused action shows that nothing more is carried out: the result
        // must still be IDCANCEL.
        win::DialogScript::PushAll({c.action, L"ok"});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_THAT(win::TakeOutput(), ElementsAre(c.message));
        // The same message is kept twice, as output for the reader and as a fault, so a script
        // error can be told from a dialog that merely had no answer.
        EXPECT_THAT(win::TakeFaults(), ElementsAre(c.message)) << "a refused action is a fault";
        EXPECT_EQ(dlg.m_name, L"初值");
        // Drops whatever the refused action left behind, so that the next case starts with its own
        // two entries.
        win::DialogScript::Clear();
    }
}

TEST_F(Dialogs, AnAnswerForAnotherDialogIsSkippedAndTheDialogCancelled)
{
    CTestDlg dlg;
    // The entries up to "ok" belong to dialog 901 and are skipped together. "set 5 y" lies beyond
    // that block, so one entry stays pending.
    win::DialogScript::PushAll({L"expect 901", L"set 101 x", L"ok", L"set 5 y"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_THAT(win::TakeOutput(),
                ElementsAre(L"dialog 900 (测试对话框) opened while the script answers 901; cancelled"));
    EXPECT_EQ(win::TakeFaults().size(), 1u);
    EXPECT_EQ(win::DialogScript::Pending(), 1u);  // the next block is kept for its dialog
    CTestDlg other;
    win::DialogScript::Clear();
    // A dialog can be expected by its title as well as by its number.
    win::DialogScript::PushAll({L"expect 测试对话框", L"ok"});
    EXPECT_EQ(other.DoModal(), IDOK);
}

TEST_F(Dialogs, AMissingTemplateFailsTheDialog)
{
    CDialog dlg(12345);
    // -1 means the dialog was never created, which differs from IDCANCEL for one that was opened
    // and dismissed.
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"dialog 12345 has no template"));
}

// The modeless parameter dialog whose button queues a transparent command.
class CModelessDlg : public CDialog {
public:
    // The leading apostrophe makes the command transparent, and the trailing space ends the input
    // like Enter, so both have to reach the sender unchanged.
    afx_msg void OnPick() { win::SendCommandString(L"'k37_sltfxx ", true, false, false); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModelessDlg, CDialog)
ON_BN_CLICKED(363, OnPick)
END_MESSAGE_MAP()

TEST_F(Dialogs, AModelessDialogSendsACommandString)
{
    // WS_VISIBLE is needed in the template because Create does not show a modeless dialog, and
    // nothing here calls ShowWindow.
    win::RegisterDialog(nullptr, win::MakeDialog(2130, L"景观分析线", 312, 138,
                                                 {win::EditText(236, 10, 10, 40, 12),
                                                  win::PushButton(363, L"获取参数", 250, 110, 50, 14)},
                                                 win::kDialogStyle | WS_VISIBLE));
    std::vector<std::wstring> sent;
    // The sender keeps a reference to the local vector, so it has to be removed again before the
    // test ends.
    win::SetCommandSender([&](const std::wstring& cmd, bool, bool, bool) { sent.push_back(cmd); });
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Create(2130));
    EXPECT_TRUE(dlg.IsWindowVisible());
    // "done" ends the driving without closing the window, unlike "ok" or "cancel", so the field
    // can still be read and the dialog must be destroyed by hand.
    win::DialogScript::PushAll({L"expect 2130", L"set 236 8", L"click 363", L"done", L"answer 1"});
    EXPECT_TRUE(win::DriveModelessDialogs());
    EXPECT_THAT(sent, ElementsAre(L"'k37_sltfxx "));
    EXPECT_EQ(win::DialogScript::Pending(), 1u);  // what follows "done" stays for its reader
    CString text;
    dlg.GetDlgItemText(236, text);
    EXPECT_EQ(text, L"8");
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    win::SetCommandSender(nullptr);
    dlg.DestroyWindow();
    // Destroying the window also takes the dialog off the list of open ones, so it cannot take
    // actions meant for another.
    EXPECT_TRUE(CDialog::OpenModelessDialogs().empty());
}

TEST_F(Dialogs, MessageBoxesAreAnsweredByTheScriptOrTheirDefaultButton)
{
    // The one answer goes to the first box, and 7 is IDNO. The others fall back to their default:
    // MB_DEFBUTTON2 makes that Cancel, 2, and a box with a single button gives OK, 1.
    win::DialogScript::Push(L"answer 7");
    EXPECT_EQ(AfxMessageBox(L"重名", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(L"错误", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(L"请选择图框"), IDOK);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"[消息] 重名 -> 7", L"[消息] 错误 -> 2", L"[消息] 请选择图框 -> 1"));
}

}  // namespace
