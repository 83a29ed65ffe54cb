// The masked text: markup splitting, placement by mode, the pieces of each markup, the mask, explode,
// transformations, extents, grips and snaps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHatch.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Utf8.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

using MaskedText = AnnotationSession;

// Measures with the null style, as the texts in these tests have none. Expected positions are
// built from this measurement instead of fixed numbers, so they hold for whatever font the host
// uses.
double Width(const wchar_t* text, double size)
{
    double w = 0;
    MeasureTextWidth(AcDbObjectId::kNull, w, size, text);
    return w;
}

// A text at the origin, rotation 0, no style.
std::unique_ptr<VOText> MakeText(const wchar_t* text, int mode, double height, int mask = 0)
{
    // The scale is not among the values given to set(); a test that needs another one calls
    // setScale() afterwards.
    std::unique_ptr<VOText> t(new VOText());
    t->set(AcGePoint3d(0, 0, 0), text, 0.0, mode, height, AcDbObjectId::kNull, mask);
    return t;
}

TEST_F(MaskedText, SplittingAtTheMarkup)
{
    const double s = 10;
    // A closed ^L pair keeps its marks in the piece but takes half the width of its content. An
    // unclosed mark, as in x^Uy, is ordinary text and does not split. For ^C5^C the piece reports
    // the width of the bare 5 while the total advances by the full size s, so the widths need not
    // add up to the total. An empty pair yields no piece.
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
        std::vector<double> widths;
        double total;
    } cases[] = {
        {L"ab^Lcd^Lef",
         {L"ab", L"^Lcd^L", L"ef"},
         {Width(L"ab", s), Width(L"cd", s) / 2, Width(L"ef", s)},
         Width(L"ab", s) + Width(L"cd", s) / 2 + Width(L"ef", s)},
        {L"x^Uy", {L"x^Uy"}, {Width(L"x^Uy", s)}, Width(L"x^Uy", s)},
        {L"^C5^C", {L"^C5^C"}, {Width(L"5", s)}, s},
        {L"^4", {L"^4"}, {s}, s},
        {L"a^1b", {L"a", L"^1", L"b"}, {Width(L"a", s), s, Width(L"b", s)}, Width(L"a", s) + s + Width(L"b", s)},
        {L"^L^L", {}, {}, 0.0},
        {L"", {}, {}, 0.0},
        {L"^", {L"^"}, {Width(L"^", s)}, Width(L"^", s)},
    };
    for (const Case& c : cases) {
        CStringArray pieces;
        AcGeDoubleArray widths;
        // Starts at a value no case expects, so a call that left the total unwritten for an empty
        // text would show.
        double total = -1;
        SplitMarkupText(AcDbObjectId::kNull, c.text, s, pieces, widths, total);
        const std::string name = hostsys::toUtf8(c.text);
        // The count must match before the loop indexes the arrays by the expected size.
        ASSERT_EQ(int(c.pieces.size()), pieces.GetSize()) << name;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(c.pieces[i], pieces[int(i)].GetString()) << name;
            EXPECT_NEAR(c.widths[i], widths[int(i)], 1e-9) << name;
        }
        EXPECT_NEAR(c.total, total, 1e-9) << name;
    }
    // A kind is given only when the same mark opens and closes the piece. ^L^ is too short to
    // close and gives -1, while the empty pair ^L^L still counts as kind 0 although the splitter
    // drops it. The single symbols such as ^1 are not pairs and give -1 too.
    struct Kind {
        const wchar_t* piece;
        int kind;
    } kinds[] = {{L"^Lab^L", 0}, {L"^Ux^U", 1}, {L"^C5^C", 2}, {L"^L^", -1}, {L"^L^L", 0}, {L"abcd", -1}, {L"^1", -1}};
    for (const Kind& k : kinds) EXPECT_EQ(k.kind, GetMarkupKind(k.piece)) << hostsys::toUtf8(k.piece);
}

TEST_F(MaskedText, ModesPlaceTheBaselineStart)
{
    // Modes 0 to 8 form a grid: mode % 3 selects left, centre or right, and mode / 3 selects top,
    // middle or baseline. Mode 5 is right and middle, so the baseline starts at (-w, -5) for h =
    // 10. A mode outside the grid falls back to mode 0.
    const double h = 10, w = Width(L"abc", h);
    struct Case {
        int mode;
        double x, y;
    } cases[] = {{0, 0, -h},      {1, -w / 2, -h}, {2, -w, -h},    {3, 0, -h / 2}, {4, -w / 2, -h / 2},
                 {5, -w, -h / 2}, {6, 0, 0},       {7, -w / 2, 0}, {8, -w, 0},     {9, 0, -h} /* as mode 0 */};
    for (const Case& c : cases) {
        std::unique_ptr<VOText> t = MakeText(L"abc", c.mode, h);
        t->setScale(3.0);  // position() works with the height alone
        EXPECT_TRUE(t->position().isEqualTo(AcGePoint3d(c.x, c.y, 0))) << c.mode;
    }
    // The extents: the box of the scaled text, turned with it.
    std::unique_ptr<VOText> t = MakeText(L"abc", 6, 2);
    // Height 2 times scale 5 is 10, the h that w was measured with, so both can be used for the
    // extents.
    t->setScale(5);
    // Unrotated, the box runs from (0, 0) to (w, h). A quarter turn sends (x, y) to (-y, x), so it
    // then covers x from -h to 0 and y from 0 to w.
    t->setRotation(AcGe::kPi / 2);
    AcDbExtents ext;
    ASSERT_EQ(Acad::eOk, t->getGeomExtents(ext));
    EXPECT_TRUE(ext.minPoint().isEqualTo(AcGePoint3d(-h, 0, 0))) << "rotated a quarter turn";
    EXPECT_NEAR(w, ext.maxPoint().y, 1e-9);
}

TEST_F(MaskedText, MarkupPieces)
{
    const double h = 10;
    {
        // The third piece starts after the full width of ab and half the width of cd, which shows
        // that the pen advances by the reduced width of the lowered piece.
        std::unique_ptr<VOText> t = MakeText(L"ab^Lcd^Lef", 6, h);
        Pieces p;
        t->explode(p.items);
        const auto texts = p.of<AcDbText>();
        ASSERT_EQ(3u, texts.size());
        EXPECT_STREQ(L"cd", texts[1]->textStringConst());
        EXPECT_DOUBLE_EQ(h / 2, texts[1]->height()) << "lowered at half height on the baseline";
        EXPECT_TRUE(texts[1]->position().isEqualTo(AcGePoint3d(Width(L"ab", h), 0, 0)));
        EXPECT_TRUE(texts[2]->position().isEqualTo(AcGePoint3d(Width(L"ab", h) + Width(L"cd", h) / 2, 0, 0)));
    }
    {
        std::unique_ptr<VOText> t = MakeText(L"x^Uy", 6, h);
        Pieces p;
        t->explode(p.items);
        // Unclosed markup stays one text, with its mark still in the string.
        ASSERT_EQ(1, p.items.length());
        EXPECT_STREQ(L"x^Uy", p.of<AcDbText>().at(0)->textStringConst());
    }
    {
        // With h = 10 the circle has its centre at (5, 5) and radius 4.5, and the content is set
        // at height 5 from (2.5, 2.5).
        std::unique_ptr<VOText> t = MakeText(L"^C5^Cz", 6, h);
        Pieces p;
        t->explode(p.items);
        const auto circles = p.of<AcDbCircle>();
        ASSERT_EQ(1u, circles.size());
        EXPECT_TRUE(circles[0]->center().isEqualTo(AcGePoint3d(h / 2, h / 2, 0)));
        EXPECT_DOUBLE_EQ(0.45 * h, circles[0]->radius());
        const auto texts = p.of<AcDbText>();
        ASSERT_EQ(2u, texts.size());
        EXPECT_STREQ(L"5", texts[0]->textStringConst());
        EXPECT_DOUBLE_EQ(h / 2, texts[0]->height());
        EXPECT_TRUE(texts[0]->position().isEqualTo(AcGePoint3d(h / 4, h / 4, 0)));
        // The factor stretches or squeezes the content to a width of h / 2 whatever its length: at
        // half height it measures Width / 2, and times h / Width this gives h / 2. It thus runs
        // from 2.5 to 7.5 and stays centred in the circle.
        EXPECT_NEAR(h / Width(L"5", h), texts[0]->widthFactor(), 1e-9);
        EXPECT_TRUE(texts[1]->position().isEqualTo(AcGePoint3d(h, 0, 0))) << "the pen moves by h";
    }
    {
        // For h = 10 the circle has radius 3 around (5, 5). The order of the lines matters to the
        // checks: the two strokes come first, 1.8 apart, then the bar at y = 0 starting at x = 2,
        // then the bar at y = 10 ending at x = 8.
        std::unique_ptr<VOText> t = MakeText(L"^4", 6, h);
        Pieces p;
        t->explode(p.items);
        const auto circles = p.of<AcDbCircle>();
        ASSERT_EQ(1u, circles.size());
        EXPECT_DOUBLE_EQ(0.3 * h, circles[0]->radius());
        EXPECT_TRUE(circles[0]->center().isEqualTo(AcGePoint3d(h / 2, h / 2, 0)));
        const auto lines = p.of<AcDbLine>();
        ASSERT_EQ(4u, lines.size());
        EXPECT_NEAR(0.18 * h, lines[1]->startPoint().x - lines[0]->startPoint().x, 1e-9) << "two strokes";
        EXPECT_TRUE(lines[2]->startPoint().isEqualTo(AcGePoint3d(h / 2 - 0.3 * h, 0, 0))) << "bar at the baseline";
        EXPECT_TRUE(lines[3]->endPoint().isEqualTo(AcGePoint3d(h / 2 + 0.3 * h, h, 0))) << "bar at the top";
    }
    // Among these four symbols the digit equals the number of straight lines; circles are not
    // counted here.
    struct Symbol {
        const wchar_t* text;
        size_t lines;
    } symbols[] = {{L"^1", 1}, {L"^2", 2}, {L"^3", 3}, {L"^4", 4}};
    for (const Symbol& s : symbols) {
        std::unique_ptr<VOText> t = MakeText(s.text, 6, h);
        Pieces p;
        t->explode(p.items);
        EXPECT_EQ(s.lines, p.of<AcDbLine>().size()) << hostsys::toUtf8(s.text);
    }
}

TEST_F(MaskedText, MaskBehindACentredText)
{
    // Mode 4 centres the text on the origin, so with h = 4 the baseline lies at y = -2. The mask
    // then runs from -2 - 2 = -4 to -2 + 6 = 4, which is -h to h.
    const double h = 4, w = Width(L"标注", h);
    std::unique_ptr<VOText> t = MakeText(L"标注", 4, h, 1);
    t->setColorIndex(3);
    const std::vector<AcGiPrimitive> drawn = Drawn(t.get());
    // Guards the access to drawn[0] below.
    ASSERT_FALSE(drawn.empty());
    // The mask comes first: from half a height below the baseline to 1.5 heights above it, text-long.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    // The bounds start inverted, so the first point sets all four of them.
    for (const AcGePoint3d& p : drawn[0].points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(-w / 2, x0, 1e-9);
    EXPECT_NEAR(w / 2, x1, 1e-9);
    EXPECT_NEAR(-h, y0, 1e-9) << "the baseline lies half a height below the alignment point";
    EXPECT_NEAR(h, y1, 1e-9);
    EXPECT_EQ(AcGiTrueColor::rgb(0, 0, 0), drawn[0].traits.trueColor) << "the model background";
    // Without this flag the loop would pass even if no text were drawn at all.
    bool text = false;
    for (const AcGiPrimitive& p : drawn)
        if (p.kind == AcGiPrimitive::kText) {
            text = true;
            EXPECT_NEAR(-w / 2, p.points[0].x, 1e-9);
        }
    EXPECT_TRUE(text);

    // Exploded: the pieces only, with the entity's layer and colour, no mask.
    const AcDbObjectId layer = AddLayer(L"标注层");
    // The layer is set on the entity before the explode, since the pieces take over what it has at
    // that moment; colour 3 was set above.
    t->setLayer(layer);
    Pieces p;
    t->explode(p.items);
    EXPECT_TRUE(p.of<AcDbHatch>().empty());
    ASSERT_EQ(1, p.items.length());
    const AcDbEntity* piece = static_cast<AcDbEntity*>(p.items[0]);
    EXPECT_EQ(layer, piece->layerId());
    EXPECT_EQ(3, piece->colorIndex());
}

TEST_F(MaskedText, TransformsMoveScaleAndMirror)
{
    std::unique_ptr<VOText> t = MakeText(L"abc", 0, 2);
    // MakeText() puts the text at the origin, which scaling about the origin cannot move. Setting
    // it again at x = 10 makes the move visible: 10 * 3 = 30, and the height goes from 2 to 6.
    t->set(AcGePoint3d(10, 0, 0), L"abc", 0.0, 0, 2, AcDbObjectId::kNull, 0);
    ASSERT_EQ(Acad::eOk, t->transformBy(AcGeMatrix3d::scaling(3.0, AcGePoint3d::kOrigin)));
    double h = 0;
    t->height(h);
    EXPECT_DOUBLE_EQ(6.0, h);
    AcGePoint3d a;
    t->getAlignmentPoint(a);
    EXPECT_TRUE(a.isEqualTo(AcGePoint3d(30, 0, 0)));

    // Mirrors about the Y axis, so a direction at angle r turns to π - r.
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
    for (double rotation : {0.0, 1.5}) {
        std::unique_ptr<VOText> m = MakeText(L"abc", 0, 2);
        m->set(AcGePoint3d(0, 0, 0), L"abc", rotation, 0, 2, AcDbObjectId::kNull, 0);
        m->transformBy(mirror);
        // For rotation 0 this gives 3π, brought down to π. For 1.5 it gives 3π - 1.5, brought down
        // to about 1.64. The entity has to keep its angle in the range below 2π, so the raw sum
        // would not match.
        double expected = 2 * AcGe::kPi - rotation + AcGe::kPi;  // the shadow's, turned by π
        while (expected >= 2 * AcGe::kPi) expected -= 2 * AcGe::kPi;
        EXPECT_NEAR(expected, m->rotation(), 1e-9) << rotation;
        EXPECT_LT(m->rotation(), 2 * AcGe::kPi);
    }
}

TEST_F(MaskedText, GripAndSnaps)
{
    std::unique_ptr<VOText> t = MakeText(L"abc", 4, 2);
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    t->getGripPoints(grips, modes, ids);
    ASSERT_EQ(1, grips.length());
    EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d::kOrigin));
    AcDbIntArray which;
    // Index 5 does not exist among the grips, of which there is one; the index is not looked at.
    which.append(5);
    EXPECT_EQ(Acad::eOk, t->moveGripPointsAt(which, AcGeVector3d(1, 2, 0)));
    AcGePoint3d a;
    t->getAlignmentPoint(a);
    EXPECT_TRUE(a.isEqualTo(AcGePoint3d(1, 2, 0))) << "any index moves the alignment point";
    // The array is deliberately not cleared between the two calls: the insertion snap appends one
    // point, and the unchanged length after the end snap shows that it appended none.
    AcGePoint3dArray snaps;
    t->getOsnapPoints(AcDb::kOsModeIns, 0, a, a, AcGeMatrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(1, snaps.length());
    t->getOsnapPoints(AcDb::kOsModeEnd, 0, a, a, AcGeMatrix3d::kIdentity, snaps, ids);
    EXPECT_EQ(1, snaps.length()) << "nothing for other modes";
}

TEST_F(MaskedText, SetFeedsTheShadowAndCopiesOwnTheirs)
{
    // set() passes position, text, height and rotation on to the inner text object. A caller that
    // changes a value through a single setter must not expect the shadow to follow: it keeps 7.5
    // after setHeight(1.0).
    VOText t;
    t.set(AcGePoint3d(4, 5, 0), L"影子", 0.25, 3, 7.5, AcDbObjectId::kNull, 1);
    EXPECT_TRUE(t.shadowText()->alignmentPoint().isEqualTo(AcGePoint3d(4, 5, 0)));
    EXPECT_STREQ(L"影子", t.shadowText()->textStringConst());
    EXPECT_DOUBLE_EQ(7.5, t.shadowText()->height());
    EXPECT_DOUBLE_EQ(0.25, t.shadowText()->rotation());
    t.setHeight(1.0);  // single setters leave the shadow alone
    EXPECT_DOUBLE_EQ(7.5, t.shadowText()->height());
    // The copy must hold its own shadow and its own string, otherwise two entities would share
    // what each of them releases.
    VOText copy(t);
    EXPECT_NE(t.shadowText(), copy.shadowText());
    // Each textString() call returns a string the caller frees, so the two need separate owners.
    // The pointers must differ while the contents are equal.
    std::unique_ptr<ACHAR, decltype(&free)> a(t.textString(), &free), b(copy.textString(), &free);
    EXPECT_NE(a.get(), b.get());
    EXPECT_STREQ(a.get(), b.get());
}

}  // namespace
