/*
 * Builds fillet arcs between curve ends and cuts or extends polylines to a crossing.
 * ComputeEdgeFillet runs the whole path on clones: the edges are ordered by OrderEdgesByTurn,
 * their end vertices move to a single crossing, GetArc finds the arc, and an exchange of the edges
 * is undone in the results. CutLineAtCurve tries MendCurveByPt first and falls back to
 * ExtendPlineTo.
 */
#include "streetnet/core/RoadFillets.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <vector>

#include "base/curve/VertsAndBulges.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"

int GetArc(const AcDbPolyline* c1, const AcDbPolyline* c2, int f1, int f2, AcDbPolyline* arc, AcGePoint3d& p1,
           AcGePoint3d& p2, double r)
{
    // The negated comparison also turns away a NaN radius.
    if (!(r >= 0.0001) || c1 == nullptr || c2 == nullptr) return 0;
    // The centre of the fillet circle lies at distance r from both curves, so it is sought where
    // their offsets by r cross. The flags pick the side of each offset.
    AcDbPolyline* o1 = SingleOffset(c1, f1 ? -r : r);
    AcDbPolyline* o2 = SingleOffset(c2, f2 ? r : -r);
    int built = 0;
    if (o1 && o2) {
        AcGePoint3dArray crossings;
        o1->intersectWith(o2, AcDb::kOnBothOperands, crossings);
        std::vector<std::pair<double, AcGePoint3d>> candidates;
        for (const AcGePoint3d& c : crossings) {
            AcGePoint3d on;
            double d = 0.0;
            if (c1->getClosestPointTo(c, on, false) == Acad::eOk && c1->getDistAtPoint(on, d) == Acad::eOk)
                candidates.emplace_back(d, c);
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!candidates.empty()) {
            // Candidates are sorted by distance along c1, so the first is nearest its start and
            // the last nearest its end.
            const AcGePoint3d centre = f1 ? candidates.front().second : candidates.back().second;
            AcGePoint3d q1, q2;
            if (c1->getClosestPointTo(centre, q1, false) == Acad::eOk &&
                c2->getClosestPointTo(centre, q2, false) == Acad::eOk) {
                // The outputs are written only once both tangent points are known, which keeps
                // them untouched on failure.
                p1 = q1;
                p2 = q2;
                BuildArcPolyline(p1, p2, centre, arc);
                built = 1;
            }
        }
    }
    delete o1;
    delete o2;
    return built;
}

int MendCurveByPt(AcDbPolyline*& pl, AcGePoint3d pt, int keepEnd)
{
    AcGePoint3d on;
    if (pl == nullptr || pl->getClosestPointTo(pt, on, false) != Acad::eOk) return 0;
    AcDbVoidPtrArray pieces;
    pl->getSplitCurves(AcGePoint3dArray{on}, pieces);
    int cut = 0;
    if (pieces.length() == 2) {
        // The pieces come in order along the curve, so index 0 runs from the start and index 1 to
        // the end.
        AcDbPolyline* keep = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[keepEnd ? 1 : 0]));
        if (keep && keep->numVerts() >= 2) {
            // The line keeps its own properties and tags; only its vertices change.
            AcGePoint3dArray points;
            AcGeDoubleArray bulges;
            GetEntVertPntsAndBlgs(keep, points, bulges);
            ReSetPlineVerts(pl, points, bulges);
            cut = 1;
        }
    }
    // The split pieces belong to this function, including the kept one, whose vertices have been
    // copied into pl by now.
    for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
    return cut;
}

void ExtendPlineTo(AcDbPolyline* pl, const AcGePoint3d& pt, int atStart, bool appendAtEnd)
{
    if (atStart) {
        pl->setPointAt(0, AcGePoint2d(pt.x, pt.y));
        return;
    }
    AcGePoint3d on;
    const bool onCurve = pl->getClosestPointTo(pt, on, false) == Acad::eOk && on.distanceTo(pt) < 1e-9;
    // A point within 1e-9 of the curve replaces the last vertex unless appending is asked for;
    // otherwise a new vertex follows it.
    if (!appendAtEnd && onCurve)
        pl->setPointAt(pl->numVerts() - 1, AcGePoint2d(pt.x, pt.y));
    else
        pl->addVertexAt(pl->numVerts(), AcGePoint2d(pt.x, pt.y));
}

int CutLineAtCurve(AcDbPolyline*& line, const AcDbCurve* cutter, int atStart)
{
    if (cutter == nullptr || line == nullptr) return 0;
    AcGePoint3dArray crossings;
    line->intersectWith(cutter, AcDb::kOnBothOperands, crossings);
    dist_pt_deletesame(crossings, 0.5);
    if (crossings.length() != 1) return 0;
    // The named end is the one cut away, so atStart serves directly as keepEnd: 1 drops the start
    // and keeps the part towards the end.
    if (!MendCurveByPt(line, crossings[0], atStart)) ExtendPlineTo(line, crossings[0], atStart, true);
    return 1;
}

void OrderEdgesByTurn(AcDbPolyline*& a, AcDbPolyline*& b, int& aAtStart, int& bAtStart, int& swapped)
{
    swapped = 0;
    AcGeVector3d da, db;
    if (!DirectionIntoCurve(a, aAtStart, da) || !DirectionIntoCurve(b, bAtStart, db)) return;
    // With a's direction at 0° and b's at 270° the two are exchanged; with b's at 90° they stay.
    if (CcwAngle(da, db) > AcGe::kPi) {
        std::swap(a, b);
        std::swap(aAtStart, bAtStart);
        swapped = 1;
    }
}

int ComputeEdgeFillet(const AcDbPolyline* pA, const AcDbPolyline* pB, double radius, AcGePoint3d& p1, AcGePoint3d& p2,
                      double& bulge)
{
    if (pA == nullptr || pB == nullptr) return 3;
    std::unique_ptr<AcDbPolyline> copyA(static_cast<AcDbPolyline*>(pA->clone()));
    std::unique_ptr<AcDbPolyline> copyB(static_cast<AcDbPolyline*>(pB->clone()));
    // OrderEdgesByTurn may exchange these plain pointers, while copyA and copyB go on owning the
    // clones.
    AcDbPolyline *a = copyA.get(), *b = copyB.get();
    int aAtStart = 0, bAtStart = 0, swapped = 0;
    OrderEdgesByTurn(a, b, aAtStart, bAtStart, swapped);
    AcGePoint3dArray crossings;
    a->intersectWith(b, AcDb::kExtendBoth, crossings);
    // Both end flags are 0, so the last vertex of each clone is the one brought to the crossing.
    // Without a single crossing the ends stay where they are.
    if (crossings.length() == 1 && a->numVerts() > 0 && b->numVerts() > 0) {
        const AcGePoint2d at(crossings[0].x, crossings[0].y);
        a->setPointAt(a->numVerts() - 1, at);
        b->setPointAt(b->numVerts() - 1, at);
    }
    AcDbPolyline arc;
    AcGePoint3d q1, q2;
    if (!GetArc(a, b, 0, 0, &arc, q1, q2, radius)) return 0;
    arc.getBulgeAt(0, bulge);
    p1 = q1;
    p2 = q2;
    // p1 must lie on pA again. Running the same arc the other way negates its bulge.
    if (swapped) {
        std::swap(p1, p2);
        bulge = -bulge;
    }
    return 1;
}
