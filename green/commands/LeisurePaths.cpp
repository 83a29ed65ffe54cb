/*
 * Draws leisure paths as pairs of edge curves and opens the junctions where they meet other paths.
 * Two commands run a jig through DrawPath, the third offsets selected curves; all of them hand the
 * new edges to TrimPathJunctions with the edges CollectPaths found beforehand. There the crossings
 * of edge pairs are gathered first, and only then is an edge split and its short pieces dropped.
 * Each command's width lives in a file-level Width and is passed by reference, so a changed width
 * is still there at the next run.
 */
#include "green/commands/LeisurePaths.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/commands/PathJigs.h"
#include "green/plan/PathPreviews.h"
#include "green/core/GreenLayers.h"
#include "green/core/UnitTexts.h"
#include "sys/CString.h"

namespace {

// Entity types CollectPaths accepts as path edges; an edge of a type not named here would not be
// found, and its junctions would stay closed.
const ACHAR kPathTypes[] = _T("LINE,ARC,POLYLINE,LWPOLYLINE,SPLINE");

// A path width with the flag AdjustLength needs. Adjusted brings the value in line with the unit
// setting and returns a reference, so what the user enters is stored here directly.
struct Width {
    double value = 2.5;
    int flag = 1;
    double& Adjusted()
    {
        AdjustLength(flag, g_Optbook.unitConversion != 0, value);
        return value;
    }
};
// Each command keeps its own width between runs.
Width g_polylineWidth, g_smoothWidth, g_curveWidth;

// Compares extents in x and y only. Touching counts as meeting: ranges 0 to 2 and 2 to 5 overlap.
bool Overlap(const AcGePoint3d& hiA, const AcGePoint3d& loA, const AcGePoint3d& hiB, const AcGePoint3d& loB)
{
    return loA.x <= hiB.x && loB.x <= hiA.x && loA.y <= hiB.y && loB.y <= hiA.y;
}

// Splits the curve at the points; with two pieces or more the long ones replace it.
void SplitAndDrop(AcDbObjectId id, AcGePoint3dArray points, double shortest)
{
    // This also removes crossings at the curve's ends, so an edge that is merely touched at an end
    // comes back with no points and stays whole. The points are a copy; the caller's array is
    // unchanged.
    SortPointsAlongCurve(id, points);
    if (points.isEmpty()) return;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForWrite);
    if (curve.openStatus() != Acad::eOk) return;
    AcDbVoidPtrArray pieces;
    // getSplitCurves needs the points in order along the curve, hence the sort above. On failure
    // or with a single piece, the pieces are freed and the original stays.
    if (curve->getSplitCurves(points, pieces) != Acad::eOk || pieces.length() < 2) {
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
        return;
    }
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        double endParam = 0, length = 0;
        piece->getEndParam(endParam);
        piece->getDistAtParam(endParam, length);
        AcDbObjectId pieceId;
        // A piece that is too short or cannot be added still belongs to this function and must be
        // deleted. At width 2.5 the limit is 3.75, so a piece of 2.5 across another path goes and
        // one of 10 stays.
        if (length > shortest && AddEntToDb(piece, pieceId)) continue;
        delete piece;
    }
    curve->erase();
}

// The start point, or W for a new width ("\n输入小路宽度<%0.2f>:"); false when the command ends.
bool AskStart(double& width, AcGePoint3d& start)
{
    while (true) {
        // The keyword list holds for the next input call only, so it is set again on each pass.
        acedInitGet(0, _T("W"));
        ads_point p;
        const int rc = acedGetPoint(nullptr, _T("\n指定起点[设置宽度(W)]:"), p);
        if (rc == RTNORM) {
            start = AcGePoint3d(p[X], p[Y], p[Z]);
            return true;
        }
        if (rc != RTKWORD) return false;
        CString prompt;
        prompt.Format(_T("\n输入小路宽度<%0.2f>:"), width);
        double value = width;
        const int answer = acedGetDist(nullptr, prompt, &value);
        if (answer == RTNORM) width = value;
        // Enter at the width prompt keeps the old width and returns to the point prompt;
        // cancelling there ends the command.
        if (answer != RTNORM && answer != RTNONE) return false;
    }
}

// Runs one jig command from start point to trimmed junctions. The width refers to the command's
// stored value, so changes made in AskStart or in the jig are kept even when no path results.
template <class Jig, class... Args>
void DrawPath(double& width, Args... args)
{
    // Collected before the jig runs, so the list holds only paths that were there earlier.
    const AcDbObjectIdArray existing = CollectPaths();
    AcGePoint3d start;
    if (!AskStart(width, start)) return;
    CLayer layer(greenlayers::kGroup, greenlayers::kLeisurePath, 1);
    Jig jig(start, width, args...);
    jig.Run();
    width = jig.Width();
    // With no earlier paths there is nothing to cut, since a path's own edges are not split
    // against each other.
    if (!jig.Result().isEmpty() && !existing.isEmpty()) TrimPathJunctions({jig.Result()}, existing, width);
}

}  // namespace

AcDbObjectIdArray CollectPaths()
{
    AcDbObjectIdArray ids;
    LayerParam param;
    GetLayerParam(greenlayers::kGroup, greenlayers::kLeisurePath, param);
    resbuf* filter = acutBuildList(RTDXF0, kPathTypes, 8, param.layerName.GetString(), RTNONE);
    ads_name ss;
    // The X mode searches the whole drawing without asking the user. When nothing matches, the
    // empty array is returned.
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return ids;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) ids.append(id);
    }
    acedSSFree(ss);
    return ids;
}

int IntersectCurvePair(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points)
{
    AcGePoint3d hiA, loA, hiB, loB;
    // The extents are compared first, so curves that lie apart are not opened for the costlier
    // intersection.
    if (!GetEntExt(a, hiA, loA) || !GetEntExt(b, hiB, loB) || !Overlap(hiA, loA, hiB, loB)) return 0;
    AcDbObjectPointer<AcDbCurve> curveA(a, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> curveB(b, AcDb::kForRead);
    if (curveA.openStatus() != Acad::eOk || curveB.openStatus() != Acad::eOk) return 0;
    // Neither curve is extended, so only crossings that lie on both count. The result 1 means the
    // pair was compared; the points may still be none.
    curveA->intersectWith(curveB.object(), AcDb::kOnBothOperands, points);
    return 1;
}

void SortPointsAlongCurve(AcDbObjectId id, AcGePoint3dArray& points)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) {
        // Emptying the points makes SplitAndDrop leave a curve alone that could not be read.
        points.setLogicalLength(0);
        return;
    }
    double endParam = 0, length = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    std::vector<std::pair<double, int>> along;
    for (int i = 0; i < points.length(); ++i) {
        double d = 0;
        if (curve->getDistAtPoint(points[i], d) != Acad::eOk) continue;
        // A cut at an end would leave a piece of practically no length. On a curve of length 10,
        // crossings at 0, 4 and 9.99995 leave only the one at 4.
        if (d < 0.0001 || length - d < 0.0001) continue;
        along.emplace_back(d, i);
    }
    std::stable_sort(along.begin(), along.end(), [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
        return a.first < b.first;
    });
    AcGePoint3dArray sorted;
    for (const auto& a : along) sorted.append(points[a.second]);
    points = sorted;
}

// Works in two passes: crossings are collected for the edges first, then the edges are split.
// Splitting during the first pass would erase curves that later pairs still have to be compared
// with.
void TrimPathJunctions(const std::vector<AcDbObjectIdArray>& added, AcDbObjectIdArray existing, double width)
{
    // Every edge once, with its extents and its group: −1 for the paths already there (never split against
    // each other), else the new path it belongs to (whose own edges are not split against each other).
    struct Edge {
        AcDbObjectId id;
        int group;
        AcGePoint3d hi, lo;
        AcGePoint3dArray crossings;
    };
    std::vector<Edge> edges;
    for (size_t g = 0; g < added.size(); ++g)
        for (int i = 0; i < added[g].length(); ++i) {
            // A new edge that is also in the existing list would enter twice, the second time
            // under group −1, and be compared with its own path. The list is a copy, so the
            // caller's stays as it was.
            existing.remove(added[g][i]);
            edges.push_back({added[g][i], static_cast<int>(g), {}, {}, {}});
        }
    for (int i = 0; i < existing.length(); ++i) edges.push_back({existing[i], -1, {}, {}, {}});
    for (Edge& e : edges) GetEntExt(e.id, e.hi, e.lo);
    // A sweep along x: only edges whose extents meet are opened together.
    std::vector<size_t> order(edges.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting by left end lets the inner loop stop at the first edge that starts right of the
    // current one. For an edge from x 0 to 10, one starting at 4 is tested and one starting at 12
    // ends the loop.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return edges[a].lo.x < edges[b].lo.x; });
    for (size_t k = 0; k < order.size(); ++k) {
        Edge& a = edges[order[k]];
        for (size_t m = k + 1; m < order.size() && edges[order[m]].lo.x <= a.hi.x; ++m) {
            Edge& b = edges[order[m]];
            // Existing edges all carry −1, so this one test skips both existing pairs and the
            // edges of one path.
            if (a.group == b.group || !Overlap(a.hi, a.lo, b.hi, b.lo)) continue;
            AcGePoint3dArray found;
            if (!IntersectCurvePair(a.id, b.id, found)) continue;
            // Both edges receive the crossings, because each of them is split at the junction.
            a.crossings.append(found);
            b.crossings.append(found);
        }
    }
    for (Edge& e : edges) SplitAndDrop(e.id, e.crossings, 1.5 * width);
}

void cmdLeisurePath() { DrawPath<PolylinePathJig>(g_polylineWidth.Adjusted()); }

void cmdSmoothLeisurePath()
{
    // The user's snap setting is saved, replaced while the path is drawn and put back afterwards.
    // DrawPath returns here after a cancelled input too, so the restore still runs.
    resbuf osmode;
    acedGetVar(_T("OSMODE"), &osmode);
    resbuf snap;
    snap.restype = RTSHORT;
    snap.resval.rint = 673;
    acedSetVar(_T("OSMODE"), &snap);
    DrawPath<SplinePathJig>(g_smoothWidth.Adjusted(), static_cast<int>(SplinePathJig::kSmoothPath));
    acedSetVar(_T("OSMODE"), &osmode);
}

// Replaces selected curves by two edges each, half the width to either side. Trimming waits until
// the last curve is done, so the new paths are also opened against each other.
void cmdPathsFromCurves()
{
    double& width = g_curveWidth.Adjusted();
    CLayer layer(greenlayers::kGroup, greenlayers::kLeisurePath, 1);
    LayerParam param;
    GetLayerParam(greenlayers::kGroup, greenlayers::kLeisurePath, param);
    CString prompt;
    prompt.Format(_T("\n输入宽度<%0.2f>:"), width);
    double value = width;
    const int rc = acedGetDist(nullptr, prompt, &value);
    // Cancel ends the command; Enter keeps the stored width.
    if (rc == RTCAN) return;
    if (rc == RTNORM) width = value;
    const ACHAR* prompts[2] = {_T("\n选择曲线:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("SPLINE,POLYLINE,LWPOLYLINE,LINE,ARC"), RTNONE);
    ads_name ss;
    const int picked = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (picked != RTNORM) {
        acedPrompt(_T("\n选择实体错误!"));
        return;
    }
    // Taken before new edges are added. A selected curve may itself lie on the path layer and so
    // be in this list.
    AcDbObjectIdArray existing = CollectPaths();
    // Every curve becomes its two edges, then all junctions are opened at once.
    std::vector<AcDbObjectIdArray> paths;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) continue;
        AcDbVoidPtrArray edges;
        {
            // The inner block closes the curve before DeleteEnt has to open it again.
            AcDbObjectPointer<AcDbEntity> curve(id, AcDb::kForWrite);
            if (curve.openStatus() != Acad::eOk) continue;
            AcDbEntity* entity = curve.object();
            // For a width of 2.5 the offsets are 1.25 and −1.25.
            OffsetCentred(entity, width / 2, edges);
            OffsetCentred(entity, -width / 2, edges);
        }
        AcDbObjectIdArray added;
        for (int k = 0; k < edges.length(); ++k) {
            auto* edge = static_cast<AcDbEntity*>(edges[k]);
            edge->setLayer(param.layerName, Adesk::kTrue);
            AcDbObjectId edgeId;
            // Once added, an edge is handled by its id; one that could not be added is still owned
            // here and is freed.
            if (AddEntToDb(edge, edgeId))
                added.append(edgeId);
            else
                delete edge;
        }
        // The curve goes only when its path stands.
        if (added.isEmpty()) continue;
        DeleteEnt(id);
        // The deleted curve must leave the list, or it would enter the trimming as an existing
        // edge.
        existing.remove(id);
        paths.push_back(added);
    }
    acedSSFree(ss);
    TrimPathJunctions(paths, existing, width);
    acedUpdateDisplay();
}
