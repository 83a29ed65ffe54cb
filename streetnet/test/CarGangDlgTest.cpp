// The bay dialog: defaults, what it stores and restores by key, and the remember flag.
#include <gtest/gtest.h>

#include "RoadTestSupport.h"
#include "ui/CarGangDlg.h"
#include "win/hostonly/DialogScript.h"

namespace {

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
        win::DialogScript::Clear();
        win::ClearDialogData();
        RoadSession::TearDown();
    }
};

}  // namespace

TEST_F(CarGangDialog, DefaultsThenStoredValues)
{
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
    given.m_strL2 = L"20";
    ASSERT_EQ(given.DoModal(), IDOK);
    EXPECT_EQ(given.m_strL1, CString(L"9"));
    EXPECT_EQ(given.m_strL2, CString(L"20"));

    win::DialogScript::PushAll({L"expect 2519", L"ok"});
    CCarGangDlg later;
    ASSERT_EQ(later.DoModal(), IDOK);
    EXPECT_EQ(later.m_strL1, CString(L"5.0"));
    EXPECT_EQ(later.m_strL2, CString(L"10.0"));
}
