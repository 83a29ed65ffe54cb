// The symmetry axis, the construction note, the drawing title and the leader note: their pieces, setters,
// grips, transformations and snaps.
#include <gtest/gtest.h>

#include <memory>

#include "db/AcDbCurves.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "tool/entities/AsdkDczEntity.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/entities/AsdkTmDimEntity.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/entities/VOText.h"
#include "tool/test/AnnotationTestSupport.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using AsdkEntities = AnnotationSession;

struct Segment {
    double x0, y0, x1, y1;
};

// The lines keep the order in which explode gave them, with polylines and texts left out, so the
// tests can address a segment by its index.
std::vector<Segment> SegmentsOf(const Pieces& p)
{
    std::vector<Segment> out;
    for (const AcDbLine* l : p.of<AcDbLine>())
        out.push_back({l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y});
    return out;
}

// Direction counts: the same line running from its end to its start does not match. The tolerance
// is there for rounding only.
bool Near(const Segment& a, const Segment& b)
{
    return std::fabs(a.x0 - b.x0) < 1e-9 && std::fabs(a.y0 - b.y0) < 1e-9 && std::fabs(a.x1 - b.x1) < 1e-9 &&
           std::fabs(a.y1 - b.y1) < 1e-9;
}

TEST_F(AsdkEntities, SymmetryAxisBarsKeepTheirSize)
{
    AsdkDczEntity axis;
    axis.setStartPoint(AcGePoint3d(0, 0, 0));
    axis.setEndPoint(AcGePoint3d(100, 0, 0));
    // The axis comes first, then two bars for each end, the outer before the inner. They stand 2
    // and 4.5 in from the end, so at 98 and 95.5 on a length of 100, and reach 4 to both sides.
    const std::vector<Segment> expected = {
        {0, 0, 100, 0}, {2, 4, 2, -4}, {4.5, 4, 4.5, -4}, {98, 4, 98, -4}, {95.5, 4, 95.5, -4}};
    {
        Pieces p;
        axis.explode(p.items);
        const std::vector<Segment> got = SegmentsOf(p);
        ASSERT_EQ(expected.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Near(expected[i], got[i])) << i;
    }
    // The transformation doubles the end points but leaves the scale at 1, so the bars keep their
    // distances: the outer bar at the far end stands at 200 - 2 = 198 and is still 4 high on each
    // side.
    axis.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
    EXPECT_DOUBLE_EQ(1.0, axis.getScale());
    {
        Pieces p;
        axis.explode(p.items);
        const std::vector<Segment> got = SegmentsOf(p);
        ASSERT_EQ(5u, got.size());
        EXPECT_TRUE(Near({0, 0, 200, 0}, got[0]));
        EXPECT_TRUE(Near({198, 4, 198, -4}, got[3])) << "bars not scaled";
    }
    // Grips 0 and 1 together: only the start point moves.
    AcDbIntArray both;
    both.append(0);
    both.append(1);
    axis.moveGripPointsAt(both, AcGeVector3d(0, 5, 0));
    EXPECT_TRUE(axis.getStartPoint().isEqualTo(AcGePoint3d(0, 5, 0)));
    EXPECT_TRUE(axis.getEndPoint().isEqualTo(AcGePoint3d(200, 0, 0)));
    // A zero-length axis draws the axis alone.
    AsdkDczEntity dot;
    Pieces p;
    dot.explode(p.items);
    EXPECT_EQ(1, p.items.length());
}

TEST_F(AsdkEntities, SnapsComeFromTheLastDrawing)
{
    AsdkDczEntity axis;
    axis.setEndPoint(AcGePoint3d(100, 0, 0));
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    axis.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity, snaps,
                        ids);
    EXPECT_EQ(0, snaps.length()) << "never drawn, no pieces";
    // Drawn, the pieces answer for it (the host's lines offer no snap points of their own yet).
    Drawn(&axis);
    Drawn(&axis);
    // The status alone is checked: as the lines may add no snap points, a count of 0 would be no
    // error here.
    EXPECT_EQ(Acad::eOk, axis.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                             AcGeMatrix3d::kIdentity, snaps, ids));
}

// The leader runs from (0, firstY) to the elbow at (10, 10), and the text line from there to (50,
// 10). Whether firstY is below or above 10 decides if further lines stack up or down.
// ResetTextPoint comes last because it places the text from the points set before it.
std::unique_ptr<AsdkModusDimEntity> Note(double firstY, int lines)
{
    std::unique_ptr<AsdkModusDimEntity> n(new AsdkModusDimEntity());
    n->setFirstPt(AcGePoint3d(0, firstY, 0));
    n->setSecondPt(AcGePoint3d(10, 10, 0));
    n->setThirdPt(AcGePoint3d(50, 10, 0));
    CStringArray content;
    for (int i = 0; i < lines; ++i) content.Add(CString(L"第") + CString(std::to_wstring(i + 1).c_str()) + L"行");
    n->setContents(content);
    n->ResetTextPoint();
    return n;
}

TEST_F(AsdkEntities, ConstructionNoteStacksItsLines)
{
    const double h = 3.0;
    // ys holds the text lines from top to bottom, 2h = 6 apart. With the leader coming from below,
    // the stack rises from the elbow: 22, 16, 10. From above it hangs down: 10, 4, -2. connectorTo
    // is the end of the stack away from the elbow, so a note with one line or none has no
    // connector.
    struct Case {
        const char* name;
        double firstY;
        int lines;
        std::vector<double> ys;
        double connectorTo;  // NAN: no connector
    } cases[] = {
        {"elbow above", 0, 3, {10 + 4 * h, 10 + 2 * h, 10}, 10 + 4 * h},
        {"elbow below", 20, 3, {10, 10 - 2 * h, 10 - 4 * h}, 10 - 4 * h},
        {"one line", 0, 1, {10}, NAN},
        {"empty", 0, 0, {}, NAN},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AsdkModusDimEntity> n = Note(c.firstY, c.lines);
        Pieces p;
        n->explode(p.items);
        const std::vector<Segment> segs = SegmentsOf(p);
        // One leader, one line for each text and perhaps a connector: three texts give 1 + 3 + 1 =
        // 5 segments, one text gives 2, an empty note 1. The indexes below rely on this count and
        // on the connector being last.
        ASSERT_EQ(1 + c.ys.size() + (std::isnan(c.connectorTo) ? 0 : 1), segs.size()) << c.name;
        EXPECT_TRUE(Near({0, c.firstY, 10, 10}, segs[0])) << c.name << ": the leader";
        for (size_t i = 0; i < c.ys.size(); ++i) EXPECT_TRUE(Near({10, c.ys[i], 50, c.ys[i]}, segs[1 + i])) << c.name;
        if (!std::isnan(c.connectorTo)) {
            EXPECT_TRUE(Near({10, 10, 10, c.connectorTo}, segs.back())) << c.name;
        }
        const auto texts = p.of<VOText>();
        ASSERT_EQ(c.ys.size(), texts.size());
        if (!texts.empty()) {
            // textString returns a buffer that the caller has to release with free, hence the
            // deleter.
            std::unique_ptr<ACHAR, decltype(&free)> first(texts[0]->textString(), &free);
            EXPECT_STREQ(L"第1行", first.get()) << c.name << ": the first line is the top one";
            short mode = -1;
            // The const comes from of() alone; the piece itself is not const, so allMode may be
            // called through the cast.
            const_cast<VOText*>(texts[0])->allMode(mode);
            EXPECT_EQ(3, mode) << "type 0 to the right: middle left";
        }
    }
    // The content keeps the lines joined by the separator, without one at the end.
    std::unique_ptr<AsdkModusDimEntity> n = Note(0, 0);
    CStringArray ab;
    ab.Add(L"A");
    ab.Add(L"B");
    n->setContents(ab);
    EXPECT_EQ(CString(L"A?qel?B"), n->getContent());
    CStringArray back;
    n->getContents(back);
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(CString(L"B"), back[1]);
}

TEST_F(AsdkEntities, ConstructionNoteTextFollowsGripsAcrossTheElbow)
{
    std::unique_ptr<AsdkModusDimEntity> n = Note(0, 1);
    EXPECT_NEAR(51.0, n->getTextPoint().x, 1e-9) << "type 0: after the line end, h/3 away";
    AcDbIntArray grip;
    grip.append(2);
    // Grip 2 is the far end of the text line. 50 - 80 = -30 carries it past the elbow at x = 10,
    // so the gap of h/3 = 1 is now taken to the left, and the text mode changes from 3 to 5 to
    // match.
    n->moveGripPointsAt(grip, AcGeVector3d(-80, 0, 0));
    EXPECT_NEAR(-30.0, n->getThirdPt().x, 1e-9);
    EXPECT_NEAR(-31.0, n->getTextPoint().x, 1e-9) << "mirrored to the other side";
    Pieces p;
    n->explode(p.items);
    short mode = -1;
    const_cast<VOText*>(p.of<VOText>().at(0))->allMode(mode);
    EXPECT_EQ(5, mode) << "middle right";
    // Type 1 keeps the offset from the elbow; the height scales the text's distance.
    n->setDimType(1);
    EXPECT_TRUE(n->getTextPoint().isEqualTo(AcGePoint3d(9, 11, 0))) << "the offset kept, h/3 above the line";
    // The elbow is the fixed point of the scaling. The line reaches -40 from it, which becomes
    // -80, so its end is at 10 - 80 = -70; both text gaps grow from 1 to 2, which gives (8, 12).
    n->setScale(2.0);
    EXPECT_NEAR(-70.0, n->getThirdPt().x, 1e-9) << "the lines grow away from the elbow";
    EXPECT_TRUE(n->getTextPoint().isEqualTo(AcGePoint3d(8, 12, 0)));
}

TEST_F(AsdkEntities, DrawingTitleUnderlines)
{
    AsdkTmDimEntity title;
    title.setContent(L"总平面图");
    title.setScaleContent(L"1:500");
    title.setScale(100);
    title.setTextHeight(5);
    title.setXs(0.2);
    title.setPosition(AcGePoint3d(0, 0, 0));
    Pieces p;
    title.explode(p.items);
    // Explode gives the thick underline before the thin one and the title text before the scale
    // text; the indexes in this test depend on that order.
    const auto plines = p.of<AcDbPolyline>();
    ASSERT_EQ(2u, plines.size());
    AcGePoint2d a, b;
    plines[0]->getPointAt(0, a);
    plines[0]->getPointAt(1, b);
    EXPECT_NEAR(-100.0, a.y, 1e-9) << "0.2 × 5 × 100 below the lowest text";
    double width = 0;
    plines[0]->getConstantWidth(width);
    EXPECT_NEAR(70.0, width, 1e-9);
    const auto texts = p.of<VOText>();
    ASSERT_EQ(2u, texts.size());
    AcDbExtents scaleExt;
    texts[1]->get_GeomExtents(scaleExt);
    EXPECT_NEAR(scaleExt.maxPoint().x, b.x, 1e-9) << "type 0 spans the scale text";
    plines[1]->getPointAt(0, a);
    EXPECT_NEAR(-100 - 140.0, a.y, 1e-9) << "the thin line 1.4 × scale below";

    // The scale text stays half a scale-text height right of the title when the title changes.
    const double before = title.getScalePosition().x;
    // A new scale text leaves its own insertion point alone. A new title moves it, because the gap
    // is measured from the title's right edge: 0.5 × 1.0 × 100 = 50.
    title.setScaleContent(L"1:1000");
    EXPECT_DOUBLE_EQ(before, title.getScalePosition().x);
    title.setContent(L"总平面图总平面图");
    AcDbExtents titleExt;
    Pieces q;
    title.explode(q.items);
    q.of<VOText>().at(0)->get_GeomExtents(titleExt);
    EXPECT_NEAR(titleExt.maxPoint().x + 0.5 * 1.0 * 100, title.getScalePosition().x, 1e-9);

    // Without the scale text the underline spans the title alone, whatever the type.
    title.setShowScale(0);
    Pieces r;
    title.explode(r.items);
    ASSERT_EQ(1u, r.of<VOText>().size());
    r.of<AcDbPolyline>().at(0)->getPointAt(1, b);
    EXPECT_NEAR(titleExt.maxPoint().x, b.x, 1e-9);
    title.setDimType(1);
    Pieces s;
    title.explode(s.items);
    EXPECT_EQ(1u, s.of<AcDbPolyline>().size()) << "type 1: a single underline";

    // Grips: 0 moves both points, 1 only the scale text's X.
    AcDbIntArray grip;
    grip.append(1);
    const AcGePoint3d scalePos = title.getScalePosition();
    // The drag's 9 in y has to be dropped so that the scale text stays level with the title; the 3
    // in x is kept.
    title.moveGripPointsAt(grip, AcGeVector3d(3, 9, 0));
    EXPECT_TRUE(title.getScalePosition().isEqualTo(scalePos + AcGeVector3d(3, 0, 0)));
    grip[0] = 0;
    title.moveGripPointsAt(grip, AcGeVector3d(1, 1, 0));
    EXPECT_TRUE(title.getPosition().isEqualTo(AcGePoint3d(1, 1, 0)));
    // The drawn size is text height times scale, so one of the two may take the factor: the height
    // goes from 5 to 10 and the scale stays 100. Doubling both would draw the title four times as
    // large. XS is a ratio to the height and stays as it is.
    title.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
    EXPECT_DOUBLE_EQ(10.0, title.getTextHeight());
    EXPECT_DOUBLE_EQ(100.0, title.getScale());
    EXPECT_DOUBLE_EQ(0.2, title.getXS());
}

// Two leaders, from (0, 0) and (20, 0), meet at the elbow (10, 10), and the text line runs on to
// (40, 10). The text points are reset last, once the points they depend on are known.
std::unique_ptr<AsdkYcDimEntity> Leader(short marker)
{
    std::unique_ptr<AsdkYcDimEntity> y(new AsdkYcDimEntity());
    y->setSecondPt(AcGePoint3d(10, 10, 0));
    y->setThirdPt(AcGePoint3d(40, 10, 0));
    y->addOtherPt(AcGePoint3d(0, 0, 0));
    y->addOtherPt(AcGePoint3d(20, 0, 0));
    y->setJtType(marker);
    y->setTopContent(L"上");
    y->setBottomContent(L"下");
    y->RsetTextPoint();
    return y;
}

TEST_F(AsdkEntities, LeaderNoteMarkersAndTexts)
{
    std::unique_ptr<AsdkYcDimEntity> y = Leader(0);
    Pieces p;
    y->explode(p.items);
    const auto wedges = p.of<AcDbPolyline>();
    ASSERT_EQ(2u, wedges.size());
    AcGePoint2d tip;
    wedges[0]->getPointAt(1, tip);
    EXPECT_TRUE(tip.isEqualTo(AcGePoint2d(0, 0))) << "each wedge points at its leader start";
    double startWidth = 0, endWidth = 0;
    // The width falls from 1 at vertex 0 to 0 at vertex 1, which makes a two-point polyline a
    // filled wedge with its tip at vertex 1.
    wedges[0]->getWidthsAt(0, startWidth, endWidth);
    EXPECT_DOUBLE_EQ(1.0, startWidth);
    EXPECT_DOUBLE_EQ(0.0, endWidth);
    const auto texts = p.of<VOText>();
    ASSERT_EQ(2u, texts.size());
    short top = -1, bottom = -1;
    const_cast<VOText*>(texts[0])->allMode(top);
    const_cast<VOText*>(texts[1])->allMode(bottom);
    EXPECT_EQ(8, top);
    EXPECT_EQ(2, bottom);
    EXPECT_NEAR(10.9, y->getTopTextPoint().y, 1e-9) << "d = 3 × 0.3 × 1";

    // Three lines are common to these rows: the two leaders and the text line. Type 1 adds a
    // polyline for each leader and type 2 two lines for each, hence 3 + 4. Types 3 and 9 add no
    // marker.
    struct Marker {
        short type;
        size_t lines, plines;
    } markers[] = {{1, 3, 2}, {2, 3 + 4, 0}, {3, 3, 0}, {9, 3, 0}};
    for (const Marker& m : markers) {
        std::unique_ptr<AsdkYcDimEntity> e = Leader(m.type);
        Pieces q;
        e->explode(q.items);
        EXPECT_EQ(m.lines, q.of<AcDbLine>().size()) << m.type;
        EXPECT_EQ(m.plines, q.of<AcDbPolyline>().size()) << m.type;
    }

    // Texts to the left of the elbow start at the line's far end.
    y->setThirdPt(AcGePoint3d(-20, 10, 0));
    Pieces left;
    y->explode(left.items);
    const_cast<VOText*>(left.of<VOText>()[0])->allMode(top);
    EXPECT_EQ(6, top);

    // A transformation goes into the two heights, 3 to 6, and leaves the scale at 1; otherwise the
    // factor would count twice in the drawn size.
    y->transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin));
    EXPECT_DOUBLE_EQ(6.0, y->getTextHeight());
    EXPECT_DOUBLE_EQ(6.0, y->getJtHeight());
    EXPECT_DOUBLE_EQ(1.0, y->getScale());
}

TEST_F(AsdkEntities, LeaderStartsMergeAndMultiply)
{
    AcDbIntArray grip;
    // Grip 4 is the start of the first leader. Moved by 20 from (0, 0), it lands exactly on the
    // second start at (20, 0), and the two become one.
    grip.append(4);
    std::unique_ptr<AsdkYcDimEntity> y = Leader(0);
    y->moveGripPointsAt(grip, AcGeVector3d(20, 0, 0));
    EXPECT_EQ(1, y->getOtherPts().length()) << "dragged onto leader 1: merged";
    y->removeLastPt();
    EXPECT_EQ(1, y->getOtherPts().length()) << "the last leader stays";

    std::unique_ptr<AsdkYcDimEntity> z = Leader(0);
    win::SetKeyDown(VK_CONTROL, true);
    z->moveGripPointsAt(grip, AcGeVector3d(20, 0, 0));
    // The key state is shared by the process, so Ctrl is released before the ASSERT, which leaves
    // the test when it fails and would keep the key down for later drags.
    win::SetKeyDown(VK_CONTROL, false);
    ASSERT_EQ(3, z->getOtherPts().length()) << "with Ctrl a leader is added";
    EXPECT_TRUE(z->getOtherPts()[0].isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(z->getFirstPt().isEqualTo(AcGePoint3d(0, 0, 0)));

    grip[0] = 2;
    // Grip 2 is the elbow, and the text line goes with it, its end moving from (40, 10) to (41,
    // 12). At scale 2 its length of 30 doubles, so the end is at 11 + 60 = 71, and the text gap
    // grows from 0.9 to 1.8.
    z->moveGripPointsAt(grip, AcGeVector3d(1, 2, 0));
    EXPECT_TRUE(z->getSecondPt().isEqualTo(AcGePoint3d(11, 12, 0)));
    EXPECT_NEAR(12.9, z->getTopTextPoint().y, 1e-9);
    z->setScale(2.0);
    EXPECT_NEAR(11 + 2 * 30, z->getThirdPt().x, 1e-9);
    EXPECT_NEAR(12 + 1.8, z->getTopTextPoint().y, 1e-9);
}

}  // namespace
