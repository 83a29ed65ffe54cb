/*
 * Turns selected curves into roads and joins them to the existing network. Each curve becomes a
 * list of vertices and bulges, then one or more centre paths, then road entities, after which the
 * curve is erased. Next the roads are split where they cross, which also collects the nodes, and
 * finally the roads are linked with corners at the nodes left after close neighbours are merged.
 * The order matters: linking works on the pieces and the points that the splitting produced. Road
 * reactors are off throughout.
 */
#include "streetnet/commands/GenerateRoads.h"

#include "base/curve/CurveCompare.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "streetnet/core/CentreLines.h"
#include "streetnet/core/PointGrid.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/entities/RoadBoardSection.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "streetnet/module/StreetnetResources.h"

#include <cmath>
#include <vector>

namespace {

const double kSamplingStep = 10.0;
const double kNodeMergeDistance = 20.0;
// Used for the corners of every node; the user is not asked for a radius here.
const double kDefaultCornerRadius = 15.0;

// Switches the road reactors off for its scope and gives back the value it found.
class ReactorsOff {
public:
    // Saving the old value instead of assuming 1 lets scopes be nested and respects reactors that
    // were already off.
    ReactorsOff() : saved_(g_Optbook.reactorsEnabled) { g_Optbook.reactorsEnabled = 0; }
    ~ReactorsOff() { g_Optbook.reactorsEnabled = saved_; }
    ReactorsOff(const ReactorsOff&) = delete;
    ReactorsOff& operator=(const ReactorsOff&) = delete;

private:
    int saved_;
};

// A curve without vertices is sampled every 10 units of length (whole-number distances), then its end and,
// when closed, its start again.
void SampleCurve(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, id, AcDb::kForRead) != Acad::eOk) return;
    double endParam = 0.0, length = 0.0;
    if (pCurve->getEndParam(endParam) == Acad::eOk && pCurve->getDistAtParam(endParam, length) == Acad::eOk) {
        AcGePoint3d point;
        // A length of 25 gives samples at 0, 10 and 20, and the end point follows below; at 20 the
        // loop stops after 10, so the end is not taken twice. With zero bulges the road runs along
        // straight chords.
        for (double dist = 0.0; dist < length; dist = std::trunc(dist + kSamplingStep)) {
            if (pCurve->getPointAtDist(dist, point) != Acad::eOk) break;
            points.append(point);
            bulges.append(0.0);
        }
        if (pCurve->getEndPoint(point) == Acad::eOk) {
            points.append(point);
            bulges.append(0.0);
        }
        if (pCurve->isClosed() && points.length() > 0) {
            points.append(points[0]);
            bulges.append(0.0);
        }
    }
    pCurve->close();
}

void ExtractVertices(AcDbObjectId id, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    // Sampling is the fallback for curves that deliver no vertices of their own. In both lists
    // entry i belongs together, so points and bulges are always added and removed in pairs.
    GetEntVertPntsAndBlgs(id, points, bulges);
    if (points.length() > 0) return;
    SampleCurve(id, points, bulges);
    if (points.length() < 2) {
        points.setLogicalLength(0);
        bulges.setLogicalLength(0);
        return;
    }
    const int last = points.length() - 1;
    // A closed curve's end point equals its start, and SampleCurve then adds the start once more;
    // one of the two is dropped here, leaving a single closing point.
    if (points[last].isEqualTo(points[last - 1])) {
        points.removeAt(last);
        bulges.removeAt(bulges.length() - 1);
    }
}

// The in-memory centre paths of one curve: one per segment when the list crosses itself, else one.
std::vector<AcDbPolyline*> PiecesOf(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges)
{
    std::vector<AcDbPolyline*> pieces;
    // PointListCrossesItself decides: a list that does not cross itself stays one path with all
    // its bends.
    if (!PointListCrossesItself(points, bulges)) {
        AcDbPolyline* pPline = nullptr;
        DrawPolyline(points, bulges, pPline);
        if (pPline) pieces.push_back(pPline);
        return pieces;
    }
    // Five points give four paths. The caller owns the returned polylines and has to delete them.
    for (int i = 0; i + 1 < points.length(); ++i) {
        AcGePoint3dArray pair;
        pair.append(points[i]);
        pair.append(points[i + 1]);
        AcGeDoubleArray pairBulges;
        // Bulge i shapes the segment from point i to i + 1, so it goes to the first vertex of the
        // pair; the second vertex starts no segment and gets 0. A list of bulges that is too short
        // counts as straight.
        pairBulges.append(i < bulges.length() ? bulges[i] : 0.0);
        pairBulges.append(0.0);
        AcDbPolyline* pPline = nullptr;
        DrawPolyline(pair, pairBulges, pPline);
        if (pPline) pieces.push_back(pPline);
    }
    return pieces;
}

Zph_Road* NewRoad(const CRoadBoardParam& param, const AcDbPolyline* pPath)
{
    Zph_Road* pRoad = new Zph_Road();
    WriteRoadBoardParam(*pRoad, param);
    // Each new road starts from the module's current road parameters, in addition to the board
    // values from the dialog.
    pRoad->SetRoadParam(CurrentRoadParam());
    pRoad->set(pPath);
    return pRoad;
}

// Makes the roads of one curve and then erases the curve; a curve with fewer than two distinct points, or of which
// no road could be added to the drawing, stays.
void MakeRoadsOfCurve(AcDbObjectId curveId, const CRoadBoardParam& param, AcDbObjectIdArray& roads)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    ExtractVertices(curveId, points, bulges);
    RemoveRepeatedPoints(points, bulges);
    if (points.length() <= 1) return;
    bool made = false;
    for (AcDbPolyline* pPiece : PiecesOf(points, bulges)) {
        Zph_Road* pRoad = NewRoad(param, pPiece);
        AcDbObjectId roadId;
        if (AddEntToDb(pRoad, roadId)) {
            roads.append(roadId);
            made = true;
        } else {
            // A road that was not added has no other owner. The piece is deleted in either case,
            // since it only served to build the road.
            delete pRoad;
        }
        delete pPiece;
    }
    // One road added is enough to erase the curve, even if other pieces of it failed.
    if (made) DeleteEnt(curveId);
}

// The node list in order of insertion, each point once at the geometry tolerance.
struct NodeList {
    AcGePoint3dArray points;
    PointGrid grid{1.0};
    void Append(const AcGePoint3d& point)
    {
        // The grid answers whether the point is known, while points keeps the order that
        // MergeNodes depends on. MergeNodes later thins points alone, so nothing may be appended
        // after it: the grid would still know the removed nodes.
        if (grid.HasEqual(point)) return;
        grid.Insert(point);
        points.append(point);
    }
};

bool RoadEnds(AcDbObjectId roadId, AcGePoint3d& start, AcGePoint3d& end)
{
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return false;
    return road->getStartPoint(start) == Acad::eOk && road->getEndPoint(end) == Acad::eOk;
}

// Splits each generated road and every road it crosses that is not one of them at the crossings.
void BreakAtCrossings(const AcDbObjectIdArray& roads, NodeList& nodes)
{
    acedSetStatusBarProgressMeter(L"正在断开道路...", 0, roads.length());
    for (int r = 0; r < roads.length(); ++r) {
        acedSetStatusBarProgressMeterPos(r);
        AcGePoint3d start, end;
        if (!RoadEnds(roads[r], start, end)) continue;
        nodes.Append(start);
        nodes.Append(end);
        AcDbObjectIdArray crossed;
        AcGePoint3dArray points;
        // crossed[i] is the road met at points[i]; the two arrays are read by the same index
        // below.
        GetRoadCrossingsById(roads[r], crossed, points);
        for (int i = 0; i < crossed.length(); ++i) {
            // A generated road is split in its own turn of the outer loop, so only the others are
            // split from here.
            if (roads.contains(crossed[i])) continue;
            const AcDbObjectId old = crossed[i];
            AcDbObjectId first, second;
            SplitRoadAtPoint(old, points[i], first, second);
            // Should the same road be crossed again further on, its entry now names the second
            // piece, and the next split is made there.
            if (!second.isNull() && second != old) ReplaceIdInArray(crossed, old, second);
        }
        AcDbObjectId current = roads[r];
        for (int i = 0; i < points.length(); ++i) {
            nodes.Append(points[i]);
            AcDbObjectId first, second;
            SplitRoadAtPoint(current, points[i], first, second);
            // The next point is split on the second piece, which relies on the later points lying
            // on that piece. If no second piece came back, the same road is used again.
            if (!second.isNull()) current = second;
        }
        CAD_FlushAcadGraphicsQueue();
    }
}

// A run of nodes closer than the network tolerance to their predecessor in the list collapses onto its first.
void MergeNodes(AcGePoint3dArray& nodes)
{
    for (int i = 1; i < nodes.length();) {
        // The index stays after a removal, so the next node is measured against the same survivor:
        // at 0, 15 and 30 along a line, 15 goes and 30 stays, being 30 from 0. A distance of
        // exactly 20 is kept.
        if (nodes[i].distanceTo(nodes[i - 1]) < kNodeMergeDistance)
            nodes.removeAt(i);
        else
            ++i;
    }
}

}  // namespace

CRoadParam& CurrentRoadParam()
{
    // One object for the whole module, handed out by reference: a caller that changes it changes
    // the parameters of roads made later.
    static CRoadParam param;
    return param;
}

int GenerateRoadsFromCurves(const AcDbObjectIdArray& curves, const CRoadBoardParam& param)
{
    // Declared before the edit scope and therefore destroyed after it, so the reactors are still
    // off while that scope closes.
    ReactorsOff reactorsOff;
    // Every road is drawn once, with its network complete.
    const NetworkEditScope edit;
    AcDbObjectIdArray roads;
    acedSetStatusBarProgressMeter(L"正在生成道路", 0, curves.length());
    for (int i = 0; i < curves.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        MakeRoadsOfCurve(curves[i], param, roads);
    }
    NodeList list;
    BreakAtCrossings(roads, list);
    AcGePoint3dArray& nodes = list.points;
    MergeNodes(nodes);
    acedSetStatusBarProgressMeter(L"正在处理倒角", 0, nodes.length());
    for (int i = 0; i < nodes.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        LinkRoadsAtPoint(nodes[i], kDefaultCornerRadius, 1);
    }
    acedRestoreStatusBar();
    // Counts the roads made from the curves; pieces that arise from splitting are not added to the
    // list.
    return roads.length();
}

void cmdGenerateRoads()
{
    CRoadDrawDlg dialog;
    {
        // Ends with the dialog, so the selection that follows runs without the module's resource
        // scope.
        StreetnetResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    // Takes just the board parameters out of the dialog; the rest of it is not needed further on.
    const CRoadBoardParam param = dialog;
    CLayer layer(L"道路", L"道路中线", 1);
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,POLYLINE,LWPOLYLINE,SPLINE,CIRCLE,ELLIPSE", 0);
    const ACHAR* prompts[2] = {L"\n选择曲线对象:", L"选择错误,请重新选择!"};
    ads_name ss;
    const int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray curves;
    SSToIds(ss, curves);
    acedSSFree(ss);
    acutPrintf(L"共消除了%d根重线", XcCxFun(curves));
    GenerateRoadsFromCurves(curves, param);
}
