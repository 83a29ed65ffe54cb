/*
 * Converts closed curves into hatch loops in the plane of a given normal, and draws and measures
 * such loops. A loop is held either as vertices with bulges or as a list of edges, and the
 * kPolyline bit of its type says which: curveLoop sets or clears that bit to match the data it
 * fills, and outline and doubleSignedArea branch on it. polylineEdges turns the first form into
 * the second. Arc and ellipse edges are parametrised the same way in outline and doubleSignedArea,
 * so a change to one of them has to be made in the other too.
 */
#include "db/entities/internal/HatchLoopGeometry.h"

#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

namespace hostdb::hatch {

// Each branch checks its curve before touching loop, so a refusal leaves loop as it came. Vertices
// and edges are appended, not assigned, so loop should come in empty.
Acad::ErrorStatus curveLoop(const AcDbEntity* ent, const AcGeVector3d& normal, Adesk::Int32 loopType,
                            AcDbHatch::Loop& loop)
{
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        if (!pl->normal().isParallelTo(normal)) return Acad::eInvalidInput;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            double b;
            pl->getPointAt(i, p);
            pl->getBulgeAt(i, b);
            const AcGePoint3d q = toPlane * p;
            loop.vertices.append(AcGePoint2d(q.x, q.y));
            // A bulge is the tangent of a quarter of the arc's angle, positive when
            // counterclockwise. Seen from the other side the arc turns the other way: a half
            // circle of bulge 1 becomes -1 when the normals are opposed.
            loop.bulges.append(pl->normal().isCodirectionalTo(normal) ? b : -b);
        }
        loop.type = loopType | AcDbHatch::kPolyline;
    } else if (const AcDb2dPolyline* pl2 = AcDb2dPolyline::cast(ent)) {
        if (!pl2->isClosed() || !pl2->normal().isParallelTo(normal)) return Acad::eInvalidInput;
        const AcGeBulgePolyline g = pl2->bulgeGeometry();
        const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(pl2->normal());
        for (int i = 0; i < g.numVerts(); ++i) {
            // The points are in the polyline's own plane, so they go to world coordinates at its
            // elevation first and then into the hatch's plane, where z is dropped.
            const AcGePoint3d q = toPlane * (toWorld * AcGePoint3d(g.points[i].x, g.points[i].y, pl2->elevation()));
            loop.vertices.append(AcGePoint2d(q.x, q.y));
            loop.bulges.append(pl2->normal().isCodirectionalTo(normal) ? g.bulgeAt(i) : -g.bulgeAt(i));
        }
        loop.type = loopType | AcDbHatch::kPolyline;
    } else if (const AcDbCircle* c = AcDbCircle::cast(ent)) {
        AcDbHatchEdge e;
        e.type = AcDbHatchEdge::kCirArc;
        const AcGePoint3d q = toPlane * c->center();
        e.center.set(q.x, q.y);
        e.radius = c->radius();
        e.startAngle = 0;
        e.endAngle = 2 * AcGe::kPi;
        loop.edges.push_back(e);
        // Cleared even if the caller passed it: the loop now holds an edge and no vertices, and
        // readers go by this bit.
        loop.type = loopType & ~AcDbHatch::kPolyline;
    } else if (const AcDbEllipse* el = AcDbEllipse::cast(ent)) {
        if (!el->isFull() || !el->normal().isParallelTo(normal)) return Acad::eInvalidInput;
        AcDbHatchEdge e;
        e.type = AcDbHatchEdge::kEllArc;
        const AcGePoint3d q = toPlane * el->center();
        const AcGeVector3d major = toPlane * el->majorAxis();
        e.center.set(q.x, q.y);
        e.majorAxis.set(major.x, major.y);
        e.ratio = el->radiusRatio();
        e.startAngle = 0;
        e.endAngle = 2 * AcGe::kPi;
        loop.edges.push_back(e);
        loop.type = loopType & ~AcDbHatch::kPolyline;
    } else {
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

std::vector<AcDbHatchEdge> polylineEdges(const AcDbHatch::Loop& loop)
{
    std::vector<AcDbHatchEdge> edges;
    const AcGeBulgePolyline pl(loop.vertices, loop.bulges, true);
    for (int i = 0; i < pl.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = pl.seg(i);
        AcDbHatchEdge e;
        if (s.isArc()) {
            e.type = AcDbHatchEdge::kCirArc;
            e.center = s.center();
            e.radius = s.radius();
            // A segment carries its direction in the sign of the sweep, an edge in this flag.
            e.ccw = s.sweep() > 0;
            e.startAngle = s.startAngle();
            e.endAngle = s.startAngle() + s.sweep();
        } else {
            e.type = AcDbHatchEdge::kLine;
            e.start = s.p0;
            e.end = s.p1;
        }
        edges.push_back(e);
    }
    return edges;
}

AcGePoint2dArray outline(const AcDbHatch::Loop& loop)
{
    AcGePoint2dArray pts;
    if (loop.type & AcDbHatch::kPolyline) {
        const AcGeBulgePolyline pl(loop.vertices, loop.bulges, true);
        for (int i = 0; i < pl.numSegs(); ++i) {
            const AcGeBulgeSeg2d s = pl.seg(i);
            // One chord for each started sixteenth of a half turn, so a quarter turn gets 8 and a
            // half turn 16. The lower bound keeps a very flat arc from vanishing.
            const int n = s.isArc() ? std::max(1, int(std::ceil(std::fabs(s.sweep()) / (AcGe::kPi / 16)))) : 1;
            // Stops short of k = n, because the segment's end is the first point of the next
            // segment.
            for (int k = 0; k < n; ++k) pts.append(s.pointAt(double(k) / n));
        }
        return pts;
    }
    for (const AcDbHatchEdge& e : loop.edges) {
        switch (e.type) {
            case AcDbHatchEdge::kLine: pts.append(e.start); break;
            case AcDbHatchEdge::kCirArc:
            case AcDbHatchEdge::kEllArc: {
                double a0 = e.startAngle, a1 = e.endAngle;
                // Brings both directions to a range that rises from a0 to a1. Equal angles come
                // out as a full turn: a clockwise edge from 0 to 2 pi becomes 0 to -2 pi, and two
                // added turns make it 0 to 2 pi.
                if (!e.ccw) {
                    a0 = -a0;
                    a1 = -a1;
                }
                while (a1 <= a0) a1 += 2 * AcGe::kPi;
                const int n = std::max(1, int(std::ceil((a1 - a0) / (AcGe::kPi / 16))));
                const AcGeVector2d major = e.type == AcDbHatchEdge::kCirArc ? AcGeVector2d(e.radius, 0) : e.majorAxis;
                // Major turned a quarter counterclockwise, shortened by the ratio for an ellipse;
                // a circle has equal axes.
                const AcGeVector2d minor = major.perpVector() * (e.type == AcDbHatchEdge::kCirArc ? 1.0 : e.ratio);
                for (int k = 0; k < n; ++k) {
                    const double a = a0 + (a1 - a0) * k / n;
                    pts.append(e.center + major * std::cos(a) + minor * std::sin(a));
                }
                break;
            }
            case AcDbHatchEdge::kSpline:
                // Fit points lie on the curve while control points generally do not, so the latter
                // serve only when there are no fit points.
                for (const AcGePoint2d& p : e.fitPoints.length() ? e.fitPoints : e.controlPoints) pts.append(p);
                break;
        }
    }
    return pts;
}

double doubleSignedArea(const AcDbHatch::Loop& loop)
{
    if (loop.type & AcDbHatch::kPolyline) return 2 * AcGeBulgePolyline(loop.vertices, loop.bulges, true).signedArea();
    if (loop.edges.empty()) return 0;
    // The chain of edges is closed below, so the choice of ref changes only the rounding, not the
    // total.
    const AcGePoint2d ref =
        loop.edges.front().type == AcDbHatchEdge::kLine ? loop.edges.front().start : loop.edges.front().center;
    // Twice the signed area of the triangle ref, a, b, positive when it turns counterclockwise.
    // For a square of side 2 with ref at its first corner, the four sides give 0 + 4 + 4 + 0 = 8,
    // twice its area. Equal points give 0, so edges that already meet add nothing for their gap.
    auto cross = [&ref](const AcGePoint2d& a, const AcGePoint2d& b) {
        return (a.x - ref.x) * (b.y - ref.y) - (b.x - ref.x) * (a.y - ref.y);
    };
    double sum = 0;
    AcGePoint2d first, last;
    bool started = false;
    auto reach = [&](const AcGePoint2d& p) {  // the straight gap from the previous edge's end, if any
        if (started)
            sum += cross(last, p);
        else
            first = p;
        started = true;
    };
    for (const AcDbHatchEdge& e : loop.edges) {
        switch (e.type) {
            case AcDbHatchEdge::kLine:
                reach(e.start);
                sum += cross(e.start, e.end);
                last = e.end;
                break;
            case AcDbHatchEdge::kCirArc:
            case AcDbHatchEdge::kEllArc: {
                // Parametrised as the outline draws it: centre + major cos a + minor sin a, a from a0 up to a1.
                double a0 = e.startAngle, a1 = e.endAngle;
                if (!e.ccw) {
                    a0 = -a0;
                    a1 = -a1;
                }
                while (a1 <= a0) a1 += 2 * AcGe::kPi;
                const AcGeVector2d major = e.type == AcDbHatchEdge::kCirArc ? AcGeVector2d(e.radius, 0) : e.majorAxis;
                const AcGeVector2d minor = major.perpVector() * (e.type == AcDbHatchEdge::kCirArc ? 1.0 : e.ratio);
                const AcGePoint2d p0 = e.center + major * std::cos(a0) + minor * std::sin(a0);
                const AcGePoint2d p1 = e.center + major * std::cos(a1) + minor * std::sin(a1);
                reach(p0);
                // The integral of p x dp: the centre against the chord, plus the swept sector.
                const AcGeVector2d c = e.center - ref, chord = p1 - p0;
                // For a full circle of radius 2 the chord is zero and the sector term is 4 * 2 pi
                // = 8 pi, twice the area.
                sum += c.x * chord.y - c.y * chord.x + (major.x * minor.y - major.y * minor.x) * (a1 - a0);
                last = p1;
                break;
            }
            case AcDbHatchEdge::kSpline: {
                const AcGePoint2dArray& pts = e.fitPoints.length() ? e.fitPoints : e.controlPoints;
                // Leaves before reach, so an empty spline alters neither first nor last and the
                // gap is bridged from the edge before it.
                if (pts.length() == 0) break;
                reach(pts[0]);
                for (int i = 1; i < pts.length(); ++i) sum += cross(pts[i - 1], pts[i]);
                last = pts.last();
                break;
            }
        }
    }
    // Closes the chain back to its first point; without this the sum would depend on ref whenever
    // the ends do not meet.
    if (started) sum += cross(last, first);
    return sum;
}

}  // namespace hostdb::hatch
