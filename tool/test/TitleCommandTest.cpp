// K37_TMBZ through dialog 5250: the placement loop on its layer, the scale text from the drawing scale, the
// show-scale switch, the history; and the scale text of a factor below 1.
#include <gtest/gtest.h>

#include "base/settings/DistOptbook.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/TmbzDlg.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

namespace {

// Drives K37_TMBZ through its dialog with scripted fields and picks, then reads the placed titles
// back from the drawing. SetUp registers the resources that the dialog needs and sets the drawing
// scale to 500, from which the text "1:500" comes. After OK the command places one title for each
// point until Escape, so those scripts end with <esc>. A refused field keeps the dialog open
// instead, and the script has to cancel it. ScaleTextOf is also checked alone, with factors on
// both sides of 1.
class TitleCommand : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        RegisterToolResources(nullptr);
        g_Optbook.drawScale = L"500";
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        AnnotationSession::TearDown();
    }
    // Gives layer and show-scale switch for each title in drawing order. scaleText is overwritten
    // by every title, so it ends with the last one's text, and it stays as it was when there are
    // none.
    std::vector<std::pair<CString, int>> Titles(CString* scaleText = nullptr)
    {
        std::vector<std::pair<CString, int>> out;
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AsdkTmDimEntity* pTitle = nullptr;
            // The open fails for entities of other classes, so only titles are collected.
            if (acdbOpenObject(pTitle, id, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* layer = pTitle->layer();
            out.emplace_back(CString(layer), pTitle->getShowScale());
            std::free(layer);
            if (scaleText) *scaleText = pTitle->getScaleContent();
            pTitle->close();
        }
        return out;
    }
};

TEST_F(TitleCommand, ThreeTitlesUntilEscapeWithTheDrawingScale)
{
    // The three points place three titles. The drag that follows only moves a fourth one, which
    // Escape discards.
    ASSERT_TRUE(Run({L"K37_TMBZ", L"<dialog set 219 总平面图>", L"<dialog ok>", L"0,0", L"100,0", L"200,0",
                     L"<drag 300,0>", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    CString scaleText;
    const auto titles = Titles(&scaleText);
    ASSERT_EQ(3u, titles.size());
    EXPECT_EQ(CString(L"1:500"), scaleText);
    EXPECT_EQ(1, titles[0].second);
    CStringArray history;
    LoadTextHistory(L"tmtext", L"value", history);
    // Three titles were placed from one confirmed dialog, yet the text is remembered once.
    ASSERT_EQ(1, history.GetSize());
    EXPECT_EQ(CString(L"总平面图"), history[0]);
}

// The toolbar's pick button: a picked text's string, or a picked title's, at the title combo's selection.
TEST_F(TitleCommand, PickedTextsAndTitlesGoIntoTheTitle)
{
    auto content = [](AsdkTmDimEntity* pEnt) { return pEnt->getContent(); };
    const AcDbObjectId text = Append(new AcDbText(AcGePoint3d(100, 100, 0), L"总平面"));
    // The field is filled before the pick button is clicked, and the handle answers the pick. The
    // result is the typed "图" followed by the picked "总平面".
    ASSERT_TRUE(Run({L"K37_TMBZ", L"<dialog set 219 图>", L"<dialog click 32793>", HandleInput(text), L"<dialog ok>",
                     L"0,0", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> placed = basetest::IdsOf<AsdkTmDimEntity>();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ(CString(L"图总平面"), TextOf<AsdkTmDimEntity>(placed[0], content))
        << "inserted at the caret, after the typed text";

    // Emptying the field first makes the result the picked title's content alone, with nothing in
    // front of it.
    ASSERT_TRUE(Run({L"K37_TMBZ", L"<dialog set 219 \"\">", L"<dialog click 32793>", HandleInput(placed[0]),
                     L"<dialog ok>", L"0,50", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> both = basetest::IdsOf<AsdkTmDimEntity>();
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(CString(L"图总平面"), TextOf<AsdkTmDimEntity>(both[1], content));
}

TEST_F(TitleCommand, ScaleTextOffMakesTitlesWithoutIt)
{
    // Unticking 367 must reach the entity as show-scale 0; the first test left it alone and got 1.
    ASSERT_TRUE(Run({L"K37_TMBZ", L"<dialog set 219 A>", L"<dialog check 367 0>", L"<dialog ok>", L"0,0", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const auto titles = Titles();
    ASSERT_EQ(1u, titles.size());
    EXPECT_EQ(0, titles[0].second);
}

TEST_F(TitleCommand, AHeightBeyondTheRangeOfNumbersIsRefusedAndTheDialogStays)
{
    // 1e400 is too large for a double, while "inf" and "nan" are words that number parsing can
    // accept without giving a finite value. All three must be refused in the same way.
    for (const wchar_t* height : {L"1e400", L"inf", L"nan"}) {
        ASSERT_TRUE(Run({L"K37_TMBZ", L"<dialog set 219 A>", std::wstring(L"<dialog set 326 ") + height + L">",
                         L"<dialog ok>", L"<dialog cancel>"}));
        // The message quotes the height as it was typed and not as a converted number.
        EXPECT_NE(Transcript().find(std::wstring(L"图名字高 \"") + height + L"\" 不是有限的数值"), std::wstring::npos)
            << hostsys::toUtf8(height);
        EXPECT_TRUE(Titles().empty());
    }
}

TEST_F(TitleCommand, ScaleTexts)
{
    // Factors from 1 up read 1:n and those below 1 are turned round, so 0.5 gives 2:1. Fractions
    // are cut off, not rounded: 100.7 gives 100 and not 101.
    EXPECT_EQ(CString(L"1:500"), ScaleTextOf(500));
    EXPECT_EQ(CString(L"1:1"), ScaleTextOf(1));
    EXPECT_EQ(CString(L"2:1"), ScaleTextOf(0.5));
    EXPECT_EQ(CString(L"1:100"), ScaleTextOf(100.7));
    // This number and the 3000000000 below are beyond the 32-bit integer limit of 2147483647, so a
    // conversion through int would fail here.
    EXPECT_EQ(CString(L"1:1000000000000"), ScaleTextOf(1e12));
    EXPECT_EQ(CString(L"3000000000:1"), ScaleTextOf(1 / 3e9));
}

}  // namespace
