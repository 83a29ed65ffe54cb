// K37_WGCL: every cell of a region's square grid becomes a processing point
// that knows its polygon (clipped by the outline), its area and its corner
// points.
#include <algorithm>
#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "soilcalc/commands/GridProcessing.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"

// Reads the corner POINTs once: a point is kept when its corner record carries this region number
// and it opens for read. Each kept point is appended to m_corners, and its index goes into the
// bucket of its x and y, so bucket entries must stay valid positions in that vector. A spacing of
// zero or less falls back to a bucket size of 1, because Key divides by it.
CornerIndex::CornerIndex(int number, double spacing) : m_cell(spacing > 0 ? spacing : 1)
{
    AcDbObjectIdArray points;
    SelectOnLayer(_T("POINT"), EarthworkLayer(_T("土方区标高点")), points);
    for (int i = 0; i < points.length(); ++i) {
        CTfJdDict corner;
        if (!corner.GetFrom(points[i]) || corner.number != number) continue;
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, points[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d p = pPoint->position();
        pPoint->close();
        m_corners.push_back({points[i], p});
        m_buckets[{Key(p.x), Key(p.y)}].push_back(static_cast<int>(m_corners.size() - 1));
    }
}

// Floor rather than truncation keeps buckets equally wide on both sides of zero: with a bucket
// size of 20, x = -5 gives -1 and x = 5 gives 0, where truncation would put both in 0.
long long CornerIndex::Key(double v) const { return static_cast<long long>(std::floor(v / m_cell)); }

// Visits just the buckets the square touches, then tests each point itself, since a bucket may
// reach beyond the square. Hits are appended to found, which is not cleared first.
void CornerIndex::InSquare(double cx, double cy, double half, std::vector<CornerPoint>& found) const
{
    std::vector<int> hits;
    for (long long kx = Key(cx - half); kx <= Key(cx + half); ++kx)
        for (long long ky = Key(cy - half); ky <= Key(cy + half); ++ky) {
            auto it = m_buckets.find({kx, ky});
            if (it == m_buckets.end()) continue;
            for (int i : it->second) {
                const AcGePoint3d& p = m_corners[i].position;
                if (std::fabs(p.x - cx) <= half && std::fabs(p.y - cy) <= half) hits.push_back(i);
            }
        }
    // The drawing's order, as a crossing selection gives them.
    std::sort(hits.begin(), hits.end());
    for (int i : hits) found.push_back(m_corners[i]);
}

namespace {

// Inserts the point before the first point that follows it in the edge's order;
// each point once.
template <class Before>
void InsertOrdered(AcGePoint3dArray& edge, const AcGePoint3d& p, Before before)
{
    for (int i = 0; i < edge.length(); ++i)
        if (edge[i] == p) return;
    // Without a later neighbour the point goes to the end, which also covers an empty edge.
    int at = edge.length();
    for (int i = 0; i < edge.length(); ++i)
        if (before(p, edge[i])) {
            at = i;
            break;
        }
    edge.insertAt(at, p);
}

}  // namespace

// Sorts the nearby corners onto the four cell edges and joins the edges into one ring. The search
// reaches 0.75 s from the centre, a quarter spacing past the edges, so points lying on an edge
// within tolerance are surely among the candidates.
void CollectCellCorners(const CornerIndex& index, AcGePoint3d centre, double s, std::vector<CornerPoint>& candidates,
                        AcGePoint3dArray& polygon)
{
    index.InSquare(centre.x, centre.y, 0.75 * s, candidates);
    const double cx = centre.x, cy = centre.y, e = 0.5 * s;
    AcGePoint3dArray top, right, bottom, left;
    for (const CornerPoint& corner : candidates) {
        const AcGePoint3d& p = corner.position;
        // Along an edge the limits are slightly widened so that points at its ends count; a corner
        // of the cell therefore lands on two edges.
        const bool inX = cx - e - 1e-7 < p.x && p.x < cx + e + 1e-6;
        const bool inY = cy - e - 1e-7 < p.y && p.y < cy + e + 1e-6;
        if (std::fabs(p.y - (cy + e)) <= 0.0001 && inX)
            InsertOrdered(top, p, [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
        if (std::fabs(p.x - (cx + e)) <= 0.0001 && inY)
            InsertOrdered(right, p, [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.y > b.y; });
        if (std::fabs(p.y - (cy - e)) <= 0.0001 && inX)
            InsertOrdered(bottom, p, [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x > b.x; });
        if (std::fabs(p.x - (cx - e)) <= 0.0001 && inY)
            InsertOrdered(left, p, [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.y < b.y; });
    }
    // Top runs left to right, right downwards, bottom right to left and left upwards, so appending
    // them in this order gives a clockwise ring. The contains test drops the cell corners that two
    // edges share.
    AcGePoint3dArray all;
    all.append(top).append(right).append(bottom).append(left);
    for (int i = 0; i < all.length(); ++i)
        if (!polygon.contains(all[i])) polygon.append(all[i]);
    // The closing entry is added only when the ends differ, so a single point stays a single
    // entry, while two distinct points give three entries.
    if (polygon.length() > 0 && polygon.last().distanceTo(polygon.first()) > 0.0001) polygon.append(polygon.first());
}

// Expects the ring without its closing entry. It looks for the two ring points lying on the
// outline and puts the outline vertices found inside the cell between them, so the cell follows
// the outline there.
int ClipCellToOutline(AcGePoint3d centre, AcGePoint3dArray& polygon, AcDbObjectId outline, double s)
{
    int winding = 0;
    polyWindingNumber(outline, winding);
    const bool clockwise = winding < 0;
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(outline, vertices, bulges);
    // The last entry is dropped next, so this leaves at least three vertices to work with.
    if (vertices.length() < 4) return 0;
    vertices.removeLast();
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, outline, AcDb::kForRead) != Acad::eOk) return 0;
    AcArray<int> onOutline;
    for (int i = 0; i < polygon.length(); ++i) {
        double dist = 0;
        // getDistAtPoint succeeds only for a point on the curve, which makes it the test for lying
        // on the outline. Indices are gathered in ascending order, so i is less than j below.
        if (pCurve->getDistAtPoint(polygon[i], dist) == Acad::eOk && !onOutline.contains(i)) onOutline.append(i);
    }
    pCurve->close();
    if (onOutline.length() != 2) return 0;
    const int i = onOutline[0], j = onOutline[1];
    const double h = s / 2;
    AcGePoint3dArray inside;
    for (int k = 0; k < vertices.length(); ++k) {
        const AcGePoint3d& v = vertices[k];
        // Left and bottom limits are exclusive, right and top inclusive, so a vertex on a shared
        // edge goes to one cell only: with s = 10, x = 10 belongs to the cell centred at 5 and not
        // to the one at 15.
        if (centre.x - h < v.x && v.x <= centre.x + h && centre.y - h < v.y && v.y <= centre.y + h &&
            !polygon.contains(v))
            inside.append(v);
    }
    // The ring runs clockwise, so vertices taken from a counter-clockwise outline are turned round
    // before they are inserted.
    if (!clockwise) inside.reverse();
    if (j - i == 1) {
        // Inserting backwards at the fixed position j keeps the order: for A, B first B goes in at
        // j, then A before it, giving i, A, B, old j.
        for (int k = inside.length() - 1; k >= 0; --k) polygon.insertAt(j, inside[k]);
    } else {
        // When the two points are the first and last of the ring, the gap lies across its seam,
        // and appending places the vertices there.
        polygon.append(inside);
    }
    return 1;
}

// Expects a closed ring and leaves out its last entry. Exact comparison works because ring points
// taken from corners are copies of the candidates' positions; outline vertices added by clipping
// get an id only if a candidate stands exactly there.
void MatchCellCornerIds(const std::vector<CornerPoint>& candidates, const AcGePoint3dArray& polygon,
                        AcDbObjectIdArray& ids)
{
    for (int p = 0; p + 1 < polygon.length(); ++p)
        for (const CornerPoint& corner : candidates)
            if (corner.position.x == polygon[p].x && corner.position.y == polygon[p].y &&
                corner.position.z == polygon[p].z) {
                if (!ids.contains(corner.id)) ids.append(corner.id);
                break;
            }
}

// Walks the region's range column by column, builds and clips the polygon of each cell, and stores
// the result as records on a new point at the cell's centre. The outline finally receives the list
// of those points.
void ProcessGrid()
{
    AcDbObjectId outline;
    if (!PickRegion(outline)) return;
    // From here on every way out has to zoom back to the previous view.
    acedCommandS(RTSTR, _T("Zoom"), RTSTR, _T("e"), 0);
    CTfqyDict1 range;
    if (!range.GetFrom(outline)) {
        acedCommandS(RTSTR, _T("Zoom"), RTSTR, _T("p"), 0);
        return;
    }
    const double s = range.spacing;
    // Both loops advance by s, so they need a positive spacing to end.
    if (s <= 0) {
        acedCommandS(RTSTR, _T("Zoom"), RTSTR, _T("p"), 0);
        return;
    }
    const CornerIndex index(range.number, s);
    acutPrintf(_T("\n正在进行网格处理..."));
    acedSetStatusBarProgressMeter(_T("\n正在进行网格处理..."), 0, static_cast<int>((range.xMax - range.xMin) / s));
    AcDbObjectIdArray cells;
    int column = 0;
    for (double x = range.xMin; x < range.xMax; x += s, ++column) {
        acedSetStatusBarProgressMeterPos(column);
        for (double y = range.yMin; y < range.yMax; y += s) {
            const AcGePoint3d centre(x + s / 2, y + s / 2, 0);
            std::vector<CornerPoint> candidates;
            AcGePoint3dArray polygon;
            CollectCellCorners(index, centre, s, candidates, polygon);
            if (polygon.length() > 2) {
                // Clipping works on the open ring, so the closing entry is taken off before it and
                // put back after it.
                polygon.removeLast();
                ClipCellToOutline(centre, polygon, outline, s);
                polygon.append(polygon.first());
            }
            // Three entries or fewer, closing one included, enclose no area. Two corners plus one
            // outline vertex make four entries and are kept.
            if (polygon.length() <= 3) continue;
            AcDbPoint* pPoint = new AcDbPoint(centre);
            pPoint->setDatabaseDefaults();
            AcDbObjectId cellId;
            // A point that did not reach the drawing still belongs to this function and is deleted
            // here.
            if (!AddEntToDb(pPoint, cellId)) {
                delete pPoint;
                continue;
            }
            cells.append(cellId);
            // The area of a polyline through the polygon that never joins the
            // drawing.
            AcDbPolyline area;
            // Vertices are added without bulges, so an arc of the outline counts as its chords in
            // the area.
            for (int i = 0; i + 1 < polygon.length(); ++i)
                area.addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(polygon[i].x, polygon[i].y));
            area.setClosed(true);
            CTfwgDict1 cell;
            area.getArea(cell.cell.area);
            CTfwgDict corners;
            corners.number = range.number;
            MatchCellCornerIds(candidates, polygon, corners.ids);
            corners.SetTo(cellId);
            cell.cell.regionNumber = range.number;
            // Natural and design heights run parallel to the vertices, one zero for each, without
            // the closing entry.
            for (int i = 0; i + 1 < polygon.length(); ++i) {
                cell.cell.vertices.append(polygon[i]);
                cell.cell.natural.append(0);
                cell.cell.design.append(0);
            }
            cell.cell.position = centre;
            cell.SetTo(cellId);
        }
    }
    acedRestoreStatusBar();
    CTfqyDict list;
    list.number = range.number;
    list.spacing = s;
    list.ids = cells;
    list.SetTo(outline);
    acedCommandS(RTSTR, _T("Zoom"), RTSTR, _T("p"), 0);
}
