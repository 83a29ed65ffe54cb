// What drags show (the recorded preview), ortho clicks, LIST, and a wide polyline's display.
#include <gtest/gtest.h>

#include <cmath>

#include "EdFixture.h"
#include "EdTestCurve.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdDragPreview.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/internal/Selection.h"
#include "ed/internal/SysVars.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

// Fixture for tests that read the recorded preview. The preview outlives a command, so it is
// cleared in SetUp to keep one test's primitives out of the next one's count.
class DragPreviewTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        registerEdTestCurve();
        acDocManager->reset();
        acedClearDragPreview();
    }
    AcDbDatabase* db() { return acdbHostApplicationServices()->workingDatabase(); }
    // Puts a new entity into the current space and closes both the space and the entity, because a
    // command could not open them for writing otherwise. From then on the entity is reached
    // through the returned id.
    AcDbObjectId append(AcDbEntity* ent)
    {
        ent->setDatabaseDefaults(db());
        AcDbBlockTableRecord* space = nullptr;
        acdbOpenObject(space, db()->currentSpaceId(), AcDb::kForWrite);
        AcDbObjectId id;
        space->appendAcDbEntity(id, ent);
        space->close();
        ent->close();
        return id;
    }
    // Builds the script line that selects one entity by its handle, so a handle of 2A becomes
    // "<handle 2A>". Tests use it where a pick by coordinates would depend on what the entity
    // draws.
    static std::wstring handle(AcDbObjectId id)
    {
        ACHAR buffer[32];
        id.handle().getIntoAsciiBuffer(buffer);
        return L"<handle " + std::wstring(buffer) + L">";
    }
};

// Draws nothing but the drag state it was drawn with.
class DragProbe : public AcDbEntity {
public:
    // The second point lies at x = 1 while dragging and at x = -1 otherwise, so the recorded
    // points tell which state was used. Moved to 20,5 it ends at 21,5 when drawn dragging and at
    // 19,5 when not.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override
    {
        const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(mode->isDragging() ? 1 : -1, 0, 0)};
        mode->geometry().polyline(2, pts);
        return Adesk::kTrue;
    }
    void subList() const override { acutPrintf(L"\n                       DXFNAME: PROBE"); }
};

// The base point is 0,0, so each sample is also the displacement. One primitive is expected after
// two samples: a new sample replaces the preview and does not add to it.
TEST_F(DragPreviewTest, MoveShowsTheDraggedSetAtEachSample)
{
    AcDbObjectId probe = append(new DragProbe());
    ASSERT_TRUE(run({L"MOVE", handle(probe), L"", L"0,0", L"<drag 10,5>", L"<drag 20,5>", L"20,5"}));
    const std::vector<AcGiPrimitive>& preview = acedLastDragPreview();
    ASSERT_EQ(1u, preview.size());
    // Drawn dragging, at the last sample.
    EXPECT_EQ(AcGePoint3d(20, 5, 0), preview[0].points[0]);
    EXPECT_EQ(AcGePoint3d(21, 5, 0), preview[0].points[1]);
}

TEST_F(DragPreviewTest, DragGenShowsTheSetMovedByTheCallbacksMatrix)
{
    AcDbObjectId probe = append(new DragProbe());
    ads_name ent, ss;
    acdbGetAdsName(ent, probe);
    // A null set name makes acedSSAdd create a new set holding the entity. The set has to be freed
    // by the caller.
    acedSSAdd(ent, nullptr, ss);
    ads_point at;
    // The callback fills in the translation column alone, so the rest of the matrix has to arrive
    // as identity. With 5,6 the probe's points 0,0 and 1,0 become 5,6 and 6,6.
    auto shift = [](ads_point p, ads_matrix m) {
        m[0][3] = p[X];
        m[1][3] = p[Y];
        return RTNORM;
    };
    // The typed 5,6 comes after the sample at 3,4, and the preview is expected at 5,6: the
    // callback's matrix is applied for the final point too.
    hostscript::feed(std::vector<std::wstring>{L"<drag 3,4>", L"5,6"});
    EXPECT_EQ(RTNORM, acedDragGen(ss, L"\n指定位置: ", 0, shift, at));
    acedSSFree(ss);
    const std::vector<AcGiPrimitive>& preview = acedLastDragPreview();
    ASSERT_EQ(1u, preview.size());
    EXPECT_EQ(AcGePoint3d(5, 6, 0), preview[0].points[0]);
    EXPECT_EQ(AcGePoint3d(6, 6, 0), preview[0].points[1]);
}

TEST_F(DragPreviewTest, ClicksHonourOrthoAboutTheSnapAngleTypedPointsDoNot)
{
    hosted::SysVars::instance().setInteger(L"ORTHOMODE", 1);
    // With ortho on, the pick is projected on the nearer axis through 0,0. At angle 0, 10,3 keeps
    // its x and 2,-7 its y. At 45 degrees, 10,8 falls on the diagonal at (10 + 8) / 2 = 9 in both
    // coordinates. The typed 10,3 stays as it is.
    const struct {
        double snapDegrees;
        const wchar_t* second;
        AcGePoint3d end;
    } rows[] = {
        {0, L"<pick 10,3>", AcGePoint3d(10, 0, 0)},
        {0, L"<pick 2,-7>", AcGePoint3d(0, -7, 0)},
        {45, L"<pick 10,8>", AcGePoint3d(9, 9, 0)},
        {0, L"10,3", AcGePoint3d(10, 3, 0)},
    };
    for (const auto& row : rows) {
        // SNAPANG is held in radians, while the table gives degrees.
        hosted::SysVars::instance().setReal(L"SNAPANG", row.snapDegrees * AcGe::kPi / 180.0);
        ASSERT_TRUE(run({L"LINE", L"0,0", row.second, L""}));
        AcDbLine* line = nullptr;
        // Lines of earlier rows stay in the drawing, so the one just drawn is the last entity.
        ASSERT_EQ(Acad::eOk, acdbOpenObject(line, hosted::allEntities().back(), AcDb::kForRead));
        EXPECT_TRUE(line->endPoint().isEqualTo(row.end)) << row.end.x << "," << row.end.y;
        line->close();
    }
    hosted::SysVars::instance().setInteger(L"ORTHOMODE", 0);
    hosted::SysVars::instance().setReal(L"SNAPANG", 0);
}

TEST_F(DragPreviewTest, ListPrintsWhatTheEntitySays)
{
    AcDbObjectId probe = append(new DragProbe());
    // Reading the transcript also empties it, so the search below sees only what LIST printed.
    transcript();
    ASSERT_TRUE(run({L"LIST", handle(probe), L""}));
    EXPECT_NE(std::wstring::npos, transcript().find(L"DXFNAME: PROBE"));
}

TEST_F(DragPreviewTest, WidePolylinesDrawTheirWidthAndThickness)
{
    // This polyline is never added to a database; the recorder draws it straight from the stack.
    AcDbPolyline pline;
    pline.addVertexAt(0, AcGePoint2d(0, 0));
    pline.addVertexAt(1, AcGePoint2d(10, 0));
    pline.setConstantWidth(2.0);
    pline.setThickness(5.0);
    AcGiRecorder rec;
    rec.drawTop(&pline);
    ASSERT_EQ(1u, rec.primitives().size());
    EXPECT_DOUBLE_EQ(2.0, rec.primitives()[0].traits.width);
    EXPECT_DOUBLE_EQ(5.0, rec.primitives()[0].traits.thickness);
    // Vertices of different widths draw thin.
    pline.setWidthsAt(0, 1.0, 3.0);
    // A fresh recorder keeps the first drawing out of primitives()[0]. The first segment now runs
    // from width 1 to 3, which one width value cannot express, so 0 is expected.
    AcGiRecorder mixed;
    mixed.drawTop(&pline);
    EXPECT_DOUBLE_EQ(0.0, mixed.primitives()[0].traits.width);
}

}  // namespace
