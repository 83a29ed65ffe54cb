/*
 * Prepares a reset document around each test and turns plain coordinates into hatch edges, hatches
 * and polylines. Line and Arc fill edge records, AddEdgeHatch makes a loop of them, and AddToSpace
 * puts the entity into the current space and returns the id through which tests reopen it.
 * VerticesOf goes the other way and reads a stored polyline back.
 */
#include "base/hatch/test/HatchFixture.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "ed/hostonly/HostScript.h"

void HatchTest::SetUp()
{
    // Drops output left by an earlier test, so that a transcript check does not see it.
    hostscript::takeTranscript();
    acDocManager->reset();
}

void HatchTest::TearDown() { acDocManager->reset(); }

AcDbObjectId AddToSpace(AcDbEntity* pEnt)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pSpace(acdbHostApplicationServices()->workingDatabase()->currentSpaceId(),
                                                   AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(pSpace->appendAcDbEntity(id, pEnt), Acad::eOk);
    // Once appended, the entity belongs to the drawing. It is closed here, so callers go on with
    // the id and not with their pointer.
    pEnt->close();
    return id;
}

AcDbObjectId AddEdgeHatch(const std::vector<AcDbHatchEdge>& edges)
{
    AcDbHatch* pHatch = new AcDbHatch();
    // A refused loop is recorded as a failure, but the hatch is still added and its id returned.
    EXPECT_EQ(pHatch->appendLoop(AcDbHatch::kExternal, edges), Acad::eOk);
    return AddToSpace(pHatch);
}

AcDbHatchEdge Line(double x1, double y1, double x2, double y2)
{
    AcDbHatchEdge e;
    e.type = AcDbHatchEdge::kLine;
    e.start.set(x1, y1);
    e.end.set(x2, y2);
    return e;
}

AcDbHatchEdge Arc(double cx, double cy, double r, double start, double end)
{
    AcDbHatchEdge e;
    e.type = AcDbHatchEdge::kCirArc;
    e.center.set(cx, cy);
    e.radius = r;
    e.startAngle = start;
    e.endAngle = end;
    return e;
}

AcDbObjectId AddClosedPolyline(std::initializer_list<AcGePoint2d> points)
{
    AcDbPolyline* pl = new AcDbPolyline();
    unsigned i = 0;
    for (const AcGePoint2d& p : points) pl->addVertexAt(i++, p);
    pl->setClosed(true);
    return AddToSpace(pl);
}

std::vector<AcGePoint2d> VerticesOf(AcDbObjectId plId, bool* closed)
{
    std::vector<AcGePoint2d> out;
    AcDbObjectPointer<AcDbPolyline> pl(plId, AcDb::kForRead);
    EXPECT_EQ(pl.openStatus(), Acad::eOk);
    // On failure the result is empty and the caller's closed flag keeps its value.
    if (pl.openStatus() != Acad::eOk) return out;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        out.push_back(p);
    }
    if (closed) *closed = pl->isClosed();
    return out;
}
