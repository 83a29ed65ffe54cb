/*
 * Keeps closed outlines with their areas and extents in a uniform grid, so that a query for a
 * point or a rectangle looks at nearby entries. Outlines come from a read of the whole layer, by
 * id, or from an entity already open, and go into the entry list, the id map and the grid. Entries
 * are known by their position in that list, which only grows: a removed one is marked dead and
 * skipped, so the positions stored in the grid stay right. Answers rest on extents alone, not on
 * the true shape of a curve.
 */
#include "parcel/graph/ParcelIndex.h"

#include <algorithm>
#include <cmath>

#include "base/select/Selection.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/core/ParcelLayers.h"

namespace {

// An entry over more cells than this is looked at for every query instead.
const long long kMaxCells = 256;

// Reads an entity that is already open and drops the heights. The area is read before the extents,
// so on false the outputs may be partly written and must be discarded.
bool ReadEntry(const AcDbEntity* pEnt, double& area, AcGePoint2d& lo, AcGePoint2d& hi)
{
    AcDbExtents extents;
    if (!OutlineArea(const_cast<AcDbEntity*>(pEnt), area) || pEnt->getGeomExtents(extents) != Acad::eOk) return false;
    lo.set(extents.minPoint().x, extents.minPoint().y);
    hi.set(extents.maxPoint().x, extents.maxPoint().y);
    return true;
}

bool ReadEntry(AcDbObjectId id, double& area, AcGePoint2d& lo, AcGePoint2d& hi)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = ReadEntry(pEnt, area, lo, hi);
    pEnt->close();
    return ok;
}

// What the boundary layer's index holds: a closed lightweight polyline of more than two vertices on that
// layer in model space.
bool IsLayerBoundary(const AcDbEntity* pEnt)
{
    const AcDbPolyline* pPline = AcDbPolyline::cast(pEnt);
    // The database is tested for null before its model space is asked for, as an entity not yet in
    // a drawing has none.
    if (!pPline || pPline->isErased() || !pPline->isClosed() || pPline->numVerts() <= 2 || !pEnt->database() ||
        pEnt->ownerId() != pEnt->database()->modelSpaceId())
        return false;
    ACHAR* name = pEnt->layer();
    const bool onLayer = ParcelLayerName(parcellayer::kBoundary).CompareNoCase(name) == 0;
    acutDelString(name);
    return onLayer;
}

}  // namespace

bool OutlineArea(AcDbEntity* pEnt, double& area)
{
    if (AcDbCurve* pCurve = AcDbCurve::cast(pEnt)) return pCurve->getArea(area) == Acad::eOk;
    if (AcDbRegion* pRegion = AcDbRegion::cast(pEnt)) return pRegion->getArea(area) == Acad::eOk;
    return false;
}

CString EntityLayer(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return CString();
    ACHAR* name = pEnt->layer();
    CString layer(name);
    acutDelString(name);
    pEnt->close();
    return layer;
}

ParcelBoundaryIndex ParcelBoundaryIndex::OfBoundaryLayer()
{
    ParcelBoundaryIndex index;
    const CString layer = EscapeWildcards(ParcelLayerName(parcellayer::kBoundary));
    resbuf* filter = acutBuildList(RTDXF0, _T("LWPOLYLINE"), 8, static_cast<const ACHAR*>(layer), 0);
    ads_name ss;
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return index;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    // The cell size follows the typical boundary, so the grid is built once all are read.
    std::vector<double> sizes;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbPolyline* pPline = nullptr;
        if (acdbOpenObject(pPline, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const bool closed = pPline->isClosed() && pPline->numVerts() > 2;
        pPline->close();
        Entry entry{ids[i], 0.0, {}, {}};
        if (!closed || !ReadEntry(ids[i], entry.area, entry.lo, entry.hi)) continue;
        index.m_entries.push_back(entry);
        sizes.push_back(std::max(entry.hi.x - entry.lo.x, entry.hi.y - entry.lo.y));
    }
    if (sizes.empty()) return index;
    // The median of the longer sides becomes the cell size, so one huge outline does not coarsen
    // the grid: sides of 10, 20 and 400 give 20. The lower bound keeps cellOf from dividing by
    // zero.
    std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
    index.m_cellSize = std::max(sizes[sizes.size() / 2], 1e-6);
    for (int i = 0; i < int(index.m_entries.size()); ++i) {
        index.m_at[index.m_entries[size_t(i)].id] = i;
        index.insertCells(i);
    }
    return index;
}

void ParcelBoundaryIndex::addEntry(const Entry& entry)
{
    // An index that began empty takes its cell size from its first entry. The size then stays
    // fixed, since the cells already filled depend on it.
    if (m_cellSize <= 0.0) m_cellSize = std::max(std::max(entry.hi.x - entry.lo.x, entry.hi.y - entry.lo.y), 1e-6);
    m_entries.push_back(entry);
    m_at[entry.id] = int(m_entries.size()) - 1;
    insertCells(int(m_entries.size()) - 1);
}

bool ParcelBoundaryIndex::add(AcDbObjectId id)
{
    if (m_at.count(id)) return true;
    Entry entry{id, 0.0, {}, {}};
    if (!ReadEntry(id, entry.area, entry.lo, entry.hi)) return false;
    addEntry(entry);
    return true;
}

void ParcelBoundaryIndex::note(const AcDbEntity* pEnt)
{
    Entry entry{pEnt->objectId(), 0.0, {}, {}};
    // A boundary that was erased, opened or moved to another layer ends here too and loses its
    // entry; for an id not in the index, remove does nothing.
    if (!IsLayerBoundary(pEnt) || !ReadEntry(pEnt, entry.area, entry.lo, entry.hi)) {
        remove(entry.id);
        return;
    }
    auto it = m_at.find(entry.id);
    if (it != m_at.end()) {
        const Entry& kept = m_entries[size_t(it->second)];
        // An unchanged outline keeps its entry and so its place among equal areas. A changed one
        // is removed and added at the end, because its old entry sits in cells chosen from the old
        // extents.
        if (kept.area == entry.area && kept.lo == entry.lo && kept.hi == entry.hi) return;
        remove(entry.id);
    }
    addEntry(entry);
}

void ParcelBoundaryIndex::remove(AcDbObjectId id)
{
    auto it = m_at.find(id);
    if (it == m_at.end()) return;
    // The grid still lists the entry, and eachNear passes over it. Taking the id out of the map
    // lets the same id come in again as a new entry.
    m_entries[size_t(it->second)].live = false;
    m_at.erase(it);
}

AcDbObjectIdArray ParcelBoundaryIndex::sortedIds() const
{
    std::vector<int> order;
    for (int i = 0; i < int(m_entries.size()); ++i)
        if (m_entries[size_t(i)].live) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return m_entries[a].area > m_entries[b].area; });
    AcDbObjectIdArray ids;
    for (int i : order) ids.append(m_entries[i].id);
    return ids;
}

bool ParcelBoundaryIndex::before(int first, int second) const
{
    // Equal areas fall back on the entry number, so two different entries do not tie and the sorts
    // in holding and within have one fixed result.
    const double a = m_entries[first].area, b = m_entries[second].area;
    return a > b || (a == b && first < second);
}

long long ParcelBoundaryIndex::cellOf(double v) const
{
    // Rounding down keeps the cells on both sides of zero apart: with size 20, -5 falls in cell -1
    // and 5 in cell 0. The clamp keeps the conversion in range and the products of cell counts
    // within 64 bits; far-off cells merge, which only adds entries for the extents tests to
    // reject.
    const double c = std::floor(v / m_cellSize);
    return static_cast<long long>(std::max(-1e9, std::min(1e9, c)));
}

void ParcelBoundaryIndex::insertCells(int entry)
{
    const Entry& e = m_entries[entry];
    const long long x0 = cellOf(e.lo.x), x1 = cellOf(e.hi.x), y0 = cellOf(e.lo.y), y1 = cellOf(e.hi.y);
    // With size 20, extents from (0, 0) to (400, 400) cover 21 by 21 cells, 441 in all, and go to
    // the wide list.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
        m_wide.push_back(entry);
        return;
    }
    for (long long x = x0; x <= x1; ++x)
        for (long long y = y0; y <= y1; ++y) m_cells[cellKey(x, y)].push_back(entry);
}

template <typename Fn>
void ParcelBoundaryIndex::eachNear(const AcGePoint2d& lo, const AcGePoint2d& hi, Fn fn) const
{
    // An empty index may have no cell size yet, and cellOf would divide by zero.
    if (m_entries.empty()) return;
    // An entry over several cells is met once per cell: the entries met are collected and each visited
    // once, so a query costs what lies near it, not what the whole index holds.
    std::vector<int> met(m_wide);
    const long long x0 = cellOf(lo.x), x1 = cellOf(hi.x), y0 = cellOf(lo.y), y1 = cellOf(hi.y);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(m_cells.size())) {
        // A query over more cells than the grid holds: walk the grid instead.
        for (const auto& cell : m_cells) met.insert(met.end(), cell.second.begin(), cell.second.end());
    } else {
        for (long long x = x0; x <= x1; ++x)
            for (long long y = y0; y <= y1; ++y) {
                auto it = m_cells.find(cellKey(x, y));
                if (it != m_cells.end()) met.insert(met.end(), it->second.begin(), it->second.end());
            }
    }
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    for (int entry : met)
        if (m_entries[size_t(entry)].live) fn(entry);
}

std::vector<int> ParcelBoundaryIndex::holding(const AcGePoint3d& point) const
{
    std::vector<int> found;
    const AcGePoint2d p(point.x, point.y);
    eachNear(p, p, [&](int entry) {
        const Entry& e = m_entries[entry];
        // Sharing a cell is not enough, since a cell also lists entries that miss the point and
        // two cells can have the same key. A point on the edge of the extents counts as held.
        if (p.x >= e.lo.x && p.x <= e.hi.x && p.y >= e.lo.y && p.y <= e.hi.y) found.push_back(entry);
    });
    std::sort(found.begin(), found.end(), [&](int a, int b) { return before(b, a); });
    return found;
}

std::vector<int> ParcelBoundaryIndex::within(int outer) const
{
    std::vector<int> found;
    const Entry& o = m_entries[outer];
    eachNear(o.lo, o.hi, [&](int entry) {
        const Entry& e = m_entries[entry];
        // Of two outlines with equal areas and equal extents, the later lies within the earlier
        // but not the reverse, so they cannot be found inside each other.
        if (entry != outer && before(outer, entry) && e.lo.x >= o.lo.x && e.hi.x <= o.hi.x && e.lo.y >= o.lo.y &&
            e.hi.y <= o.hi.y)
            found.push_back(entry);
    });
    std::sort(found.begin(), found.end(), [&](int a, int b) { return before(a, b); });
    return found;
}
