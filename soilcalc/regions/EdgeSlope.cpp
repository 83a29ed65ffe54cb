/*
 * Builds an earthwork slope along one picked edge of a region outline and adds up its fill and
 * cut. The corner blocks on the edge give the starting points; each level moves every point
 * outwards, so the slope becomes a stack of point lines with equal counts, the last one being the
 * foot on the natural ground. Neighbouring points of two successive lines bound a cell, which is
 * computed against the terrain and drawn as a face. The totals end up in a label linked to the
 * outline. Picking and reading come first, so failures there leave before any slope is drawn.
 */
#include "soilcalc/regions/EdgeSlope.h"

#include <algorithm>
#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/curve/VertsAndBulges.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/DistLayer.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/regions/SpotHeightSets.h"

namespace {

// The picked edge of a region outline.
struct Edge {
    AcDbObjectId outline;
    // Both lie at 1e300 in x and y when the picked segment is an arc; later steps test x against
    // 1e299 for this.
    AcGePoint3d start, end;
    int number = 0;  // 1 for the segment from the first vertex
    bool clockwise = false;
    AcGePoint3dArray vertices;  // the outline's corners, a repeated first vertex dropped
};

// The pick of a region outline's straight segment; false after the failure's message (or silently on cancel).
bool PickEdge(Edge& edge)
{
    const CString regionLayer = EarthworkLayer(_T("土方区域"));
    AcGePoint3d picked;
    for (;;) {
        ads_name name;
        ads_point p;
        const int rc = acedEntSel(_T("\n选择放坡边:"), name, p);
        if (rc == RTCAN) return false;
        if (rc != RTNORM) {
            acutPrintf(_T("\n选择错误,请重新选择!"));
            return false;
        }
        acdbGetObjectId(edge.outline, name);
        picked.set(p[X], p[Y], 0);
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenAcDbEntity(pEnt, edge.outline, AcDb::kForRead) != Acad::eOk) continue;
        const bool polyline = pEnt->isKindOf(AcDbPolyline::desc());
        ACHAR* layer = pEnt->layer();
        bool onLayer = CString(layer).CompareNoCase(regionLayer) == 0;
        acutDelString(layer);
        // The distance from the pick to the picked entity, the limit for an outline lying under
        // it. With the cell edge 0.2 away, an outline 0.2 away is taken and one 0.5 away is not;
        // the 1e-9 below absorbs rounding. It stays 0 for an entity that is no curve.
        double reach = 0;
        if (AcDbCurve* pCurve = AcDbCurve::cast(pEnt)) {
            AcGePoint3d closest;
            if (pCurve->getClosestPointTo(picked, closest) == Acad::eOk) reach = closest.distanceTo(picked);
        }
        pEnt->close();
        // The pick is among the region layer's polylines: an outline under the picked entity (a grid cell
        // shares its edges) is taken instead.
        if (!onLayer) {
            AcDbObjectIdArray outlines;
            SelectOnLayer(_T("LWPOLYLINE"), regionLayer, outlines);
            for (int i = 0; i < outlines.length() && !onLayer; ++i) {
                AcDbCurve* pCurve = nullptr;
                if (acdbOpenObject(pCurve, outlines[i], AcDb::kForRead) != Acad::eOk) continue;
                AcGePoint3d closest;
                if (pCurve->getClosestPointTo(picked, closest) == Acad::eOk &&
                    closest.distanceTo(picked) <= reach + 1e-9) {
                    edge.outline = outlines[i];
                    onLayer = true;
                }
                pCurve->close();
            }
            // The outline now comes from a selection of polylines, so the type of the entity first
            // picked no longer matters.
            if (onLayer) break;
        }
        if (!polyline) {
            acutPrintf(_T("\n选择的不是PolyLine,请重新点取!"));
            return false;
        }
        // A polyline on another layer leads to a new prompt, while an entity of another type ends
        // the pick.
        if (!onLayer) {
            acutPrintf(_T("选择错误,请重新选择!"));
            continue;
        }
        break;
    }
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, edge.outline, AcDb::kForWrite) != Acad::eOk) return false;
    // Closing gives the last vertex a segment back to the first, so every index from 0 to n - 1
    // names a segment. This is why the outline is opened for writing, and the change stays in the
    // drawing.
    if (!pPline->isClosed()) pPline->setClosed(Adesk::kTrue);
    AcGePoint3d closest;
    double param = 0;
    pPline->getClosestPointTo(picked, closest);
    pPline->getParamAtPoint(closest, param);
    const unsigned n = pPline->numVerts();
    // The whole part of the curve parameter is the segment index: 2.4 lies on segment 2, which is
    // edge number 3. A parameter of n at the closing point is held at n - 1.
    unsigned segment = std::min(static_cast<unsigned>(std::floor(param)), n > 0 ? n - 1 : 0);
    const bool straight = pPline->segType(segment) == AcDbPolyline::kLine;
    for (unsigned i = 0; i < n; ++i) {
        AcGePoint3d v;
        pPline->getPointAt(i, v);
        edge.vertices.append(v);
    }
    const double elevation = pPline->elevation(), thickness = pPline->thickness();
    if (straight) pPline->getLineSegAt(segment, edge.start, edge.end);
    pPline->close();
    // An arc segment gives no edge points.
    if (!straight) edge.start = edge.end = AcGePoint3d(1e300, 1e300, 0);
    // These heights show only in the temporary edge line; the slope starts from the design
    // elevations of the corner blocks.
    edge.start.z = elevation;
    edge.end.z = elevation + thickness;
    edge.number = static_cast<int>(segment) + 1;
    // A repeated vertex would be its own neighbour when the corner bisector is formed, leaving one
    // side of the corner without direction.
    if (edge.vertices.length() > 1 && edge.vertices.last().distanceTo(edge.vertices.first()) < 0.0001)
        edge.vertices.removeLast();
    int winding = 0;
    if (!polyWindingNumber(edge.outline, winding)) {
        acutPrintf(_T("\n选择的PolyLine判断顺时针时错误!"));
        return false;
    }
    // Decides on which side of the edge the slope is laid.
    edge.clockwise = winding <= 0;
    return true;
}

// The triangulation is asked first; where it gives no height, the spot heights themselves supply
// one.
double NaturalAt(const CMyTin& tin, const AcGePoint3dArray& spots, double x, double y)
{
    AcGePoint3d p(x, y, 0);
    if (tin.Interpolate(p) != 1) GetPtHeightByArr(spots, p);
    return p.z;
}

// The plan distance of a point from the segment a–b.
double SegmentDistance(AcGePoint3d a, AcGePoint3d b, AcGePoint3d p)
{
    const AcGeVector3d ab = b - a;
    const double l2 = ab.dotProduct(ab);
    // The foot of the perpendicular is held within the segment: for a = (0,0), b = (10,0) and p =
    // (12,0), t is 1.2, becomes 1, and the distance is 2. A segment of no length measures from a.
    const double t = l2 > 0 ? std::clamp((p - a).dotProduct(ab) / l2, 0.0, 1.0) : 0;
    return p.distanceTo(a + ab * t);
}

// Area in plan by the shoelace sum. The corners must follow one another round the ring, in either
// direction: (0,0), (4,0), (4,3), (0,3) gives 24 / 2 = 12.
double QuadArea(const AcGePoint3d q[4])
{
    double a = 0;
    for (int i = 0; i < 4; ++i) a += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return std::fabs(a) / 2;
}

}  // namespace

int BuildEdgeSlope(const std::vector<SlopeLevel>& levels, double& fill, double& cut)
{
    // Every return of 0 comes before the summing, so the caller then finds both totals at zero.
    fill = cut = 0;
    CStringArray gridLayers;
    gridLayers.Add(EarthworkLayer(_T("土方网格")));
    gridLayers.Add(EarthworkLayer(_T("网格曲面")));
    CDistLayerState hidden(&gridLayers);
    CreateLayer(_T("土方"), _T("土方边坡"));
    CreateLayer(_T("土方"), _T("土方网格曲面"));
    const CString slopeLayer = EarthworkLayer(_T("土方边坡")), faceLayer = EarthworkLayer(_T("土方网格曲面"));
    double scale = 1;
    // Written as a negation so that a scale that is not a number also falls back to 1.
    if (!ReadSurfaceScale(scale) || !(scale > 0)) scale = 1;
    AcGePoint3dArray spots;
    // Fewer than three points span no triangle, so no terrain could be built.
    if (!CollectNaturalSpotHeights(spots) || spots.length() < 3) {
        acutPrintf(_T("\n没有自然离散点"));
        return 0;
    }
    CMyTin tin(spots);
    // Holds references to tin and spots, so it must not outlive this function.
    const NaturalHeight natural = [&](double x, double y) { return NaturalAt(tin, spots, x, y); };
    Edge edge;
    if (!PickEdge(edge)) return 0;
    // The edge shown while the slope is built.
    struct TempLine {
        AcDbObjectId id;
        // Removes the line on every way out, early returns included; the id stays null when no
        // line was added.
        ~TempLine()
        {
            if (!id.isNull()) DeleteEnt(id);
        }
    } temp;
    if (edge.start.x < 1e299) {
        AcDbLine* pLine = new AcDbLine(edge.start, edge.end);
        pLine->setDatabaseDefaults();
        pLine->setColorIndex(1);
        // The database owns the line once it was added; only after a failure does it still belong
        // to this function.
        if (!AddEntToDb(pLine, temp.id)) delete pLine;
    }
    CTfqy region;
    // The record supplies the region number for the cells and the label, so an outline without one
    // cannot be used.
    if (!region.GetFrom(edge.outline)) {
        acutPrintf(_T("\n选择错误"));
        return 0;
    }
    AcDbObjectIdArray corners;
    SelectOnLayer(_T("INSERT"), EarthworkLayer(_T("角点标高")), corners);
    if (corners.isEmpty()) return 0;
    struct EdgePoint {
        AcDbObjectId block;
        AcGePoint3d at;
        double distance;
    };
    std::vector<EdgePoint> points;
    const AcGePoint3d planStart(edge.start.x, edge.start.y, 0), planEnd(edge.end.x, edge.end.y, 0);
    // An arc edge gathers no points here and ends at the test before the outline is drawn.
    for (int i = 0; i < corners.length() && edge.start.x < 1e299; ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, corners[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = pRef->position();
        pRef->close();
        const AcGePoint3d flat(at.x, at.y, 0);
        // The blocks on the layer belong to the whole drawing; only those on the picked segment,
        // in plan, start a strand of the slope.
        if (SegmentDistance(planStart, planEnd, flat) > 1e-6) continue;
        points.push_back({corners[i], flat, flat.distanceTo(planStart)});
    }
    // Selection order says nothing about position. Neighbours in this list become sides of one
    // cell, so they must be neighbours along the edge.
    std::stable_sort(points.begin(), points.end(),
                     [](const EdgePoint& a, const EdgePoint& b) { return a.distance < b.distance; });
    // An edge of no length has no direction to normalize, so the x axis stands in.
    const AcGeVector3d along =
        (planEnd - planStart).length() > 0 ? (planEnd - planStart).normal() : AcGeVector3d(1, 0, 0);
    // Points out of the region: left of the edge's direction on a clockwise outline, right of it
    // otherwise. On a counterclockwise square the bottom edge from (0,0) to (10,0) gives (0,-1).
    const AcGeVector3d n =
        edge.clockwise ? AcGeVector3d(-along.y, along.x, 0).normal() : AcGeVector3d(along.y, -along.x, 0).normal();
    acedSetStatusBarProgressMeter(_T("\n正在处理..."), 0, std::max(static_cast<int>(levels.size()), 1));
    // lines[0] is the edge at design height and lines[j + 1] the end of level j. Index i follows
    // one strand through all lines, and directions has one entry for each strand.
    std::vector<AcGePoint3dArray> lines(1);
    std::vector<SlopeDirection> directions;
    for (const EdgePoint& p : points) {
        CString design;
        // One missing elevation stops the whole slope, since a dropped point would join two
        // strands that are not neighbours.
        if (!GetAttValueByTag(p.block, _T("设计标高"), design)) {
            acedRestoreStatusBar();
            AfxMessageBox(_T("在获取标高点的自然和设计标高时出现错误"));
            return 0;
        }
        lines[0].append(AcGePoint3d(p.at.x, p.at.y, TextToNumber(design)));
        // Points between corners leave at right angles to the edge; one that coincides with an
        // outline vertex takes the corner's bisector, so that the slopes of adjoining edges can
        // meet there.
        SlopeDirection d{n, AcGe::kPi / 2};
        const int count = edge.vertices.length();
        for (int v = 0; v < count; ++v) {
            const AcGePoint3d vertex(edge.vertices[v].x, edge.vertices[v].y, 0);
            if (vertex.distanceTo(p.at) > 1e-6) continue;
            // Adding count before the remainder keeps the index from going negative: vertex 0 of 4
            // has vertex 3 before it.
            d = CornerBisector(edge.vertices[(v + count - 1) % count], edge.vertices[v],
                               edge.vertices[(v + 1) % count]);
            break;
        }
        directions.push_back(d);
    }
    for (size_t j = 0; j < levels.size(); ++j) {
        acedSetStatusBarProgressMeterPos(static_cast<int>(j));
        AcGePoint3dArray next;
        // Exactly one point is appended for each point of the line before, which the cells below
        // rely on. Only the last level is tied to the natural ground.
        for (int i = 0; i < lines[j].length(); ++i)
            next.append(SlopeLevelEnd(lines[j][i], directions[static_cast<size_t>(i)], levels[j],
                                      j + 1 == levels.size(), natural));
        lines.push_back(next);
    }
    acedRestoreStatusBar();
    // The reference stays valid because no line is added after this.
    const AcGePoint3dArray& foot = lines.back();
    // The outline consists of the foot points and the two edge ends, so fewer than three means
    // that there is no foot point.
    if (foot.length() + 2 < 3 || points.empty()) {
        AfxMessageBox(_T("放坡参数设置不合理"));
        return 0;
    }
    {
        CLayer layer(_T("土方"), _T("土方边坡"), 1);
        AcDbPolyline* pOutline = new AcDbPolyline();
        pOutline->setDatabaseDefaults();
        unsigned k = 0;
        // Runs from the edge's start over the foot to its end and stays open, so the edge itself
        // is not drawn twice.
        pOutline->addVertexAt(k++, AcGePoint2d(edge.start.x, edge.start.y));
        for (int i = 0; i < foot.length(); ++i) pOutline->addVertexAt(k++, AcGePoint2d(foot[i].x, foot[i].y));
        pOutline->addVertexAt(k++, AcGePoint2d(edge.end.x, edge.end.y));
        AcDbObjectId id;
        if (!AddEntToDb(pOutline, id)) delete pOutline;
    }
    // Each pair of successive lines forms one strip: 4 points and 3 levels give 3 × 3 = 9 cells. A
    // single point gives none, and the totals stay 0.
    for (size_t j = 0; j + 1 < lines.size(); ++j) {
        for (int i = 0; i + 1 < lines[j].length(); ++i) {
            // Out along the nearer line and back along the farther one, the ring order that the
            // area and the cell outline need.
            const AcGePoint3d q[4] = {lines[j][i], lines[j][i + 1], lines[j + 1][i + 1], lines[j + 1][i]};
            TFWG cell;
            cell.regionNumber = region.number;
            for (const AcGePoint3d& c : q) {
                cell.vertices.append(AcGePoint3d(c.x, c.y, 0));
                // The terrain gives the natural height at the corner, the slope surface the design
                // height; the corner's own z is kept out of the vertices.
                cell.natural.append(natural(c.x, c.y));
                cell.design.append(c.z);
            }
            cell.area = QuadArea(q);
            double f = 0, c = 0;
            // Also draws the cell's zero lines. The cut comes back negative or zero and is summed
            // with its sign.
            CalcCellEarthwork(cell, f, c);
            fill += f;
            cut += c;
            AcGePoint3d s[4];
            // Only the drawn face is stretched in height; the volumes above use the true
            // elevations.
            for (int m = 0; m < 4; ++m) s[m] = AcGePoint3d(q[m].x, q[m].y, q[m].z * scale);
            AcDbFace* pFace =
                new AcDbFace(s[0], s[1], s[2], s[3], Adesk::kTrue, Adesk::kTrue, Adesk::kTrue, Adesk::kTrue);
            pFace->setDatabaseDefaults();
            pFace->setLayer(faceLayer);
            pFace->setColorIndex(256);
            AcDbObjectId id;
            if (!AddEntToDb(pFace, id)) delete pFace;
        }
    }
    CString cutText, fillText, text;
    cutText.Format(_T("%0.2f"), cut);
    fillText.Format(_T("%0.2f"), fill);
    // ParseSlopeLabel reads this text back by its brackets, dash, colons and comma, so the
    // separators must stay. Region 2, edge 3 with cut -12.5 and fill 4 gives "(2-3)挖:-12.50,
    // 填:4.00".
    text.Format(_T("(%d-%d)挖:%s, 填:%s"), region.number, edge.number, cutText.GetString(), fillText.GetString());
    // A quarter turn from the outward direction is the direction of the edge, brought into the
    // range from 0 to below 2π for the test that follows.
    double angle = std::atan2(n.y, n.x) + AcGe::kPi / 2;
    while (angle < 0) angle += 2 * AcGe::kPi;
    while (angle >= 2 * AcGe::kPi) angle -= 2 * AcGe::kPi;
    // Text that would stand on its head is turned by half a circle: with n pointing up the angle
    // is π and becomes 2π, which reads from left to right.
    if (angle > AcGe::kPi / 2 && angle < 3 * AcGe::kPi / 2) angle += AcGe::kPi;
    const double height = TextToNumber(g_Optbook.textHeight) * TextToNumber(g_Optbook.drawScale);
    // The label stands outside the region, off the edge's middle by a fifth of its length: 10 for
    // an edge of 50.
    const AcGePoint3d middle = planStart + (planEnd - planStart) / 2 + n * (planStart.distanceTo(planEnd) / 5);
    AcDbObjectId style;
    GetTextStyleId(_T("宋体"), style);
    AcDbObjectId label;
    {
        CLayer layer(_T("土方"), _T("土方边坡"), 1);
        label = AddAlignedText(middle, text, kTextCenter, kTextVertMid, height > 0 ? height : 3.0, angle, 0, style);
    }
    if (!label.isNull()) {
        CBpDict record;
        // The existing links are read first, because SetTo writes the list as a whole and the new
        // label must join them rather than replace them.
        record.GetFrom(edge.outline);
        if (!record.ids.contains(label)) record.ids.append(label);
        record.SetTo(edge.outline);
    }
    return 1;
}
