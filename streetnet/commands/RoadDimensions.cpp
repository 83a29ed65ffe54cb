/*
 * Draws radius dimensions on road corners and width dimensions across roads. Both commands import
 * the dimension styles, look up their style by name and then loop over picks until the user stops
 * or asks for all roads. Corner arcs come from the road entity as temporary polylines, which are
 * measured and then deleted. Widths are read from the road, turned into offsets from the centre
 * path and drawn along the normal at the point nearest the pick. Both kinds of dimension end in
 * the same append step, and a missing style falls back to the drawing's current one.
 */
#include "streetnet/commands/RoadDimensions.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/block/BlockFiles.h"
#include "base/curve/PointGeometry.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/ModuleRoutines.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "sys/FileApi.h"

namespace {

// The K37_LKBZ detail level, kept from one run to the next while the module is loaded.
int& WidthLevel()
{
    // Handed out by reference so that cmdDimRoadWidths can both read the last level and store the
    // new one.
    static int level = 0;
    return level;
}

// Text height in drawing units: both settings are stored as text, and "3.5" at a scale of "2"
// gives 7.0.
double DimensionTextHeight() { return _tstof(g_Optbook.textHeight) * _tstof(g_Optbook.drawScale); }

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The drawing's current style stands in for a style the drawing does not have.
AcDbObjectId StyleOrCurrent(AcDbObjectId style) { return style.isNull() ? WorkingDb()->dimstyle() : style; }

// Takes over the dimension: it is deleted when the database refuses it. Once added, it is reopened
// for writing so that its block is rebuilt with the scale and text position set beforehand.
void AppendDimension(AcDbDimension* pDim, AcDbObjectId& id)
{
    if (!AddEntToDb(pDim, id)) {
        delete pDim;
        return;
    }
    AcDbDimension* pOpen = nullptr;
    if (acdbOpenObject(pOpen, id, AcDb::kForWrite) != Acad::eOk) return;
    pOpen->recomputeDimensionBlock();
    pOpen->close();
}

// The owner of an entity is the block record it lies in, so this compares model space or a layout
// with the space being worked in. The entity must be open.
bool InCurrentSpace(const AcDbEntity* pEnt) { return pEnt->ownerId() == WorkingDb()->currentSpaceId(); }

// The corner arcs of a road of the current space; empty for anything else. The caller deletes them.
AcDbVoidPtrArray CornerArcs(AcDbObjectId roadId)
{
    AcDbVoidPtrArray arcs;
    Zph_Road* pRoad = nullptr;
    // Opening through a Zph_Road pointer fails for an entity of another class, which gives the
    // empty result for non-roads.
    if (acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) return arcs;
    if (InCurrentSpace(pRoad)) pRoad->GetArcCurve(arcs);
    pRoad->close();
    return arcs;
}

// The two points a radius dimension needs: where the radius starts and where its arrow meets the
// arc.
struct ArcCorner {
    AcGePoint3d centre, middle;
};

// Centre from the ends and the first bulge, middle at half the arc's length; false for a straight piece.
bool CornerOf(const AcDbPolyline* pArc, ArcCorner& corner)
{
    double bulge = 0.0, end = 0.0, length = 0.0;
    AcGePoint3d start, stop;
    // The bulge is the tangent of a quarter of the arc's angle: about 0.414 for a quarter circle
    // and 0 for a straight line. Values close to 0 are rejected since their centre would lie
    // extremely far away.
    if (pArc->getBulgeAt(0, bulge) != Acad::eOk || std::fabs(bulge) < 0.00001) return false;
    if (pArc->getStartPoint(start) != Acad::eOk || pArc->getEndPoint(stop) != Acad::eOk) return false;
    // The distance at the end parameter is the whole length, so half of it gives the true middle
    // of the arc.
    if (pArc->getEndParam(end) != Acad::eOk || pArc->getDistAtParam(end, length) != Acad::eOk) return false;
    if (pArc->getPointAtDist(length / 2.0, corner.middle) != Acad::eOk) return false;
    GetArcCenter(start, stop, bulge, corner.centre);
    return true;
}

void AddRadiusDimension(const ArcCorner& corner, double height, AcDbObjectId style)
{
    auto* pDim = new AcDbRadialDimension(corner.centre, corner.middle, 0.0, nullptr, StyleOrCurrent(style));
    // The text sits halfway along the radius: centre (0, 0) and middle (10, 0) put it at (5, 0).
    // Without useSetTextPosition the dimension would go back to the style's default place.
    pDim->setTextPosition(corner.centre + (corner.middle - corner.centre) / 2.0);
    pDim->useSetTextPosition();
    // A style without a text height would divide by zero: the scale stays 1 then.
    const double styleText = pDim->dimtxt();
    // The displayed text is the style's height times this scale, so a wanted height of 7 with a
    // style height of 3.5 gives a scale of 2.
    pDim->setDimscale(styleText > 0.0 ? height / styleText : 1.0);
    pDim->setDimdec(0);
    pDim->setDimtdec(0);
    AcDbObjectId id;
    AppendDimension(pDim, id);
}

// The done corners of DimAllCornerRadii, found through a grid of cells one tolerance wide.
class CornerGrid {
public:
    // A tolerance of zero or less would make Cell divide by zero, so a tiny positive one replaces
    // it.
    explicit CornerGrid(double tolerance) : m_tol(tolerance > 0.0 ? tolerance : 1e-6) {}

    // True when a point within the tolerance is there already; otherwise the point is added.
    bool Seen(const AcGePoint3d& p)
    {
        // Since cells are as wide as the tolerance, a point within reach can lie at most one cell
        // away on each axis. With a tolerance of 1, x = 0.9 and x = 1.1 fall in cells 0 and 1, and
        // the search of the nine cells still finds the pair.
        const long long cx = Cell(p.x), cy = Cell(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                auto it = m_cells.find(Key(cx + dx, cy + dy));
                if (it == m_cells.end()) continue;
                for (const AcGePoint3d& q : it->second)
                    if (q.distanceTo(p) <= m_tol) return true;
            }
        m_cells[Key(cx, cy)].push_back(p);
        return false;
    }

private:
    // Rounding down rather than towards zero keeps cells equally wide on both sides of the origin:
    // -0.5 belongs to cell -1, not 0.
    long long Cell(double v) const { return static_cast<long long>(std::floor(v / m_tol)); }
    // Two different cells may get the same key. That only puts their points in one list, and Seen
    // compares real distances before it reports a match.
    static long long Key(long long x, long long y) { return x * 73856093LL ^ y * 19349663LL; }

    double m_tol;
    std::unordered_map<long long, std::vector<AcGePoint3d>> m_cells;
};

// The bands of one road, measured from the centre line (left positive along the normal).
struct Bands {
    // WidthSpans uses these four as distances from the centre line, with ls and rs as the
    // outermost, so ls - lc is the strip beyond lc on the left. The band values below are widths
    // of their own, not distances.
    double lc = 0, rc = 0, ls = 0, rs = 0;
    double leftLane = 0, rightLane = 0, leftSlow = 0, rightSlow = 0, leftSep = 0, rightSep = 0, median = 0;
    int board = 0;
};

// The (from, to) offsets of the width dimensions, in their order of creation.
std::vector<std::pair<double, double>> WidthSpans(const Bands& b, int level)
{
    std::vector<std::pair<double, double>> spans;
    // Level 0 is one dimension over the full width: ls = 12 and rs = 10 give the span (12, -10).
    if (level == 0) return {{b.ls, -b.rs}};
    const std::vector<std::pair<double, double>> simple = {{b.lc, -b.rc}, {b.ls, b.lc}, {-b.rs, -b.rc}};
    // A road of board type 0 has no finer division and gets these three spans at level 2 as well.
    // Levels other than 0 and 1 go on to the detailed chains.
    if (level == 1 || b.board == 0) return simple;
    // Chained outwards on one side from the offset `at` (sign +1 left, -1 right).
    auto chain = [&spans](double at, double sign, std::initializer_list<double> widths) {
        // Each band starts where the previous one ended: from 1 with sign -1, the widths 7 and 3
        // give (-1, -8) and (-8, -11). A zero width gives a span of no length, which
        // AddWidthDimension drops.
        for (double w : widths) {
            spans.push_back({sign * at, sign * (at + w)});
            at += w;
        }
    };
    // The median straddles the centre line, so each side's chain starts half its width out.
    const double half = b.median / 2.0;
    switch (b.board) {
        case 1:
            spans.push_back({half, -half});
            chain(half, 1.0, {b.leftLane, b.ls - b.lc});
            chain(half, -1.0, {b.rightLane, b.rs - b.rc});
            break;
        case 2:
            // Without a median the two lanes share one middle span, and each chain starts at the
            // outer edge of its lane: lanes of 7 give (7, -7), and a left separator of 2 then
            // gives (7, 9).
            spans.push_back({b.leftLane, -b.rightLane});
            chain(b.leftLane, 1.0, {b.leftSep, b.leftSlow, b.ls - b.lc});
            chain(b.rightLane, -1.0, {b.rightSep, b.rightSlow, b.rs - b.rc});
            break;
        case 3:
            spans.push_back({half, -half});
            chain(half, 1.0, {b.leftLane, b.leftSep, b.leftSlow, b.ls - b.lc});
            chain(half, -1.0, {b.rightLane, b.rightSep, b.rightSlow, b.rs - b.rc});
            break;
        default: break;  // an unknown board type gets no band dimensions
    }
    return spans;
}

}  // namespace

Acad::ErrorStatus DimStyleRecordPointer(const ACHAR* name, AcDbDatabase* pDb, AcDb::OpenMode mode,
                                        AcDbDimStyleTableRecord*& pRecord)
{
    // The pointer is cleared first so that a failure before the record is opened leaves null.
    // After eOk the record is open in the requested mode and the caller must close it.
    pRecord = nullptr;
    if (pDb == nullptr) return Acad::eNullObjectPointer;
    AcDbDimStyleTable* pTable = nullptr;
    Acad::ErrorStatus es = pDb->getDimStyleTable(pTable, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId id;
    es = pTable->getAt(name, id);
    // The table is needed only for the lookup and is closed whether or not the name was found.
    pTable->close();
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pRecord, id, mode);
}

AcDbObjectId DimStyleId(const ACHAR* name)
{
    AcDbDimStyleTableRecord* pRecord = nullptr;
    // A missing style gives a null id, which StyleOrCurrent later replaces with the current style,
    // so callers need not check for it.
    if (DimStyleRecordPointer(name, WorkingDb(), AcDb::kForRead, pRecord) != Acad::eOk) return AcDbObjectId::kNull;
    const AcDbObjectId id = pRecord->objectId();
    pRecord->close();
    return id;
}

bool ImportDimensionStyles(AcDbObjectId& block)
{
    block = AcDbObjectId::kNull;
    CString root;
    GetSoftPath(root);
    const CString path = root + L"Sys\\customer\\标注\\标注样式.dwg";
    if (!PathFileExists(path)) {
        acutPrintf(L"\n没有找到标注样式");
        return false;
    }
    // True says that the file was there, not that the block arrived, so callers also test the id
    // for null.
    dist_blk_insertFromdwg(path, L"标注样式", block);
    return true;
}

void AddWidthDimension(AcGePoint3d from, AcGePoint3d to, double height, AcDbObjectId& id, AcDbObjectId style)
{
    // Bands that a road lacks come in with both ends together and are dropped here, as is anything
    // narrower than 0.1. The id is left as it was.
    if (from.distanceTo(to) < 0.1) return;
    // The dimension line passes through the middle of the measured points, so it lies directly
    // across the road instead of beside it.
    const AcGePoint3d middle = from + (to - from) / 2.0;
    auto* pDim = new AcDbAlignedDimension(from, to, middle, nullptr, StyleOrCurrent(style));
    // The scale is the height times 2/7: a height of 3.5 gives 1 and a height of 7 gives 2.
    pDim->setDimscale(height * 2.0 / 7.0);
    pDim->setDimdec(1);
    pDim->setDimtdec(1);
    AppendDimension(pDim, id);
}

void DimRoadWidthAt(AcDbObjectId roadId, int level, double height, AcDbObjectId style, AcGePoint3d point)
{
    Zph_Road* pRoad = nullptr;
    // The class descriptor is null while the road class is not registered, and it is tested before
    // the road is opened.
    if (Zph_Road::desc() == nullptr || acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n请选择道路中线");
        return;
    }
    Bands b;
    pRoad->GetRoadWidth(b.lc, b.rc, b.ls, b.rs);
    pRoad->dLeftJdcWidth(b.leftLane);
    pRoad->dRightJdcWidth(b.rightLane);
    pRoad->dLeftFJdcWidth(b.leftSlow);
    pRoad->dRightFJdcWidth(b.rightSlow);
    pRoad->dLeftGreenWidth(b.leftSep);
    pRoad->dRightGreenWidth(b.rightSep);
    pRoad->dMidGreenWidth(b.median);
    // The road answers its board type through a 16-bit reference, so it is read into a matching
    // variable before going into the int field.
    Adesk::UInt16 board = 0;
    pRoad->nBoardType(board);
    b.board = board;
    pRoad->close();
    AcDbCurve* pRaw = nullptr;
    if (!dist_road_getCntPath(roadId, pRaw) || pRaw == nullptr) return;
    // The path belongs to this function from here on; the smart pointer frees it on the early
    // return as well as at the end.
    std::unique_ptr<AcDbCurve> pPath(pRaw);
    AcGePoint3d foot;
    AcGeVector3d direction, normal;
    // The point need not lie on the road: the widths are measured across the centre path at its
    // nearest point.
    if (!ClosestPointFrame(pPath.get(), point, foot, direction, normal)) return;
    for (const auto& [from, to] : WidthSpans(b, level)) {
        AcDbObjectId id;
        // Positive offsets lie to the left of the path. At foot (100, 0) with normal (0, 1), the
        // span (12, -10) runs from (100, 12) to (100, -10).
        AddWidthDimension(foot + normal * from, foot + normal * to, height, id, style);
    }
}

void DimWidthsOfAllRoads(int level, double height, AcDbObjectId style)
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    acedSetStatusBarProgressMeter(L"正在处理...", 0, roads.length());
    for (int i = 0; i < roads.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        bool here = false;
        // The space is checked and the entity closed again before the path is asked for. A road
        // that cannot be opened counts as lying elsewhere and is skipped.
        if (AcDbEntity* pEnt = nullptr; acdbOpenObject(pEnt, roads[i], AcDb::kForRead) == Acad::eOk) {
            here = InCurrentSpace(pEnt);
            pEnt->close();
        }
        AcDbCurve* pRaw = nullptr;
        if (!here || !dist_road_getCntPath(roads[i], pRaw) || pRaw == nullptr) continue;
        std::unique_ptr<AcDbCurve> pPath(pRaw);
        double end = 0.0, length = 0.0;
        AcGePoint3d at;
        // The widths go at three quarters of the path: 150 along a road of 200. A road whose path
        // gives no length or point is passed over.
        if (pPath->getEndParam(end) != Acad::eOk || pPath->getDistAtParam(end, length) != Acad::eOk ||
            pPath->getPointAtDist(0.75 * length, at) != Acad::eOk)
            continue;
        // This copy is no longer needed, since DimRoadWidthAt fetches its own path.
        pPath.reset();
        DimRoadWidthAt(roads[i], level, height, style, at);
    }
    acedRestoreStatusBar();
}

void DimAllCornerRadii(double height, AcDbObjectId style)
{
    AcDbObjectIdArray roads;
    SelectAllRoads(roads);
    // The grid lasts for the whole run and covers all roads, so a corner reported by more than one
    // road is dimensioned once.
    CornerGrid done(g_Optbook.pointTolerance);
    for (const AcDbObjectId& road : roads) {
        AcDbVoidPtrArray arcs = CornerArcs(road);
        for (void* p : arcs) {
            const AcDbPolyline* pArc = AcDbPolyline::cast(static_cast<AcDbEntity*>(p));
            int type = 0;
            ArcCorner corner;
            if (pArc == nullptr || !GetBxType(pArc, type) || !CornerOf(pArc, corner)) continue;
            // Corners are compared by the middle of their arcs, and only after CornerOf has
            // accepted them, because the middle is not set before that.
            if (!done.Seen(corner.middle)) AddRadiusDimension(corner, height, style);
        }
        // The arcs are deleted after the loop, so those skipped by continue are freed too.
        deleteEntArr(arcs);
    }
}

void cmdDimRoadCornerRadii()
{
    const double height = DimensionTextHeight();
    AcDbObjectIdArray roads;
    // The roads are gathered once before the first prompt, and each pick searches this same list.
    SelectAllRoads(roads);
    OsmodeGuard osmode(16383);
    AcDbObjectId block;
    if (!ImportDimensionStyles(block) || block.isNull()) return;
    const AcDbObjectId style = DimStyleId(L"ARCDIM");
    CLayer layer(L"标注", L"半径标注", 1);
    for (;;) {
        // The keyword setting holds only for the next input call, so it has to be repeated on each
        // pass.
        acedInitGet(0, L"A");
        ads_point picked = {0, 0, 0};
        const int rc = acedGetPoint(nullptr, L"\n指定标注位置[所有(A)]:", picked);
        if (rc == RTKWORD) {
            DimAllCornerRadii(height, style);
            return;
        }
        // An answer other than a point or the keyword, such as Enter or Esc, ends the command and
        // keeps the dimensions already placed.
        if (rc != RTNORM) return;
        // Picks arrive in the user coordinate system while the arcs are in world coordinates.
        const AcGePoint3d point = UcsToWorld(picked);
        bool placed = false;
        for (int i = 0; i < roads.length() && !placed; ++i) {
            AcDbVoidPtrArray arcs = CornerArcs(roads[i]);
            for (void* p : arcs) {
                const AcDbPolyline* pArc = AcDbPolyline::cast(static_cast<AcDbEntity*>(p));
                int type = 0;
                double along = 0.0;
                ArcCorner corner;
                // The distance itself is not used. The call fails for a point that is not on the
                // arc, which makes it the test for which corner was picked.
                if (pArc == nullptr || pArc->getDistAtPoint(point, along) != Acad::eOk || !GetBxType(pArc, type) ||
                    !CornerOf(pArc, corner))
                    continue;
                AddRadiusDimension(corner, height, style);
                placed = true;
                // One pick places one dimension: this break leaves the arc loop so that the arcs
                // are still deleted, and the flag then stops the road loop.
                break;
            }
            deleteEntArr(arcs);
        }
    }
}

void cmdDimRoadWidths()
{
    CLayer layer(L"标注", L"尺寸标注", 1);
    const double height = DimensionTextHeight();
    AcDbObjectId block;
    if (!ImportDimensionStyles(block) || block.isNull()) return;
    const AcDbObjectId style = DimStyleId(L"_ZPH_ARCH");
    int level = WidthLevel();
    const int answered =
        acedGetInt(hostsys::crtFormat(L"选择\n[0-不标车道宽 1-标注车道宽 2-详细标注]<%d>:", level).c_str(), &level);
    // Enter means the level of the last run, which is set again here rather than relying on the
    // variable after an empty answer. Cancel leaves before the stored level is touched.
    if (answered == RTNONE)
        level = WidthLevel();
    else if (answered != RTNORM)
        return;
    // The level is stored before the picking starts, so it is remembered even when no road is
    // chosen.
    WidthLevel() = level;
    for (;;) {
        acedInitGet(0, L"A");
        ads_name ent;
        ads_point picked = {0, 0, 0};
        const int rc = acedEntSel(L"\n选择道路中线[所有(A)]:", ent, picked);
        if (rc == RTKWORD) {
            DimWidthsOfAllRoads(level, height, style);
            return;
        }
        // A click that hits nothing also comes back as something other than RTNORM, so it ends the
        // command just as Enter does.
        if (rc != RTNORM) return;
        AcDbObjectId id;
        acdbGetObjectId(id, ent);
        // The pick point goes along with the road because it decides where along the road the
        // widths are drawn.
        DimRoadWidthAt(id, level, height, style, UcsToWorld(picked));
    }
}
