/*
 * Lays a possibly skewed grid over a closed outline and ties its cells, corner blocks and label
 * blocks together by records. BuildPolygonGrid projects the outline onto both grid directions to
 * bound the cell indices, draws the cells while clipping those the outline crosses, and links
 * corners in a second pass, once the corners of neighbouring cells exist too. Links run from a
 * label to its cell pieces, from a piece to its corners, and from a corner back to its cells. The
 * region helpers work on objects outside the drawing, which the code that receives them must
 * delete.
 */
#include "soilcalc/regions/PolygonGrid.h"

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/core/EarthworkGeometry.h"
#include "soilcalc/core/RingGeometry.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"

namespace {

AcGePoint3d InsertionPoint(AcDbObjectId block)
{
    AcDbBlockReference* pRef = nullptr;
    // A block that cannot be opened gets a point so far away that no distance test against real
    // coordinates matches it.
    if (acdbOpenObject(pRef, block, AcDb::kForRead) != Acad::eOk) return AcGePoint3d(1e300, 1e300, 0);
    const AcGePoint3d p = pRef->position();
    pRef->close();
    return p;
}

// Corner blocks found by position through buckets, in the order they were made.
class BlockGrid {
public:
    // A size of zero or less falls back to 1, because Key divides by it.
    explicit BlockGrid(double cell) : m_cell(cell > 0 ? cell : 1) {}
    void Add(AcDbObjectId id, const AcGePoint3d& p)
    {
        m_blocks.push_back({id, p});
        // Buckets hold positions in m_blocks, not ids, so that Near can tell which of two blocks
        // was added first.
        m_buckets[{Key(p.x), Key(p.y)}].push_back(static_cast<int>(m_blocks.size() - 1));
    }
    // The first block within tol of the point; null when none.
    AcDbObjectId Near(const AcGePoint3d& p, double tol) const
    {
        int best = -1;
        // The buckets touched by the square of half-width tol are searched, so a block just across
        // a bucket edge is still found. With size 20, x = 20.00005 and tol 0.0001, keys 0 and 1
        // are visited.
        for (long long kx = Key(p.x - tol); kx <= Key(p.x + tol); ++kx)
            for (long long ky = Key(p.y - tol); ky <= Key(p.y + tol); ++ky) {
                auto it = m_buckets.find({kx, ky});
                if (it == m_buckets.end()) continue;
                for (int i : it->second)
                    if ((best < 0 || i < best) &&
                        AcGePoint2d(m_blocks[i].second.x, m_blocks[i].second.y).distanceTo(AcGePoint2d(p.x, p.y)) <=
                            tol)
                        best = i;
            }
        return best < 0 ? AcDbObjectId::kNull : m_blocks[best].first;
    }
    AcDbObjectIdArray Ids() const
    {
        AcDbObjectIdArray ids;
        for (const auto& b : m_blocks) ids.append(b.first);
        return ids;
    }

private:
    // Floor keeps the buckets equally wide across zero: with size 20, -5 falls in bucket -1 and 5
    // in bucket 0, where a plain cast would put both in 0.
    long long Key(double v) const { return static_cast<long long>(std::floor(v / m_cell)); }
    double m_cell;
    std::vector<std::pair<AcDbObjectId, AcGePoint3d>> m_blocks;
    std::map<std::pair<long long, long long>, std::vector<int>> m_buckets;
};

AcDbObjectId InsertGridBlock(AcDbObjectId block, AcGePoint3d at, double rotation, const CString& layer,
                             const CStringArray& tags, const CStringArray& values)
{
    AcDbObjectId id;
    InsertBlkRefByRcd(block, id, at, g_gridLabelScale, rotation, tags, values);
    if (!id.isNull()) ChangeEntLayer(id, layer);
    return id;
}

// The order here must match GridValues, since tags and values are paired by position.
void GridTags(CStringArray& tags)
{
    tags.Add(_T("行号"));
    tags.Add(_T("列号"));
    tags.Add(_T("区域编号"));
}

void GridValues(int row, int column, int number, CStringArray& values)
{
    CString text;
    text.Format(_T("%d"), row);
    values.Add(text);
    text.Format(_T("%d"), column);
    values.Add(text);
    text.Format(_T("%d"), number);
    values.Add(text);
}

// Takes x and y of the corners and drops z. If the database does not accept the polyline, it still
// belongs to this function and is deleted here.
AcDbObjectId AddCellPolyline(const AcGePoint3d (&c)[4])
{
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    for (unsigned int i = 0; i < 4; ++i) pPline->addVertexAt(i, AcGePoint2d(c[i].x, c[i].y));
    pPline->setClosed(true);
    AcDbObjectId id;
    if (!AddEntToDb(pPline, id)) delete pPline;
    return id;
}

// The signed distance of P from the line through O in direction d, measured along the other direction.
double GridCoordinate(const AcGePoint3d& origin, double lineAngle, const AcGePoint3d& p, double alongAngle)
{
    AcGePoint2d o(origin.x, origin.y), foot;
    const AcGePoint2d o2 = o + AcGeVector2d(std::cos(lineAngle), std::sin(lineAngle));
    if (!IntersectLineWithRay(o, o2, AcGePoint2d(p.x, p.y), alongAngle, foot)) return 0;
    const AcGeVector2d d = AcGePoint2d(p.x, p.y) - foot;
    const double length = d.length();
    // On the line itself there is no direction left to compare, so the result is 0 before the
    // angle is taken.
    if (length <= 1e-12) return 0;
    // The vector from the foot to P runs either along alongAngle or opposite to it, so the
    // difference is near 0 or near π and 0.1 separates them with room to spare. The remainder
    // folds full turns away. With a line at angle 0, alongAngle π/2, origin (0,0) and P (3,-5),
    // the foot is (3,0), the difference is π and the result is -5.
    double diff = std::fabs(std::remainder(std::atan2(d.y, d.x) - alongAngle, 2 * AcGe::kPi));
    return diff > 0.1 ? -length : length;
}

// The same tolerance decides whether ends meet and is handed to the join, so the two steps agree
// on what counts as touching.
const double kJoinTol = 0.001;

// Whether an end of one polyline lies closer than tol to an end of the other.
bool EndsMeet(const AcDbPolyline* a, const AcDbPolyline* b, double tol)
{
    if (a->numVerts() == 0 || b->numVerts() == 0) return false;
    AcGePoint2d ends[2][2];
    a->getPointAt(0, ends[0][0]);
    a->getPointAt(a->numVerts() - 1, ends[0][1]);
    b->getPointAt(0, ends[1][0]);
    b->getPointAt(b->numVerts() - 1, ends[1][1]);
    for (const AcGePoint2d& p : ends[0])
        for (const AcGePoint2d& q : ends[1])
            if (p.distanceTo(q) < tol) return true;
    return false;
}

// The cells from the one below the minimum (one more on the low side when it lies below 1) to the one reaching
// the maximum.
void IndexRange(double minimum, double maximum, double size, double& first, double& end)
{
    // Truncation rounds negative values towards zero, which would lose a cell, hence the extra
    // step down. With size 20, a minimum of -30 gives -1 and then -2 (from -40), while 45 gives 2
    // (from 40) and stays. A maximum of 45 gives end 3, which the loops exclude. The results stay
    // double so that their size can be checked before they become int.
    first = std::trunc(minimum / size);
    if (first < 1) first -= 1;
    end = std::ceil(maximum / size);
}

}  // namespace

AcDbObjectId ImportGridBlock(const wchar_t* name)
{
    CString root;
    GetSoftPath(root);
    CString path = root + _T("Sys\\customer\\土方\\") + name + _T(".dwg");
    AcDbObjectId id;
    dist_blk_insertFromdwg(path, name, id);
    if (id.isNull()) acutPrintf(_T("\n没有找\"%s.dwg\"文件"), name);
    return id;
}

// Takes over the plane and the loops; layer, colour and other entity properties are not copied.
AcDbRegion* CopyRegion(const AcDbRegion& region)
{
    AcDbRegion* pCopy = new AcDbRegion();
    pCopy->setPlane(region.normal(), region.elevation());
    pCopy->setLoops(region.loops());
    return pCopy;
}

int MakeRegionOf(AcDbObjectId id, AcDbRegion*& region)
{
    region = nullptr;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return 0;
    if (AcDbRegion* pRegion = AcDbRegion::cast(pEnt)) {
        // The opened region belongs to the drawing, so the caller gets a copy it may change and
        // delete.
        region = CopyRegion(*pRegion);
        pEnt->close();
        return 1;
    }
    AcDbVoidPtrArray curves, regions;
    // The array holds the open entity itself, so it may be closed only after createFromCurves has
    // read it.
    curves.append(pEnt);
    const bool made = AcDbRegion::createFromCurves(curves, regions) == Acad::eOk;
    pEnt->close();
    if (!made) return 0;
    for (int i = 0; i < regions.length(); ++i) {
        AcDbRegion* pMade = static_cast<AcDbRegion*>(regions[i]);
        // The caller receives a single pointer, so the first region is kept and further ones are
        // deleted here to avoid a leak.
        if (!region)
            region = pMade;
        else
            delete pMade;
    }
    return region ? 1 : 0;
}

void RegionToPolylines(const AcDbRegion* region, AcDbObjectIdArray& ids)
{
    // explode hands over new objects that this function must dispose of: each one goes into
    // plines, or is replaced by its chord and deleted.
    AcDbVoidPtrArray pieces;
    if (!region || region->explode(pieces) != Acad::eOk) return;
    // Every piece as a polyline through its ends (an arc becomes its chord).
    std::vector<AcDbPolyline*> plines;
    for (int i = 0; i < pieces.length(); ++i) {
        AcDbEntity* pEnt = static_cast<AcDbEntity*>(pieces[i]);
        if (AcDbPolyline* pPline = AcDbPolyline::cast(pEnt)) {
            plines.push_back(pPline);
            continue;
        }
        AcDbCurve* pCurve = AcDbCurve::cast(pEnt);
        AcGePoint3d start, end;
        if (pCurve && pCurve->getStartPoint(start) == Acad::eOk && pCurve->getEndPoint(end) == Acad::eOk) {
            AcDbPolyline* pPline = new AcDbPolyline();
            pPline->addVertexAt(0, AcGePoint2d(start.x, start.y));
            pPline->addVertexAt(1, AcGePoint2d(end.x, end.y));
            plines.push_back(pPline);
        }
        delete pEnt;
    }
    // Two chords enclose no area, so up to two pieces add nothing to the drawing and are just
    // deleted at the end.
    if (plines.size() > 2) {
        // Pieces whose ends meet are joined until the loop closes or nothing more joins; a closed loop takes no
        // more pieces (a join of ends that do not meet would reopen it), the rest form the region's other loops.
        for (size_t i = 0; i < plines.size(); ++i) {
            if (!plines[i]) continue;
            // A join moves the end of the chain, so a piece skipped earlier may fit on the next
            // pass. A chain ending at A skips piece B–C, takes A–B after it, and can take B–C only
            // when the scan starts again.
            for (bool joined = true; joined && !plines[i]->isClosed();) {
                joined = false;
                for (size_t k = 0; k < plines.size() && !plines[i]->isClosed(); ++k) {
                    if (k == i || !plines[k] || plines[k]->isClosed() || !EndsMeet(plines[i], plines[k], kJoinTol))
                        continue;
                    dist_pl_hb(plines[i], plines[k], kJoinTol);
                    delete plines[k];
                    // The empty slot makes later scans pass over the absorbed piece and keeps the
                    // last loop from deleting it twice.
                    plines[k] = nullptr;
                    joined = true;
                }
            }
        }
        for (AcDbPolyline*& pPline : plines) {
            double area = 0;
            if (pPline && pPline->isClosed() && pPline->getArea(area) == Acad::eOk && std::fabs(area) > 0.001) {
                pPline->setDatabaseDefaults();
                AcDbObjectId id;
                if (AddEntToDb(pPline, id)) {
                    ids.append(id);
                    // The database owns the polyline now, so it must leave the list before the
                    // clean-up loop.
                    pPline = nullptr;
                }
            }
        }
    }
    // Left over are open chains, loops of negligible area and polylines that could not be added;
    // deleting the null slots does nothing.
    for (AcDbPolyline* pPline : plines) delete pPline;
}

int FindCornerBlocks(AcDbObjectId cell, const AcDbObjectIdArray& candidates, AcDbObjectIdArray& ids)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(cell, vertices, bulges);
    std::vector<AcGePoint3d> positions;
    // Positions are read once up front, so a block is not opened again for each vertex.
    for (int i = 0; i < candidates.length(); ++i) positions.push_back(InsertionPoint(candidates[i]));
    bool complete = vertices.length() > 0;
    for (int v = 0; v < vertices.length(); ++v) {
        int found = 0;
        for (int i = 0; i < candidates.length(); ++i)
            if (AcGePoint2d(positions[i].x, positions[i].y).distanceTo(AcGePoint2d(vertices[v].x, vertices[v].y)) <=
                0.0001) {
                // Matches are appended in vertex order, even when the result turns out to be 0.
                // The closing vertex adds its corner again, so a square with four corners gives
                // five ids.
                ids.append(candidates[i]);
                ++found;
            }
        if (found != 1) complete = false;
    }
    return complete ? 1 : 0;
}

void LinkCornerToCell(AcDbObjectId corner, AcDbObjectId cell)
{
    CDistParcelDimDict links;
    links.GetFrom(corner);
    // LinkCell passes the corner of the closing vertex twice; this check keeps the cell listed
    // once.
    if (links.ids.contains(cell)) return;
    links.ids.append(cell);
    links.SetTo(corner);
}

int FindBlockAtPoint(const AcDbObjectIdArray& blocks, AcGePoint3d point, int& index)
{
    for (int i = 0; i < blocks.length(); ++i) {
        const AcGePoint3d p = InsertionPoint(blocks[i]);
        if (AcGePoint2d(p.x, p.y).distanceTo(AcGePoint2d(point.x, point.y)) <= 0.001) {
            index = i;
            return 1;
        }
    }
    // Without a match, index keeps the value the caller gave it.
    return 0;
}

void SlantBlockAttributes(AcDbObjectId block, double angle)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, block, AcDb::kForWrite) != Acad::eOk) return;
    std::unique_ptr<AcDbObjectIterator> it(pRef->attributeIterator());
    for (; it && !it->done(); it->step())
        if (AcDbAttribute* pAtt = AcDbAttribute::cast(it->entity())) pAtt->setOblique(angle);
    pRef->close();
}

void FlattenPolyline(AcDbObjectId curve)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, curve, AcDb::kForWrite) != Acad::eOk) return;
    if (AcDbPolyline* pPline = AcDbPolyline::cast(pEnt))
        pPline->setElevation(0);
    else if (AcDb2dPolyline* p2d = AcDb2dPolyline::cast(pEnt))
        p2d->setElevation(0);
    pEnt->close();
}

AcDbObjectId PickClosedOutline()
{
    for (;;) {
        AcDbObjectId id;
        if (SelectEnt(id, _T("\n选择闭合区域:"), _T("LWPOLYLINE,POLYLINE"), _T("")) != RTNORM)
            return AcDbObjectId::kNull;
        FlattenPolyline(id);
        AcGePoint3dArray vertices;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(id, vertices, bulges);
        const int n = vertices.length();
        // The vertex list of a closed outline ends on its first point, so four entries mean a
        // triangle at the least.
        if (n >= 4 && vertices[n - 1].distanceTo(vertices[0]) <= 0.001) return id;
        acutPrintf(_T("\n请选择闭合曲线:"));
    }
}

void LinkCell(AcDbObjectId cell, const AcDbObjectIdArray& candidates, int number, double alpha, double beta)
{
    AcDbObjectIdArray corners;
    // A cell with a bare or doubly occupied vertex gets no record, because the stored corner list
    // has to follow the vertices one to one.
    if (!FindCornerBlocks(cell, candidates, corners)) return;
    CTfwgDict links;
    links.number = number;
    links.alpha = alpha;
    links.beta = beta;
    links.ids = corners;
    links.SetTo(cell);
    for (int i = 0; i < corners.length(); ++i) LinkCornerToCell(corners[i], cell);
}

bool BuildPolygonGrid(const GridFrame& frame, AcDbObjectId outline, AcDbObjectId cornerBlock, AcDbObjectId labelBlock,
                      int number)
{
    CreateLayer(_T("土方"), _T("角点标高"));
    CreateLayer(_T("土方"), _T("土方标注"));
    const CString cornerLayer = EarthworkLayer(_T("角点标高"));
    const CString labelLayer = EarthworkLayer(_T("土方标注"));
    const AcGeVector3d h(std::cos(frame.alpha), std::sin(frame.alpha), 0);
    const AcGeVector3d v(std::cos(frame.beta), std::sin(frame.beta), 0);

    AcGePoint3dArray ring;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(outline, ring, bulges);
    if (ring.isEmpty()) return false;
    double rowMin = 1e300, rowMax = -1e300, colMin = 1e300, colMax = -1e300;
    for (int i = 0; i < ring.length(); ++i) {
        // The row is measured along beta from the line through the origin along alpha; the column
        // swaps the two directions.
        const double row = GridCoordinate(frame.origin, frame.alpha, ring[i], frame.beta);
        const double col = GridCoordinate(frame.origin, frame.beta, ring[i], frame.alpha);
        rowMin = std::min(rowMin, row);
        rowMax = std::max(rowMax, row);
        colMin = std::min(colMin, col);
        colMax = std::max(colMax, col);
    }
    double firstColumn, endColumn, firstRow, endRow;
    IndexRange(colMin, colMax, frame.e, firstColumn, endColumn);
    IndexRange(rowMin, rowMax, frame.f, firstRow, endRow);
    // The frame's cells over the outline are bounded before any is made, and their numbers must fit the labels.
    const double cellCount = (endColumn - firstColumn) * (endRow - firstRow);
    // The count is computed in double, so a huge span cannot overflow, and the negated test
    // refuses a NaN count as well.
    if (!(cellCount <= kMaxGridCells)) {
        acutPrintf(_T("\n网格距离%g×%g在此区域内需%.0f个网格,超过上限%d个"), frame.e, frame.f, cellCount,
                   kMaxGridCells);
        return false;
    }
    // Converting a double outside the range of int is undefined, so this check has to stay ahead
    // of the casts below.
    if (!(std::fabs(firstColumn) < INT_MAX && std::fabs(endColumn) < INT_MAX && std::fabs(firstRow) < INT_MAX &&
          std::fabs(endRow) < INT_MAX)) {
        acutPrintf(_T("\n对齐点离区域太远"));
        return false;
    }
    const int ua = static_cast<int>(firstColumn), ub = static_cast<int>(endColumn);
    const int va = static_cast<int>(firstRow), vb = static_cast<int>(endRow);

    AcDbRegion* pOutline = nullptr;
    if (!MakeRegionOf(outline, pOutline)) return false;
    std::unique_ptr<AcDbRegion> outlineRegion(pOutline);
    // The attribute text stands at alpha, and this lean puts its upright strokes along beta. With
    // alpha 0 and beta 90° it is 0; with beta 60° it is 30°.
    const double slant = frame.alpha + AcGe::kPi / 2 - frame.beta;
    // Buckets about the size of a cell hold few corners each, which keeps the lookups short.
    BlockGrid corners(std::min(frame.e, frame.f));
    AcDbObjectIdArray drawn, innerLabels, boundaryLabels;
    std::map<AcDbObjectId, AcDbObjectIdArray> cellsOf;
    CStringArray tags;
    GridTags(tags);
    auto addCorner = [&](const AcGePoint3d& at, const CStringArray& values) {
        // Neighbouring cells share corners. The first cell to reach a point places the block,
        // which therefore carries that cell's row and column.
        if (!corners.Near(at, 0.001).isNull()) return;
        AcDbObjectId id = InsertGridBlock(cornerBlock, at, frame.alpha, cornerLayer, tags, values);
        if (id.isNull()) return;
        SlantBlockAttributes(id, slant);
        corners.Add(id, at);
        drawn.append(id);
    };

    acedSetStatusBarProgressMeter(_T("正在绘制土方网格..."), 0, std::max(ub - ua, 1));
    bool stopped = false;
    for (int u = ua; u < ub && !stopped; ++u) {
        acedSetStatusBarProgressMeterPos(u - ua);
        for (int w = va; w < vb; ++w) {
            if (acedUsrBrk()) {
                // The break leaves just the inner loop; the flag ends the outer one.
                stopped = true;
                break;
            }
            AcGePoint3d c[4];
            // Corners are computed from the indices, not summed up step by step, so shared corners
            // of neighbouring cells agree closely enough to be matched. With origin (0,0), a
            // right-angled frame, e = f = 20, u = 2 and w = 1, c[0] is (40,20), c[2] is (60,40)
            // and the centre (50,30).
            c[0] = frame.origin + h * (frame.e * u) + v * (frame.f * w);
            c[1] = c[0] + h * frame.e;
            c[2] = c[1] + v * frame.f;
            c[3] = c[0] + v * frame.f;
            const AcGePoint3d centre((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0);
            bool boundary = false;
            for (int k = 0; k < 4 && !boundary; ++k)
                boundary = SegmentCrossesRing(c[k], c[(k + 1) % 4], ring, bulges) != 0;
            // When no edge crosses the outline, the centre alone decides whether the cell is
            // drawn.
            if (!boundary && !PointInRing(centre, centre + AcGeVector3d(1, 2, 0), ring, bulges)) continue;
            CStringArray values;
            // w counts along beta and is the row; u counts along alpha and is the column.
            GridValues(w, u, number, values);
            AcDbObjectId cell = AddCellPolyline(c);
            if (cell.isNull()) continue;
            AcDbObjectIdArray pieces;
            if (!boundary) {
                pieces.append(cell);
                drawn.append(cell);
                // An inner cell places one corner. The other three come from its neighbours, as
                // c[0] of inner ones or as vertices of clipped ones, which is why linking waits
                // for the second pass.
                addCorner(c[0], values);
            } else {
                AcDbRegion* pCell = nullptr;
                if (MakeRegionOf(cell, pCell)) {
                    std::unique_ptr<AcDbRegion> cellRegion(pCell);
                    // The boolean operation consumes its operand, so it gets a copy and
                    // outlineRegion stays whole for the next boundary cell.
                    AcDbRegion* pCopy = CopyRegion(*outlineRegion);
                    cellRegion->booleanOper(AcDb::kBoolIntersect, pCopy);
                    delete pCopy;
                    RegionToPolylines(cellRegion.get(), pieces);
                }
                // The full cell served only as the source of the region. From here its pieces
                // stand for it, and there may be several of them or none.
                DeleteEnt(cell);
                drawn.append(pieces);
                for (int p = 0; p < pieces.length(); ++p) {
                    AcGePoint3dArray vertices;
                    AcGeDoubleArray pieceBulges;
                    GetEntVertPntsAndBlgs(pieces[p], vertices, pieceBulges);
                    for (int k = 0; k < vertices.length(); ++k) addCorner(vertices[k], values);
                }
            }
            // A cell whose clipping left nothing gets no label that later tables would count.
            if (pieces.isEmpty()) continue;
            AcDbObjectId label = InsertGridBlock(labelBlock, centre, frame.alpha, labelLayer, tags, values);
            if (label.isNull()) continue;
            drawn.append(label);
            // On a label block this record lists cell pieces; LinkCell writes the same kind of
            // record onto a piece, where it lists corner blocks.
            CTfwgDict links;
            links.number = number;
            links.alpha = frame.alpha;
            links.beta = frame.beta;
            links.ids = pieces;
            links.SetTo(label);
            (boundary ? boundaryLabels : innerLabels).append(label);
            cellsOf[label] = pieces;
        }
    }
    acedRestoreStatusBar();
    if (stopped) {
        // Whatever a run adds to the drawing must be in drawn, or it would survive a cancelled
        // build.
        dist_ent_del(drawn);
        return false;
    }

    AcDbObjectIdArray labels(innerLabels);
    labels.append(boundaryLabels);
    acedSetStatusBarProgressMeter(_T("正在关联网格角点..."), 0, std::max(labels.length(), 1));
    for (int i = 0; i < labels.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        const AcDbObjectIdArray& pieces = cellsOf[labels[i]];
        for (int p = 0; p < pieces.length(); ++p) {
            AcGePoint3dArray vertices;
            AcGeDoubleArray pieceBulges;
            GetEntVertPntsAndBlgs(pieces[p], vertices, pieceBulges);
            AcDbObjectIdArray near;
            for (int k = 0; k < vertices.length(); ++k) {
                AcDbObjectId id = corners.Near(vertices[k], 0.0001);
                // A corner must go in once: listed twice, it would make FindCornerBlocks count two
                // blocks on one vertex and the piece would stay unlinked.
                if (!id.isNull() && !near.contains(id)) near.append(id);
            }
            LinkCell(pieces[p], near, number, frame.alpha, frame.beta);
        }
    }
    acedRestoreStatusBar();
    return !labels.isEmpty();
}
