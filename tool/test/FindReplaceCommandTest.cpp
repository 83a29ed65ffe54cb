// K37_CZTH through dialog 247: replacing everywhere, texts it must leave alone, the step-by-step find and
// replace, and the targets selected before the command.
#include <gtest/gtest.h>

#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Scripts the find and replace dialog and compares the strings of the drawing's texts before and
// after. RunDialog turns short control actions into the session lines that Run plays, and StringOf
// reads a text back whatever its class. In the scripts 351 takes the search string and 1312 the
// replacement, while 349 finds, 350 replaces one occurrence and 314 replaces them all. The dialog
// stays open after each of these clicks, so a script has to end with cancel.
class FindReplace : public DialogSession {
protected:
    static AcDbObjectId Text(double y, const wchar_t* content)
    {
        return Append(new AcDbText(AcGePoint3d(0, y, 0), content, AcDbObjectId::kNull, 2.5));
    }
    // Opens the object as a plain entity and casts afterwards, so one helper serves single-line,
    // masked and multiline texts. An entity that cannot be opened gives the marker string, which
    // no expected text equals; one of another class gives an empty string.
    static std::wstring StringOf(AcDbObjectId id)
    {
        std::wstring out;
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return L"<closed>";
        if (AcDbText* pText = AcDbText::cast(pEnt)) {
            ACHAR* raw = pText->textString();
            out = raw;
            std::free(raw);
        } else if (AcDbMText* pMText = AcDbMText::cast(pEnt)) {
            ACHAR* raw = pMText->contents();
            out = raw;
            std::free(raw);
        }
        pEnt->close();
        return out;
    }
    bool RunDialog(const std::vector<std::wstring>& actions)
    {
        std::vector<std::wstring> lines = {L"K37_CZTH"};
        for (const std::wstring& a : actions) lines.push_back(L"<dialog " + a + L">");
        return Run(lines);
    }
};

TEST_F(FindReplace, ReplaceAllCountsTextsAndLeavesMultilineTexts)
{
    const AcDbObjectId twice = Text(0, L"甲乙甲"), other = Text(10, L"丙");
    VOText* pMasked = new VOText();
    pMasked->set(AcGePoint3d(0, 20, 0), L"甲方", 0.0, 0, 2.5, AcDbObjectId::kNull, 0);
    const AcDbObjectId masked = Append(pMasked);
    ASSERT_TRUE(RunDialog({L"set 351 甲", L"set 1312 丁", L"click 314", L"cancel"})) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(L"丁乙丁", StringOf(twice));
    EXPECT_EQ(L"丙", StringOf(other));
    EXPECT_EQ(L"丁方", StringOf(masked)) << "masked texts are searched too";
    EXPECT_NE(std::wstring::npos, Transcript().find(L"替换完毕"));

    // The multiline text is the sole holder of the searched character, so the command must report
    // that nothing was found as well as leave it alone.
    AcDbMText* pMText = new AcDbMText();
    pMText->setContents(L"戊己");
    const AcDbObjectId multi = Append(pMText);
    ASSERT_TRUE(RunDialog({L"set 351 戊", L"set 1312 X", L"click 314", L"cancel"}));
    EXPECT_EQ(L"戊己", StringOf(multi));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"没有找到\"戊\"!"));
}

TEST_F(FindReplace, ReplaceTakesTheBoxedOccurrenceAndFindDoesNotWrap)
{
    // The first replace turns ab-ab into X-ab and boxes the second ab; the next one gives X-X and
    // moves the box to the other text.
    const AcDbObjectId first = Text(0, L"ab-ab"), second = Text(10, L"ab");
    // Find boxes the first "ab"; replace changes exactly it and moves on to the next one.
    ASSERT_TRUE(RunDialog({L"set 351 ab", L"set 1312 X", L"click 349", L"click 350", L"click 350", L"cancel"}))
        << hostsys::toUtf8(Transcript());
    EXPECT_EQ(L"X-X", StringOf(first));
    EXPECT_EQ(L"ab", StringOf(second)) << "the box moved to it but it was not replaced";
    EXPECT_TRUE(hostTemporaryVectors().empty()) << "closing removes the box";

    // After the last occurrence nothing more is found and replace is disabled: the click is refused.
    RunDialog({L"set 351 ab", L"click 349", L"click 349", L"click 350", L"cancel"});
    // The refused click is recorded as a fault, and taking the faults here is what allows their
    // number and wording to be checked. One ab is left in the drawing: the first find boxes it,
    // the second finds nothing further.
    const std::vector<std::wstring> faults = win::TakeFaults();
    ASSERT_EQ(1u, faults.size());
    EXPECT_NE(std::wstring::npos, faults[0].find(L"control 350 is disabled"));
    EXPECT_EQ(L"ab", StringOf(second));
}

TEST_F(FindReplace, TextsSelectedBeforehandAreTheOnlyTargets)
{
    const AcDbObjectId chosen = Text(0, L"甲"), left = Text(10, L"甲");
    // Adding to a null set creates a new one, which this test must free. It is made the current
    // selection before the command starts, so the second text, although it matches, is out of
    // reach.
    ads_name name, ss;
    acdbGetAdsName(name, chosen);
    ASSERT_EQ(RTNORM, acedSSAdd(name, nullptr, ss));
    acedSSSetFirst(ss, nullptr);
    acedSSFree(ss);
    ASSERT_TRUE(RunDialog({L"set 351 甲", L"set 1312 乙", L"click 314", L"cancel"}));
    EXPECT_EQ(L"乙", StringOf(chosen));
    EXPECT_EQ(L"甲", StringOf(left));
}

}  // namespace
