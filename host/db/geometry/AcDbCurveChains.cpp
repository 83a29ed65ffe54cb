/*
 * Reduces entities to plan chains: vertices with bulges, plus a height for each vertex. Curves are
 * read through their own geometry by fromCurve, which keeps lines and arcs exact where it can and
 * samples the rest; other entities are drawn into a recorder and fromDrawing reads the primitives.
 * A View goes along with both, so the same code serves the world and a turned projection. The
 * remaining functions keep the chain of a large polyline for reuse and join open chains into
 * closed loops.
 */
#include "db/geometry/AcDbCurveChains.h"

#include "db/AcDbCurve.h"
#include "db/AcDbPolylines.h"
#include "db/AcRxObject.h"
#include "db/entities/internal/BulgeCurve.h"
#include "gi/hostonly/AcGiRecorder.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

using AcGe::kPi;
// Pieces for a whole curve or a tilted circle or arc; a single span that turns out not to be exact
// gets an eighth of them, 16.
const int kSampleSpans = 128;

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The frame the chains are taken in: the world, or one turned so a projection direction is +Z.
struct View {
    // Only borrowed, so the matrix must outlive the View; null stands for the world.
    const AcGeMatrix3d* turn = nullptr;
    AcGePoint3d operator()(const AcGePoint3d& p) const { return turn ? *turn * p : p; }
    AcGeVector3d operator()(const AcGeVector3d& v) const { return turn ? *turn * v : v; }
    // The curve's point at t in this frame.
    bool at(const AcDbCurve* cv, double t, AcGePoint3d& p) const
    {
        if (cv->getPointAtParam(t, p) != Acad::eOk) return false;
        p = (*this)(p);
        return true;
    }
};

// Bulge of the plan arc from a through m to b; false when the three are collinear (a line).
bool arcThrough(const AcGePoint2d& a, const AcGePoint2d& m, const AcGePoint2d& b, double& bulge)
{
    const AcGeVector2d u = m - a, v = b - m;
    const double cross = u.crossProduct(v);
    // Relative to both lengths, so this is a limit on the sine of the turn, whatever the size.
    // Zero lengths end here too, and past this point d below cannot be zero.
    if (std::fabs(cross) <= 1e-12 * u.length() * v.length() || a == b) return false;
    // Centre of the circle through the three points (relative to a, so far coordinates keep their
    // digits), then the sweep from a to b on m's side.
    const AcGeVector2d pm = m - a, pb = b - a;
    const double d = 2 * (pm.x * pb.y - pm.y * pb.x);
    const AcGeVector2d toCentre((pb.y * pm.lengthSqrd() - pm.y * pb.lengthSqrd()) / d,
                                (pm.x * pb.lengthSqrd() - pb.x * pm.lengthSqrd()) / d);
    const AcGeVector2d ca = -toCentre, cb = pb - toCentre;
    // atan2 gives the shorter turn from a to b, which may miss m. From (1,0) through
    // (-0.707,0.707) to (0,-1) it gives -90 degrees; cross is positive, so a full turn is added,
    // making 270 degrees and a bulge of tan(67.5 degrees), about 2.414.
    double sweep = std::atan2(ca.crossProduct(cb), ca.dotProduct(cb));
    const bool ccw = cross > 0;
    if (ccw && sweep <= 0) sweep += 2 * kPi;
    if (!ccw && sweep >= 0) sweep -= 2 * kPi;
    bulge = std::tan(sweep / 4);
    return std::isfinite(bulge);
}

// Points, bulges and heights grow together here, one of each per vertex. The bulge belongs to the
// span that leaves the vertex.
void addVertex(AcDbCurveChain& c, const AcGePoint3d& p, double bulge)
{
    c.plan.append(AcGePoint2d(p.x, p.y), bulge);
    c.z.push_back(p.z);
}

// The span [t0, t1] of a curve as one exact line or arc when its quarter point agrees, else sampled.
bool addSpan(const View& view, const AcDbCurve* cv, double t0, double t1, AcDbCurveChain& c, bool last)
{
    AcGePoint3d p0, pm, pq, p1;
    if (!view.at(cv, t0, p0) || !view.at(cv, (t0 + t1) / 2, pm) || !view.at(cv, t0 + (t1 - t0) / 4, pq) ||
        !view.at(cv, t1, p1))
        return false;
    if (!finite(p0) || !finite(pm) || !finite(p1)) return false;
    double bulge = 0.0;
    const AcGePoint2d a(p0.x, p0.y), m(pm.x, pm.y), b(p1.x, p1.y), q(pq.x, pq.y);
    // Start, middle and end alone always fit some arc or line, so they prove nothing about the
    // curve between them; the quarter point is the independent check.
    const bool isArc = arcThrough(a, m, b, bulge);
    const AcGeBulgeSeg2d seg(a, b, isArc ? bulge : 0.0);
    const double scale = std::max(1.0, seg.length());
    // The middle is tested as well because arcThrough refuses a span that ends where it starts:
    // the segment is then a mere point, the middle lies off it, and the span is sampled.
    if (seg.distanceTo(q) <= 1e-9 * scale && seg.distanceTo(m) <= 1e-9 * scale) {
        addVertex(c, p0, seg.bulge);
    } else {
        c.approximate = true;
        // Stops short of the span's end, which is added by the next span, by the line below for
        // the last one, or by closing the chain.
        for (int k = 0; k < kSampleSpans / 8; ++k) {
            AcGePoint3d p;
            if (!view.at(cv, t0 + (t1 - t0) * k / (kSampleSpans / 8), p)) return false;
            addVertex(c, p, 0.0);
        }
    }
    if (last) addVertex(c, p1, 0.0);
    return true;
}

bool sampled(const View& view, const AcDbCurve* cv, AcDbCurveChain& c)
{
    double t0, t1;
    // Written as a negated comparison so that a range that is not a number is refused along with
    // an empty one.
    if (cv->getStartParam(t0) != Acad::eOk || cv->getEndParam(t1) != Acad::eOk || !(t1 > t0)) return false;
    c.approximate = true;
    for (int k = 0; k <= kSampleSpans; ++k) {
        AcGePoint3d p;
        if (!view.at(cv, t0 + (t1 - t0) * k / kSampleSpans, p) || !finite(p)) return false;
        addVertex(c, p, 0.0);
    }
    // The last sample of a closed curve repeats the first. It is taken off all three lists,
    // leaving 128 vertices, and the closed flag supplies the final span.
    if (cv->isClosed()) {
        c.plan.points.removeLast();
        c.plan.bulges.removeLast();
        c.z.pop_back();
        c.plan.closed = true;
    }
    return true;
}

// A lightweight polyline whose plane the view sees flat, read vertex by vertex: its spans are exact already,
// and asking it for points by parameter would rebuild its whole curve for every point (quadratic in the
// vertices).
bool fromPlanPolyline(const View& view, const AcDbPolyline* pl, AcDbCurveChain& c)
{
    // Seen from behind, an arc turns the other way, so its bulge changes sign: a half circle of
    // bulge 1 about a normal of -Z is stored with -1.
    const double side = view(pl->normal()).z > 0 ? 1.0 : -1.0;
    const unsigned int n = pl->numVerts();
    for (unsigned int i = 0; i < n; ++i) {
        AcGePoint3d p, next;
        double bulge = 0.0;
        if (pl->getPointAt(i, p) != Acad::eOk || pl->getBulgeAt(i, bulge) != Acad::eOk || !finite(p) ||
            !std::isfinite(bulge))
            return false;
        const bool spanFollows = pl->isClosed() || i + 1 < n;
        // An arc between two equal points has no chord to stand on, so its bulge is dropped. The
        // index wraps so that a closed polyline's last vertex is compared with its first.
        if (spanFollows && pl->getPointAt((i + 1) % n, next) == Acad::eOk && next.x == p.x && next.y == p.y)
            bulge = 0.0;
        addVertex(c, view(p), spanFollows ? bulge * side : 0.0);
    }
    c.plan.closed = pl->isClosed();
    c.extendable = !pl->isClosed();
    return true;
}

bool fromCurve(const View& view, const AcDbCurve* cv, const std::wstring& cls, AcDbCurveChain& c)
{
    if (const AcDbPolyline* pl = AcDbPolyline::cast(cv)) {
        // Only a polyline seen flat keeps its bulges unchanged in plan. A tilted one goes on to
        // the span-by-span branch below, where arcs that project to ellipses fail the exact test
        // and are sampled.
        if (pl->numVerts() >= 2 && std::fabs(std::fabs(view(pl->normal()).z) - 1.0) < 1e-12)
            return fromPlanPolyline(view, pl, c);
    }
    // Stands before the test for finite parameters, which a curve with an unbounded range would
    // not pass.
    if (cls == L"AcDbLine" || cls == L"AcDbRay" || cls == L"AcDbXline") {
        AcGePoint3d a, b;
        if (cls == L"AcDbLine") {
            if (cv->getStartPoint(a) != Acad::eOk || cv->getEndPoint(b) != Acad::eOk) return false;
        } else if (cv->getPointAtParam(0.0, a) != Acad::eOk || cv->getPointAtParam(1.0, b) != Acad::eOk) {
            return false;
        }
        a = view(a);
        b = view(b);
        addVertex(c, a, 0.0);
        addVertex(c, b, 0.0);
        c.extendable = cls == L"AcDbLine";
        c.alwaysEnd = cls != L"AcDbLine";
        c.alwaysStart = cls == L"AcDbXline";
        return true;
    }
    double t0, t1;
    if (cv->getStartParam(t0) != Acad::eOk || cv->getEndParam(t1) != Acad::eOk || !std::isfinite(t0) ||
        !std::isfinite(t1))
        return false;
    if (cls == L"AcDbArc" || cls == L"AcDbCircle") {
        const bool circle = cls == L"AcDbCircle";
        // A full circle starts and ends at one point, which gives arcThrough nothing to work with,
        // so it is split into two half circles of bulge 1 or -1.
        const int spans = circle ? 2 : 1;
        for (int k = 0; k < spans; ++k)
            if (!addSpan(view, cv, t0 + (t1 - t0) * k / spans, t0 + (t1 - t0) * (k + 1) / spans, c,
                         !circle && k == spans - 1))
                return false;
        c.plan.closed = circle;
        c.extendable = !circle;
        return true;
    }
    if (cls == L"AcDbPolyline" || cls == L"AcDb2dPolyline" || cls == L"AcDb3dPolyline") {
        // The parameter grows by one per span, so the rounded range is the number of spans.
        const int spans = static_cast<int>(std::lround(t1 - t0));
        const bool closed = cv->isClosed();
        for (int k = 0; k < spans; ++k) {
            const bool last = !closed && k == spans - 1;
            // Its spans are straight, so the vertices alone are exact and no span has to be
            // tested.
            if (cls == L"AcDb3dPolyline") {
                AcGePoint3d p;
                if (!view.at(cv, t0 + k, p)) return false;
                addVertex(c, p, 0.0);
                if (last && view.at(cv, t1, p)) addVertex(c, p, 0.0);
            } else if (!addSpan(view, cv, t0 + k, t0 + k + 1, c, last)) {
                return false;
            }
        }
        c.plan.closed = closed;
        c.extendable = !closed;
        return true;
    }
    // Every other class of curve is sampled over its whole range.
    return sampled(view, cv, c);
}

// What a non-curve entity draws, as chains.
void fromDrawing(const View& view, const AcDbEntity* ent, std::vector<AcDbCurveChain>& chains)
{
    AcGiRecorder rec(kAcGiStandardDisplay, ent->database());
    rec.drawTop(const_cast<AcDbEntity*>(ent));
    // Each primitive is taken by value, so turning it into the view does not touch the recording.
    for (AcGiPrimitive p : rec.primitives()) {
        for (AcGePoint3d& q : p.points) q = view(q);
        p.center = view(p.center);
        p.normal = view(p.normal);
        p.startVector = view(p.startVector);
        AcDbCurveChain c;
        const bool flat = std::fabs(std::fabs(p.normal.z) - 1.0) < 1e-12;
        switch (p.kind) {
            case AcGiPrimitive::kPolyline:
            case AcGiPrimitive::kPolygon:
                for (const AcGePoint3d& q : p.points) addVertex(c, q, 0.0);
                c.plan.closed = p.kind == AcGiPrimitive::kPolygon;
                break;
            case AcGiPrimitive::kCircle:
            case AcGiPrimitive::kArc: {
                const bool full = p.kind == AcGiPrimitive::kCircle;
                // A circle has no start direction of its own; any direction square to the normal
                // will do, since the chain is closed.
                AcGeVector3d x = full ? AcGeMatrix3d::arbitraryXAxis(p.normal) : p.startVector;
                const AcGeVector3d y = p.normal.crossProduct(x);
                const double sweep = full ? 2 * kPi : p.sweep;
                // In plan a flat circle is two exact half arcs and a flat arc a single one; tilted
                // ones become 128 straight pieces.
                const int spans = full ? (flat ? 2 : kSampleSpans) : (flat ? 1 : kSampleSpans);
                for (int k = 0; k <= spans; ++k) {
                    // The last point of a full circle is the first again, so it is left out and
                    // the chain is closed instead.
                    if (full && k == spans) break;
                    const double a = sweep * k / spans;
                    const AcGePoint3d q = p.center + (x * std::cos(a) + y * std::sin(a)) * p.radius;
                    // Seen from above, a sweep about a downward normal runs clockwise.
                    const double planSweep = p.normal.z < 0 ? -sweep / spans : sweep / spans;
                    // A flat circle sweeps half a turn per span, giving tan(45 degrees) = 1; a
                    // quarter arc gives tan(22.5 degrees), about 0.414. The final vertex of an arc
                    // has no span after it and gets 0.
                    addVertex(c, q, flat && k < spans ? std::tan(planSweep / 4) : 0.0);
                }
                c.plan.closed = full;
                break;
            }
            // Goes on to the next primitive, past the push below, so kinds without an outline add
            // no chain.
            default: continue;
        }
        if (c.plan.isValid()) chains.push_back(c);
    }
}

}  // namespace

// A curve gives at most one chain, any other entity as many as it draws. The result is false, with
// the list empty, for a null entity or when nothing usable comes out.
bool acdbCurveChains(const AcDbEntity* ent, std::vector<AcDbCurveChain>& chains, const AcGeMatrix3d* turn)
{
    const View view{turn};
    chains.clear();
    if (!ent) return false;
    if (const AcDbCurve* cv = AcDbCurve::cast(ent)) {
        AcDbCurveChain c;
        if (fromCurve(view, cv, ent->isA()->name(), c) && c.plan.isValid()) chains.push_back(c);
        return !chains.empty();
    }
    fromDrawing(view, ent, chains);
    return !chains.empty();
}

bool acdbDrawnChains(const AcDbEntity* ent, std::vector<AcDbCurveChain>& chains)
{
    chains.clear();
    if (!ent) return false;
    // Classes of the application named Host are read by their geometry. All others go by what they
    // draw, even when they derive from AcDbCurve.
    if (std::wcscmp(ent->isA()->appName(), L"Host") == 0) return acdbCurveChains(ent, chains);
    fromDrawing(View{}, ent, chains);
    return !chains.empty();
}

// The list must not be empty, because the tree and the extents are taken from its first chain.
// Members are initialised in the order they are declared, so chains has to be declared before
// tree.
hostdb::curve::PlanChain::PlanChain(std::vector<AcDbCurveChain> made)
    : chains(std::move(made)), tree(chains.front().plan)
{
    chains.front().plan.getExtents(lo, hi);
}

namespace {
// Below this a chain made anew costs no more than keeping it.
unsigned int g_keptFrom = 64;
}  // namespace

// Returns the earlier limit so that a caller can put it back.
unsigned int acdbSetKeptPlanChainsFrom(unsigned int vertices)
{
    const unsigned int before = g_keptFrom;
    g_keptFrom = vertices;
    return before;
}

std::shared_ptr<const hostdb::curve::PlanChain> acdbKeptPlanChain(const AcDbEntity* ent, const AcGeMatrix3d* turn)
{
    const AcDbPolyline* pl = AcDbPolyline::cast(ent);
    // A null result tells the caller to make the chain itself. The kept chain is in world
    // coordinates, so a turned view cannot use it, and a derived class is refused because only the
    // exact class is accepted.
    if (turn || !pl || pl->isA() != AcDbPolyline::desc() || pl->numVerts() < g_keptFrom) return nullptr;
    // A reference to the slot in the polyline's own curve, so filling it here serves the next call
    // too.
    std::shared_ptr<const hostdb::curve::PlanChain>& kept = pl->curve().keptPlanChain();
    if (!kept) {
        std::vector<AcDbCurveChain> chains;
        if (!acdbCurveChains(ent, chains, nullptr) || chains.size() != 1) return nullptr;
        kept = std::make_shared<const hostdb::curve::PlanChain>(std::move(chains));
    }
    return kept;
}

// Starts from each unused chain and keeps adding one that meets its tail until the ends come
// together or none fits. Chains that never close are dropped from the result.
std::vector<AcGeBulgePolyline> acdbCloseChains(std::vector<AcGeBulgePolyline> open, double tol)
{
    std::vector<AcGeBulgePolyline> loops;
    std::vector<bool> used(open.size(), false);
    for (size_t i = 0; i < open.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        AcGeBulgePolyline loop = open[i];
        bool grew = true;
        while (grew && loop.points.first().distanceTo(loop.points.last()) > tol) {
            grew = false;
            for (size_t j = 0; j < open.size() && !grew; ++j) {
                if (used[j]) continue;
                AcGeBulgePolyline next = open[j];
                // A chain met at its far end is turned round first, so that below it only has to
                // be joined by its start.
                if (next.points.last().distanceTo(loop.points.last()) <= tol) next.reverse();
                if (next.points.first().distanceTo(loop.points.last()) > tol) continue;
                used[j] = true;
                // The loop's last vertex had no span after it; now the first span of the next
                // chain leaves from it and brings its bulge. The next chain's own first point is
                // skipped, being the same place: (0,0)-(10,0) and (10,0)-(10,10) join to three
                // vertices, not four.
                loop.bulges.setLogicalLength(loop.numVerts());
                loop.bulges.last() = next.bulgeAt(0);
                for (int k = 1; k < next.numVerts(); ++k) loop.append(next.points[k], next.bulgeAt(k));
                grew = true;
            }
        }
        // The last vertex repeats the first and is removed, so four sides of a square go from five
        // vertices to four.
        if (loop.numVerts() > 2 && loop.points.first().distanceTo(loop.points.last()) <= tol) {
            loop.points.removeLast();
            loop.bulges.setLogicalLength(loop.numVerts());
            loop.closed = true;
            loops.push_back(loop);
        }
    }
    return loops;
}

bool acdbSingleLoop(const std::vector<AcDbCurveChain>& chains, AcGeBulgePolyline& loop)
{
    std::vector<AcGeBulgePolyline> closed, open;
    double size = 1.0, length = 0.0;
    for (const AcDbCurveChain& c : chains) {
        (c.plan.closed ? closed : open).push_back(c.plan);
        // Starts at 1, so small shapes keep a joining tolerance of 1e-9 and larger ones get one in
        // proportion.
        size = std::max(size, c.plan.magnitude());
        length += c.plan.length();
    }
    for (const AcGeBulgePolyline& g : acdbCloseChains(open, 1e-9 * size)) closed.push_back(g);
    // One loop is not enough: its length must also account for all chains. A square of side 10
    // with a stray line of 5 gives 40 against 45 and is refused. The output loop is written only
    // on success.
    if (closed.size() != 1 || !(std::fabs(closed[0].length() - length) <= 1e-9 * std::max(size, length))) return false;
    loop = closed[0];
    return true;
}
