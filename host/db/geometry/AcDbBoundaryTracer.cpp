#include "db/geometry/AcDbBoundaryTracer.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbOpen.h"
#include "db/geometry/AcDbCurveChains.h"
#include "ge/AcGeBoundary2d.h"

#include <memory>

namespace {

AcDbObjectIdArray modelSpaceIds(AcDbDatabase* db)
{
    AcDbObjectIdArray ids;
    if (!db) return ids;
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db->modelSpaceId(), AcDb::kForRead);
    if (ms.openStatus() != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Acad::eOk) return ids;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.append(id);
    }
    return ids;
}

AcDbTracedLoop toLoop(const AcGeBoundaryLoop& loop, const AcDbObjectIdArray& ids)
{
    AcDbTracedLoop out;
    out.vertices = loop.loop.points;
    out.bulges = loop.loop.bulges;
    out.bulges.setLogicalLength(out.vertices.length());
    for (int tag : loop.tags)
        if (tag >= 0 && tag < ids.length()) out.sourceIds.append(ids[tag]);
    return out;
}

}  // namespace

AcDbBoundaryTracer::AcDbBoundaryTracer(AcDbDatabase* db, const AcDbObjectIdArray& ids)
    : m_ids(ids.isEmpty() ? modelSpaceIds(db) : ids)
{
    std::vector<AcGeBoundaryCurve> curves;
    bool first = true;
    for (int i = 0; i < m_ids.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> ent(m_ids[i], AcDb::kForRead);
        if (ent.openStatus() != Acad::eOk) continue;
        std::vector<AcDbCurveChain> chains;
        if (!acdbCurveChains(ent.object(), chains)) continue;
        for (const AcDbCurveChain& c : chains) {
            if (first && !c.z.empty()) {
                m_elevation = c.z[0];
                first = false;
            }
            AcGeBoundaryCurve bc;
            bc.geometry = c.plan;
            bc.tag = i;
            curves.push_back(bc);
        }
    }
    m_finder.reset(new AcGeBoundaryFinder(curves));
}

AcDbBoundaryTracer::~AcDbBoundaryTracer() = default;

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

AcDbPolyline* acdbTracedLoopPolyline(const AcDbTracedLoop& loop, double elevation)
{
    AcDbPolyline* pl = new AcDbPolyline();
    for (int i = 0; i < loop.vertices.length(); ++i)
        pl->addVertexAt(i, loop.vertices[i], i < loop.bulges.length() ? loop.bulges[i] : 0.0);
    pl->setClosed(true);
    pl->setElevation(elevation);
    return pl;
}

Acad::ErrorStatus acdbAppendTracedLoops(AcDbHatch* hatch, const AcDbTracedBoundary& boundary)
{
    if (!hatch) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = hatch->setElevation(boundary.elevation);
    if (es != Acad::eOk) return es;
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
