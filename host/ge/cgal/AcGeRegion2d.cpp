/*
 * Combines plane regions bounded by lines and arcs, with CGAL's polygon sets doing the exact work.
 * For a Boolean, the faces are copied, moved near the origin, turned into oriented exact polygons
 * and joined into a set; the result is then rounded back into bulged loops and moved back by the
 * same vector. Between operations a region is just its list of faces in doubles, and area,
 * perimeter and the loop list are read from that without CGAL.
 */
#include "ge/AcGeRegion2d.h"

#include "ge/cgal/CircleSegments.h"

#include <CGAL/General_polygon_set_2.h>
#include <CGAL/Gps_circle_segment_traits_2.h>

#include <iterator>

namespace {

using namespace hostge::cgal;

typedef CGAL::Gps_circle_segment_traits_2<Kernel> GpsTraits;
typedef CGAL::General_polygon_set_2<GpsTraits> PolygonSet;
typedef GpsTraits::General_polygon_2 Polygon;
typedef GpsTraits::General_polygon_with_holes_2 PolygonWithHoles;

// CGAL wants outer boundaries counterclockwise and holes clockwise, so the loop is reversed when
// the sign of its area disagrees with ccw. A clockwise square passed with ccw true has negative
// area and is turned round.
Polygon toPolygon(const AcGeBulgePolyline& loop, bool ccw)
{
    AcGeBulgePolyline l = loop;
    // Repeated vertices would give zero-length curves, which the exact traits do not accept.
    l.removeCoincident(0.0);
    if ((l.signedArea() > 0) != ccw) l.reverse();
    GpsTraits traits;
    auto makeMonotone = traits.make_x_monotone_2_object();
    Polygon pgn;
    for (int i = 0; i < l.numSegs(); ++i) {
        std::vector<boost::variant<ArcPoint, XCurve>> parts;
        // A polygon's edges must be x-monotone, so an arc is cut where its tangent is vertical:
        // one running from 270 through 0 to 90 degrees becomes two pieces meeting at 0. The output
        // variant can also hold a lone point, which is no edge and is passed over.
        makeMonotone(toCurve(l.seg(i)), std::back_inserter(parts));
        for (const auto& part : parts)
            if (const XCurve* cv = boost::get<XCurve>(&part)) pgn.push_back(*cv);
    }
    return pgn;
}

AcGeBulgePolyline toLoop(const Polygon& pgn)
{
    ArcTraits traits;
    auto equal = traits.equal_2_object();
    std::vector<XCurve> curves(pgn.curves_begin(), pgn.curves_end());
    const size_t n = curves.size();
    // One x-monotone piece cannot close on itself, so fewer than two pieces bound nothing.
    if (n < 2) return AcGeBulgePolyline();
    // Each piece runs on from where the previous one ended; the first is told by the second (a loop of
    // two pieces shares both ends, and then the pieces run in their own direction).
    bool forward = true;
    if (n > 2) forward = equal(curves[0].target(), curves[1].source()) || equal(curves[0].target(), curves[1].target());
    LoopBuilder builder;
    ArcPoint end = forward ? curves[0].target() : curves[0].source();
    builder.add(curves[0], forward);
    for (size_t i = 1; i < n; ++i) {
        // A stored piece may point against the boundary. The comparison is on exact coordinates,
        // so the shared end is matched without a tolerance, and a piece whose source is not that
        // end is run backwards.
        forward = equal(curves[i].source(), end);
        end = forward ? curves[i].target() : curves[i].source();
        builder.add(curves[i], forward);
    }
    return builder.finish();
}

PolygonWithHoles toCgal(const AcGeRegionFace2d& face)
{
    std::vector<Polygon> holes;
    for (const AcGeBulgePolyline& h : face.holes) holes.push_back(toPolygon(h, false));
    return PolygonWithHoles(toPolygon(face.outer, true), holes.begin(), holes.end());
}

void fromCgal(const PolygonSet& set, std::vector<AcGeRegionFace2d>& faces)
{
    std::vector<PolygonWithHoles> pwhs;
    set.polygons_with_holes(std::back_inserter(pwhs));
    faces.clear();
    for (const PolygonWithHoles& pwh : pwhs) {
        // An unbounded polygon has no outer loop to store in a face.
        if (pwh.is_unbounded()) continue;
        AcGeRegionFace2d face;
        face.outer = toLoop(pwh.outer_boundary());
        // An outer loop that collapses in rounding takes its whole face with it, holes included; a
        // collapsed hole below is dropped alone.
        if (face.outer.numSegs() == 0) continue;
        for (auto h = pwh.holes_begin(); h != pwh.holes_end(); ++h) {
            AcGeBulgePolyline hole = toLoop(*h);
            if (hole.numSegs() > 0) face.holes.push_back(hole);
        }
        faces.push_back(face);
    }
}

// Exact results convert to doubles well only near the origin (an arc's end is a0 + a1 sqrt(r), whose
// terms grow with the distance): work relative to one of the input's own vertices.
AcGeVector2d originOf(const std::vector<AcGeRegionFace2d>& a, const std::vector<AcGeRegionFace2d>& b)
{
    // Both operands of one operation must be moved by the same vector, so one vertex is picked for
    // the two together. With no vertices at all the shift is zero.
    for (const auto* set : {&a, &b})
        for (const AcGeRegionFace2d& f : *set)
            if (f.outer.numVerts() > 0) return f.outer.points[0].asVector();
    return AcGeVector2d();
}

void shift(std::vector<AcGeRegionFace2d>& faces, const AcGeVector2d& v)
{
    for (AcGeRegionFace2d& f : faces) {
        f.outer.translate(v);
        for (AcGeBulgePolyline& h : f.holes) h.translate(v);
    }
}

// The faces are taken by value, so the shift leaves the caller's own untouched. Joining the range
// unites faces that overlap or share an edge.
PolygonSet toSet(std::vector<AcGeRegionFace2d> faces, const AcGeVector2d& origin)
{
    shift(faces, -origin);
    std::vector<PolygonWithHoles> pwhs;
    for (const AcGeRegionFace2d& f : faces) pwhs.push_back(toCgal(f));
    PolygonSet set;
    if (!pwhs.empty()) set.join(pwhs.begin(), pwhs.end());
    return set;
}

}  // namespace

// On failure the region keeps its former faces. On success it holds one counterclockwise face
// without holes.
AcGeRegion2d::Status AcGeRegion2d::fromLoop(const AcGeBulgePolyline& closedLoop, AcGeRegion2d& region)
{
    if (!isUsableLoop(closedLoop)) return kInvalidLoop;
    AcGeBulgePolyline l = closedLoop;
    l.removeCoincident(0.0);
    if (l.signedArea() < 0) l.reverse();
    region.m_faces.assign(1, AcGeRegionFace2d{l, {}});
    return kOk;
}

AcGeRegion2d::Status AcGeRegion2d::unite(const std::vector<AcGeRegion2d>& regions, AcGeRegion2d& result)
{
    try {
        std::vector<AcGeRegionFace2d> all;
        for (const AcGeRegion2d& r : regions) all.insert(all.end(), r.m_faces.begin(), r.m_faces.end());
        const AcGeVector2d origin = originOf(all, {});
        // The set is complete before fromCgal clears the result, so an exception while building it
        // leaves the result as it was.
        fromCgal(toSet(all, origin), result.m_faces);
        shift(result.m_faces, origin);
        return kOk;
    } catch (...) {
        // Checked builds turn a broken precondition into an exception: the input was not a region.
        return kInvalidLoop;
    }
}

AcGeRegion2d::Status AcGeRegion2d::booleanOper(BoolOperType op, const AcGeRegion2d& other)
{
    try {
        const AcGeVector2d origin = originOf(m_faces, other.m_faces);
        PolygonSet a = toSet(m_faces, origin);
        const PolygonSet b = toSet(other.m_faces, origin);
        switch (op) {
            case kUnite: a.join(b); break;
            case kIntersect: a.intersection(b); break;
            // Subtraction is ordered: this region less the other one.
            case kSubtract: a.difference(b); break;
        }
        fromCgal(a, m_faces);
        shift(m_faces, origin);
        return kOk;
    } catch (...) {
        return kInvalidLoop;
    }
}

// Absolute values make the loops' directions irrelevant: a 10 by 10 outer loop with a 2 by 2 hole
// gives 100 - 4 = 96.
double AcGeRegion2d::area() const
{
    double a = 0.0;
    for (const AcGeRegionFace2d& f : m_faces) {
        a += std::fabs(f.outer.signedArea());
        for (const AcGeBulgePolyline& h : f.holes) a -= std::fabs(h.signedArea());
    }
    return a;
}

// Hole boundaries count too, so that same face gives 40 + 8 = 48.
double AcGeRegion2d::perimeter() const
{
    double p = 0.0;
    for (const AcGeBulgePolyline& l : loops()) p += l.length();
    return p;
}

// Each outer loop is followed directly by its own holes; nothing in the flat list marks where the
// next face begins.
std::vector<AcGeBulgePolyline> AcGeRegion2d::loops() const
{
    std::vector<AcGeBulgePolyline> out;
    for (const AcGeRegionFace2d& f : m_faces) {
        out.push_back(f.outer);
        out.insert(out.end(), f.holes.begin(), f.holes.end());
    }
    return out;
}
