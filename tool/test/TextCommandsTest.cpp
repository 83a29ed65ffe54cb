// The text commands on small drawings: splitting by character, merging in reading order, writing along a
// curve through dialog 2403, and swapping places.
#include <gtest/gtest.h>

#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"
#include "tool/core/TextMeasure.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

// Builds small drawings, runs K37_FJWZ, K37_HBWZ, K37_YXWZ and K37_WZTH on them with scripted
// input, and reads the results back. Text() appends a single-line text whose id HandleInput passes
// to a command. Texts() then copies content, points and rotation out, so no entity is open while
// the checks run. The pieces come in drawing order, so after a second command in the same test the
// indexes go on behind the texts left by the first. The measuring functions are called directly,
// without a command.
struct Piece {
    std::wstring text;
    AcGePoint3d position, alignment;
    double rotation;
};

class TextCommands : public DialogSession {
protected:
    static AcDbObjectId Text(double x, double y, const wchar_t* content, AcDbTextHorzMode mode = AcDb::kTextLeft,
                             double height = 2.5)
    {
        AcDbText* pText = new AcDbText(AcGePoint3d(x, y, 0), content, AcDbObjectId::kNull, height);
        // A left-aligned text is placed by its position and the other modes by the alignment
        // point, so both get the same coordinates.
        pText->setHorizontalMode(mode);
        pText->setAlignmentPoint(AcGePoint3d(x, y, 0));
        return Append(pText);
    }
    // The single-line texts of the drawing, in drawing order.
    static std::vector<Piece> Texts()
    {
        std::vector<Piece> out;
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AcDbText* pText = nullptr;
            // The open fails for an entity that is not an AcDbText. This is how lines and
            // multiline texts are left out.
            if (acdbOpenObject(pText, id, AcDb::kForRead) != Acad::eOk) continue;
            ACHAR* raw = pText->textString();
            out.push_back({raw, pText->position(), pText->alignmentPoint(), pText->rotation()});
            std::free(raw);
            pText->close();
        }
        return out;
    }
};

TEST_F(TextCommands, SplitARightAlignedTextAtItsCharacters)
{
    const AcDbObjectId id = Text(100, 50, L"abc", AcDb::kTextRight);
    ASSERT_TRUE(Run({L"K37_FJWZ", HandleInput(id), L""})) << hostsys::toUtf8(Transcript());
    const std::vector<Piece> pieces = Texts();
    ASSERT_EQ(3u, pieces.size());
    EXPECT_EQ(L"a", pieces[0].text);
    EXPECT_EQ(L"c", pieces[2].text);
    EXPECT_TRUE(pieces[2].alignment.isEqualTo(AcGePoint3d(100, 50, 0))) << "the last piece ends where the text did";
    EXPECT_LT(pieces[0].alignment.x, pieces[1].alignment.x);
    EXPECT_LT(pieces[1].alignment.x, pieces[2].alignment.x);
    EXPECT_NE(std::wstring::npos, Transcript().find(L"模型中文高:"));

    // The three pieces of the first text are still in the drawing, so this one's pieces are
    // numbers 3 to 5 of 6.
    const AcDbObjectId mixed = Text(0, 0, L"中a文");
    ASSERT_TRUE(Run({L"K37_FJWZ", HandleInput(mixed), L""}));
    const std::vector<Piece> after = Texts();
    ASSERT_EQ(6u, after.size());
    EXPECT_EQ(L"中", after[3].text);
    EXPECT_EQ(L"a", after[4].text);
    EXPECT_EQ(L"文", after[5].text);
    EXPECT_TRUE(after[3].position.isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST_F(TextCommands, MergeInReadingOrder)
{
    const AcDbObjectId a = Text(0, 0, L"甲", AcDb::kTextLeft, 5.0), b = Text(10, 0, L"乙"), c = Text(20, 0, L"丙");
    // The handles are given from right to left. The merged text must follow the positions x 0, 10
    // and 20 and not the order of picking, although the first text is twice as high as the others.
    ASSERT_TRUE(Run({L"K37_HBWZ", HandleInput(c), HandleInput(b), HandleInput(a), L""}));
    const std::vector<Piece> texts = Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"甲乙丙", texts[0].text);
    EXPECT_TRUE(texts[0].position.isEqualTo(AcGePoint3d(0, 0, 0)));

    ads_name lastName;
    // Only one text is left in the drawing, so the last entity is the merged one.
    ASSERT_EQ(RTNORM, acdbEntLast(lastName));
    AcDbObjectId merged;
    acdbGetObjectId(merged, lastName);
    AcDbMText* pMText = new AcDbMText();
    // At x -10 this text stands left of the merged one at 0, which makes it the first in reading
    // order.
    pMText->setLocation(AcGePoint3d(-10, 0, 0));
    pMText->setContents(L"前");
    const AcDbObjectId m = Append(pMText);
    ASSERT_TRUE(Run({L"K37_HBWZ", HandleInput(merged), HandleInput(m), L""}));
    ads_name name;
    int mtexts = 0;
    for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
        AcDbObjectId id;
        acdbGetObjectId(id, name);
        // pMText is reused for reading. Opening it as AcDbMText skips entities of other classes,
        // so mtexts counts multiline texts only.
        if (acdbOpenObject(pMText, id, AcDb::kForRead) != Acad::eOk) continue;
        ++mtexts;
        EXPECT_EQ(AcDbMText::kBottomLeft, pMText->attachment());
        pMText->close();
    }
    EXPECT_EQ(1, mtexts) << "the multiline text leftmost is the template";
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TextCommands, AlongACurveReversedAndUpright)
{
    // The line runs from x 30 to x 0, against the direction from the first picked point to the
    // second.
    Append(new AcDbLine(AcGePoint3d(30, 0, 0), AcGePoint3d(0, 0, 0)));
    // Picked against the curve's direction: the text still reads from the picked start to the picked end.
    ASSERT_TRUE(Run({L"K37_YXWZ", L"<dialog set 219 ABC>", L"<dialog ok>", L"<pick 15,0>", L"0,0", L"30,0"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<Piece> texts = Texts();
    ASSERT_EQ(3u, texts.size());
    // Three characters have two gaps over the span of 30, so they stand at x 30, 15 and 0. Writing
    // begins at the curve's start, which is the picked end, so C is created first and A last.
    EXPECT_EQ(L"C", texts[0].text) << "written from the curve's start";
    EXPECT_TRUE(texts[0].position.isEqualTo(AcGePoint3d(30, 0, 0)));
    EXPECT_TRUE(texts[1].position.isEqualTo(AcGePoint3d(15, 0, 0)));
    EXPECT_EQ(L"A", texts[2].text);
    EXPECT_TRUE(texts[2].position.isEqualTo(AcGePoint3d(0, 0, 0)));
    // The line's direction is π, and turning by another π gives 2π. remainder folds full turns to
    // 0, so 0 and 2π both pass.
    for (const Piece& p : texts)
        EXPECT_NEAR(0.0, std::remainder(p.rotation, 2 * AcGe::kPi), 1e-9) << "a curve running left turns by π";

    ASSERT_TRUE(Run({L"K37_YXWZ", L"<dialog set 219 X>", L"<dialog ok>", L"<pick 8,0>", L"20,0", L"5,0"}))
        << hostsys::toUtf8(Transcript());
    // The three earlier pieces come first, so X is number 3. A single character has no gaps to
    // share the span, so it goes to x 20 and not to the middle at 12.5.
    const std::vector<Piece> one = Texts();
    ASSERT_EQ(4u, one.size());
    EXPECT_TRUE(one[3].position.isEqualTo(AcGePoint3d(20, 0, 0))) << "one character goes to the start point";
}

TEST_F(TextCommands, SwapTwoTexts)
{
    const AcDbObjectId a = Text(0, 0, L"一"), b = Text(10, 5, L"二");
    ASSERT_TRUE(Run({L"K37_WZTH", HandleInput(a), HandleInput(b)}));
    const std::vector<Piece> texts = Texts();
    ASSERT_EQ(2u, texts.size());
    // The first entity still reads "一": the entities change places and keep their contents.
    EXPECT_EQ(L"一", texts[0].text);
    EXPECT_TRUE(texts[0].position.isEqualTo(AcGePoint3d(10, 5, 0)));
    EXPECT_TRUE(texts[1].position.isEqualTo(AcGePoint3d(0, 0, 0)));
}

TEST(TextMeasure, CharactersAndTheirWidths)
{
    CStringArray chars;
    AcGeDoubleArray widths;
    double total = -1;
    MeasureTextChars(L"中a", AcDbObjectId::kNull, 2.5, 2.0, chars, widths, total);
    ASSERT_EQ(2, chars.GetSize());
    // The Chinese character takes more width than the Latin letter at the same height, so one
    // average width for all characters would fail.
    EXPECT_GT(widths[0], widths[1]);
    EXPECT_DOUBLE_EQ(widths[0] + widths[1], total);
    EXPECT_EQ(3, CountTextChars(L"中a文"));
}

}  // namespace
