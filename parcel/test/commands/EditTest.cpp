// K37_DKHB, K37_DKFG and K37_DELDK on small drawings; the oracle after each case (areas are recomputed by
// K37_MJGX only, so merged and split labels keep theirs).
#include "parcel/test/ParcelOracle.h"
#include "parcel/test/ParcelSession.h"

#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/module/DocData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Problems of a closed outline: repeated vertices, edges of no length, straight edges doubling back, a width
// other than the parcel's.
std::vector<std::string> OutlineFaults(AcDbObjectId id, double width)
{
    std::vector<std::string> faults;
    AcDbObjectPointer<AcDbPolyline> pPline(id, AcDb::kForRead);
    if (pPline.openStatus() != Acad::eOk) return {"not a polyline"};
    double constant = -1;
    // A polyline whose width varies has no constant width to return, so it is reported here as
    // well as one with the wrong width.
    if (pPline->getConstantWidth(constant) != Acad::eOk || constant != width) faults.push_back("width");
    if (!pPline->isClosed()) faults.push_back("open");
    const unsigned int n = pPline->numVerts();
    // Each pass takes three successive vertices, wrapped by the modulo so that the closing edge
    // and the corners at the start are covered: with four vertices, i = 3 looks at 3, 0 and 1.
    for (unsigned int i = 0; i < n; ++i) {
        AcGePoint2d a, b, c;
        double bulgeAB = 0, bulgeBC = 0;
        pPline->getPointAt(i, a);
        pPline->getPointAt((i + 1) % n, b);
        pPline->getPointAt((i + 2) % n, c);
        pPline->getBulgeAt(i, bulgeAB);
        pPline->getBulgeAt((i + 1) % n, bulgeBC);
        if (a.distanceTo(b) < 1e-9) faults.push_back("repeated vertex " + std::to_string(i));
        const AcGeVector2d ab = b - a, bc = c - b;
        // Scaling by both lengths makes the parallel test independent of size, and the negative
        // dot product separates turning back from going straight on. With ab = (10,0), bc = (-4,0)
        // gives -40 and is reported, while bc = (4,0) gives 40 and passes. Edges with a bulge are
        // left out, since the chord does not give an arc's direction. An edge of no length fails
        // both strict comparisons and is reported only as a repeated vertex.
        if (bulgeAB == 0 && bulgeBC == 0 && std::fabs(ab.crossProduct(bc)) < 1e-9 * ab.length() * bc.length() &&
            ab.dotProduct(bc) < 0)
            faults.push_back("doubled back at " + std::to_string((i + 1) % n));
    }
    return faults;
}

// Fixture for the editing commands. Parcel builds a rectangle and labels it with slt at a given
// point, AreaOf measures an outline, and TearDown puts the finished drawing before the oracle.
class Edit : public ParcelSession {
protected:
    void TearDown() override
    {
        OracleOptions options;
        options.checkAreas = false;
        EXPECT_EQ(std::vector<std::string>(), CheckParcelGraph(options));
        ParcelSession::TearDown();
    }
    AcDbObjectId Parcel(double x0, double y0, double x1, double y1, double lx, double ly)
    {
        const AcDbObjectId boundary = AddRect(x0, y0, x1, y1);
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. A
        // failed run is therefore recorded and the boundary is returned all the same.
        EXPECT_TRUE(Run({L"slt", Pick(boundary), At(lx, ly)}));
        return boundary;
    }
    static double AreaOf(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbPolyline> pPline(id, AcDb::kForRead);
        // The area stays 0 if the object cannot be opened as a polyline, so an erased boundary
        // fails the area checks.
        double area = 0;
        if (pPline.openStatus() == Acad::eOk) pPline->getArea(area);
        return area;
    }
    // Returns nothing, so that it can use ASSERT. A failed ASSERT leaves only this helper, which
    // is why the tests that use it do nothing after the call.
    void SplitAndMergeBack(const wchar_t* a, const wchar_t* b);
};

TEST_F(Edit, ParcelsSharingAnEdgeMergeIntoOneOutline)
{
    const AcDbObjectId a = Parcel(0, 0, 100, 100, 50, 50), b = Parcel(100, 0, 200, 100, 150, 50);
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
    // The first picked parcel keeps its boundary object and takes the joint outline, 100 x 100
    // twice; the second boundary is erased, along with one label and one fill.
    EXPECT_NEAR(20000.0, AreaOf(a), 1e-6);
    AcDbObject* pGone = nullptr;
    EXPECT_NE(Acad::eOk, acdbOpenObject(pGone, b, AcDb::kForRead));
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
    EXPECT_EQ(1, EntitiesOf(L"HATCH").length());
}

TEST_F(Edit, ParcelsTouchingWithoutASharedVertexAreRetracedAndFillModeComesBack)
{
    AcDbObjectIdArray frame;
    frame.append(AddLine(0, 0, 200, 0));
    frame.append(AddLine(200, 0, 200, 100));
    frame.append(AddLine(200, 100, 0, 100));
    frame.append(AddLine(0, 100, 0, 0));
    // The second parcel touches x = 100 only from y = 20 to 80, so the two have no vertex in
    // common. Their own areas add up to 16000; the 20000 expected below is the area of the frame,
    // which shows that the outline was traced again.
    const AcDbObjectId a = Parcel(0, 0, 100, 100, 50, 50), b = Parcel(100, 20, 200, 80, 150, 50);
    CBjDict traced;
    traced.ids = frame;
    // The record also lists the second boundary. It is erased by the merge, so the record must
    // come back with only the four frame lines.
    traced.ids.append(b);
    traced.SetTo(a);
    CAD_SetvarInt(L"FILLMODE", 1);
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
    EXPECT_NEAR(20000.0, AreaOf(a), 1e-6);
    // Starting from 0 means that a failed read of the variable cannot pass for a restored 1.
    int fillMode = 0;
    CAD_GetVarInt(L"FILLMODE", fillMode);
    EXPECT_EQ(1, fillMode);
    CBjDict after;
    ASSERT_EQ(1, after.GetFrom(a));
    EXPECT_EQ(4, after.ids.length());
}

TEST_F(Edit, AMergeThatFindsNoRegionAroundBothPointsChangesNothing)
{
    // Parcels apart: drawn ones have nothing to re-trace from; a frame around the first alone bounds only it.
    for (bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "framed" : "drawn");
        // Both passes share one drawing, so the second is moved by 1000 to stay clear of the
        // parcels left by the first.
        const double x = framed ? 1000 : 0;
        const AcDbObjectId a = Parcel(x, 0, x + 100, 100, x + 50, 50),
                           b = Parcel(x + 150, 0, x + 250, 100, x + 200, 50);
        if (framed) {
            CBjDict traced;
            // The frame runs from 990 to 1110 and the second parcel starts at 1150, so a trace
            // from this record can never enclose both points.
            traced.ids = {AddLine(x - 10, -10, x + 110, -10), AddLine(x + 110, -10, x + 110, 110),
                          AddLine(x + 110, 110, x - 10, 110), AddLine(x - 10, 110, x - 10, -10)};
            traced.SetTo(a);
        }
        // The counts are taken after the set-up and just before the command, because in the second
        // pass the drawing already holds the first pair.
        const int labels = EntitiesOf(L"INSERT").length(), lines = EntitiesOf(L"LWPOLYLINE").length();
        ASSERT_TRUE(Run({L"K37_DKHB", At(x + 50, 50), At(x + 200, 50)})) << Transcript();
        EXPECT_NE(std::wstring::npos, Transcript().find(L"\n地块合并失败")) << Transcript();
        EXPECT_EQ(labels, EntitiesOf(L"INSERT").length());
        EXPECT_EQ(lines, EntitiesOf(L"LWPOLYLINE").length());
        EXPECT_NEAR(10000.0, AreaOf(a), 1e-6);
        EXPECT_NEAR(10000.0, AreaOf(b), 1e-6);
    }
}

TEST_F(Edit, TheSameParcelTwiceIsRefused)
{
    Parcel(0, 0, 100, 100, 50, 50);
    // The points differ but both lie in the one parcel, so the refusal depends on the parcel found
    // and not on equal picks.
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"60,60"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"请选择相临地块"));
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
}

TEST_F(Edit, ALineCrossingTwiceSplitsTheParcelAndItsIslandGoesWithItsPart)
{
    // The island is added before the parcel is labelled, so that slt can record it as an island.
    const AcDbObjectId island = AddRect(10, 10, 30, 30, L"地块边界");
    Parcel(0, 0, 200, 100, 150, 50);
    // D lets the script draw the dividing line. It runs from y = -10 to 110 and so crosses the
    // bottom and top edges at x = 100, giving two halves of 100 x 100.
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", L"100,-10", L"100,110", L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());
    int withIsland = 0;
    for (int i = 0; i < labels.length(); ++i) {
        CDistParcelDimDict graph;
        ASSERT_EQ(1, graph.GetFrom(labels[i]));
        // The boundary comes first and the island second, so a length of 2 marks the part that
        // received it. The sum must be exactly one: the island is neither lost nor given to both
        // parts.
        if (graph.ids.length() == 2 && graph.ids[1] == island) ++withIsland;
        CDistParcelHatchDict fills;
        ASSERT_EQ(1, fills.GetFrom(graph.ids[0]));
        ASSERT_EQ(1, fills.ids.length());
        AcDbObjectPointer<AcDbHatch> pHatch(fills.ids[0], AcDb::kForRead);
        EXPECT_STREQ(L"SOLID", pHatch->patternName());
        EXPECT_EQ(2, pHatch->colorIndex());  // the style of R
        // This is the area of the outline alone. The half with the 20 x 20 island also measures
        // 10000.
        EXPECT_NEAR(10000.0, AreaOf(graph.ids[0]), 1e-6);
    }
    EXPECT_EQ(1, withIsland);
    EXPECT_EQ(0, EntitiesOf(L"LINE").length());
}

// A 200 x 100 parcel split along the line from a to b, then its parts merged again (picked at 50,50 and 150,50).
void Edit::SplitAndMergeBack(const wchar_t* a, const wchar_t* b)
{
    Parcel(0, 0, 200, 100, 150, 50);
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", a, b, L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());
    double total = 0;
    for (int i = 0; i < labels.length(); ++i) {
        CDistParcelDimDict graph;
        ASSERT_EQ(1, graph.GetFrom(labels[i]));
        // Beyond the right area, the parts must have no leftover vertices or spikes and must keep
        // the width of 1.0.
        EXPECT_EQ(std::vector<std::string>(), OutlineFaults(graph.ids[0], 1.0)) << i;
        total += AreaOf(graph.ids[0]);
    }
    EXPECT_NEAR(20000.0, total, 1e-6);

    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
    const AcDbObjectIdArray merged = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, merged.length()) << Transcript();
    CDistParcelDimDict graph;
    ASSERT_EQ(1, graph.GetFrom(merged[0]));
    EXPECT_NEAR(20000.0, AreaOf(graph.ids[0]), 1e-6);
    // The merge has to remove the dividing edge completely. A remnant running out and back would
    // leave the area unchanged, so only the outline check can find it.
    EXPECT_EQ(std::vector<std::string>(), OutlineFaults(graph.ids[0], 1.0));
}

TEST_F(Edit, AVerticalSplitGivesCleanPartsThatMergeBack) { SplitAndMergeBack(L"100,-10", L"100,110"); }

// The line meets the bottom edge at x = 83.33 and the top at 116.67 and passes 100,50, so the
// picks at 50,50 and 150,50 still fall in different parts.
TEST_F(Edit, ASlantedSplitGivesCleanPartsThatMergeBack) { SplitAndMergeBack(L"80,-10", L"120,110"); }

TEST_F(Edit, ALineCrossingFourTimesSplitsNothing)
{
    const AcDbObjectId boundary = Parcel(0, 0, 200, 100, 150, 50);
    // The path goes up at x = 50, crosses above the parcel at y = 110 and comes down at x = 150,
    // which makes two crossings on the top edge and two on the bottom.
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", L"50,-10", L"50,110", L"150,110", L"150,-10", L""})) << Transcript();
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
    AcDbObject* pKept = nullptr;
    // The original id must still open: the boundary was left in place and not replaced by an equal
    // one.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pKept, boundary, AcDb::kForRead));
    pKept->close();
}

TEST_F(Edit, TheDocumentsBoundaryIndexFollowsEveryChange)
{
    // The kept index holds what a fresh read of the boundary layer holds, after each kind of change.
    auto same = [](const char* step) {
        // Both lists are sorted by id before they are compared, so only their members count and
        // not the order each index returns.
        auto byId = [](const AcDbObjectIdArray& ids) {
            std::vector<AcDbObjectId> v(ids.begin(), ids.end());
            std::sort(v.begin(), v.end());
            return v;
        };
        EXPECT_EQ(byId(CurrentParcelBoundaries().sortedIds()), byId(ParcelBoundaryIndex::OfBoundaryLayer().sortedIds()))
            << step;
    };
    // This first call builds the document's index before anything changes, so the steps below test
    // how it is updated and not how it is first filled.
    CurrentParcelBoundaries();
    const AcDbObjectId a = Parcel(0, 0, 200, 100, 150, 50);
    same("slt");
    ASSERT_TRUE(Run({L"draw", L"300,0", L"400,0", L"400,100", L"300,100", L"C", L"350,50"})) << Transcript();
    same("draw");
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", L"100,-10", L"100,110", L""})) << Transcript();
    same("split");
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
    same("merge");
    // No parcel command takes part here: the index has to notice an entity added straight to the
    // drawing.
    const AcDbObjectId loose = AddRect(500, 0, 600, 100, L"地块边界");
    same("added");
    {
        // The inner scope closes the polyline before the comparison, so the change is complete
        // when both indexes are read.
        AcDbObjectPointer<AcDbPolyline> pPline(loose, AcDb::kForWrite);
        ASSERT_EQ(pPline.openStatus(), Acad::eOk);
        pPline->setClosed(false);
    }
    same("opened");
    ASSERT_TRUE(Run({L"K37_DELDK", L"350,50"})) << Transcript();
    same("deleted");
    (void)a;
}

TEST_F(Edit, DeletingInsideAnIslandParcelDeletesOnlyIt)
{
    // The inner parcel is made first, so that the outer one finds it as an island when it is
    // labelled.
    const AcDbObjectId inner = Parcel(20, 20, 40, 40, 30, 30);
    const AcDbObjectId outer = AddRect(0, 0, 100, 100);
    ASSERT_TRUE(Run({L"slt", Pick(outer), L"70,70"}));
    // The point 30,30 lies inside both rectangles; the inner parcel is the one that must be
    // chosen.
    ASSERT_TRUE(Run({L"K37_DELDK", L"30,30"})) << Transcript();
    AcDbObject* pObj = nullptr;
    EXPECT_NE(Acad::eOk, acdbOpenObject(pObj, inner, AcDb::kForRead));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pObj, outer, AcDb::kForRead));
    pObj->close();
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
}

}  // namespace

namespace {

// A plain session without the oracle check of the fixture above: these commands only draw lines or
// move entities to layers.
class RedLines : public ParcelSession {};

TEST_F(RedLines, LinesGoToTheirLayers)
{
    // Enter at the selection draws a closed polyline on the land-use red-line layer, by layer.
    ASSERT_TRUE(Run({L"K37_YDHX", L"", L"0,0", L"50,0", L"50,50", L"C"})) << Transcript();
    const AcDbObjectIdArray drawn = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(1, drawn.length());
    EXPECT_EQ(ParcelLayer(L"用地红线"), LayerOf(drawn[0]));
    {
        AcDbObjectPointer<AcDbEntity> pEnt(drawn[0], AcDb::kForRead);
        EXPECT_EQ(256, pEnt->colorIndex());
    }
    // A picked line keeps its colour on the building red-line layer.
    const AcDbObjectId line = AddLine(100, 0, 200, 0);
    {
        AcDbObjectPointer<AcDbEntity> pEnt(line, AcDb::kForWrite);
        // An explicit colour is set so that a command that resets it to by-layer is noticed. The
        // scope closes the line before the command has to change it.
        pEnt->setColorIndex(3);
    }
    ASSERT_TRUE(Run({L"K37_JZHX", Pick(line)})) << Transcript();
    LayerParam param;
    GetLayerParam(L"小区", L"建筑红线", param);
    EXPECT_EQ(param.layerName, LayerOf(line));
    AcDbObjectPointer<AcDbEntity> pLine(line, AcDb::kForRead);
    EXPECT_EQ(3, pLine->colorIndex());
}

TEST_F(RedLines, OnlyBlockReferencesGoToTheDivisionLayer)
{
    const AcDbObjectId style = BringInIndicatorStyle(L"指标样式1");
    CStringArray tags, values;
    // Labels without boundaries are enough here, because the command goes by the kind of entity
    // and not by the parcel graph.
    const AcDbObjectId a = InsertParcelLabel(style, AcGePoint3d(10, 10, 0), 1.0, 0.0, tags, values);
    const AcDbObjectId b = InsertParcelLabel(style, AcGePoint3d(30, 10, 0), 1.0, 0.0, tags, values);
    const AcDbObjectId line = AddLine(0, 20, 40, 20);
    const CString before = LayerOf(line);
    // The line is in the same selection as the two references, so it must be passed over without
    // stopping the others from moving.
    ASSERT_TRUE(Run({L"K37_FGZH", Pick(a), Pick(b), Pick(line), L""})) << Transcript();
    LayerParam param;
    ASSERT_TRUE(GetLayerParam(L"地块", L"分规符号", param));
    EXPECT_EQ(param.layerName, LayerOf(a));
    EXPECT_EQ(param.layerName, LayerOf(b));
    EXPECT_EQ(before, LayerOf(line));
    // Nothing picked changes nothing.
    ASSERT_TRUE(Run({L"K37_FGZH", L""})) << Transcript();
}

}  // namespace
