/*
 * Resets the host's documents around each test and fills the model space of the working database
 * with entities. The curve helpers build their entity in memory and hand it to AddEnt, which
 * appends it, closes it and returns its id. Tests then work by id and can open the entity in
 * whatever mode they need.
 */
#include "base/curve/test/CurveFixture.h"

#include <cmath>

#include "base/curve/VertsAndBulges.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"

void CurveTest::SetUp() { acDocManager->reset(); }

void CurveTest::TearDown() { acDocManager->reset(); }

AcDbObjectId AddEnt(AcDbEntity* pEnt)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* pSpace = nullptr;
    EXPECT_EQ(acdbOpenObject(pSpace, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    // Once appended, the entity belongs to the database but is still open. It has to be closed
    // below, or a later open by id would fail.
    EXPECT_EQ(pSpace->appendAcDbEntity(id, pEnt), Acad::eOk);
    pSpace->close();
    pEnt->close();
    return id;
}

AcDbObjectId AddPline(const std::vector<Vert>& verts, bool closed)
{
    AcDbPolyline* pPline = new AcDbPolyline;
    for (size_t i = 0; i < verts.size(); ++i)
        pPline->addVertexAt(unsigned(i), AcGePoint2d(verts[i].x, verts[i].y), verts[i].bulge);
    // Closing sets a flag and adds no vertex, so callers leave out the repeated start.
    pPline->setClosed(closed);
    return AddEnt(pPline);
}

AcDbObjectId AddLine(double x1, double y1, double x2, double y2)
{
    return AddEnt(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
}

AcDbObjectId AddArc(double cx, double cy, double r, double startDeg, double endDeg, bool mirrored)
{
    // Degrees to radians: atan(1) is 45° in radians, so k is π/180.
    const double k = std::atan(1.0) / 45;
    // Seen from above, an arc whose normal points down runs clockwise.
    AcGeVector3d normal = mirrored ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis;
    return AddEnt(new AcDbArc(AcGePoint3d(cx, cy, 0), normal, r, startDeg * k, endDeg * k));
}

AcDbObjectId AddCircle(double cx, double cy, double r)
{
    return AddEnt(new AcDbCircle(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r));
}

Lists ListsOf(AcDbObjectId id)
{
    Lists lists;
    GetEntVertPntsAndBlgs(id, lists.points, lists.bulges);
    return lists;
}

bool IsErased(AcDbObjectId id) { return id.isErased(); }

int EntityCount()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* pSpace = nullptr;
    // A count cannot be negative, so -1 stands apart from an empty space.
    if (acdbOpenObject(pSpace, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    int n = 0;
    AcDbBlockTableRecordIterator* it = nullptr;
    pSpace->newIterator(it);
    for (it->start(); !it->done(); it->step()) ++n;
    // The iterator was allocated for the caller, who must delete it.
    delete it;
    pSpace->close();
    return n;
}

::testing::AssertionResult PointNear(const AcGePoint3d& actual, double x, double y, double tol)
{
    if (std::fabs(actual.x - x) <= tol && std::fabs(actual.y - y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << x << ", " << y
                                         << ")";
}
