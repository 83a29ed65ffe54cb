// K37_DHWZ through dialog 253: placement loop, history, refusals, angle in a turned UCS, the height pick,
// edit mode; and the special-character buttons' rule on the content field.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Utf8.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/DhwzModel.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

namespace {

// Runs the masked text command through its dialog and placement prompts, then inspects the text
// entities it created. Texts hands the entities over still open for reading, so a test copies what
// it needs and passes the list to CloseAll. The dialog's resources are registered for each test
// and released before the base session ends. The helpers behind the dialog's fields and buttons
// are also called directly, without a session script.
class MaskedTextCommand : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        RegisterToolResources(nullptr);
        g_Optbook.drawScale = L"1";
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        // One test turns the current UCS; restoring the identity keeps that turn out of the tests
        // that follow.
        acedSetCurrentUCS(AcGeMatrix3d::kIdentity);
        AnnotationSession::TearDown();
    }
    // The pointers stay open for reading and belong to the drawing: callers close them and never
    // delete them. A text left open would stand in the way of a later open for write.
    std::vector<VOText*> Texts()
    {
        std::vector<VOText*> out;
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            VOText* pText = nullptr;
            if (acdbOpenObject(pText, id, AcDb::kForRead) == Acad::eOk) out.push_back(pText);
        }
        return out;
    }
    static void CloseAll(const std::vector<VOText*>& texts)
    {
        for (VOText* t : texts) t->close();
    }
};

TEST_F(MaskedTextCommand, PlacesTextsUntilCancelAndRemembersTheContent)
{
    ASSERT_TRUE(Run({L"K37_DHWZ", L"<dialog set 219 \"道路中心线\">", L"<dialog select 324 4>", L"<dialog check 328>",
                     L"<dialog ok>", L"<drag 5,5>", L"10,10", L"<drag 20,20>", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    std::vector<VOText*> texts = Texts();
    ASSERT_EQ(1u, texts.size()) << "the first text stays after Escape at the second drag";
    AcGePoint3d at;
    texts[0]->getAlignmentPoint(at);
    short mode = -1;
    texts[0]->allMode(mode);
    int mask = -1;
    texts[0]->getScreenBack(mask);
    // The string is a separate buffer released with free, so it stays valid after the entities are
    // closed.
    std::unique_ptr<ACHAR, decltype(&free)> text(texts[0]->textString(), &free);
    CloseAll(texts);
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(10, 10, 0)));
    EXPECT_EQ(4, mode);
    EXPECT_EQ(1, mask);
    EXPECT_STREQ(L"道路中心线", text.get());
    CStringArray history;
    LoadTextHistory(L"text", L"value", history);
    ASSERT_EQ(1, history.GetSize());
    EXPECT_EQ(CString(L"道路中心线"), history[0]);
}

TEST_F(MaskedTextCommand, RefusesBlankContent)
{
    // Three spaces count as empty. The refusal leaves the dialog open, so the script needs a
    // cancel to end it.
    ASSERT_TRUE(Run({L"K37_DHWZ", L"<dialog set 219 \"   \">", L"<dialog ok>", L"<dialog cancel>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"文字内容不能为空"));
    EXPECT_TRUE(Texts().empty());
}

TEST_F(MaskedTextCommand, AngleAddsTheUcsTurnAndTheHeightPickDividesByTheScale)
{
    // The UCS is turned by 15° and the dialog asks for 30°, so the stored rotation must be 45°.
    acedSetCurrentUCS(AcGeMatrix3d::rotation(15 * AcGe::kPi / 180, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
    g_Optbook.drawScale = L"0.5";
    // The height button leaves the dialog for an answer at the prompt: 1.5 divided by the scale
    // 0.5 fills in 3.0.
    ASSERT_TRUE(Run({L"K37_DHWZ", L"<dialog set 219 A>", L"<dialog set 325 30>", L"<dialog check 327 0>",
                     L"<dialog click 312>", L"1.5", L"<dialog ok>", L"0,0"}))
        << hostsys::toUtf8(Transcript());
    std::vector<VOText*> texts = Texts();
    ASSERT_EQ(1u, texts.size()) << "continuous placement off: one text";
    double h = 0;
    texts[0]->height(h);
    const double rotation = texts[0]->rotation(), scale = texts[0]->getScale();
    CloseAll(texts);
    EXPECT_NEAR(45 * AcGe::kPi / 180, rotation, 1e-9);
    EXPECT_DOUBLE_EQ(3.0, h) << "1.5 at scale 0.5";
    EXPECT_DOUBLE_EQ(0.5, scale);
}

TEST_F(MaskedTextCommand, SpecialButtons)
{
    struct Case {
        const wchar_t* text;
        int start, end;
        UINT id;
        const wchar_t* result;
        int caret;
    } cases[] = {
        {L"abcde", 1, 4, 32778, L"a^Lbcd^Le", 8}, {L"abcde", 2, 2, 32778, L"ab^L^Lcde", 6},
        {L"abcde", 0, 5, 32780, L"^Cabcde^C", 9}, {L"45", 2, 2, 32781, L"45%%d", 5},
        {L"ab", 0, 1, 32788, L"^4b", 2},          {L"ab", 0, 1, 32789, L"ab", 1},
    };
    // In the first case the marks enclose characters 1 to 4, and the caret lands behind the
    // closing mark: 1 + 2 + 3 + 2 = 8. Without a selection both marks go in at the caret, giving 2
    // + 4 = 6. Button 32788 replaces the selected character, while 32789 leaves the text alone and
    // puts the caret at the end of the selection.
    for (const Case& c : cases) {
        int caret = -1;
        EXPECT_EQ(CString(c.result), ApplySpecialButton(c.text, c.start, c.end, c.id, caret)) << c.id;
        EXPECT_EQ(c.caret, caret) << c.id;
    }
    // The part after the line break is the tooltip; a string without a break is used whole.
    EXPECT_EQ(CString(L"下标"), TooltipOf(L"小标\n下标"));
    EXPECT_EQ(CString(L"上标"), TooltipOf(L"上标"));
    // The height field shows 1.5 / 0.5 with one decimal, and the angle field shows radians as
    // degrees with two.
    EXPECT_EQ(CString(L"3.0"), HeightTextOf(1.5, 0.5));
    EXPECT_EQ(CString(L"90.00"), AngleTextOf(AcGe::kPi / 2));
}

}  // namespace
