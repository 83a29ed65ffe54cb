// The bay dialog: defaults, what it stores and restores by key, and the remember flag.
#include <gtest/gtest.h>

#include "streetnet/test/RoadTestSupport.h"
#include "sys/Utf8.h"
#include "streetnet/ui/CarGangDlg.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Each test queues a script of dialog steps, runs DoModal against it and then reads the outcome
// from the dialog's public strings. The script has to be queued before DoModal. Dialogs built
// without arguments hand values on to one another through stored dialog data, so their order
// within a test matters, and the fixture clears that data before and after each test.
class CarGangDialog : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        win::ClearDialogData();
        RegisterCarGangResources(nullptr);
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave steps unplayed; they must not reach the
        // next test's dialog.
        win::DialogScript::Clear();
        win::ClearDialogData();
        RoadSession::TearDown();
    }
};

}  // namespace

TEST_F(CarGangDialog, DefaultsThenStoredValues)
{
    // Control 210 is left alone here, so m_strL1 shows its default while 211 and 213 show the
    // typed texts.
    win::DialogScript::PushAll({L"expect 2519", L"set 211 12.5", L"set 213 3.5", L"ok"});
    CCarGangDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strL1, CString(L"5.0"));
    EXPECT_EQ(first.m_strL2, CString(L"12.5"));
    EXPECT_EQ(first.m_strWidth, CString(L"3.5"));

    win::DialogScript::PushAll({L"expect 2519", L"set 210 7", L"cancel"});
    CCarGangDlg cancelled;
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);

    win::DialogScript::PushAll({L"expect 2519", L"ok"});
    CCarGangDlg again;
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.m_strL1, CString(L"5.0")) << "cancel stores nothing";
    EXPECT_EQ(again.m_strL2, CString(L"12.5"));
    EXPECT_EQ(again.m_strL3, CString(L"5.0"));
    EXPECT_EQ(again.m_strWidth, CString(L"3.5"));
}

TEST_F(CarGangDialog, WithoutRememberTheGivenValuesAndNothingStored)
{
    win::DialogScript::PushAll({L"expect 2519", L"set 210 9", L"ok"});
    CCarGangDlg given(nullptr, 0);
    // With 0 as second argument the members set beforehand fill the dialog: 20 comes back
    // untouched.
    given.m_strL2 = L"20";
    ASSERT_EQ(given.DoModal(), IDOK);
    EXPECT_EQ(given.m_strL1, CString(L"9"));
    EXPECT_EQ(given.m_strL2, CString(L"20"));

    // Had the previous OK stored anything, this dialog would show 9 and 20.
    win::DialogScript::PushAll({L"expect 2519", L"ok"});
    CCarGangDlg later;
    ASSERT_EQ(later.DoModal(), IDOK);
    EXPECT_EQ(later.m_strL1, CString(L"5.0"));
    EXPECT_EQ(later.m_strL2, CString(L"10.0"));
}

// Each length and the width refuse a text that reads as no finite number, naming the field; typed again they
// are taken.
TEST_F(CarGangDialog, NonFiniteLengthsAreRefusedAtOk)
{
    for (const int control : {210, 211, 212, 213})
        for (const wchar_t* bad : {L"1e400", L"inf", L"nan"}) {
            SCOPED_TRACE(hostsys::toUtf8(bad));
            const std::wstring set = L"set " + std::to_wstring(control) + L" ";
            // The first ok is refused and the dialog stays open, so the script can replace the bad
            // text with 6 and confirm again. IDOK alone therefore proves no refusal, which is why
            // the output is searched too.
            win::DialogScript::PushAll({L"expect 2519", set + bad, L"ok", set + L"6", L"ok"});
            CCarGangDlg dialog(nullptr, 0);
            ASSERT_EQ(dialog.DoModal(), IDOK);
            bool refused = false;
            for (const std::wstring& line : win::TakeOutput())
                refused |= line.find(L"不是有限的数值") != std::wstring::npos;
            EXPECT_TRUE(refused) << control;
            const CString* texts[4] = {&dialog.m_strL1, &dialog.m_strL2, &dialog.m_strL3, &dialog.m_strWidth};
            // Controls 210 to 213 follow the order of the array, so 212 picks index 2, m_strL3.
            EXPECT_EQ(*texts[control - 210], CString(L"6")) << control;
        }
}
