/*
 * Answers which roads may lie near a point or a box without going through the whole drawing.
 * RoadsNear widens its argument into a box for Query, which takes the working database's RoadGrid
 * from AllGrids, building it on first use, and gathers the roads filed under the cells the box
 * touches. After that, database notifications refile or drop a road as it changes. The answers are
 * candidates by cell, with no distance measured here. A grid ends either through goodbye, when its
 * drawing goes, or through clear, which deletes them all.
 */
#include "streetnet/network/RoadIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbReactors.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// A road whose extents cover more cells than this is kept aside and offered to every query.
constexpr long long kMaxCells = 4096;
// Cell width in drawing units. Filing and querying share it through CellOf, so both sides always
// agree on the cells.
constexpr double kCell = 100.0;

// Inclusive cell bounds. The default, with x1 and y1 at -1, is an empty range that loops visit
// zero times. A block of 64 by 64 cells is exactly 4096 and still not wide; 65 by 64 is.
struct CellRange {
    long long x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool wide() const { return (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells; }
};

// Floor, not truncation, keeps cells equal in width across zero: 250 gives 2, 50 gives 0 and -50
// gives -1.
long long CellOf(double v) { return static_cast<long long>(std::floor(v / kCell)); }

// Packs x into the upper 32 bits and y into the lower. The mask stops the sign bits of a negative
// y from spilling into x: (1, -1) becomes 0x1FFFFFFFF.
unsigned long long Key(long long x, long long y)
{
    return (static_cast<unsigned long long>(x) << 32) ^ (static_cast<unsigned long long>(y) & 0xffffffffULL);
}

// Also turns down extents whose minimum exceeds their maximum, as unset ones do. Converting an
// infinity or NaN to an integer in CellOf would be undefined, so put() asks here first.
bool Finite(const AcDbExtents& e)
{
    const AcGePoint3d a = e.minPoint(), b = e.maxPoint();
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) && a.x <= b.x &&
           a.y <= b.y;
}

CellRange RangeOf(double minX, double minY, double maxX, double maxY)
{
    CellRange r;
    r.x0 = CellOf(minX);
    r.y0 = CellOf(minY);
    r.x1 = CellOf(maxX);
    r.y1 = CellOf(maxY);
    return r;
}

// The roads of one drawing by the grid cells their centre paths' extents cover, kept current by the drawing's
// notifications whatever the reactors' switch says.
class RoadGrid : public AcDbDatabaseReactor {
public:
    explicit RoadGrid(AcDbDatabase* pDb) : m_pDb(pDb)
    {
        AcDbObjectIdArray roads;
        SelectAllRoads(roads);
        for (const AcDbObjectId& id : roads) {
            AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
            if (road.openStatus() == Acad::eOk) put(road.object());
        }
        m_pDb->addReactor(this);
    }
    ~RoadGrid() override
    {
        // The pointer is null when goodbye() started the deletion, and then there is no drawing
        // left to detach from.
        if (m_pDb) m_pDb->removeReactor(this);
    }
    RoadGrid(const RoadGrid&) = delete;
    RoadGrid& operator=(const RoadGrid&) = delete;

    void objectAppended(const AcDbDatabase*, const AcDbObject* pObj) override { update(pObj); }
    void objectModified(const AcDbDatabase*, const AcDbObject* pObj) override { update(pObj); }
    void objectErased(const AcDbDatabase*, const AcDbObject* pObj, Adesk::Boolean) override { update(pObj); }
    void goodbye(const AcDbDatabase* pDb) override;

    void query(double minX, double minY, double maxX, double maxY, AcDbObjectIdArray& ids) const
    {
        // Wide roads are filed under no cell, so they join every answer from the start.
        std::vector<AcDbObjectId> found(m_wide.begin(), m_wide.end());
        const CellRange r = RangeOf(minX, minY, maxX, maxY);
        if (r.wide()) {
            // A box over too many cells is answered with all filed roads, which costs less than
            // visiting each cell.
            for (const auto& entry : m_entries) found.push_back(entry.first);
        } else {
            for (long long x = r.x0; x <= r.x1; ++x)
                for (long long y = r.y0; y <= r.y1; ++y) {
                    auto it = m_cells.find(Key(x, y));
                    if (it != m_cells.end()) found.insert(found.end(), it->second.begin(), it->second.end());
                }
        }
        // The order a selection of the whole drawing gives: creation order, that of the handles.
        std::sort(found.begin(), found.end(),
                  [](const AcDbObjectId& a, const AcDbObjectId& b) { return a.handle() < b.handle(); });
        // A road spanning several cells is found once for each, and a wide one twice when all
        // entries are taken. Sorting by handle has put equal ids side by side, as unique needs.
        // The result is appended to ids, whose earlier contents stay.
        found.erase(std::unique(found.begin(), found.end()), found.end());
        for (const AcDbObjectId& id : found) ids.append(id);
    }

private:
    void update(const AcDbObject* pObj)
    {
        const Zph_Road* pRoad = Zph_Road::cast(pObj);
        if (pRoad == nullptr) return;
        // The old filing goes first, since put() would otherwise list the road twice. The erased
        // flag is read from the object because objectErased also reports an erase being undone,
        // and the road must then come back.
        remove(pRoad->objectId());
        if (!pRoad->isErased()) put(pRoad);
    }
    void put(const Zph_Road* pRoad)
    {
        AcDbPolyline path;
        pRoad->getPathLine(path);
        AcDbExtents e;
        // A road without usable extents gets no entry, so grid queries do not return it until a
        // later change gives it some.
        if (path.numVerts() == 0 || path.getGeomExtents(e) != Acad::eOk || !Finite(e)) return;
        const AcDbObjectId id = pRoad->objectId();
        // Extents from (0, 0) to (250, 90) cover cells 0 to 2 in x and 0 in y, so the road is
        // listed in three cells.
        const CellRange r = RangeOf(e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y);
        m_entries[id] = r;
        if (r.wide()) {
            m_wide.push_back(id);
            return;
        }
        for (long long x = r.x0; x <= r.x1; ++x)
            for (long long y = r.y0; y <= r.y1; ++y) m_cells[Key(x, y)].push_back(id);
    }
    void remove(AcDbObjectId id)
    {
        auto it = m_entries.find(id);
        if (it == m_entries.end()) return;
        // The stored range is used because the road may have changed already, and its present
        // extents would miss the old cells. It is copied before the erase, which invalidates the
        // iterator.
        const CellRange r = it->second;
        m_entries.erase(it);
        if (r.wide()) {
            m_wide.erase(std::remove(m_wide.begin(), m_wide.end(), id), m_wide.end());
            return;
        }
        for (long long x = r.x0; x <= r.x1; ++x)
            for (long long y = r.y0; y <= r.y1; ++y) {
                auto cell = m_cells.find(Key(x, y));
                if (cell == m_cells.end()) continue;
                std::vector<AcDbObjectId>& v = cell->second;
                v.erase(std::remove(v.begin(), v.end(), id), v.end());
                if (v.empty()) m_cells.erase(cell);
            }
    }

    AcDbDatabase* m_pDb;
    // The range each road was filed under; remove() depends on it matching m_cells and m_wide.
    std::map<AcDbObjectId, CellRange> m_entries;
    std::unordered_map<unsigned long long, std::vector<AcDbObjectId>> m_cells;
    std::vector<AcDbObjectId> m_wide;
};

// Each drawing's grid, made at its first query; removed from the drawings when the module goes.
class Grids {
public:
    ~Grids() { clear(); }
    RoadGrid* of(AcDbDatabase* pDb)
    {
        auto it = m_grids.find(pDb);
        if (it != m_grids.end()) return it->second;
        RoadGrid* pGrid = new RoadGrid(pDb);
        m_grids[pDb] = pGrid;
        return pGrid;
    }
    // Drops the entry without deleting the grid, because goodbye() does that itself.
    void forget(const AcDbDatabase* pDb) { m_grids.erase(pDb); }
    void clear()
    {
        // Each destructor detaches its grid from the drawing and does not call forget(), so the
        // map stays unchanged during the loop.
        for (auto& entry : m_grids) delete entry.second;
        m_grids.clear();
    }

private:
    std::map<const AcDbDatabase*, RoadGrid*> m_grids;
};

Grids& AllGrids()
{
    static Grids grids;
    return grids;
}

void RoadGrid::goodbye(const AcDbDatabase* pDb)
{
    // The drawing goes: it drops its reactors itself.
    m_pDb = nullptr;
    AllGrids().forget(pDb);
    // Must come last, as no member may be touched afterwards; the map entry is already gone, so
    // clear() cannot delete the grid again.
    delete this;
}

bool g_bypassed = false;

void Query(double minX, double minY, double maxX, double maxY, AcDbObjectIdArray& ids)
{
    // Bypassing returns every selected road whatever the box. Grids already built go on following
    // their drawings, so they are current when the bypass ends.
    if (g_bypassed) {
        SelectAllRoads(ids);
        return;
    }
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    if (pDb == nullptr) return;
    AllGrids().of(pDb)->query(minX, minY, maxX, maxY, ids);
}

}  // namespace

void RoadsNear(const AcGePoint3d& point, double distance, AcDbObjectIdArray& ids)
{
    // Point (10, 20) with distance 5 asks for the box from (5, 15) to (15, 25).
    Query(point.x - distance, point.y - distance, point.x + distance, point.y + distance, ids);
}

void RoadsNear(const AcDbExtents& extents, double distance, AcDbObjectIdArray& ids)
{
    const AcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    Query(a.x - distance, a.y - distance, b.x + distance, b.y + distance, ids);
}

// Only the grids are dropped; the next query that is not bypassed builds a new one from the
// drawing.
void ReleaseRoadIndexes() { AllGrids().clear(); }

void SetRoadIndexBypassed(bool bypassed) { g_bypassed = bypassed; }
