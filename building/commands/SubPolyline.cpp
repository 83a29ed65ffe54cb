/*
 * Copies the stretch of a polyline between two picked points into a new polyline, arcs included.
 * The points are moved onto the source, whose vertices go into a temporary polyline, reversed when
 * the other direction is wanted. Distances along that polyline tell which segment holds each
 * point, and the result is then put together from the start point, the vertices passed and the end
 * point.
 */
#include "building/commands/SubPolyline.h"

#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"

// Appends to the arrays without clearing them. A closed polyline gets its first vertex again at
// the end, so the closing side becomes an ordinary segment whose bulge sits on the last real
// vertex: a square gives five points.
void GetPolylineVertices(const AcDbPolyline* pLine, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    for (unsigned int i = 0; i < pLine->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pLine->getPointAt(i, p);
        pLine->getBulgeAt(i, b);
        points.append(AcGePoint3d(p.x, p.y, 0));
        bulges.append(b);
    }
    if (pLine->isClosed() && pLine->numVerts() > 0) {
        points.append(points.first());
        bulges.append(0);
    }
}

// Takes the first table distance beyond x and returns the segment before it. With 0, 10, 20, 30,
// both x = 10 and x = 12 give segment 1, since a vertex belongs to the segment it starts. At or
// past the last distance the answer is -1.
int FindSegment(const std::vector<double>& d, double x)
{
    if (std::fabs(x) < 0.001) return 0;
    for (size_t i = 1; i < d.size(); ++i)
        if (x < d[i]) return static_cast<int>(i) - 1;
    return -1;
}

int GetSubPolyline(const AcDbPolyline* pSource, AcGePoint3d s, AcGePoint3d e, int forward, AcDbPolyline* pResult)
{
    // Points off the outline have no distance along it: both are taken at their closest points.
    pSource->getClosestPointTo(s, s);
    pSource->getClosestPointTo(e, e);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetPolylineVertices(pSource, points, bulges);
    if (points.length() < 2) return 1;
    // Reversing here lets everything below walk forward only.
    if (!forward) ReVerse(points, bulges);
    AcDbPolyline* pWork = nullptr;
    DrawPolyline(points, bulges, pWork);
    if (!pWork) return 1;
    const int n = static_cast<int>(pWork->numVerts());
    // The points came from the source's plane and must lie on the working polyline before
    // distances are asked for.
    s.z = e.z = pWork->elevation();
    std::vector<AcGePoint3d> v(static_cast<size_t>(n));
    std::vector<double> b(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        AcGePoint2d p;
        pWork->getPointAt(unsigned(i), p);
        pWork->getBulgeAt(unsigned(i), b[size_t(i)]);
        pWork->getDistAtParam(double(i), d[size_t(i)]);
        v[size_t(i)] = AcGePoint3d(p.x, p.y, 0);
    }
    if (v[0].distanceTo(v[size_t(n - 1)]) < 1e-4) {
        double endParam = 0, length = 0;
        pWork->getEndParam(endParam);
        pWork->getDistAtParam(endParam, length);
        d.push_back(length);
        // The last vertex stands at the full length: a closed square of side 10 gives 0, 10, 20,
        // 30, 40, 40, and a point at 35 falls in segment 3.
        d[size_t(n - 1)] = length;
    }
    double dS = 0, dE = 0;
    pWork->getDistAtPoint(s, dS);
    pWork->getDistAtPoint(e, dE);
    const int iS = FindSegment(d, dS), iE = FindSegment(d, dE);
    delete pWork;
    if (iS < 0 || iE < 0) return 1;
    const auto next = [n](int i) { return (i + 1) % n; };
    // Part of an arc keeps the centre and turning sense of the whole but needs its own bulge,
    // worked out from its new ends. Nearly flat segments stay straight.
    const auto partial = [&](int i, AcGePoint3d from, AcGePoint3d to) {
        if (std::fabs(b[size_t(i)]) < 1e-5) return 0.0;
        AcGePoint3d centre;
        GetArcCenter(v[size_t(i)], v[size_t(next(i))], b[size_t(i)], centre);
        double bulge = 0;
        GetBulge(from, to, centre, b[size_t(i)] < 0 ? 1 : 0, bulge);
        return bulge;
    };
    AcGePoint3dArray out;
    AcGeDoubleArray outBulges;
    s.z = e.z = 0;
    // Only an end lying after the start in the same segment makes a single piece. Otherwise the
    // walk goes on round the ring: with five vertices, from segment 3 to segment 1, it gives s,
    // v4, v0, v1, e.
    if (iS == iE && dE > dS) {
        out.append(s);
        outBulges.append(partial(iS, s, e));
    } else {
        out.append(s);
        outBulges.append(partial(iS, s, v[size_t(next(iS))]));
        for (int k = next(iS); k != iE; k = next(k)) {
            out.append(v[size_t(k)]);
            outBulges.append(b[size_t(k)]);
        }
        out.append(v[size_t(iE)]);
        outBulges.append(partial(iE, v[size_t(iE)], e));
    }
    out.append(e);
    // No segment leaves the end point, so its bulge is 0; the entry keeps both arrays the same
    // length.
    outBulges.append(0);
    for (int i = 0; i < out.length(); ++i)
        pResult->addVertexAt(unsigned(i), AcGePoint2d(out[i].x, out[i].y), outBulges[i]);
    return 1;
}

void cmdSubPolyline()
{
    acutPrintf(_T("\n选择封闭pline线"));
    AcDbObjectId id;
    if (SelectEnt(id, _T("\n选择封闭pline线"), _T(""), _T("")) != RTNORM) return;
    AcDbObjectPointer<AcDbPolyline> source(id, AcDb::kForRead);
    if (source.openStatus() != Acad::eOk) return;
    ads_point p1, p2;
    if (acedGetPoint(nullptr, _T("\n指定起点"), p1) != RTNORM) return;
    if (acedGetPoint(nullptr, _T("\n指定终点"), p2) != RTNORM) return;
    acedInitGet(0, _T("Y N"));
    ACHAR answer[16] = {0};
    const int rc = acedGetKword(_T("\n是否顺时针[是(Y)/否(N)]<Y>:"), answer, 16);
    int forward = 1;
    // N reverses the vertex order; Enter or Y keeps it, and any other outcome ends the command.
    if (rc == RTNORM && (answer[0] == 'N' || answer[0] == 'n'))
        forward = 0;
    else if (rc != RTNONE && !(rc == RTNORM && (answer[0] == 0 || answer[0] == 'Y' || answer[0] == 'y')))
        return;
    AcDbPolyline* pPart = new AcDbPolyline();
    GetSubPolyline(source.object(), AcGePoint3d(p1[0], p1[1], p1[2]), AcGePoint3d(p2[0], p2[1], p2[2]), forward, pPart);
    // The source has to stay open until the part has been copied from it.
    source.close();
    pPart->setDatabaseDefaults();
    pPart->setColorIndex(2);
    AcDbObjectId partId;
    if (!AddEntToDb(pPart, partId)) delete pPart;
}
