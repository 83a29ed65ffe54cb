// Interactive polylines: the jig behind DrawD, and the plain loops of DrawD1 and DrawDnew.
#include "base/commands/DrawD.h"
#include "base/entities/PolylineJig.h"
#include "base/testing/BaseSession.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/AcEdDragPreview.h"
#include "ed/hostonly/HostScript.h"

#include <cmath>

namespace {

struct Vertex {
    double x, y, bulge, startWidth, endWidth;
};

struct Shape {
    bool exists = false;
    bool closed = false;
    std::vector<Vertex> vertices;
};

Shape ShapeOf(AcDbObjectId id)
{
    Shape s;
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForRead) != Acad::eOk) return s;
    s.exists = true;
    s.closed = pline->isClosed();
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        AcGePoint2d p;
        Vertex v{};
        pline->getPointAt(i, p);
        pline->getBulgeAt(i, v.bulge);
        pline->getWidthsAt(i, v.startWidth, v.endWidth);
        v.x = p.x;
        v.y = p.y;
        s.vertices.push_back(v);
    }
    pline->close();
    return s;
}

class DrawPolylines : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        AsdkCadPolylineJig::startWidth() = AsdkCadPolylineJig::endWidth() = 0;
        AsdkCadPolylineJig::orthoOn() = false;
    }
    AcDbObjectId Draw(const std::vector<std::wstring>& input, int close = 0)
    {
        hostscript::feed(input);
        AcDbObjectId id;
        DrawD(id, close);
        EXPECT_EQ(0u, hostscript::pendingInputs());
        return id;
    }
};

TEST_F(DrawPolylines, JigCarriesWidthsToTheNextSegmentAndCommand)
{
    AcDbObjectId id = Draw({L"0,0", L"W", L"1", L"2", L"10,0", L"20,0", L""});
    Shape s = ShapeOf(id);
    ASSERT_EQ(3u, s.vertices.size());
    EXPECT_DOUBLE_EQ(1, s.vertices[0].startWidth);
    EXPECT_DOUBLE_EQ(2, s.vertices[0].endWidth);
    // The next segment starts with the width the last one ended with.
    EXPECT_DOUBLE_EQ(2, s.vertices[1].startWidth);
    EXPECT_DOUBLE_EQ(2, s.vertices[1].endWidth);
    EXPECT_DOUBLE_EQ(2, AsdkCadPolylineJig::startWidth());
    EXPECT_DOUBLE_EQ(2, AsdkCadPolylineJig::endWidth());
    // Half widths are doubled; an empty answer keeps the default.
    Shape half = ShapeOf(Draw({L"0,10", L"H", L"0.25", L"", L"10,10", L""}));
    ASSERT_EQ(2u, half.vertices.size());
    EXPECT_DOUBLE_EQ(0.5, half.vertices[0].startWidth);
    EXPECT_DOUBLE_EQ(2, half.vertices[0].endWidth);
}

TEST_F(DrawPolylines, ArcsContinueTheDirectionAndUndoKeepsTheMode)
{
    // An arc whose end lies straight ahead is straight.
    Shape ahead = ShapeOf(Draw({L"0,0", L"10,0", L"A", L"20,0", L""}));
    ASSERT_EQ(3u, ahead.vertices.size());
    EXPECT_DOUBLE_EQ(0, ahead.vertices[1].bulge);
    // A half circle to the left of the direction of travel: bulge 1.
    Shape turn = ShapeOf(Draw({L"0,0", L"10,0", L"A", L"10,10", L""}));
    ASSERT_EQ(3u, turn.vertices.size());
    EXPECT_NEAR(1.0, turn.vertices[1].bulge, 1e-9);
    // Undo after an arc stays in arc mode: the next point is an arc again, continuing (1, 0) at (10, 0).
    Shape undone = ShapeOf(Draw({L"0,0", L"10,0", L"A", L"10,10", L"U", L"10,10", L""}));
    ASSERT_EQ(3u, undone.vertices.size());
    EXPECT_NEAR(1.0, undone.vertices[1].bulge, 1e-9);
    // Undo after a straight segment leaves line mode.
    Shape straight = ShapeOf(Draw({L"0,0", L"10,0", L"20,5", L"U", L"10,10", L""}));
    ASSERT_EQ(3u, straight.vertices.size());
    EXPECT_DOUBLE_EQ(0, straight.vertices[1].bulge);
}

TEST_F(DrawPolylines, ArcByAngleCentreAndRadius)
{
    const struct {
        std::vector<std::wstring> input;
        double endX, endY, bulge;
    } rows[] = {
        {{L"0,0", L"A", L"A", L"180", L"10,0", L""}, 10, 0, 1.0},
        {{L"0,0", L"A", L"CE", L"5,0", L"10,0", L""}, 10, 0, 1.0},
        {{L"0,0", L"A", L"CE", L"5,0", L"5,20", L""}, 5, 5, std::tan(3 * M_PI / 8)},  // counter-clockwise
        {{L"0,0", L"A", L"R", L"5", L"10,0", L""}, 10, 0, 1.0},
    };
    for (const auto& row : rows) {
        Shape s = ShapeOf(Draw(row.input));
        ASSERT_EQ(2u, s.vertices.size());
        EXPECT_NEAR(row.endX, s.vertices[1].x, 1e-9);
        EXPECT_NEAR(row.endY, s.vertices[1].y, 1e-9);
        EXPECT_NEAR(row.bulge, s.vertices[0].bulge, 1e-9);
    }
}

TEST_F(DrawPolylines, SmallMovesDoNotRedrawAndPreviewsAreDrawnDragging)
{
    acedClearDragPreview();
    hostscript::feed({L"0,0", L"<drag 5,0>", L"<drag 5.01,0>", L"<drag 6,3>", L""});
    AsdkCadPolylineJig jig;
    jig.doIt();
    // Two samples changed the preview; the third was within 0.02 of the second.
    EXPECT_EQ(2, jig.updateCount());
    const std::vector<AcGiPrimitive>& preview = acedLastDragPreview();
    ASSERT_FALSE(preview.empty());
    EXPECT_NEAR(6, preview.back().points.last().x, 1e-9);
    EXPECT_NEAR(3, preview.back().points.last().y, 1e-9);
    EXPECT_TRUE(jig.polylineId().isNull());
}

TEST_F(DrawPolylines, CloseCancelAndTheCloseSwitch)
{
    // CL in arc mode closes with an arc that continues the last segment.
    Shape s = ShapeOf(Draw({L"0,0", L"10,0", L"A", L"10,10", L"CL"}));
    ASSERT_EQ(3u, s.vertices.size());
    EXPECT_TRUE(s.closed);
    EXPECT_GT(std::fabs(s.vertices[2].bulge), 1e-6);
    // Esc erases what was drawn and answers the null id.
    AcDbObjectId cancelled = Draw({L"0,0", L"10,0", L"<esc>"});
    EXPECT_TRUE(cancelled.isNull());
    // The close switch closes three vertices and erases two.
    EXPECT_TRUE(ShapeOf(Draw({L"0,0", L"10,0", L"10,10", L""}, 1)).closed);
    EXPECT_TRUE(Draw({L"0,0", L"10,0", L""}, 1).isNull());
    // No start point: nothing.
    EXPECT_TRUE(Draw({L""}).isNull());
}

TEST_F(DrawPolylines, JigOrthoFollowsTheLastSegment)
{
    Shape s = ShapeOf(Draw({L"0,0", L"O", L"10,0", L"20,3", L"O", L""}));
    ASSERT_EQ(3u, s.vertices.size());
    EXPECT_NEAR(20, s.vertices[2].x, 1e-9);
    EXPECT_NEAR(0, s.vertices[2].y, 1e-9);
    EXPECT_NE(std::wstring::npos, Transcript().find(L"<正交 开>"));
    EXPECT_FALSE(AsdkCadPolylineJig::orthoOn());
}

TEST_F(DrawPolylines, SegmentLoopsEndAsTheCallerNeeds)
{
    // Enter after two points leaves an open two-vertex polyline, even with the close switch.
    hostscript::feed({L"0,0", L"10,0", L""});
    AcDbObjectId id;
    DrawD1(id, 1);
    Shape two = ShapeOf(id);
    ASSERT_EQ(2u, two.vertices.size());
    EXPECT_FALSE(two.closed);
    // Enter at once after the start point: the one-vertex polyline is erased, the id null.
    const AcDbObjectId twoId = id;
    hostscript::feed(std::vector<std::wstring>{L"0,0", L""});
    DrawD1(id, 0);
    EXPECT_TRUE(id.isNull());
    // No start point: the id stays as it was.
    hostscript::feed(std::wstring(L""));
    AcDbObjectId keep = twoId;
    DrawD1(keep, 0);
    EXPECT_EQ(twoId, keep);
    // C is offered from the third vertex on; DrawDnew starts from the caller's point.
    hostscript::feed({L"10,0", L"10,10", L"C"});
    DrawDnew(AcGePoint3d(0, 0, 0), id, 0);
    Shape tri = ShapeOf(id);
    EXPECT_TRUE(tri.closed);
    EXPECT_EQ(3u, tri.vertices.size());
    EXPECT_NE(std::wstring::npos, Transcript().find(L"\n指定下一个点或[回退(U)]:"));
}

TEST_F(DrawPolylines, OrthoAndSnapAngleComeBackAfterUndo)
{
    CAD_SetvarInt(_T("ORTHOMODE"), 1);
    CAD_SetvarReal(_T("SNAPANG"), 0.0);
    // With ortho on, undo turns the axes to the last segment left: the pick at (12, 9) lands on the axis
    // along (10,10)-(0,0)'s direction through (10, 10).
    hostscript::feed({L"0,0", L"10,10", L"20,10", L"U", L"<pick 13,12>", L""});
    AcDbObjectId id;
    DrawD1(id, 0);
    Shape s = ShapeOf(id);
    ASSERT_EQ(3u, s.vertices.size());
    EXPECT_NEAR(s.vertices[2].x, s.vertices[2].y, 1e-9);
    int ortho = 0;
    double snap = 1;
    CAD_GetVarInt(_T("ORTHOMODE"), ortho);
    CAD_GetVarReal(_T("SNAPANG"), snap);
    EXPECT_EQ(1, ortho);
    EXPECT_DOUBLE_EQ(0.0, snap);
    CAD_SetvarInt(_T("ORTHOMODE"), 0);
}

}  // namespace
