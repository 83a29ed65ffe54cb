/*
 * Joins two polylines into the first by way of vertex lists. Both are copied out, turned so that
 * the first ends where the second begins, strung together and written back into the first, which
 * is closed if its ends meet. The second is not changed.
 */
#include "base/hatch/internal/PolylineJoin.h"

#include <cmath>

#include "db/AcDbPolylines.h"

namespace hatchsupport {

namespace {

const double kMergeDistance = 0.01;

struct VertexList {
    AcGePoint2dArray points;
    // Entry i bends the segment from point i to point i + 1, so both arrays must keep the same
    // length.
    AcGeDoubleArray bulges;
};

// The polyline's vertices and bulges; a closed one repeats its first vertex at the end.
VertexList ListOf(const AcDbPolyline* pl)
{
    VertexList list;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pl->getPointAt(i, p);
        pl->getBulgeAt(i, b);
        list.points.append(p);
        list.bulges.append(b);
    }
    if (pl->isClosed() && list.points.length() > 0) {
        list.points.append(list.points.first());
        list.bulges.append(0.0);
    }
    return list;
}

// The same path run backwards: each segment's bulge moves to its other end with the opposite sign.
void Reverse(VertexList& list)
{
    const int n = list.points.length();
    VertexList r;
    for (int i = n - 1; i >= 0; --i) {
        r.points.append(list.points[i]);
        // Bulges 0.5, 0, 0 on P0, P1, P2 become 0, -0.5, 0 on P2, P1, P0.
        r.bulges.append(i > 0 ? -list.bulges[i - 1] : 0.0);
    }
    list = r;
}

void DropLast(VertexList& list)
{
    list.points.removeLast();
    list.bulges.removeLast();
}

}  // namespace

double ArcBulge(const AcGePoint2d& start, const AcGePoint2d& end, const AcGePoint2d& center, bool clockwise)
{
    const double twoPi = 8 * std::atan(1.0);
    // Brought to the wanted direction below: from 0° to 90° the sweep is 90° counter-clockwise,
    // bulge 0.414, but -270° clockwise, bulge -2.414.
    double sweep = (end - center).angle() - (start - center).angle();
    if (clockwise) {
        while (sweep >= 0) sweep -= twoPi;
    } else {
        while (sweep <= 0) sweep += twoPi;
    }
    return std::tan(sweep / 4);
}

void JoinPolylines(AcDbPolyline* pFirst, const AcDbPolyline* pSecond, double tolerance)
{
    VertexList a = ListOf(pFirst), b = ListOf(pSecond);
    if (a.points.length() < 2 || b.points.length() < 2)
        return;
    for (VertexList* l : {&a, &b}) {
        // A path that returns to its start loses the repeated point, so that it offers two
        // distinct ends for joining.
        const double d = l->points.first().distanceTo(l->points.last());
        if (d < tolerance && d < kMergeDistance)
            DropLast(*l);
    }
    const AcGePoint2d as = a.points.first(), ae = a.points.last(), bs = b.points.first(), be = b.points.last();
    double joint = -1;
    // The first pairing within the tolerance wins. Each case leaves the joint at the end of a and
    // the start of b.
    if (ae.distanceTo(be) < tolerance) {
        Reverse(b);
        joint = ae.distanceTo(be);
    } else if (as.distanceTo(bs) < tolerance) {
        Reverse(a);
        joint = as.distanceTo(bs);
    } else if (as.distanceTo(be) < tolerance) {
        Reverse(a);
        Reverse(b);
        joint = as.distanceTo(be);
    } else if (ae.distanceTo(bs) < tolerance) {
        joint = ae.distanceTo(bs);
    }
    // Nearly equal points become one, and b's is kept because it carries the bulge of the next
    // segment. At a gap of 0.3 both stay, linked by a segment.
    if (joint >= 0 && joint < kMergeDistance)
        DropLast(a);
    a.points.append(b.points);
    a.bulges.append(b.bulges);
    pFirst->reset(false, 0);
    for (int i = 0; i < a.points.length(); ++i)
        pFirst->addVertexAt(unsigned(i), a.points[i], a.bulges[i]);
    pFirst->setClosed(false);
    const unsigned n = pFirst->numVerts();
    // The last vertex repeats the first and is removed; the one before it already holds the
    // closing segment's bulge.
    if (n > 2 && a.points.first().distanceTo(a.points.last()) < kMergeDistance) {
        pFirst->removeVertexAt(n - 1);
        pFirst->setClosed(true);
    }
}

}  // namespace hatchsupport
