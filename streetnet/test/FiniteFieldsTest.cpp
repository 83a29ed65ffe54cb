// Dialog texts that become lengths: a text read as no finite number is refused at OK with a message naming
// the field (the road-name and tree dialogs; the road and bay dialogs have their own tests), ordinary texts read
// plainly.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "streetnet/test/RoadTestSupport.h"
#include "sys/Utf8.h"
#include "streetnet/ui/FiniteFields.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "streetnet/ui/RoadTreeDlg.h"
#include "win/hostonly/DialogScript.h"

// Checks the rule that keeps overflowing, infinite and not-a-number texts out of length fields,
// first on the text predicate alone and then in two modal dialogs driven by a queued script. A
// dialog run enters one bad text, presses OK, replaces the text with 7 and presses OK again, so a
// single DoModal covers both the refusal and the correction. The value then comes from the
// dialog's member, and the message from the collected output.
TEST(FiniteFields, InfinitiesAndNotANumberAreNoFiniteNumbers)
{
    for (const wchar_t* text : {L"1e400", L"-1e400", L"inf", L"INF", L" -infinity", L"nan", L"NaN(1)"})
        EXPECT_FALSE(IsFiniteNumberText(text)) << hostsys::toUtf8(text);
    // Text that is no number at all, such as abc or the empty string, passes here: the predicate
    // turns down infinity and NaN, not bad syntax. 1e300 is huge but still fits a double, while
    // 1e400 does not.
    for (const wchar_t* text : {L"0", L"12.5", L"-3e5", L"abc", L"", L"1e300"})
        EXPECT_TRUE(IsFiniteNumberText(text)) << hostsys::toUtf8(text);
}

namespace {

class LengthDialogs : public RoadSession {
protected:
    // Script steps and dialog data outlive a dialog, so they are cleared here; steps left over
    // from a failed case would otherwise feed the next test.
    void TearDown() override
    {
        win::DialogScript::Clear();
        win::ClearDialogData();
        RoadSession::TearDown();
    }
};

}  // namespace

TEST_F(LengthDialogs, RoadNameAndTreeDialogsRefuseNonFiniteLengths)
{
    RegisterRoadNameResources(nullptr);
    RegisterRoadTreeResources(nullptr);
    // One field under test: before holds the steps to play ahead of typing into the control, and
    // run opens the dialog and returns the text the field ended with.
    struct Case {
        const char* field;
        std::wstring dialog, control;
        std::vector<std::wstring> before;
        std::function<CString()> run;
    };
    CString taken;
    const std::vector<Case> cases = {
        {"文字高度",
         L"2411",
         L"228",
         {},
         [&] {
             CRoadNameDlg d;
             d.DoModal();
             return d.m_strHeight;
         }},
        {"中心距离",
         L"2411",
         L"230",
         {L"click 243"},
         [&] {
             CRoadNameDlg d;
             d.DoModal();
             return d.m_strOffset;
         }},
        {"布置间距",
         L"2536",
         L"274",
         {L"set 276 香樟"},
         [&] {
             CRoadTreeDlg d;
             d.DoModal();
             return d.m_strSpacing;
         }},
        {"树木直径",
         L"2536",
         L"265",
         {L"set 276 香樟"},
         [&] {
             CRoadTreeDlg d;
             d.DoModal();
             return d.m_strDiameter;
         }},
    };
    for (const Case& c : cases)
        for (const wchar_t* bad : {L"1e400", L"inf", L"nan"}) {
            SCOPED_TRACE(std::string(c.field) + " " + hostsys::toUtf8(bad));
            std::vector<std::wstring> script = {L"expect " + c.dialog};
            script.insert(script.end(), c.before.begin(), c.before.end());
            // The plain ok steps are wrapped in std::wstring because a braced list in a range-for
            // needs elements of one type.
            for (const std::wstring& line : {L"set " + c.control + L" " + bad, std::wstring(L"ok"),
                                             L"set " + c.control + L" 7", std::wstring(L"ok")})
                script.push_back(line);
            win::DialogScript::PushAll(script);
            // The first ok must not close the dialog: the result is 7 only if the second set and
            // ok were still played in it.
            EXPECT_EQ(c.run(), CString(L"7"));
            bool named = false;
            for (const std::wstring& line : win::TakeOutput())
                named |= line.find(hostsys::fromUtf8(std::string(c.field) + "的值")) != std::wstring::npos;
            EXPECT_TRUE(named);
        }
}
