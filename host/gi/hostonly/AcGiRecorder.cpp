/*
 * Records what drawables emit as a flat list of primitives in world coordinates. A drawable's
 * calls reach the nested geometry class, which fills a primitive, maps it through the current
 * model transform and hands it to the recorder, where the live traits and nesting depth are
 * stamped on. Nested drawables come back through the same drawing path one level deeper, with the
 * traits saved and restored around each. Once the abort flag is set, nothing more is recorded and
 * primitive calls answer true.
 */
#include "gi/hostonly/AcGiRecorder.h"

#include "gi/hostonly/AcGiTextMetrics.h"
#include "gi/AcGiTextStyle.h"
#include "sys/hostonly/DeepCalls.h"

#include <cmath>

// Live traits of the next primitive. Since they sit in one plain struct, the recorder can copy,
// save and restore them in a single assignment.
class AcGiRecorder::Traits : public AcGiDrawableTraits {
public:
    AcGiRecordedTraits t;

    void setColor(Adesk::UInt16 colorIndex) override
    {
        t.color = colorIndex;
        // Keeps both colour forms in step: index 1 gives 0xFF000001.
        t.trueColor = AcGiTrueColor::byIndex(colorIndex);
    }
    Adesk::UInt16 color() const override { return t.color; }
    void setTrueColor(Adesk::UInt32 rgbOrIndex) override
    {
        t.trueColor = rgbOrIndex;
        // Only a by-index value updates the index, so 0xFF000007 sets 7, while an RGB value leaves
        // the earlier index in place.
        if (AcGiTrueColor::isByIndex(rgbOrIndex)) t.color = static_cast<Adesk::UInt16>(rgbOrIndex & 0xFFFF);
    }
    Adesk::UInt32 trueColor() const override { return t.trueColor; }
    void setLayer(const AcDbObjectId layerId) override { t.layerId = layerId; }
    AcDbObjectId layerId() const override { return t.layerId; }
    void setLineType(const AcDbObjectId lineTypeId) override { t.lineTypeId = lineTypeId; }
    AcDbObjectId lineTypeId() const override { return t.lineTypeId; }
    void setLineWeight(int lineWeight) override { t.lineWeight = lineWeight; }
    int lineWeight() const override { return t.lineWeight; }
    void setLineTypeScale(double scale) override { t.lineTypeScale = scale; }
    double lineTypeScale() const override { return t.lineTypeScale; }
    void setThickness(double thickness) override { t.thickness = thickness; }
    double thickness() const override { return t.thickness; }
    void setFillType(AcGiFillType fillType) override { t.fillType = fillType; }
    AcGiFillType fillType() const override { return t.fillType; }
    void setSelectionMarker(Adesk::LongPtr marker) override { t.selectionMarker = marker; }
    Adesk::LongPtr selectionMarker() const override { return t.selectionMarker; }
};

// Carries just the database pointer, which it doesn't own and which is null unless the recorder
// was given one.
class AcGiRecorder::Context : public AcGiContext {
public:
    explicit Context(AcDbDatabase* db) : m_db(db) {}
    AcDbDatabase* database() const override { return m_db; }

private:
    AcDbDatabase* m_db;
};

// Geometry sink with its own transform stack. Its methods can be const because the recording goes
// into the owner, reached by reference.
class AcGiRecorder::Geometry : public AcGiWorldGeometry {
public:
    explicit Geometry(AcGiRecorder& owner) : m_owner(owner) {}

    Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kCircle;
        p.center = center;
        p.radius = radius;
        p.normal = normal;
        return m_owner.add(place(p));
    }
    Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const override
    {
        AcGePoint3d c;
        double r;
        AcGeVector3d n;
        // Points on one line define no circle, so nothing is recorded; the abort flag is still
        // answered so that the caller can stop.
        if (!circleThrough(p1, p2, p3, c, r, n)) return m_owner.m_abort;
        return circle(c, r, n);
    }
    Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kArc;
        p.center = center;
        p.radius = radius;
        p.normal = normal;
        // Only the direction is kept, as the radius already holds the length.
        p.startVector = startVector.normal();
        p.sweep = sweepAngle;
        p.arcType = arcType;
        return m_owner.add(place(p));
    }
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               AcGiArcType arcType) const override
    {
        AcGePoint3d c;
        double r;
        AcGeVector3d n;
        // Without a circle, the three points are kept as a straight polyline, so the arc still
        // leaves a trace.
        if (!circleThrough(start, point, end, c, r, n)) {
            const AcGePoint3d pts[3] = {start, point, end};
            return polyline(3, pts, nullptr, -1);
        }
        const AcGeVector3d a = start - c, b = end - c;
        // The normal comes from the order of the points, so start, point, end run
        // counter-clockwise about it and the angle passes through the middle point. Start (1,0),
        // point (-1,0), end (0,-1) give normal +z and a sweep of 3π/2.
        double sweep = a.angleTo(b, n);
        return circularArc(c, r, n, a, sweep, arcType);
    }
    Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList, const AcGeVector3d* pNormal,
                            Adesk::LongPtr) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kPolyline;
        for (Adesk::UInt32 i = 0; i < nbPoints; ++i) p.points.append(pVertexList[i]);
        // Without a normal the primitive keeps its default, the z axis.
        if (pNormal) p.normal = *pNormal;
        return m_owner.add(place(p));
    }
    Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kPolygon;
        // Vertices are kept as passed; the first isn't repeated at the end, so the kind alone
        // marks the outline as closed.
        for (Adesk::UInt32 i = 0; i < nbPoints; ++i) p.points.append(pVertexList[i]);
        return m_owner.add(place(p));
    }
    Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) override
    {
        // World coordinates: no model transform.
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kPolyline;
        p.points.append(pnts[0]);
        p.points.append(pnts[1]);
        // Skips the transform step only: abort, traits and depth apply as for other primitives.
        return m_owner.add(p);
    }
    Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList, Adesk::UInt32 faceListSize,
                         const Adesk::Int32* pFaceList) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kShell;
        for (Adesk::UInt32 i = 0; i < nbVertex; ++i) p.points.append(pVertexList[i]);
        // Copied unchanged, since its indices refer to the vertices by their order above.
        for (Adesk::UInt32 i = 0; i < faceListSize; ++i) p.faces.append(pFaceList[i]);
        return m_owner.add(place(p));
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        double height, double width, double oblique, const ACHAR* pMsg) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kText;
        p.points.append(position);
        p.normal = normal;
        p.direction = direction.normal();
        p.height = height;
        p.widthFactor = width;
        p.oblique = oblique;
        // This overload takes the whole string, not raw, and leaves the font name empty.
        p.text = acgiDisplayText(pMsg, -1, false);
        return m_owner.add(place(p));
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                        const ACHAR* pMsg, Adesk::Int32 length, Adesk::Boolean raw,
                        const AcGiTextStyle& style) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kText;
        p.points.append(position);
        p.normal = normal;
        p.direction = direction.normal();
        p.height = style.textSize();
        p.widthFactor = style.xScale();
        p.oblique = style.obliquingAngle();
        // Copied into the primitive's own string, so the style may go away after the call.
        p.fontName = style.fileName();
        p.text = acgiDisplayText(pMsg, length, raw);
        return m_owner.add(place(p));
    }
    Adesk::Boolean xline(const AcGePoint3d& one, const AcGePoint3d& two) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kXline;
        p.points.append(one);
        p.points.append(two);
        return m_owner.add(place(p));
    }
    Adesk::Boolean ray(const AcGePoint3d& origin, const AcGePoint3d& through) const override
    {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kRay;
        p.points.append(origin);
        p.points.append(through);
        return m_owner.add(place(p));
    }
    Adesk::Boolean draw(AcGiDrawable* pDrawable) const override { return m_owner.drawChild(pDrawable); }

    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) override
    {
        // Each entry is the full product down to its level, so the newest matrix acts first. After
        // a move by (10,0,0) and then a scale of 2, point (1,0,0) goes to (2,0,0) and then
        // (12,0,0).
        m_stack.push_back(getModelToWorldTransform() * xMat);
        return Adesk::kFalse;
    }
    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override
    {
        return pushModelTransform(AcGeMatrix3d::planeToWorld(normal));
    }
    Adesk::Boolean popModelTransform() override
    {
        // An extra pop does nothing. A drawable must pop what it pushes, because drawing a child
        // restores the traits but not this stack.
        if (!m_stack.empty()) m_stack.pop_back();
        return Adesk::kFalse;
    }
    AcGeMatrix3d getModelToWorldTransform() const override { return m_stack.empty() ? AcGeMatrix3d() : m_stack.back(); }
    AcGeMatrix3d getWorldToModelTransform() const override { return getModelToWorldTransform().inverse(); }
    void setExtents(AcGePoint3d*) const override {}

private:
    // Maps a primitive from model to world coordinates.
    AcGiPrimitive place(AcGiPrimitive p) const
    {
        if (m_stack.empty()) return p;
        const AcGeMatrix3d& m = m_stack.back();
        // One factor serves radius and height: at scale 2, radius 3 becomes 6.
        const double s = m.scale();
        for (AcGePoint3d& q : p.points) q.transformBy(m);
        p.center.transformBy(m);
        p.radius *= s;
        p.height *= s;
        // Directions are brought back to length 1, as the scale went into radius and height. When
        // x is mirrored, normal +z stays +z here and is then flipped to -z below, which lets the
        // sweep keep its sign.
        p.normal = (m * p.normal).normal();
        p.startVector = (m * p.startVector).normal();
        p.direction = (m * p.direction).normal();
        // A mirroring transform turns counter-clockwise sweeps about the normal around.
        if (m.det() < 0) p.normal = -p.normal;
        return p;
    }

    // Finds the circle through three points, with a normal about which a, b, c run
    // counter-clockwise. On false the outputs are left unset and must not be read.
    static bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                              double& radius, AcGeVector3d& normal)
    {
        const AcGeVector3d u = b - a, v = c - a;
        const AcGeVector3d w = u.crossProduct(v);
        const double w2 = w.lengthSqrd();
        // Compares the squared sine of the angle at a with 1e-24, so the size of the drawing
        // doesn't matter. Coinciding points give 0 > 0 and fail as well, which keeps the division
        // below from meeting zero.
        if (!(w2 > 1e-24 * u.lengthSqrd() * v.lengthSqrd())) return false;
        // For a (0,0), b (2,0), c (0,2): w is (0,0,4), w2 is 16, and the sum (32,32,0) over 32
        // gives centre (1,1) and radius √2.
        const AcGeVector3d toCenter =
            (w.crossProduct(u) * v.lengthSqrd() + v.crossProduct(w) * u.lengthSqrd()) / (2 * w2);
        center = a + toCenter;
        radius = toCenter.length();
        normal = w.normal();
        return true;
    }

    AcGiRecorder& m_owner;
    // Accumulated model-to-world matrices, newest last; empty stands for no transform.
    mutable std::vector<AcGeMatrix3d> m_stack;
};

AcGiRecorder::AcGiRecorder(AcGiRegenType regenType, AcDbDatabase* database)
    : m_regenType(regenType), m_traits(new Traits), m_geometry(new Geometry(*this)), m_context(new Context(database))
{}

// Defined here because the unique_ptr members need the complete nested classes to delete them.
AcGiRecorder::~AcGiRecorder() = default;

AcGiSubEntityTraits& AcGiRecorder::subEntityTraits() const { return *m_traits; }
AcGiGeometry* AcGiRecorder::rawGeometry() const { return m_geometry.get(); }
AcGiContext* AcGiRecorder::context() { return m_context.get(); }
AcGiWorldGeometry& AcGiRecorder::geometry() const { return *m_geometry; }
const AcGiRecordedTraits& AcGiRecorder::currentTraits() const { return m_traits->t; }

Adesk::Boolean AcGiRecorder::add(AcGiPrimitive prim)
{
    if (m_abort) return Adesk::kTrue;
    // A copy, so later trait changes leave recorded primitives alone.
    prim.traits = m_traits->t;
    prim.depth = m_depth;
    m_primitives.push_back(prim);
    return Adesk::kFalse;
}

Adesk::Boolean AcGiRecorder::drawTop(AcGiDrawable* drawable)
{
    if (!drawable) return Adesk::kFalse;
    // Includes the width, so a width set inside a drawable ends with it.
    const AcGiRecordedTraits saved = m_traits->t;
    // An entity fills the traits from its own properties; other drawables go on with the caller's.
    drawable->setAttributes(m_traits.get());
    const Adesk::Boolean done = drawable->worldDraw(this);
    // Siblings drawn next start again from the parent's traits.
    m_traits->t = saved;
    return done;
}

Adesk::Boolean AcGiRecorder::drawChild(AcGiDrawable* drawable)
{
    // Raised before drawing, so a direct child's primitives get depth 1 and its children's depth
    // 2.
    ++m_depth;
    // A deep chain of nested drawables goes on on a fresh stack every so many levels.
    hostsys::callAtLevel(m_depth, [&] { drawTop(drawable); });
    --m_depth;
    // The child's own worldDraw result is dropped; the parent is told to stop only on abort.
    return m_abort;
}

void AcGiRecorder::setWidth(double width) { m_traits->t.width = width; }
