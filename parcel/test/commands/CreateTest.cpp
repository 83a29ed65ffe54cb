// draw, slt, pointslt and K37_ZBGL on small drawings, the graph checked by the oracle after each case.
#include "parcel/test/ParcelOracle.h"
#include "parcel/test/ParcelSession.h"

#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "parcel/graph/ParcelLabels.h"

namespace {

// Sends the commands that create or tie parcels through scripted sessions and checks the records
// and entities they leave. The helpers follow the chain of records: GraphOf takes a label to its
// boundary, first in the list, and its islands after it; FillsOf takes the boundary to its
// hatches; LoopsOf and SolidColourOf read a hatch. Each case adds its geometry, runs a script and
// checks what is particular to it. TearDown then lets the oracle check the whole graph, so a case
// may fail there although its own checks passed.
class Create : public ParcelSession {
protected:
    void TearDown() override
    {
        // Comparing with an empty list makes a failure print the problems themselves. EXPECT,
        // unlike ASSERT, lets the base TearDown run afterwards.
        EXPECT_EQ(std::vector<std::string>(), CheckParcelGraph());
        ParcelSession::TearDown();
    }

    static AcDbObjectIdArray GraphOf(AcDbObjectId label)
    {
        CDistParcelDimDict graph;
        graph.GetFrom(label);
        return graph.ids;
    }
    static AcDbObjectIdArray FillsOf(AcDbObjectId boundary)
    {
        CDistParcelHatchDict fills;
        fills.GetFrom(boundary);
        return fills.ids;
    }
    static int LoopsOf(AcDbObjectId hatch)
    {
        AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
        // -1 stands for a hatch that cannot be opened; no real loop count equals it, so the
        // comparison in the test fails.
        return pHatch.openStatus() == Acad::eOk ? pHatch->numLoops() : -1;
    }
    static int SolidColourOf(AcDbObjectId hatch)
    {
        AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
        return pHatch.openStatus() == Acad::eOk ? pHatch->colorIndex() : -1;
    }
    // A rectangle drawn with draw, labelled at its centre.
    bool Draw(double x0, double y0, double x1, double y1)
    {
        // C closes the outline and the last point places the label: Draw(0, 0, 100, 100) puts it
        // at 50,50. An inner polyline in a case must leave that centre free.
        return Run({L"draw", At(x0, y0), At(x1, y0), At(x1, y1), At(x0, y1), L"C", At((x0 + x1) / 2, (y0 + y1) / 2)});
    }
};

TEST_F(Create, DrawnAroundAClosedPolylineTheParcelHasAnIsland)
{
    const AcDbObjectId inner = AddRect(20, 20, 40, 40, L"地块边界");
    ASSERT_TRUE(Draw(0, 0, 100, 100)) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, labels.length());
    const AcDbObjectIdArray graph = GraphOf(labels[0]);
    ASSERT_EQ(2, graph.length());
    EXPECT_EQ(inner, graph[1]);
    // The island is taken off: 100 x 100 less 20 x 20 is 9600, shown in units of 10,000 with two
    // decimals as 0.96.
    EXPECT_EQ(CString(L"0.96"), Att(labels[0], L"用地面积"));
    EXPECT_EQ(CString(L"R"), Att(labels[0], L"地块编码"));
    EXPECT_EQ(CString(L"R"), Att(labels[0], L"用地性质"));
    EXPECT_EQ(ParcelLayer(L"地块标注"), LayerOf(labels[0]));
    const AcDbObjectIdArray fills = FillsOf(graph[0]);
    ASSERT_EQ(1, fills.length());
    // One loop for the boundary and one for the island, which leaves the island unfilled.
    EXPECT_EQ(2, LoopsOf(fills[0]));
    EXPECT_EQ(ParcelLayer(L"地块填充"), LayerOf(fills[0]));
}

TEST_F(Create, OfTwoNestedPolylinesOnlyTheOuterIsAnIsland)
{
    const AcDbObjectId outer = AddRect(10, 10, 40, 40, L"地块边界");
    AddRect(20, 20, 30, 30, L"地块边界");
    ASSERT_TRUE(Draw(0, 0, 100, 100)) << Transcript();
    const AcDbObjectIdArray graph = GraphOf(EntitiesOf(L"INSERT")[0]);
    ASSERT_EQ(2, graph.length());
    EXPECT_EQ(outer, graph[1]);
}

TEST_F(Create, WithBothFillsOffNoHatchAndNoRecord)
{
    g_Optbook.solidFill = 0;
    const AcDbObjectId boundary = AddRect(0, 0, 50, 50);
    ASSERT_TRUE(Run({L"slt", Pick(boundary), L"25,25"})) << Transcript();
    EXPECT_EQ(0, EntitiesOf(L"HATCH").length());
    CDistParcelHatchDict fills;
    // The result 0 means that no fill record was found on the boundary, as opposed to a record
    // with an empty list.
    EXPECT_EQ(0, fills.GetFrom(boundary));
    EXPECT_EQ(ParcelLayer(L"地块边界"), LayerOf(boundary));
}

TEST_F(Create, SltRefusesAPolylineNotMarkedClosed)
{
    AcDbPolyline* pOpen = new AcDbPolyline(4);
    // The last vertex repeats the first, so the outline looks closed, but the closed flag is never
    // set. The command goes by the flag.
    const AcGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}};
    for (unsigned int i = 0; i < 4; ++i) pOpen->addVertexAt(i, corners[i]);
    AcDbObjectId open;
    ASSERT_EQ(1, AddEntToDb(pOpen, open));
    ASSERT_TRUE(Run({L"slt", Pick(open), L""}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"请选择封闭多段线"));
    EXPECT_EQ(0, EntitiesOf(L"INSERT").length());
}

TEST_F(Create, LowerCaseCodesAreStoredUpperAndFilledByTheirOwnOrTheShorterStyle)
{
    const AcDbObjectId r1 = AddRect(0, 0, 50, 50), r9 = AddRect(100, 0, 150, 50);
    // The code is a global setting, so it is set again before each run of slt.
    g_Optbook.landUseCode = L"r1";
    ASSERT_TRUE(Run({L"slt", Pick(r1), L"25,25"}));
    // There is no style for R9, so its fill falls back to that of R, colour 2, while R1 above has
    // a style of its own with colour 51.
    g_Optbook.landUseCode = L"r9";
    ASSERT_TRUE(Run({L"slt", Pick(r9), L"125,25"}));
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());
    EXPECT_EQ(CString(L"R1"), Att(labels[0], L"用地性质"));
    EXPECT_EQ(51, SolidColourOf(FillsOf(r1)[0]));  // R1's colour
    EXPECT_EQ(2, SolidColourOf(FillsOf(r9)[0]));   // R's
}

TEST_F(Create, PointsInsideFourLinesMakeATracedParcelOnce)
{
    // Each line overruns the corners by 10, so no two share an endpoint and the region has to be
    // found from their crossings. It spans 0,0 to 100,50, or 5000, which gives the 0.50 checked
    // below.
    AcDbObjectIdArray lines;
    lines.append(AddLine(-10, 0, 110, 0));
    lines.append(AddLine(100, -10, 100, 60));
    lines.append(AddLine(110, 50, -10, 50));
    lines.append(AddLine(0, 60, 0, -10));
    // ALL and Enter select the lines, then come two points and a closing Enter. The second point
    // lies in the parcel the first has just made, so it is refused with the message checked next.
    ASSERT_TRUE(Run({L"pointslt", L"ALL", L"", L"50,25", L"60,30", L""})) << Transcript();
    EXPECT_NE(std::wstring::npos, Transcript().find(L"已经存在包含该点的地块"));
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(1, labels.length());
    const AcDbObjectIdArray graph = GraphOf(labels[0]);
    ASSERT_EQ(1, graph.length());
    CBjDict traced;
    ASSERT_EQ(1, traced.GetFrom(graph[0]));
    EXPECT_EQ(4, traced.ids.length());
    // The traced record is compared as a set, because the order in which the lines are recorded
    // does not matter.
    for (int i = 0; i < lines.length(); ++i) EXPECT_TRUE(traced.ids.contains(lines[i]));
    EXPECT_EQ(CString(L"0.50"), Att(labels[0], L"用地面积"));
    // No hatch of the trace is left: only the parcel's own fill.
    EXPECT_EQ(1, EntitiesOf(L"HATCH").length());
}

TEST_F(Create, PointsInEveryBlockOfAGridMakeNineParcels)
{
    AcDbObjectIdArray roads;
    // Four lines each way, 100 apart, enclose three by three blocks. Their centres are at 50, 150
    // and 250, and each block of 100 x 100 reads 1.00.
    for (int k = 0; k <= 3; ++k) {
        roads.append(AddLine(-10, k * 100.0, 310, k * 100.0));
        roads.append(AddLine(k * 100.0, -10, k * 100.0, 310));
    }
    std::vector<std::wstring> script = {L"pointslt", L"ALL", L""};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) script.push_back(At(i * 100 + 50, j * 100 + 50));
    script.push_back(L"");
    ASSERT_TRUE(Run(script)) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(9, labels.length());
    for (int i = 0; i < labels.length(); ++i) EXPECT_EQ(CString(L"1.00"), Att(labels[i], L"用地面积"));
    // The roads, shared by every pick, keep no reactor of the hatches traced and erased on them.
    for (int i = 0; i < roads.length(); ++i) {
        AcDbObjectPointer<AcDbLine> pLine(roads[i], AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, pLine.openStatus());
        EXPECT_EQ(0, pLine->persistentReactorIds().length()) << i;
    }
}

TEST_F(Create, AParcelAroundAnotherKeepsBothLabelsOnTheirBoundaries)
{
    // The inner parcel is made first, so the checks below expect labels[0] to be its label and
    // labels[1] the outer one.
    const AcDbObjectId inner = AddRect(20, 20, 40, 40);
    ASSERT_TRUE(Run({L"slt", Pick(inner), L"30,30"}));
    ASSERT_TRUE(Draw(0, 0, 100, 100));
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());
    // The outer label lists the inner parcel as its island; the inner boundary still names its own label.
    const AcDbObjectIdArray outerGraph = GraphOf(labels[1]);
    ASSERT_EQ(2, outerGraph.length());
    EXPECT_EQ(inner, outerGraph[1]);
    CDistParcelLineDict back;
    ASSERT_EQ(1, back.GetFrom(inner));
    // Only the last entry is compared, so what is required is that the boundary's own label comes
    // last, whatever may stand before it.
    EXPECT_EQ(labels[0], back.ids.last());
}

TEST_F(Create, TieLabelsTakesEveryLabelOnEnter)
{
    const AcDbObjectId a = AddRect(0, 0, 100, 100), b = AddRect(200, 0, 300, 100);
    const AcDbObjectId block = BringInIndicatorStyle(L"指标样式1");
    CStringArray tags, values;
    // These labels are inserted directly with no values and no boundary records, which leaves the
    // tying to the command.
    InsertParcelLabel(block, AcGePoint3d(50, 50, 0), 3.0, 0.0, tags, values);
    InsertParcelLabel(block, AcGePoint3d(250, 50, 0), 3.0, 0.0, tags, values);
    InsertParcelLabel(block, AcGePoint3d(500, 50, 0), 3.0, 0.0, tags, values);  // in no boundary
    // The first empty answer, at the label selection, takes all the labels; the two boundaries
    // follow, and the last empty answer ends the command.
    ASSERT_TRUE(Run({L"K37_ZBGL", L"", Pick(a), Pick(b), L""})) << Transcript();
    // Two of the three labels are counted: the one at 500,50 lies in neither rectangle.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"共成功关联了2个地块"));
    EXPECT_EQ(ParcelLayer(L"地块边界"), LayerOf(a));
    // Unlike slt, tying draws no fill.
    EXPECT_EQ(0, EntitiesOf(L"HATCH").length());
}

}  // namespace
