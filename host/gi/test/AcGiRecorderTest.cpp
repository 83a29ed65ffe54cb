/*
 * Checks what AcGiRecorder keeps of a drawing. Each test wraps a lambda in a Scripted drawable,
 * hands it to drawTop and then reads the recorded primitives in drawing order. Between them the
 * tests cover the traits stored with a primitive, nested model transforms, arcs and circles given
 * by three points, child drawables, and the regeneration type and abort flag a drawable can ask
 * for.
 */
#include "gi/hostonly/AcGiRecorder.h"
#include "gi/AcGiTextStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using AcGe::kPi;

// A drawable whose drawing is the test's lambda.
class Scripted : public AcGiDrawable {
public:
    // The lambda's return value becomes the result of subWorldDraw, so a test also decides what
    // the drawable answers. Locals captured by reference must outlive the drawTop call.
    explicit Scripted(std::function<Adesk::Boolean(AcGiWorldDraw*)> body) : m_body(std::move(body)) {}
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override { return m_body(wd); }

private:
    std::function<Adesk::Boolean(AcGiWorldDraw*)> m_body;
};

// Traits are changed between the calls, so a recorder that stored only the final traits would fail
// on the first two primitives.
TEST(AcGiRecorder, RecordsEveryPrimitiveWithTheTraitsOfTheMoment)
{
    Scripted d([](AcGiWorldDraw* wd) {
        const AcGePoint3d line[2] = {{0, 0, 0}, {10, 0, 0}};
        wd->subEntityTraits().setColor(1);
        wd->geometry().polyline(2, line);
        wd->subEntityTraits().setFillType(kAcGiFillAlways);
        wd->subEntityTraits().setColor(3);
        const AcGePoint3d tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        wd->geometry().polygon(3, tri);
        wd->subEntityTraits().setTrueColor(AcGiTrueColor::rgb(10, 20, 30));
        wd->geometry().circle(AcGePoint3d(5, 5, 0), 2.0, AcGeVector3d::kZAxis);
        // The size 3.0 and x scale 0.8 come back below as the text primitive's height and width
        // factor.
        AcGiTextStyle style(L"txt", L"hztxt", 3.0, 0.8, 0.0);
        wd->geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 2, 0), L"路%%d", -1, false,
                            style);
        return Adesk::kTrue;
    });
    AcGiRecorder rec;
    EXPECT_TRUE(rec.drawTop(&d));
    const std::vector<AcGiPrimitive>& p = rec.primitives();
    // ASSERT rather than EXPECT: a wrong count ends the test here, before p is indexed past its
    // end.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(p[0].traits.color, 1);
    EXPECT_EQ(p[0].traits.fillType, kAcGiFillNever);
    EXPECT_EQ(p[1].kind, AcGiPrimitive::kPolygon);
    EXPECT_EQ(p[1].traits.color, 3);
    EXPECT_EQ(p[1].traits.fillType, kAcGiFillAlways);
    EXPECT_EQ(p[2].kind, AcGiPrimitive::kCircle);
    // The colour packs red, green and blue from the high byte down: 10, 20, 30 are 0x0A, 0x14,
    // 0x1E.
    EXPECT_EQ(p[2].traits.trueColor, 0x0A141Eu);
    EXPECT_EQ(p[3].kind, AcGiPrimitive::kText);
    // The text is stored as drawn, with "%%d" already replaced by the degree sign.
    EXPECT_EQ(p[3].text, std::wstring(L"路\u00B0"));
    EXPECT_DOUBLE_EQ(p[3].height, 3.0);
    EXPECT_DOUBLE_EQ(p[3].widthFactor, 0.8);
    // The direction was passed with length 2 and is recorded as a unit vector.
    EXPECT_EQ(p[3].direction, AcGeVector3d(0, 1, 0));
    // The drawable's traits do not leak into the next drawable.
    EXPECT_EQ(rec.currentTraits().color, 256);
}

TEST(AcGiRecorder, ModelTransformsNest)
{
    Scripted d([](AcGiWorldDraw* wd) {
        AcGiWorldGeometry& g = wd->geometry();
        g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
        // The transform pushed last acts first: the circle's centre (1,0,0) is scaled to (2,0,0)
        // and then moved to (12,0,0). The other order would give (22,0,0).
        g.pushModelTransform(AcGeMatrix3d::scaling(2.0));
        g.circle(AcGePoint3d(1, 0, 0), 1.0, AcGeVector3d::kZAxis);
        g.text(AcGePoint3d(0, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1.0, 0.0, L"A");
        g.popModelTransform();
        // Only the translation is left here, so the centre moves to (10,0,0) while the radius and
        // the start direction stay as given.
        g.circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, kPi / 2);
        g.popModelTransform();
        // Both earlier transforms are popped by now, so the mirror acts alone.
        g.pushModelTransform(AcGeMatrix3d::mirroringLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
        g.circularArc(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi / 2);
        g.popModelTransform();
        return Adesk::kTrue;
    });
    AcGiRecorder rec;
    rec.drawTop(&d);
    const std::vector<AcGiPrimitive>& p = rec.primitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].center, AcGePoint3d(12, 0, 0));
    EXPECT_DOUBLE_EQ(p[0].radius, 2.0);
    EXPECT_EQ(p[1].points[0], AcGePoint3d(10, 2, 0));
    // Text height scales with the model: 2.5 under the scaling of 2 is 5.
    EXPECT_DOUBLE_EQ(p[1].height, 5.0);
    EXPECT_EQ(p[2].center, AcGePoint3d(10, 0, 0));
    EXPECT_EQ(p[2].startVector, AcGeVector3d(0, 1, 0));
    // Mirrored, the quarter from +x towards +y runs from -x towards +y: clockwise seen from above.
    EXPECT_EQ(p[3].startVector, AcGeVector3d(-1, 0, 0));
    EXPECT_EQ(p[3].normal, AcGeVector3d(0, 0, -1));
}

TEST(AcGiRecorder, ThreePointFormsFindTheirCircle)
{
    Scripted d([](AcGiWorldDraw* wd) {
        // The three points are the start, a point on the way and the end: from (1,0,0) over
        // (0,1,0) to (-1,0,0) is half of the unit circle, a sweep of pi.
        wd->geometry().circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
        wd->geometry().circle(AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0), AcGePoint3d(-2, 0, 0));
        // Collinear points cannot make an arc: the three points are drawn as a polyline.
        wd->geometry().circularArc(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0));
        return Adesk::kTrue;
    });
    AcGiRecorder rec;
    rec.drawTop(&d);
    const std::vector<AcGiPrimitive>& p = rec.primitives();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].kind, AcGiPrimitive::kArc);
    EXPECT_EQ(p[0].center, AcGePoint3d(0, 0, 0));
    // Radius and sweep are calculated from the points, hence the small tolerance.
    EXPECT_NEAR(p[0].radius, 1.0, 1e-12);
    EXPECT_NEAR(p[0].sweep, kPi, 1e-12);
    EXPECT_EQ(p[1].kind, AcGiPrimitive::kCircle);
    EXPECT_NEAR(p[1].radius, 2.0, 1e-12);
    EXPECT_EQ(p[2].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(p[2].points.length(), 3);
}

// The child sets colour 5 and the parent draws again after it without setting a colour, so the
// second circle shows whether the parent's 3 came back. The depth is 0 for the drawable given to
// drawTop and 1 for its child.
TEST(AcGiRecorder, ChildDrawablesNestAndTheParentsTraitsReturn)
{
    Scripted child([](AcGiWorldDraw* wd) {
        wd->subEntityTraits().setColor(5);
        wd->geometry().circle(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis);
        return Adesk::kTrue;
    });
    Scripted parent([&child](AcGiWorldDraw* wd) {
        wd->subEntityTraits().setColor(3);
        wd->geometry().draw(&child);
        wd->geometry().circle(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis);
        return Adesk::kTrue;
    });
    AcGiRecorder rec;
    rec.drawTop(&parent);
    const std::vector<AcGiPrimitive>& p = rec.primitives();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].traits.color, 5);
    EXPECT_EQ(p[0].depth, 1);
    EXPECT_EQ(p[1].traits.color, 3);
    EXPECT_EQ(p[1].depth, 0);
}

TEST(AcGiRecorder, AbortAndRegenerationTypeReachTheDrawable)
{
    int seen = 0;
    // The counter rises only when the drawable gets past both questions, so it tells whether the
    // recorder's settings reached the drawable.
    Scripted d([&seen](AcGiWorldDraw* wd) {
        if (wd->regenAbort()) return Adesk::kTrue;
        if (wd->regenType() != kAcGiForExplode) return Adesk::kTrue;
        ++seen;
        const AcGePoint3d pts[2] = {{0, 0, 0}, {1, 1, 0}};
        return wd->geometry().polyline(2, pts);
    });
    AcGiRecorder rec(kAcGiStandardDisplay);
    rec.drawTop(&d);
    EXPECT_EQ(seen, 0);
    rec.setRegenType(kAcGiForExplode);
    // The lambda returns the polyline call's answer, and drawTop passes it on.
    EXPECT_FALSE(rec.drawTop(&d));  // the polyline call answered "go on"
    EXPECT_EQ(rec.primitives().size(), 1u);
    rec.setRegenAbort(true);
    rec.drawTop(&d);
    EXPECT_EQ(seen, 1);
    // The aborted run adds nothing, and the primitive of the run before is still in the list.
    EXPECT_EQ(rec.primitives().size(), 1u);
}

}  // namespace
