/*
 * Joins picked pieces into one temporary centre line and carries a position on a piece over to
 * that line. Pieces are read through PieceGeometry, collected in a Chain and drawn once as a
 * polyline, which the caller has to erase. GetLinkStartDist needs that polyline's id, so GetLinkId
 * runs first. The other functions serve the picking: they test whether pieces touch, find the
 * piece under a point, and switch highlighting, green belts and markers. Green belts must be saved
 * before they are set, and restored with the same id list.
 */
#include "vertical/commands/ChainageLink.h"

#include <deque>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"

// The road reading is tried first, and the id is opened as a polyline only when that yields no
// path. m_owned remembers which, because a path copy must be deleted but a database object closed.
PieceGeometry::PieceGeometry(AcDbObjectId id)
{
    if (dist_road_getCntPath(id, m_curve) && m_curve) {
        m_owned = true;
        return;
    }
    m_curve = nullptr;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForRead) == Acad::eOk) m_curve = pPline;
}

PieceGeometry::~PieceGeometry()
{
    if (!m_curve) return;
    if (m_owned)
        delete m_curve;
    else
        m_curve->close();
}

namespace {

// IsPieceLinked and GetLinkId share this limit, so ends that count as touching while picking also
// count when joining.
const double kLinkTolerance = 1e-4;

// A vertex list with one bulge per segment and the tail bulge of the last vertex, reversed in place by a
// flag: joining a piece costs its own vertices, however often the chain so far turns round. Reading it
// gives the lists ReVerse would have made.
class Chain {
public:
    bool empty() const { return m_points.empty(); }
    AcGePoint3d first() const { return m_reversed ? m_points.back() : m_points.front(); }
    AcGePoint3d last() const { return m_reversed ? m_points.front() : m_points.back(); }
    void reverse() { m_reversed = !m_reversed; }

    // The chain followed by the piece: the chain's tail bulge becomes the joint's.
    void append(const AcGePoint3dArray& p, const AcGeDoubleArray& q)
    {
        const int n = p.length();
        if (m_points.empty()) {
            for (int j = 0; j < n; ++j) m_points.push_back(p[j]);
            for (int j = 0; j + 1 < n; ++j) m_segments.push_back(q[j]);
            m_tail = q[n - 1];
            return;
        }
        const double joint = tail();
        if (!m_reversed) {
            m_segments.push_back(joint);
            for (int j = 0; j < n; ++j) m_points.push_back(p[j]);
            for (int j = 0; j + 1 < n; ++j) m_segments.push_back(q[j]);
            m_tail = q[n - 1];
        } else {
            // In reversed state the logical end is the front of the deques, and bulges are stored
            // negated because reading negates them again: a joint of 0.5 is kept as -0.5 and read
            // as 0.5.
            m_segments.push_front(-joint);
            for (int j = 0; j < n; ++j) m_points.push_front(p[j]);
            for (int j = 0; j + 1 < n; ++j) m_segments.push_front(-q[j]);
            m_tail = -q[n - 1];
        }
    }

    // The piece followed by the chain: the piece's tail bulge becomes the joint's.
    void prepend(const AcGePoint3dArray& p, const AcGeDoubleArray& q)
    {
        // The chain must already hold points, since a joint bulge is stored in either case. m_tail
        // stays, as the chain's last vertex does not change.
        const int n = p.length();
        if (!m_reversed) {
            m_segments.push_front(q[n - 1]);
            for (int j = n - 1; j >= 0; --j) m_points.push_front(p[j]);
            for (int j = n - 2; j >= 0; --j) m_segments.push_front(q[j]);
        } else {
            m_segments.push_back(-q[n - 1]);
            for (int j = n - 1; j >= 0; --j) m_points.push_back(p[j]);
            for (int j = n - 2; j >= 0; --j) m_segments.push_back(-q[j]);
        }
    }

    void read(AcGePoint2dArray& points, AcGeDoubleArray& bulges) const
    {
        const int n = static_cast<int>(m_points.size());
        for (int j = 0; j < n; ++j) {
            const AcGePoint3d& p = m_points[m_reversed ? n - 1 - j : j];
            points.append(AcGePoint2d(p.x, p.y));
            // With 3 points reversed, j = 0 takes point 2 and segment 1 negated, j = 1 takes point
            // 1 and segment 0 negated: an arc travelled backwards bends the other way.
            if (j + 1 < n) bulges.append(m_reversed ? -m_segments[n - 2 - j] : m_segments[j]);
        }
        bulges.append(tail());
    }

private:
    double tail() const { return m_reversed ? -m_tail : m_tail; }

    std::deque<AcGePoint3d> m_points;
    std::deque<double> m_segments;
    double m_tail = 0;
    bool m_reversed = false;
};

bool Ends(AcDbObjectId id, AcGePoint3d& first, AcGePoint3d& last)
{
    PieceGeometry piece(id);
    return piece.curve() && piece.curve()->getStartPoint(first) == Acad::eOk &&
           piece.curve()->getEndPoint(last) == Acad::eOk;
}

}  // namespace

int GetLinkId(AcDbObjectIdArray pieces, AcDbObjectId startPiece, AcDbObjectId& joinedId)
{
    int startAt = -1;
    for (int i = 0; i < pieces.length() && startAt < 0; ++i)
        if (pieces[i] == startPiece) startAt = i;
    if (pieces.isEmpty() || startAt < 0) return 0;
    Chain chain;
    // True while the start piece runs against the chain. A new piece is always added in its own
    // direction and only the chain is turned, so the flag flips just when the start piece is
    // already in it. If piece 0 is the start and piece 1 meets it end to end, the flag becomes
    // true and the final reverse restores piece 0's direction.
    bool startReversed = false;
    for (int i = 0; i < pieces.length(); ++i) {
        AcGePoint3dArray p;
        AcGeDoubleArray q;
        {
            PieceGeometry piece(pieces[i]);
            if (!piece.curve()) continue;
            GetEntVertPntsAndBlgs(piece.curve(), p, q);
        }
        // append and prepend read q[n - 1], so a piece needs at least one vertex and a bulge for
        // each. Otherwise it is left out, and the next piece must touch the chain without it.
        if (p.isEmpty() || q.length() < p.length()) continue;
        if (chain.empty()) {
            chain.append(p, q);
            continue;
        }
        // Only the two free ends of the chain so far are tested, so the order of the pieces
        // matters. A piece that would close a ring is joined at the chain's last point, which is
        // tested first.
        if (chain.last().distanceTo(p.first()) < kLinkTolerance) {
            chain.append(p, q);
        } else if (chain.last().distanceTo(p.last()) < kLinkTolerance) {
            chain.reverse();
            chain.prepend(p, q);
            if (startAt < i) startReversed = !startReversed;
        } else if (chain.first().distanceTo(p.last()) < kLinkTolerance) {
            chain.prepend(p, q);
        } else if (chain.first().distanceTo(p.first()) < kLinkTolerance) {
            chain.reverse();
            chain.append(p, q);
            if (startAt < i) startReversed = !startReversed;
        } else {
            acutPrintf(_T("\n在函数GetLinkId中发现错误"));
            return 0;
        }
    }
    if (chain.empty()) return 0;
    if (startReversed) chain.reverse();
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    chain.read(points, bulges);
    DrawPolyline(points, bulges, joinedId);
    return joinedId.isNull() ? 0 : 1;
}

int GetLinkStartDist(AcDbObjectId joinedId, AcDbObjectId startPiece, double startOffset, double& distance)
{
    // An offset along the piece is not a distance along the joined line, so it is carried over as
    // a point: with 100 units of line before the start piece, offset 20 gives 120.
    AcGePoint3d start;
    {
        PieceGeometry piece(startPiece);
        if (!piece.curve() || piece.curve()->getPointAtDist(startOffset, start) != Acad::eOk) return 0;
    }
    AcDbCurve* pJoined = nullptr;
    if (acdbOpenObject(pJoined, joinedId, AcDb::kForRead) != Acad::eOk) return 0;
    const bool found = pJoined->getDistAtPoint(start, distance) == Acad::eOk;
    pJoined->close();
    return found ? 1 : 0;
}

int FindPieceAtPoint(const AcDbObjectIdArray& pieces, const AcGePoint3d& point, AcGeVector3d& normal,
                     AcDbObjectId& pieceId, double& distance, AcGePoint3d& first, AcGePoint3d& last)
{
    // The first match wins, so a point on a joint belongs to the earlier piece in the list. A
    // piece that fails halfway may have written some outputs, so they count only when 1 is
    // returned.
    for (int i = 0; i < pieces.length(); ++i) {
        PieceGeometry piece(pieces[i]);
        AcDbCurve* pCurve = piece.curve();
        AcGePoint3d closest;
        if (!pCurve || pCurve->getClosestPointTo(point, closest) != Acad::eOk) continue;
        // Plan position: a piece's z is not the picked point's.
        if (AcGePoint2d(closest.x, closest.y).distanceTo(AcGePoint2d(point.x, point.y)) > kLinkTolerance) continue;
        AcGeVector3d derivative;
        if (pCurve->getDistAtPoint(closest, distance) != Acad::eOk ||
            pCurve->getFirstDeriv(closest, derivative) != Acad::eOk || pCurve->getStartPoint(first) != Acad::eOk ||
            pCurve->getEndPoint(last) != Acad::eOk)
            continue;
        // The derivative turned a quarter to the left: travel along (1, 0) gives (0, 1).
        normal = AcGeVector3d(-derivative.y, derivative.x, 0);
        pieceId = pieces[i];
        return 1;
    }
    return 0;
}

int IsPieceLinked(AcDbObjectId a, AcDbObjectId b)
{
    AcGePoint3d a0, a1, b0, b1;
    if (!Ends(a, a0, a1) || !Ends(b, b0, b1)) return 0;
    for (const AcGePoint3d& p : {a0, a1})
        for (const AcGePoint3d& q : {b0, b1})
            if (p.distanceTo(q) < kLinkTolerance) return 1;
    return 0;
}

void HighlightEnt(AcDbObjectId id, int on)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) return;
    if (on)
        pEnt->highlight();
    else
        pEnt->unhighlight();
    pEnt->close();
}

void HighlightEnts(const AcDbObjectIdArray& ids, int on)
{
    for (int i = 0; i < ids.length(); ++i) HighlightEnt(ids[i], on);
}

void SaveRoadsGreenBelt(const AcDbObjectIdArray& ids, CArray<int, int>& flags)
{
    for (int i = 0; i < ids.length(); ++i) {
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        int flag = 1;
        pRoad->bDrawLhd(flag);
        flags.Add(flag);
        pRoad->close();
    }
}

void SetRoadsGreenBelt(const AcDbObjectIdArray& ids, int flag)
{
    for (int i = 0; i < ids.length(); ++i) {
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pRoad->setBDrawLhd(flag);
        pRoad->close();
    }
}

void RestoreRoadsGreenBelt(const AcDbObjectIdArray& ids, const CArray<int, int>& flags)
{
    // Advances only for ids that open as a road, because saving added no flag for the others: with
    // a polyline followed by two roads, flags[0] goes to the first road and flags[1] to the
    // second.
    int next = 0;
    for (int i = 0; i < ids.length() && next < flags.GetSize(); ++i) {
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pRoad->setBDrawLhd(flags[next++]);
        pRoad->close();
    }
}

void DrawStartMarker(const AcGePoint3d& point, const AcGeVector3d& direction, AcDbObjectIdArray& ids)
{
    AcGeVector3d along = direction;
    // FindPieceAtPoint's normal is not unit length; a near-zero one is left as it is, having no
    // direction to scale.
    if (along.length() > 1e-12) along.normalize();
    AcDbEntity* parts[] = {new AcDbCircle(point, AcGeVector3d::kZAxis, 5), new AcDbLine(point, point + along * 5)};
    for (AcDbEntity* pEnt : parts) {
        pEnt->setColorIndex(1);
        AcDbObjectId id;
        if (AddEntToDb(pEnt, id))
            ids.append(id);
        else
            delete pEnt;
    }
}

// The list keeps its ids, so a caller reusing it for new entities empties it first, as
// cmdDefineChainage does.
void DeleteEnts(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pEnt->erase();
        pEnt->close();
    }
}
