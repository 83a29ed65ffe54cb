/*
 * Turns the loops of a hatch back into outline entities. Both entry points go through TraceLoops,
 * which opens the hatch and hands its loops one by one to a tracer. The new tracer makes pieces
 * from the edges, joins them by their ends in whatever order they come and keeps those that
 * enclose an area. The old one strings the vertices together in stored order and draws one
 * polyline. A piece belongs to the tracer until AddOutline takes it over. Ids are appended to the
 * caller's list, which is not cleared first.
 */
#include "base/hatch/HatchBounds.h"

#include <cmath>
#include <vector>

#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"

namespace {

// Distance along an ellipse or spline between two samples, in drawing units.
const double kSampleStep = 2.0;
const double kJoinTolerance = 0.5;

AcGePoint3d At(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0); }

AcGePoint2d ArcPoint(const AcDbHatchEdge& e, double angle)
{
    return e.center + AcGeVector2d(std::cos(angle), std::sin(angle)) * e.radius;
}

bool IsFullCircle(const AcDbHatchEdge& e)
{
    // The sweep is compared with 2π (8 · atan 1) whichever way it runs: 0 to 6.283185 and the
    // reverse both pass, while equal angles, a sweep of 0, do not.
    return std::fabs(std::fabs(e.endAngle - e.startAngle) - 8 * std::atan(1.0)) <= 1e-5;
}

// Turning the normal over for a clockwise edge makes its angles run the other way when seen from
// above.
AcGeVector3d EdgeNormal(const AcDbHatchEdge& e) { return e.ccw ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis; }

double ArcEdgeBulge(const AcDbHatchEdge& e)
{
    const AcGePoint2d s = ArcPoint(e, e.startAngle), t = ArcPoint(e, e.endAngle);
    double bulge = 0;
    // The flag is 0 for a counter-clockwise arc and 1 for a clockwise one. The bulge belongs to
    // the vertex at startAngle.
    GetBulge(AcGePoint3d(s.x, s.y, 0), AcGePoint3d(t.x, t.y, 0), AcGePoint3d(e.center.x, e.center.y, 0), e.ccw ? 0 : 1,
             bulge);
    return bulge;
}

AcDbEllipse* EllipseOf(const AcDbHatchEdge& e)
{
    const double major = e.majorAxis.length();
    // The major axis must not have zero length, since it is divided by here.
    const AcGeVector2d dir = e.majorAxis / major;
    AcDbEllipse* pEll = new AcDbEllipse();
    pEll->set(At(e.center), EdgeNormal(e), AcGeVector3d(dir.x, dir.y, 0) * major, e.ratio, 0.0, 6.283185307179586);
    // The call above made a whole ellipse; the two parameters cut it down to the part the edge
    // covers.
    pEll->setStartParam(e.startAngle);
    pEll->setEndParam(e.endAngle);
    return pEll;
}

AcGePoint3dArray Points3d(const AcGePoint2dArray& points)
{
    AcGePoint3dArray out;
    for (const AcGePoint2d& p : points) out.append(At(p));
    return out;
}

// The spline of the edge; null (with the message) when the host cannot make it.
AcDbSpline* SplineOf(const AcDbHatchEdge& e)
{
    AcDbSpline* pSpline = nullptr;
    // Fit points win over control points when both are present. The order passed is degree + 1, so
    // 4 for a cubic, and the fit tolerance of 0 keeps the curve on its points.
    if (e.fitPoints.length() > 0) {
        pSpline = new AcDbSpline(Points3d(e.fitPoints), AcGeVector3d(e.startTangent.x, e.startTangent.y, 0),
                                 AcGeVector3d(e.endTangent.x, e.endTangent.y, 0), e.degree + 1, 0.0);
    } else {
        const bool closed = e.controlPoints.length() > 1 && e.controlPoints.first().isEqualTo(e.controlPoints.last());
        pSpline = new AcDbSpline(e.degree, e.rational, closed, false, Points3d(e.controlPoints), e.knots, e.weights,
                                 0.0, 0.0);
    }
    if (pSpline->isNull()) {
        delete pSpline;
        acutPrintf(_T("\nFailed to create a spline."));
        return nullptr;
    }
    return pSpline;
}

// The curve's samples (step 2) as an open polyline of straight pieces.
AcDbPolyline* SampledPolyline(AcDbCurve* pCurve)
{
    AcGePoint3dArray samples;
    // The curve is left alive, so the caller still has to delete it.
    SampleCurveByLength(pCurve, kSampleStep, samples);
    AcDbPolyline* pl = new AcDbPolyline();
    for (int i = 0; i < samples.length(); ++i) pl->addVertexAt(unsigned(i), AcGePoint2d(samples[i].x, samples[i].y));
    return pl;
}

AcDbPolyline* TwoPointPolyline(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    AcDbPolyline* pl = new AcDbPolyline();
    // A bulge bends the segment that leaves its vertex, so it sits on the first one; the last
    // vertex of an open polyline has no segment to bend.
    pl->addVertexAt(0, a, bulge);
    pl->addVertexAt(1, b, 0.0);
    return pl;
}

// The piece of one edge: a two-vertex polyline, a circle, an ellipse or a spline; null when none.
AcDbEntity* EdgePiece(const AcDbHatchEdge& e)
{
    switch (e.type) {
        case AcDbHatchEdge::kLine: return TwoPointPolyline(e.start, e.end, 0.0);
        case AcDbHatchEdge::kCirArc:
            // A full circle starts and ends at one point, which leaves no chord for a bulge to
            // bend, so it cannot become a two-vertex polyline.
            if (IsFullCircle(e)) return new AcDbCircle(At(e.center), EdgeNormal(e), e.radius);
            return TwoPointPolyline(ArcPoint(e, e.startAngle), ArcPoint(e, e.endAngle), ArcEdgeBulge(e));
        case AcDbHatchEdge::kEllArc: return EllipseOf(e);
        case AcDbHatchEdge::kSpline: return SplineOf(e);
    }
    return nullptr;
}

// Takes over pEnt: it is either added and its id listed, or deleted. The caller must not use the
// pointer afterwards.
void AddOutline(AcDbEntity* pEnt, AcDbObjectIdArray& outlineIds)
{
    AcDbObjectId id;
    if (AddEntToDb(pEnt, id, AcDbObjectId::kNull))
        outlineIds.append(id);
    else
        delete pEnt;
}

void PolylineLoop(const AcDbHatch* pHatch, int i, AcGePoint2dArray& points, AcGeDoubleArray& bulges)
{
    Adesk::Int32 type = 0;
    // The bulges are then filled up with 0 to the number of points, so that later steps can index
    // and shorten both arrays together.
    pHatch->getLoopAt(i, type, points, bulges);
    while (bulges.length() < points.length()) bulges.append(0.0);
}

// A piece of three vertices or more, or a closed one of two with an arc (a half circle and its chord, two arcs).
bool EnclosesArea(const AcDbPolyline* pl)
{
    if (pl->numVerts() > 2) return true;
    // Two straight segments only run there and back. A half circle of bulge 1 closed by its chord
    // of bulge 0 passes the test below.
    if (pl->numVerts() < 2 || !pl->isClosed()) return false;
    double b0 = 0, b1 = 0;
    pl->getBulgeAt(0, b0);
    pl->getBulgeAt(1, b1);
    return b0 != 0 || b1 != 0;
}

void TraceLoopNew(const AcDbHatch* pHatch, int i, AcDbObjectIdArray& outlineIds)
{
    if (pHatch->loopTypeAt(i) & AcDbHatch::kPolyline) {
        AcGePoint2dArray points;
        AcGeDoubleArray bulges;
        PolylineLoop(pHatch, i, points, bulges);
        AcArray<AcDbPolyline*> pieces;
        AppendLoopPolyline(points, bulges, pieces);
        AddOutline(pieces.first(), outlineIds);
        return;
    }
    Adesk::Int32 type = 0;
    std::vector<AcDbHatchEdge> edges;
    pHatch->getLoopAt(i, type, edges);
    // A lone edge is added as it is, without sampling, closing or an area check, so an ellipse
    // stays an ellipse.
    if (edges.size() == 1) {
        if (AcDbEntity* pPiece = EdgePiece(edges.front())) AddOutline(pPiece, outlineIds);
        return;
    }
    AcArray<AcDbPolyline*> pieces;
    for (const AcDbHatchEdge& e : edges) {
        AcDbEntity* pPiece = EdgePiece(e);
        if (pPiece == nullptr) continue;
        if (AcDbPolyline* pl = AcDbPolyline::cast(pPiece)) {
            pieces.append(pl);
        } else if (AcDbCircle::cast(pPiece)) {
            // A full circle closes by itself: it becomes an outline of its own.
            AddOutline(pPiece, outlineIds);
        } else {
            // Joining works on polylines, so an ellipse or spline is replaced by its samples and
            // then freed.
            pieces.append(SampledPolyline(AcDbCurve::cast(pPiece)));
            delete pPiece;
        }
    }
    // One piece is left when the other edges were full circles or gave nothing. There is nothing
    // to join it to, and it goes in as it is.
    if (pieces.length() == 1) {
        AddOutline(pieces.first(), outlineIds);
        return;
    }
    // Merged pieces are deleted and taken off the list, so the pointers that remain are valid. The
    // loop below hands each of them on or deletes it.
    JoinLoopPieces(pieces, kJoinTolerance);
    for (AcDbPolyline* pl : pieces) {
        if (EnclosesArea(pl)) {
            pl->setClosed(true);
            AddOutline(pl, outlineIds);
        } else {
            delete pl;
        }
    }
}

// The older tracer's vertex and bulge lists of one edge loop, appended edge by edge.
void ConcatenateEdges(const std::vector<AcDbHatchEdge>& edges, AcGePoint2dArray& points, AcGeDoubleArray& bulges,
                      AcDbObjectIdArray& outlineIds)
{
    const bool single = edges.size() == 1;
    for (const AcDbHatchEdge& e : edges) {
        if (e.type == AcDbHatchEdge::kLine) {
            // Both ends go in, so a square of four lines gives eight points, with the inner joints
            // doubled and the start repeated at the end.
            points.append(e.start);
            points.append(e.end);
            bulges.append(0.0);
            bulges.append(0.0);
            continue;
        }
        if (e.type == AcDbHatchEdge::kCirArc && !IsFullCircle(e)) {
            points.append(ArcPoint(e, e.startAngle));
            points.append(ArcPoint(e, e.endAngle));
            bulges.append(ArcEdgeBulge(e));
            bulges.append(0.0);
            continue;
        }
        AcDbEntity* pPiece = EdgePiece(e);
        if (pPiece == nullptr) continue;
        // These become entities of their own and add no points; if the lists stay empty,
        // TraceLoopOld stops after this call.
        if (single || AcDbCircle::cast(pPiece)) {
            AddOutline(pPiece, outlineIds);
            continue;
        }
        // The previous edge's end is taken off so that the spline's first sample replaces it. A
        // bulge on the vertex before it, which bends the segment leading here, is kept.
        if (e.type == AcDbHatchEdge::kSpline && e.fitPoints.length() > 0 && points.length() > 0) {
            points.removeLast();
            bulges.removeLast();
        }
        AcGePoint3dArray samples;
        AcDbCurve* pCurve = AcDbCurve::cast(pPiece);
        SampleCurveByLength(pCurve, kSampleStep, samples);
        delete pPiece;
        for (const AcGePoint3d& p : samples) {
            points.append(AcGePoint2d(p.x, p.y));
            bulges.append(0.0);
        }
    }
}

void TraceLoopOld(const AcDbHatch* pHatch, int i, AcDbObjectIdArray& outlineIds)
{
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    if (pHatch->loopTypeAt(i) & AcDbHatch::kPolyline) {
        PolylineLoop(pHatch, i, points, bulges);
    } else {
        Adesk::Int32 type = 0;
        std::vector<AcDbHatchEdge> edges;
        pHatch->getLoopAt(i, type, edges);
        ConcatenateEdges(edges, points, bulges, outlineIds);
    }
    if (points.length() == 0) return;
    bool closed = false;
    // The square's eight points end where they began: the last is dropped, and the remaining seven
    // are drawn and closed. Points and bulges must shrink together to stay paired.
    if (points.first().distanceTo(points.last()) < 1e-5) {
        points.removeLast();
        bulges.removeLast();
        closed = true;
    }
    AcDbObjectId id;
    DrawPolyline(points, bulges, id);
    if (id.isNull()) return;
    outlineIds.append(id);
    if (!closed) return;
    // DrawPolyline gives back just an id, so the new entity has to be opened for write to close
    // it. If that fails, the outline stays in the list, unclosed.
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForWrite);
    if (pl.openStatus() == Acad::eOk) pl->setClosed(true);
}

template <typename Trace>
void TraceLoops(AcDbObjectId hatchId, AcDbObjectIdArray& outlineIds, Trace trace)
{
    // Keeps the hatch open for reading while its loops are traced and closes it on return. If it
    // cannot be opened, no id is added.
    AcDbObjectPointer<AcDbHatch> pHatch(hatchId, AcDb::kForRead);
    if (pHatch.openStatus() != Acad::eOk) return;
    for (int i = 0; i < pHatch->numLoops(); ++i) trace(pHatch.object(), i, outlineIds);
}

}  // namespace

void dist_hatch_getBoundsNew(AcDbObjectId hatchId, AcDbObjectIdArray& outlineIds)
{
    TraceLoops(hatchId, outlineIds, TraceLoopNew);
}

void dist_hatch_getBounds(AcDbObjectId hatchId, AcDbObjectIdArray& outlineIds)
{
    TraceLoops(hatchId, outlineIds, TraceLoopOld);
}

void AppendLoopPolyline(AcGePoint2dArray points, AcGeDoubleArray bulges, AcArray<AcDbPolyline*>& pieces)
{
    AcDbPolyline* pl = new AcDbPolyline();
    // A vertex without a bulge of its own gets 0, a straight segment.
    for (int i = 0; i < points.length(); ++i)
        pl->addVertexAt(unsigned(i), points[i], i < bulges.length() ? bulges[i] : 0.0);
    pl->setElevation(0.0);
    pieces.append(pl);
}

void SampleCurveByLength(AcDbCurve*& pCurve, double step, AcGePoint3dArray& points)
{
    double endParam = 0, length = 0;
    pCurve->getEndParam(endParam);
    pCurve->getDistAtParam(endParam, length);
    // Lies below 0 so that a curve of length 0, which gets no sample in the loop, still receives
    // its end point.
    double last = -1;
    // A step that is not positive would never reach the end: the start alone stands for the samples then.
    for (int k = 0;; ++k) {
        // Multiplying instead of summing keeps rounding errors from piling up. Length 5 and step 2
        // give 0, 2 and 4.
        const double t = step > 0 ? k * step : 0.0;
        if (t >= length || (step <= 0 && k > 0)) break;
        AcGePoint3d p;
        if (pCurve->getPointAtDist(t, p) != Acad::eOk) break;
        points.append(p);
        last = t;
    }
    AcGePoint3d end;
    // After samples at 0, 2 and 4 on a length of 5 the end is added. It is left out when the last
    // sample lies within 1e-5 of it, which would double the point.
    if (std::fabs(length - last) > 1e-5 && pCurve->getEndPoint(end) == Acad::eOk) points.append(end);
}

int JoinLoopPieces(AcArray<AcDbPolyline*>& pieces, double tolerance)
{
    if (pieces.length() < 2) return 0;
    // Each piece needs at least one vertex, since the index of the last one is numVerts() - 1.
    auto ends = [](const AcDbPolyline* pl, AcGePoint2d& s, AcGePoint2d& e) {
        pl->getPointAt(0, s);
        pl->getPointAt(pl->numVerts() - 1, e);
    };
    for (int i = 0; i < pieces.length() - 1;) {
        AcGePoint2d s, e;
        ends(pieces[i], s, e);
        bool joined = false;
        for (int k = i + 1; k < pieces.length();) {
            AcGePoint2d s2, e2;
            ends(pieces[k], s2, e2);
            // All four pairings are tried because pieces may run in either direction.
            if (s.distanceTo(s2) < tolerance || s.distanceTo(e2) < tolerance || e.distanceTo(s2) < tolerance ||
                e.distanceTo(e2) < tolerance) {
                dist_pl_hb(pieces[i], pieces[k], tolerance);
                // The join has changed piece i, so its ends are read again before the next
                // comparison. k stays put, since removeAt moves the next piece into its place.
                ends(pieces[i], s, e);
                delete pieces[k];
                pieces.removeAt(k);
                joined = true;
            } else {
                ++k;
            }
        }
        // After a join, piece i goes through the list again, as its new end may reach a piece
        // passed over before. With x ranges 0–1, 2–3 and 1–2, the first pass takes the third piece
        // and the second pass the one at 2–3. A join shortens the list and a pass without one
        // advances i, so the loop ends.
        if (!joined) ++i;
    }
    return 1;
}
