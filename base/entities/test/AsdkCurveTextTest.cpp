// The analysis line: curve protocol through its base curve, wrapped results, filing, and its pattern.
#include <gtest/gtest.h>

#include <memory>

#include "base/entities/AsdkCurveText.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbHatch.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeMatrix3d.h"

namespace {

class CurveTexts : public BaseSession {
protected:
    static std::unique_ptr<AsdkCurveText> OnLine(double length)
    {
        return std::make_unique<AsdkCurveText>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)));
    }
    // Takes ownership of the pieces, which explode leaves to its caller. The explode must report
    // eOk even when it yields no pieces.
    static std::vector<std::unique_ptr<AcDbEntity>> Explode(const AsdkCurveText& line)
    {
        AcDbVoidPtrArray pieces;
        EXPECT_EQ(Acad::eOk, line.explode(pieces));
        std::vector<std::unique_ptr<AcDbEntity>> out;
        for (int i = 0; i < pieces.length(); ++i) out.emplace_back(static_cast<AcDbEntity*>(pieces[i]));
        return out;
    }
    // "S" shadow hatch, "F" fill hatch, "O" outline: the kinds of the pieces in order.
    static std::string Kinds(const std::vector<std::unique_ptr<AcDbEntity>>& pieces, short fillColour = 4)
    {
        std::string kinds;
        for (const auto& p : pieces) {
            // Colour alone separates the two hatches, so a test that gives the shadow the fill's
            // colour would see only F.
            if (auto* h = AcDbHatch::cast(p.get()))
                kinds += h->colorIndex() == fillColour ? 'F' : 'S';
            else if (AcDbPolyline::cast(p.get()))
                kinds += 'O';
            else
                kinds += '?';
        }
        return kinds;
    }
};

TEST_F(CurveTexts, CurveProtocolIsTheBaseCurvesAndResultsComeBackWrapped)
{
    std::unique_ptr<AsdkCurveText> line = OnLine(100);
    line->setWidth(8);
    double endParam = 0, length = 0;
    ASSERT_EQ(Acad::eOk, line->getEndParam(endParam));
    // The length is the distance at the end parameter, which works for a curve of any kind without
    // knowing its class.
    ASSERT_EQ(Acad::eOk, line->getDistAtParam(endParam, length));
    EXPECT_DOUBLE_EQ(100, length);
    AcGePoint3d start, end;
    line->getStartPoint(start);
    line->getEndPoint(end);
    EXPECT_EQ(AcGePoint3d(0, 0, 0), start);
    EXPECT_EQ(AcGePoint3d(100, 0, 0), end);

    AcDbVoidPtrArray offsets;
    ASSERT_EQ(Acad::eOk, line->getOffsetCurves(5.0, offsets));
    ASSERT_EQ(1, offsets.length());
    std::unique_ptr<AcDbEntity> offset(static_cast<AcDbEntity*>(offsets[0]));
    auto* wrapped = AsdkCurveText::cast(offset.get());
    ASSERT_NE(nullptr, wrapped);
    EXPECT_EQ(8, wrapped->getWidth());
    AcGePoint3d offsetStart;
    wrapped->getStartPoint(offsetStart);
    // The absolute value leaves open to which side a positive offset goes.
    EXPECT_DOUBLE_EQ(5, std::fabs(offsetStart.y));

    line->setColorIndex(1);
    EXPECT_EQ(1, line->colorIndex());
    // The colour has to reach the base curve as well as the line that wraps it.
    EXPECT_EQ(1, line->curvePtr()->colorIndex());

    // A zero grip offset is refused; a real one moves the base curve's grip.
    EXPECT_EQ(Acad::eGripOpFailure, line->moveGripPointsAt(AcDbIntArray{1}, AcGeVector3d(0, 0, 0)));
    EXPECT_EQ(Acad::eOk, line->moveGripPointsAt(AcDbIntArray{1}, AcGeVector3d(1, 0, 0)));

    // Without a base curve: queries answer eNotApplicable, setters act on the line itself.
    AsdkCurveText bare;
    EXPECT_EQ(Acad::eNotApplicable, bare.getEndParam(endParam));
    EXPECT_EQ(Acad::eOk, bare.setColorIndex(3));
    // Exploding a line without a base curve still succeeds; it just gives no pieces.
    EXPECT_TRUE(Explode(bare).empty());
}

TEST_F(CurveTexts, FilingKeepsParametersAndBaseCurvesOfEveryKind)
{
    auto* pline = new AcDbPolyline();
    // The bulge makes the first segment an arc of radius 6.25 and length about 11.59, so the
    // polyline measures about 21.59. If filing lost the bulge it would measure 20, and the length
    // check below would fail.
    pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pline->addVertexAt(1, AcGePoint2d(10, 0));
    pline->addVertexAt(2, AcGePoint2d(10, 10));
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(10, 0, 0));
    fit.append(AcGePoint3d(20, 5, 0));
    AcDbCurve* bases[] = {new AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(30, 2, 0)),
                          new AcDbArc(AcGePoint3d(0, 0, 0), 10, 0, 2), pline, new AcDbSpline(fit)};
    // source holds the base curve and lives to the end of the pass, so base can still be read for
    // the comparison after filing.
    for (AcDbCurve* base : bases) {
        AsdkCurveText source(base);
        source.setXdType(7);
        source.setJtType(2);
        source.setJtShowType(1);
        source.setHatchColorIndex(5);
        source.setHatchYyColorIndex(6);
        source.setHatch(0);
        source.setHatchYy(0);
        source.setScale(500);
        source.setLineWidth(0.3);
        source.setWidth(7);
        source.setLength1(5);
        source.setLength2(1);
        source.setDist(2.5);
        source.setYyLength(1.2);
        source.setAngle(45.5);
        AcDbDwgMemoryFiler filer;
        ASSERT_EQ(Acad::eOk, source.dwgOutFields(&filer));
        // Without the rewind, reading would begin behind the last item written.
        filer.rewind();
        AsdkCurveText back;
        ASSERT_EQ(Acad::eOk, back.dwgInFields(&filer));
        EXPECT_EQ(7, back.getXdType());
        EXPECT_EQ(2, back.getJtType());
        EXPECT_EQ(1, back.getJtShowType());
        EXPECT_EQ(5, back.getHatchColorIndex());
        EXPECT_EQ(6, back.getHatchYyColorIndex());
        EXPECT_EQ(0, back.getHatch());
        EXPECT_EQ(0, back.getHatchYy());
        EXPECT_EQ(500, back.getScale());
        // The doubles are compared exactly, so filing may not round values such as 0.3 or 1.2.
        EXPECT_EQ(0.3, back.getLineWidth());
        EXPECT_EQ(7, back.getWidth());
        EXPECT_EQ(5, back.getLength1());
        EXPECT_EQ(1, back.getLength2());
        EXPECT_EQ(2.5, back.getDist());
        EXPECT_EQ(1.2, back.getYyLength());
        EXPECT_EQ(45.5, back.getAngle());
        ASSERT_NE(nullptr, back.curvePtr());
        // The class must match as well as the length, since a base curve of another kind could be
        // equally long.
        EXPECT_EQ(base->isA(), back.curvePtr()->isA());
        double a = 0, b = 0, pa = 0, pb = 0;
        base->getEndParam(pa);
        back.getEndParam(pb);
        base->getDistAtParam(pa, a);
        back.getDistAtParam(pb, b);
        EXPECT_NEAR(a, b, 1e-9) << hostsys::toUtf8(base->isA()->name());
    }
}

// A newer record, or a base curve of a class that is no curve or is an analysis line, stays a proxy.
TEST_F(CurveTexts, RecordsItCannotReadAskToStayProxies)
{
    std::unique_ptr<AsdkCurveText> line = OnLine(10);
    // The first row has a good class name and fails on its version alone; the others have the
    // accepted version and fail on the name.
    const struct {
        Adesk::Int16 version;
        const wchar_t* className;
    } rows[] = {{2, L"AcDbLine"}, {1, L"AcDbText"}, {1, L"AsdkCurveText"}, {1, L"NoSuchClass"}};
    for (const auto& row : rows) {
        AcDbDwgMemoryFiler filer;
        // The record is written by hand and must keep the order that dwgInFields reads: the data
        // of AcDbCurve, the version, then the parameters, and the class name of the base curve.
        // One double, three 32-bit and two 16-bit integers, two booleans and seven doubles make up
        // the fifteen parameters that the filing test sets. A new parameter in the record has to
        // be added here too.
        line->AcDbCurve::dwgOutFields(&filer);
        filer.writeInt16(row.version);
        filer.writeDouble(1.0);
        for (int i = 0; i < 3; ++i) filer.writeInt32(0);
        filer.writeInt16(4);
        filer.writeInt16(2);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        for (int i = 0; i < 7; ++i) filer.writeDouble(1.0);
        filer.writeString(row.className);
        filer.rewind();
        AsdkCurveText back;
        EXPECT_EQ(Acad::eMakeMeProxy, back.dwgInFields(&filer)) << hostsys::toUtf8(row.className);
        // A refused record must not leave a base curve behind.
        EXPECT_EQ(nullptr, back.curvePtr());
    }
}

TEST_F(CurveTexts, ExplodeListsShadowsOutlinesFillsInOrder)
{
    // A line of 30 with the defaults: 2 periods of rectangles, arrows at both ends.
    std::vector<std::unique_ptr<AcDbEntity>> pieces = Explode(*OnLine(30));
    // Two periods hold four rectangles with 4 shadows each, and the two arrows have 7 each: 16 +
    // 14 = 30. Four rectangles and two arrows also give 6 outlines and 6 fills. The outlines take
    // indices 30 to 35, so piece 35 is the end arrow.
    EXPECT_EQ(std::string(30, 'S') + std::string(6, 'O') + std::string(6, 'F'), Kinds(pieces));
    // The end arrow's tail sits at the last short item's end (21) plus the gap (3).
    auto* endArrow = AcDbPolyline::cast(pieces[35].get());
    ASSERT_NE(nullptr, endArrow);
    AcGePoint2d tail;
    endArrow->getPointAt(0, tail);
    // A period is 4 + 3 + 2 + 3 = 12, so the second short item runs from 19 to 21. The 3 in y is
    // half the width of 6.
    EXPECT_TRUE(tail.isEqualTo(AcGePoint2d(24, 3)));

    // One period (12) or less: no items, the arrows at the curve's ends.
    std::vector<std::unique_ptr<AcDbEntity>> shortOne = Explode(*OnLine(12));
    // Only the two arrows remain, with 7 shadows, an outline and a fill each.
    EXPECT_EQ(std::string(14, 'S') + "OOFF", Kinds(shortOne));

    // Chevrons sit a width (6) off instead of the gap.
    std::unique_ptr<AsdkCurveText> chevrons = OnLine(30);
    chevrons->setJtType(4);
    pieces = Explode(*chevrons);
    const std::string kinds = Kinds(pieces);
    const size_t firstOutline = kinds.find('O');
    // The four rectangles come first among the outlines, then the start chevron, so the sixth is
    // the one at the end.
    auto* chevron = AcDbPolyline::cast(pieces[firstOutline + 5].get());
    ASSERT_NE(nullptr, chevron);
    chevron->getPointAt(0, tail);
    // 21, the end of the last short item, plus the width of 6 gives 27.
    EXPECT_TRUE(tail.isEqualTo(AcGePoint2d(27, 0)));

    // Lengths of 0 (and scale 0) give no items and end.
    const struct {
        double length1, length2, dist, scale;
    } degenerate[] = {{0, 0, 0, 1}, {4, 2, 3, 0}, {-4, -2, -3, 1}};
    for (const auto& d : degenerate) {
        std::unique_ptr<AsdkCurveText> line = OnLine(1000);
        line->setLength1(d.length1);
        line->setLength2(d.length2);
        line->setDist(d.dist);
        line->setScale(d.scale);
        pieces = Explode(*line);
        // Two arrows alone make 2 x (7 + 1 + 1) = 18 pieces, so anything above that would mean
        // items were placed. The length of 1000 leaves ample room for them.
        EXPECT_LE(pieces.size(), 18u);
    }
}

TEST_F(CurveTexts, ItemKindsAndArrowTypes)
{
    // 13 is just over one period of 12, enough for one long and one short item. The strings fix
    // the order as well: kinds 1 and 6 put outlines both before and after the fills.
    const struct {
        long kind;
        std::string kinds;  // for two items on a line of 13 with no arrows
    } rows[] = {{0, "SSSSSSSSOOFF"}, {1, "OOFFOO"}, {2, "SSSSOOFF"}, {6, "OOFFOO"}, {9, "OO"}, {10, ""}};
    for (const auto& row : rows) {
        std::unique_ptr<AsdkCurveText> line = OnLine(13);
        // With the arrows switched off, every piece counted comes from the items.
        line->setJtShowType(0);
        line->setXdType(row.kind);
        EXPECT_EQ(row.kinds, Kinds(Explode(*line))) << row.kind;
    }
    for (long type = 0; type <= 6; ++type) {
        std::unique_ptr<AsdkCurveText> line = OnLine(5);
        line->setJtType(type);
        line->setHatch(0);
        // A length of 5 leaves no room for items, and without hatching each arrow is down to one
        // piece. Type 6 draws no arrow at either end.
        EXPECT_EQ(type <= 5 ? 2u : 0u, Explode(*line).size()) << type;
    }
}

}  // namespace
