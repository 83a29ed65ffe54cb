/*
 * Reshapes the centre paths of existing roads. The commands share one pattern: PathOf fetches a
 * polyline the caller owns, the command edits it or builds another from it, and SetPath or the
 * road's own set stores the result. Changes to the fetched polyline reach the road only through
 * that write. Picks arrive in user coordinates and are converted to world where they are compared
 * with path points. The fillet radius is remembered between runs, and the batch clean-up switches
 * reactors off through g_Optbook.
 */
#include "streetnet/commands/RoadPathEdits.h"

#include "streetnet/commands/CommandInput.h"

#include <algorithm>

#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/RoadFillets.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// Offered as the default by the next fillet, and replaced whenever the user enters another radius.
double g_filletRadius = 50.0;

AcDbPolyline* PathOf(AcDbObjectId roadId)
{
    AcDbCurve* pPath = nullptr;
    // A null result covers both a road without a path and a path that is not a polyline; callers
    // have to test for it.
    if (!dist_road_getCntPath(roadId, pPath) || !pPath) return nullptr;
    AcDbPolyline* pPline = AcDbPolyline::cast(pPath);
    if (!pPline) delete pPath;
    return pPline;
}

// Writes the path back to the road (its colour set again, which redraws it).
bool SetPath(AcDbObjectId roadId, const AcDbPolyline* pPath)
{
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) return false;
    // The road is open only for these few calls. The path stays with the caller, which deletes it
    // afterwards.
    pRoad->set(pPath);
    pRoad->setColorIndex(pRoad->colorIndex());
    pRoad->close();
    return true;
}

void ClearPickfirst() { acedSSSetFirst(nullptr, nullptr); }

bool IsRoad(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool is = Zph_Road::cast(pEnt) != nullptr;
    pEnt->close();
    return is;
}

// "\n选择道路" with the keywords armed: RTNORM with a road, RTKWORD with a keyword, anything else as it came.
int PickRoadOrKeyword(AcDbObjectId& roadId, const ACHAR* keywords)
{
    for (;;) {
        // acedInitGet holds for the next input call only, so the keywords are armed again on every
        // pass.
        acedInitGet(0, keywords);
        ads_name name;
        ads_point at;
        const int rc = acedEntSel(_T("\n选择道路"), name, at);
        // Only a picked entity that is not a road repeats the prompt. An empty pick, Enter, a
        // keyword or Esc ends the loop with its own code.
        if (rc != RTNORM) return rc;
        acdbGetObjectId(roadId, name);
        if (IsRoad(roadId)) return RTNORM;
    }
}

// The road of the pick-first set, else one picked (and made the pick-first set so that its grips show); with
// keywords, the pick takes them too. RTNORM with a road, RTKWORD when a keyword was typed (acedGetInput).
int PickRoadForEdit(AcDbObjectId& roadId, const ACHAR* keywords = nullptr)
{
    ads_name ss;
    if (acedSSGet(_T("I"), nullptr, nullptr, nullptr, ss) == RTNORM) {
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        ads_name first;
        AcDbObjectId id;
        // Only the first entity of the pick-first set is examined. If it is not a road, the user
        // is prompted even when a road follows it in the set.
        const bool road =
            n > 0 && acedSSName(ss, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk && IsRoad(id);
        acedSSFree(ss);
        if (road) {
            roadId = id;
            return RTNORM;
        }
    }
    const int rc =
        keywords ? PickRoadOrKeyword(roadId, keywords) : SelectEnt(roadId, _T("\n选择道路"), _T("VX_ROAD"), _T(""));
    if (rc != RTNORM) return rc;
    ads_name name, set;
    acdbGetAdsName(name, roadId);
    // A null set argument makes acedSSAdd create a new set holding just this road; it is freed
    // once it has been made the pick-first set.
    acedSSAdd(name, nullptr, set);
    acedSSSetFirst(set, nullptr);
    acedSSFree(set);
    return RTNORM;
}

// The corners may come in any order, and the edges count as inside. With a = (10, 0) and b = (0,
// 5), the point (4, 3) passes because 0 <= 4 <= 10 and 0 <= 3 <= 5. Heights are ignored.
bool InBox(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// Reduces each selected road to the straight line between its first and last vertex.
void StraightenRoads()
{
    int rc = RTNORM;
    const AcDbObjectIdArray roads = SelectWithPrompt(_T("\n选择道路中线:"), _T("VX_ROAD"), rc);
    if (rc != RTNORM) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    for (int i = 0; i < roads.length(); ++i) {
        AcDbPolyline* pPath = PathOf(roads[i]);
        if (!pPath) continue;
        // Removing index 1 again and again keeps both ends: five vertices take three removals to
        // leave the original first and last.
        if (pPath->numVerts() > 1) {
            while (pPath->numVerts() > 2) pPath->removeVertexAt(1);
            // The first vertex may still carry the bulge of an arc, which would bend the remaining
            // segment.
            pPath->setBulgeAt(0, 0.0);
            pPath->setBulgeAt(1, 0.0);
            SetPath(roads[i], pPath);
        }
        delete pPath;
    }
}

// Removes the vertices inside windows the user draws, the first and the last always kept.
void RemoveVerticesInWindows(AcDbObjectId roadId)
{
    // The path is fetched anew on each pass, so every window works on the result of the one
    // before. Ending the prompt leaves earlier windows applied.
    for (;;) {
        ads_point a, b;
        if (acedGetPoint(nullptr, _T("\n指定第一点:"), a) != RTNORM) return;
        if (acedGetCorner(a, _T("\n指定第二点:"), b) != RTNORM) return;
        // The corners are in user coordinates and the path is in world coordinates. The box tested
        // is aligned to the world axes.
        const AcGePoint3d wa = UcsToWorld(a), wb = UcsToWorld(b);
        AcDbPolyline* pPath = PathOf(roadId);
        if (!pPath) return;
        // Running backwards keeps the lower indices valid after a removal. Six vertices are
        // visited as 4, 3, 2, 1; with two vertices the start value is 0 and nothing is visited.
        for (int v = (int)pPath->numVerts() - 2; v >= 1; --v) {
            AcGePoint3d p;
            pPath->getPointAt(v, p);
            if (InBox(p, wa, wb)) pPath->removeVertexAt(v);
        }
        SetPath(roadId, pPath);
        delete pPath;
    }
}

}  // namespace

void cmdReplaceRoadPath()
{
    AcDbObjectId roadId;
    if (SelectEnt(roadId, _T("\n选择道路中线:"), _T("VX_ROAD"), _T("")) != RTNORM) return;
    {
        // Tests that the road can be opened for write before the user is asked for a new path, and
        // closes it again at once.
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) {
            acutPrintf(_T("\n选择错误"));
            return;
        }
        pRoad->close();
    }
    AcDbPolyline* pOld = PathOf(roadId);
    if (!pOld) return;
    // Both old ends are needed later to decide the direction of the new path, after the old
    // polyline has been deleted.
    AcGePoint3d start, end;
    pOld->getStartPoint(start);
    pOld->getEndPoint(end);
    delete pOld;
    dist_ent_highlight(roadId);
    AcDbObjectId curveId;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (SelectEnt(curveId, _T("\n选择新路径"), _T(""), _T("")) == RTNORM)
        GetEntVertPntsAndBlgs(curveId, points, bulges);
    // No curve picked ends the command silently; a curve that yields fewer than two points gets a
    // message.
    if (curveId.isNull() || points.length() < 2) {
        if (!curveId.isNull()) acutPrintf(_T("\n选择错误"));
        dist_ent_unhighlight(roadId);
        return;
    }
    // The new path runs the way the old one did.
    if (end.distanceTo(points[0]) < start.distanceTo(points[0])) ReVerse(points, bulges);
    AcDbPolyline* pNew = nullptr;
    DrawPolyline(points, bulges, pNew);
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) == Acad::eOk) {
        // The colour is read before the path is replaced and set again afterwards.
        const Adesk::UInt16 colour = pRoad->colorIndex();
        // Called while the road still has its old path.
        UnlinkRoadEnd(pRoad, 2);
        pRoad->set(pNew);
        pRoad->setColorIndex(colour);
        pRoad->close();
        // Takes the id, so the road is closed first rather than left open for write.
        BreakRoadAtCrossings(roadId);
    }
    delete pNew;
    DeleteEnt(curveId);
    dist_ent_unhighlight(roadId);
}

// Rounds the bend between two segments of one road. Both picks become segment indices, the
// straight chords of those segments go to ComputeEdgeFillet, and the path is rebuilt around the
// two contact points it returns.
void cmdFilletRoadSegments()
{
    AcDbObjectId first, second;
    AcGePoint3d p1, p2;
    if (SelectEnt1(first, _T("\n选择道路的一段:"), p1, _T("VX_ROAD"), _T("")) != RTNORM) return;
    dist_ent_highlight(first);
    // The destructor removes the highlight on every way out of the command, including the early
    // returns.
    struct Unhighlight {
        AcDbObjectId id;
        ~Unhighlight() { dist_ent_unhighlight(id); }
    } unhighlight{first};
    if (SelectEnt1(second, _T("\n选择道路的二段:"), p2, _T("VX_ROAD"), _T("")) != RTNORM) return;
    // Picks on two different roads leave the path null and so share the error message below.
    AcDbPolyline* pPath = first == second ? PathOf(first) : nullptr;
    int i = -1, j = -1;
    if (pPath) {
        // Picks usually lie beside the line, so they are moved onto the path before their segments
        // are looked up.
        pPath->getClosestPointTo(p1, p1);
        pPath->getClosestPointTo(p2, p2);
    }
    if (!pPath || !GetSegmentIndexAtPoint(pPath, p1, i) || !GetSegmentIndexAtPoint(pPath, p2, j) || i == j) {
        acutPrintf(_T("\n选择同一道路的相邻子段"));
        delete pPath;
        return;
    }
    dist_vert_highlight(p1);
    dist_vert_highlight(p2);
    CString prompt;
    prompt.Format(_T("\n输入转角半径<%0.2f>:"), g_filletRadius);
    double radius = g_filletRadius;
    // Enter returns RTNONE and keeps the remembered radius. A typed or shown distance replaces it,
    // and any other result cancels.
    const int rc = acedGetDist(nullptr, prompt, &radius);
    acedRedraw(nullptr, 1);
    if (rc == RTNORM)
        g_filletRadius = radius;
    else if (rc != RTNONE) {
        delete pPath;
        return;
    }
    // The picks may be made in either order. Vertices s + 1 to t are the ones the rounding
    // replaces.
    const int s = std::min(i, j), t = std::max(i, j);
    // Both chords end at the bend, as the fillet of two edges meeting at a node expects.
    auto chord = [&](int from, int to) {
        AcGePoint3d a, b;
        pPath->getPointAt(from, a);
        pPath->getPointAt(to, b);
        AcDbPolyline* pLine = new AcDbPolyline();
        pLine->addVertexAt(0, AcGePoint2d(a.x, a.y));
        pLine->addVertexAt(1, AcGePoint2d(b.x, b.y));
        return pLine;
    };
    AcDbPolyline* pA = chord(s, s + 1);
    AcDbPolyline* pB = chord(t + 1, t);
    AcGePoint3d c1, c2;
    double bulge = 0.0;
    // Only a result of 1 supplies usable contact points and a bulge; otherwise the road keeps its
    // path.
    const int made = ComputeEdgeFillet(pA, pB, g_filletRadius, c1, c2, bulge);
    delete pA;
    delete pB;
    if (made != 1) {
        acutPrintf(_T("\n半径不合理:"));
        delete pPath;
        return;
    }
    // With four vertices, s = 0 and t = 1, vertex 0 is copied, the two contact points follow, then
    // vertices 2 and 3: five in all, and the old corner 1 is gone.
    AcDbPolyline* pNew = new AcDbPolyline();
    unsigned int n = 0;
    for (int v = 0; v <= s; ++v) {
        AcGePoint2d p;
        pPath->getPointAt(v, p);
        double b = 0.0;
        pPath->getBulgeAt(v, b);
        pNew->addVertexAt(n++, p, b);
    }
    pNew->setBulgeAt(n - 1, 0.0);  // the chord of segment s ends at the first contact point
    // A bulge shapes the segment that leaves its vertex, so the arc runs from c1 to c2, and the
    // zero at c2 makes the next piece straight.
    pNew->addVertexAt(n++, AcGePoint2d(c1.x, c1.y), bulge);
    pNew->addVertexAt(n++, AcGePoint2d(c2.x, c2.y), 0.0);
    // Vertices past the bend keep their bulges, so arcs further along survive.
    for (int v = t + 1; v < (int)pPath->numVerts(); ++v) {
        AcGePoint2d p;
        pPath->getPointAt(v, p);
        double b = 0.0;
        pPath->getBulgeAt(v, b);
        pNew->addVertexAt(n++, p, b);
    }
    SetPath(first, pNew);
    delete pNew;
    delete pPath;
}

void cmdAddRoadVertex()
{
    AcDbObjectId roadId;
    // Fetched once, before the loop; all picks are projected onto this polyline.
    AcDbPolyline* pPath = PickRoadForEdit(roadId) == RTNORM ? PathOf(roadId) : nullptr;
    if (pPath) {
        ads_point p;
        while (acedGetPoint(nullptr, _T("\n选择位置:"), p) == RTNORM) {
            AcGePoint3d on;
            pPath->getClosestPointTo(UcsToWorld(p), on);
            Zph_Road* pRoad = nullptr;
            // Opened and closed for each point, so the road is not held open while the prompt
            // waits.
            if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) break;
            pRoad->AddPoint(on);
            pRoad->close();
        }
        delete pPath;
    }
    ClearPickfirst();
}

void cmdDeleteRoadVertex()
{
    AcDbObjectId roadId;
    // A road leads to the window loop. A keyword straightens or cleans a selection of roads
    // instead, and may be typed at this pick or at the one below.
    int rc = PickRoadForEdit(roadId, _T("A D"));
    if (rc != RTNORM) {
        ads_name name;
        ads_point at;
        if (rc != RTKWORD) {
            acedInitGet(0, _T("A D"));
            // Unlike the first pick, this one accepts any entity, so the class is checked again
            // before editing.
            rc = acedEntSel(_T("\n选择道路[道路拉直(A)/删重复点(D)]:"), name, at);
        }
        if (rc == RTKWORD) {
            ACHAR keyword[8] = {};
            // The typed keyword has to be fetched before another input call replaces it.
            acedGetInput(keyword, 8);
            ClearPickfirst();
            if (keyword[0] == L'A')
                StraightenRoads();
            else
                cmdRefreshRoadPaths();
            return;
        }
        if (rc != RTNORM) {
            ClearPickfirst();
            return;
        }
        acdbGetObjectId(roadId, name);
    }
    AcDbEntity* pEnt = nullptr;
    // pEnt is set for any entity that opened, road or not, so it is closed whatever the answer.
    const bool road = acdbOpenObject(pEnt, roadId, AcDb::kForRead) == Acad::eOk && Zph_Road::cast(pEnt);
    if (pEnt) pEnt->close();
    if (!road)
        acutPrintf(_T("\n请选择道路实体"));
    else
        RemoveVerticesInWindows(roadId);
    ClearPickfirst();
}

void cmdRefreshRoadPaths()
{
    int rc = RTNORM;
    AcDbObjectIdArray roads = SelectWithPrompt(_T("\n选择道路[回车所有]:"), _T("VX_ROAD"), rc);
    if (rc == RTCAN) return;
    // Enter, or any other result that is neither a selection nor a cancel, means all roads.
    if (rc != RTNORM) SelectAllRoads(roads);
    // Reactors stay off during the batch of writes. The loop has no early return, so the flag is
    // always set back to 1 below.
    g_Optbook.reactorsEnabled = 0;
    for (int i = 0; i < roads.length(); ++i) {
        AcDbPolyline* pPath = PathOf(roads[i]);
        if (!pPath) continue;
        dist_cur_removeSamePt(pPath);
        if (pPath) SetPath(roads[i], pPath);
        delete pPath;
    }
    g_Optbook.reactorsEnabled = 1;
}
