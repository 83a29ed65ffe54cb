/*
 * Turns entities into plan curves, hands them to AcGeBoundaryFinder and turns the loops it finds
 * back into vertices, bulges and source ids. Each curve's tag is the index of its entity in m_ids,
 * and this is the only link from a found loop to the entities it follows. The tracer remembers
 * what it read and the write counters of that moment, so that fits can decide whether the one kept
 * in the database still holds. acdbTraceBoundaryNear works through the same kept tracer with
 * growing sets of nearby entities. The last two functions turn a result into a polyline or hatch
 * loops.
 */
#include "db/geometry/AcDbBoundaryTracer.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbOpen.h"
#include "db/geometry/AcDbCurveChains.h"
#include "db/internal/DbImpl.h"
#include "ge/AcGeBoundary2d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives an empty list for a null database or when model space cannot be opened.
AcDbObjectIdArray modelSpaceIds(AcDbDatabase* db)
{
    AcDbObjectIdArray ids;
    if (!db) return ids;
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForRead);
    if (ms.openStatus() != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Acad::eOk) return ids;
    // newIterator hands over a bare pointer that the caller must delete, so the unique_ptr takes
    // it at once.
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.append(id);
    }
    return ids;
}

// What the entity shows in plan; false when it cannot be read (erased, open for write).
bool readChains(const AcDbObjectId& id, std::vector<AcDbCurveChain>& chains)
{
    chains.clear();
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) return false;
    if (AcDbHatch::cast(ent.object())) return true;  // a hatch is never a boundary edge
    // An entity without usable chains still counts as read. Only a failed open gives false, so
    // fits can tell an entity that shows nothing from one it could not look at.
    if (!acdbDrawnChains(ent.object(), chains)) chains.clear();
    return true;
}

// Compares without a tolerance: a difference in the last digit already means another arrangement,
// and a needless rebuild costs only time. The sizes are compared first because the loops index
// both sides.
bool sameChains(const std::vector<AcDbCurveChain>& a, const std::vector<AcDbCurveChain>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const AcGeBulgePolyline &p = a[i].plan, &q = b[i].plan;
        if (p.closed != q.closed || p.numVerts() != q.numVerts() || a[i].z != b[i].z) return false;
        for (int k = 0; k < p.numVerts(); ++k)
            if (p.points[k].x != q.points[k].x || p.points[k].y != q.points[k].y || p.bulgeAt(k) != q.bulgeAt(k))
                return false;
    }
    return true;
}

// Open curves whose ends lie a rounding error apart (what custom entities draw from offsets and fillets:
// 125.00000000000001 against 125) are given one end point, so that they meet in the exact arrangement.
void weldEnds(std::vector<AcGeBoundaryCurve>& curves)
{
    // The pointer leads into the curve's own point array, so welding changes the curve in place.
    // The copied x keeps its old value, so the sort order stays true while points are being moved.
    struct End {
        AcGePoint2d* point;
        double x;
    };
    std::vector<End> ends;
    double scale = 1.0;
    for (AcGeBoundaryCurve& c : curves) {
        AcGePoint2dArray& p = c.geometry.points;
        if (c.geometry.closed || p.length() < 2) continue;
        for (AcGePoint2d* q : {&p.first(), &p.last()}) {
            ends.push_back({q, q->x});
            scale = std::max({scale, std::fabs(q->x), std::fabs(q->y)});
        }
    }
    // The tolerance grows with the largest coordinate: for ends near 125 it is 1.25e-7, far above
    // the rounding error and far below a drawn gap.
    const double tol = 1e-9 * scale;
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.x < b.x; });
    std::vector<bool> welded(ends.size(), false);
    for (size_t i = 0; i < ends.size(); ++i) {
        if (welded[i]) continue;
        // The ends are sorted by x, so the scan can stop at the first one further than the
        // tolerance in x alone.
        for (size_t j = i + 1; j < ends.size() && ends[j].x - ends[i].x <= tol; ++j) {
            // Each end is measured against the group's first end, not its last neighbour, so a row
            // of close ends cannot creep: with ends at 0, 0.8 and 1.6 tolerances the second joins
            // the first and the third starts a group of its own.
            if (welded[j] || ends[j].point->distanceTo(*ends[i].point) > tol) continue;
            *ends[j].point = *ends[i].point;
            welded[j] = true;
        }
    }
}

AcDbTracedLoop toLoop(const AcGeBoundaryLoop& loop, const AcDbObjectIdArray& ids)
{
    AcDbTracedLoop out;
    out.vertices = loop.loop.points;
    out.bulges = loop.loop.bulges;
    // Gives the bulge list one entry per vertex, so both lists can be walked with one index.
    out.bulges.setLogicalLength(out.vertices.length());
    for (int tag : loop.tags)
        if (tag >= 0 && tag < ids.length()) out.sourceIds.append(ids[tag]);
    return out;
}

}  // namespace

// An empty list is replaced by the ids found in model space, and m_wholeSpace remembers this so
// that fits can list the space again and notice entities added or removed since.
AcDbBoundaryTracer::AcDbBoundaryTracer(AcDbDatabase* db, const AcDbObjectIdArray& ids)
    : m_db(db), m_wholeSpace(ids.isEmpty()), m_ids(ids.isEmpty() ? modelSpaceIds(db) : ids)
{
    if (db) m_sharedWrites = db->impl().sharedGeometryWrites;
    std::vector<AcGeBoundaryCurve> curves;
    bool first = true;
    m_sources.resize(size_t(m_ids.length()));
    for (int i = 0; i < m_ids.length(); ++i) {
        Source& source = m_sources[size_t(i)];
        // The counter is noted before the geometry is read, so a write that came after it can only
        // make the tracer look out of date, never current.
        if (AcDbStub* stub = m_ids[i].stub()) source.writes = stub->writes;
        source.read = readChains(m_ids[i], source.chains);
        for (const AcDbCurveChain& c : source.chains) {
            if (first && !c.z.empty()) {
                m_elevation = c.z[0];
                first = false;
            }
            AcGeBoundaryCurve bc;
            bc.geometry = c.plan;
            // All chains of one entity share its index, so an entity drawn in several pieces still
            // counts as one source.
            bc.tag = i;
            curves.push_back(bc);
        }
    }
    // Must come before the finder is made, because the finder is to see ends that meet exactly.
    weldEnds(curves);
    m_finder.reset(new AcGeBoundaryFinder(curves));
}

// Defined here because the header only declares AcGeBoundaryFinder, and unique_ptr needs the full
// type to delete it.
AcDbBoundaryTracer::~AcDbBoundaryTracer() = default;

// Goes from cheap to costly: database and shared counter, then the id list, then one counter per
// entity. Only an entity whose counter moved is opened and read again.
bool AcDbBoundaryTracer::fits(AcDbDatabase* db, const AcDbObjectIdArray& ids) const
{
    if (db == nullptr || db != m_db || db->impl().sharedGeometryWrites != m_sharedWrites) return false;
    if (ids.isEmpty() != m_wholeSpace || (m_wholeSpace ? modelSpaceIds(db) : ids) != m_ids) return false;
    for (int i = 0; i < m_ids.length(); ++i) {
        AcDbStub* stub = m_ids[i].stub();
        Source& source = m_sources[size_t(i)];
        if (stub == nullptr || stub->writes == source.writes) continue;
        // Written since (a reactor added, a colour changed): what counts is whether its geometry moved.
        std::vector<AcDbCurveChain> now;
        if (readChains(m_ids[i], now) != source.read || !sameChains(now, source.chains)) return false;
        // The geometry proved the same, so the new count is stored and the next call skips the
        // reading. This is why m_sources is mutable.
        source.writes = stub->writes;
    }
    return true;
}

std::shared_ptr<const AcDbBoundaryTracer> acdbBoundaryTracer(AcDbDatabase* db, const AcDbObjectIdArray& ids)
{
    // Without a database there is nowhere to keep the tracer, so it lives only as long as the
    // caller holds it.
    if (db == nullptr) return std::make_shared<AcDbBoundaryTracer>(db, ids);
    // A reference to the database's single slot: another set replaces the tracer there, while
    // callers that still hold the old one keep it alive through their own pointer.
    std::shared_ptr<AcDbBoundaryTracer>& kept = db->impl().boundaryTracer;
    if (!kept || !kept->fits(db, ids)) kept = std::make_shared<AcDbBoundaryTracer>(db, ids);
    return kept;
}

// The result is cleared first, so a failed trace leaves it empty. The height of the pick plays no
// part; the elevation comes from the entities.
Acad::ErrorStatus AcDbBoundaryTracer::trace(const AcGePoint3d& pick, bool withIslands,
                                            AcDbTracedBoundary& boundary) const
{
    boundary = AcDbTracedBoundary();
    AcGeBoundaryResult r;
    if (!m_finder->find(AcGePoint2d(pick.x, pick.y), withIslands, r)) return Acad::eInvalidInput;
    boundary.outer = toLoop(r.outer, m_ids);
    for (const AcGeBoundaryLoop& island : r.islands) boundary.islands.push_back(toLoop(island, m_ids));
    boundary.elevation = m_elevation;
    return Acad::eOk;
}

namespace {

// Whether the loop (its arcs included) lies strictly inside the box.
bool loopInside(const AcDbTracedLoop& loop, const hostdb::PlanBox& box)
{
    const AcGeBulgePolyline plan(loop.vertices, loop.bulges, true);
    for (int i = 0; i < plan.numSegs(); ++i) {
        AcGePoint2d lo, hi;
        plan.seg(i).getExtents(lo, hi);
        if (!(lo.x > box.x0 && lo.y > box.y0 && hi.x < box.x1 && hi.y < box.y1)) return false;
    }
    return true;
}

// The model-space entities whose plan box meets the box.
AcDbObjectIdArray modelSpaceMeeting(AcDbDatabase* db, const hostdb::PlanBox& box)
{
    AcDbObjectIdArray ids;
    const AcDbObjectId ms = db->modelSpaceId();
    // The index is not limited to model space, so entities with another owner are left out.
    for (const AcDbObjectId& id : db->impl().spatialIndex.meeting(db->impl(), box))
        if (id.stub()->obj->ownerId() == ms) ids.append(id);
    return ids;
}

}  // namespace

Acad::ErrorStatus acdbTraceBoundaryNear(AcDbDatabase* db, const AcGePoint3d& pick, bool withIslands,
                                        AcDbTracedBoundary& boundary)
{
    boundary = AcDbTracedBoundary();
    hostdb::PlanBox all;
    if (db == nullptr || !db->impl().spatialIndex.bounds(db->impl(), all)) return Acad::eInvalidInput;
    // Taking in the distances from the pick to all four sides lets a window of this half width
    // reach the whole drawing even when the pick lies outside it.
    const double size = std::max({all.x1 - all.x0, all.y1 - all.y0, std::fabs(pick.x - all.x0),
                                  std::fabs(pick.x - all.x1), std::fabs(pick.y - all.y0), std::fabs(pick.y - all.y1)});
    // A window a 256th of the drawing wide to start with, twice as wide at each step: the window that closes
    // the area is at most twice the one needed, whatever the size of the drawing.
    for (double half = std::max(size / 512, 1e-6);; half *= 2) {
        const hostdb::PlanBox window{pick.x - half, pick.y - half, pick.x + half, pick.y + half};
        const bool whole = window.x0 < all.x0 && window.y0 < all.y0 && window.x1 > all.x1 && window.y1 > all.y1;
        const AcDbObjectIdArray near = whole ? AcDbObjectIdArray() : modelSpaceMeeting(db, window);
        if (!whole && near.isEmpty()) continue;  // (an empty set would stand for the whole space)
        AcDbTracedBoundary found;
        const Acad::ErrorStatus es = acdbBoundaryTracer(db, near)->trace(pick, withIslands, found);
        // A loop that leaves the window may be cut further out by an entity that does not meet the
        // window, so it is not yet the smallest area. Inside the window every entity that could
        // cut it has been read.
        if (es == Acad::eOk && (whole || loopInside(found.outer, window))) {
            boundary = found;
            return es;
        }
        // A miss is final only with the whole drawing read; with fewer entities the closing curve
        // may simply not be among them yet.
        if (whole) return es;
    }
}

// The caller owns the new polyline, which is in no database yet. Vertices beyond the end of the
// bulge list get straight spans.
AcDbPolyline* acdbTracedLoopPolyline(const AcDbTracedLoop& loop, double elevation)
{
    AcDbPolyline* pl = new AcDbPolyline();
    for (int i = 0; i < loop.vertices.length(); ++i)
        pl->addVertexAt(i, loop.vertices[i], i < loop.bulges.length() ? loop.bulges[i] : 0.0);
    pl->setClosed(true);
    pl->setElevation(elevation);
    return pl;
}

// Stops at the first error and leaves in the hatch the elevation and loops already set.
Acad::ErrorStatus acdbAppendTracedLoops(AcDbHatch* hatch, const AcDbTracedBoundary& boundary)
{
    if (!hatch) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = hatch->setElevation(boundary.elevation);
    if (es != Acad::eOk) return es;
    // The outer loop has to stand first, because position 0 is what marks a loop as external
    // below.
    std::vector<const AcDbTracedLoop*> loops{&boundary.outer};
    for (const AcDbTracedLoop& island : boundary.islands) loops.push_back(&island);
    for (size_t k = 0; k < loops.size(); ++k) {
        const Adesk::Int32 type = (k == 0 ? AcDbHatch::kExternal : AcDbHatch::kDefault) | AcDbHatch::kPolyline;
        es = hatch->appendLoop(type, loops[k]->vertices, loops[k]->bulges);
        if (es != Acad::eOk) return es;
        if (hatch->associative()) hatch->setAssocObjIdsAt(hatch->numLoops() - 1, loops[k]->sourceIds);
    }
    return Acad::eOk;
}
