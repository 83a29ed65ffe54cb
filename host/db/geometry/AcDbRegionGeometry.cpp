// AcDbRegion::createFromCurves and booleanOper over the exact circle-segment regions of host/ge.
#include "db/AcDbRegion.h"

#include "db/AcDbCurve.h"
#include "db/geometry/AcDbCurveChains.h"
#include "ge/AcGeRegion2d.h"

#include <cmath>

namespace {

// A point inside the loop near its first segment, to tell which outer loop holds a hole.
bool contains(const AcGeBulgePolyline& outer, const AcGeBulgePolyline& inner)
{
    // The middle of the hole's first segment lies on the hole's own boundary, on the arc itself
    // when that segment is bulged. One point can stand for the whole hole only as long as the
    // loops do not cross each other.
    const AcGePoint2d p = inner.seg(0).pointAt(0.5);
    // Winding by a polygon of the loop with arcs sampled finely.
    AcGePoint2dArray poly;
    for (int i = 0; i < outer.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = outer.seg(i);
        // A straight segment gives just its start and an arc 32 points. k stops short of n, since
        // the end of one segment is the start of the next.
        const int n = s.isArc() ? 32 : 1;
        for (int k = 0; k < n; ++k) poly.append(s.pointAt(double(k) / n));
    }
    bool in = false;
    for (int i = 0, j = poly.length() - 1; i < poly.length(); j = i++) {
        const AcGePoint2d &a = poly[i], &b = poly[j];
        // Even-odd count of edges to the right of p. The half-open test on y counts a vertex level
        // with p once and keeps level edges out, so the division never meets zero. For a square
        // from (0,0) to (10,10) and p = (5,5), the edge x = 10 flips `in` and the edge x = 0 does
        // not, which leaves it true.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Rebuilds faces from the flat loop list by the sign of each area: counter-clockwise loops are
// outer boundaries, clockwise ones are holes to be handed out afterwards, once all outers are
// known.
AcGeRegion2d regionOf(const AcDbRegion* r)
{
    std::vector<AcGeRegionFace2d> faces;
    std::vector<AcGeBulgePolyline> holes;
    for (const AcDbRegion::Loop& l : r->loops()) {
        AcGeBulgePolyline g(l.vertices, l.bulges, true);
        if (g.signedArea() >= 0)
            faces.push_back(AcGeRegionFace2d{g, {}});
        else
            holes.push_back(g);
    }
    for (const AcGeBulgePolyline& h : holes) {
        int best = -1;
        // With nested outers the smallest one holding the hole gets it. A hole inside outers of
        // area 100 and 20 belongs to the one of 20.
        for (int f = 0; f < static_cast<int>(faces.size()); ++f)
            if (contains(faces[f].outer, h) &&
                (best < 0 || std::fabs(faces[f].outer.signedArea()) < std::fabs(faces[best].outer.signedArea())))
                best = f;
        if (best >= 0) faces[best].holes.push_back(h);
    }
    AcGeRegion2d region;
    region.setFaces(faces);
    return region;
}

std::vector<AcDbRegion::Loop> loopsOf(const AcGeRegion2d& region)
{
    std::vector<AcDbRegion::Loop> loops;
    for (const AcGeBulgePolyline& g : region.loops()) {
        AcDbRegion::Loop l;
        l.vertices = g.points;
        l.bulges = g.bulges;
        // Keeps the two arrays of a Loop the same length, one bulge for each vertex.
        l.bulges.setLogicalLength(l.vertices.length());
        loops.push_back(l);
    }
    return loops;
}

}  // namespace

Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments, AcDbVoidPtrArray& regions)
{
    std::vector<AcGeBulgePolyline> closed, open;
    const AcDbCurve* first = nullptr;
    double elevation = 0.0;
    for (void* p : curveSegments) {
        // The void pointer is first taken back to AcDbEntity, so callers must store their entries
        // as that type.
        const AcDbCurve* cv = AcDbCurve::cast(static_cast<AcRxObject*>(static_cast<AcDbEntity*>(p)));
        if (!cv) return Acad::eNotThatKindOfClass;
        std::vector<AcDbCurveChain> chains;
        if (!acdbCurveChains(cv, chains)) continue;
        for (const AcDbCurveChain& c : chains) {
            // The first curve that yields a chain sets the properties and the elevation of every
            // region made here.
            if (!first) {
                first = cv;
                elevation = c.z.empty() ? 0.0 : c.z[0];
            }
            (c.plan.closed ? closed : open).push_back(c.plan);
        }
    }
    // The gap allowed between chain ends grows with the drawing: 1e-9 for magnitudes up to 1, 1e-6
    // at 1000.
    double size = 1.0;
    for (const std::vector<AcGeBulgePolyline>* set : {&closed, &open})
        for (const AcGeBulgePolyline& g : *set) size = std::max(size, g.magnitude());
    for (const AcGeBulgePolyline& g : acdbCloseChains(open, 1e-9 * size)) closed.push_back(g);
    for (const AcGeBulgePolyline& g : closed) {
        AcGeRegion2d r;
        // A loop that cannot bound a region is passed over, and the others still become regions.
        if (AcGeRegion2d::fromLoop(g, r) != AcGeRegion2d::kOk) continue;
        AcDbRegion* made = new AcDbRegion();
        made->setPropertiesFrom(first);
        made->setPlane(AcGeVector3d::kZAxis, elevation);
        made->setLoops(loopsOf(r));
        regions.append(made);
    }
    return regions.isEmpty() ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion)
{
    if (!otherRegion) return Acad::eNullEntityPointer;
    assertWriteEnabled();
    if (!normal().isCodirectionalTo(otherRegion->normal()) ||
        std::fabs(elevation() - otherRegion->elevation()) > 1e-9 * std::max(1.0, std::fabs(elevation())))
        return Acad::eNotApplicable;
    AcGeRegion2d a = regionOf(this);
    const AcGeRegion2d b = regionOf(otherRegion);
    const AcGeRegion2d::BoolOperType op = operation == AcDb::kBoolUnite       ? AcGeRegion2d::kUnite
                                          : operation == AcDb::kBoolIntersect ? AcGeRegion2d::kIntersect
                                                                              : AcGeRegion2d::kSubtract;
    // The work is done on the copy `a`, so a failure up to here leaves both regions as they were.
    if (a.booleanOper(op, b) != AcGeRegion2d::kOk) return Acad::eInvalidInput;
    const Acad::ErrorStatus es = setLoops(loopsOf(a));
    if (es != Acad::eOk) return es;
    // The other region is emptied only after this one has taken the result.
    otherRegion->setLoops({});
    return Acad::eOk;
}
