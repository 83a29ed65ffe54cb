// K37_DKHB, K37_DKFG and K37_DELDK on small drawings; the oracle after each case (areas are recomputed by
// K37_MJGX only, so merged and split labels keep theirs).
#include "ParcelOracle.h"
#include "ParcelSession.h"

#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "parcel/entities/ParcelLabels.h"

namespace {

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
        EXPECT_TRUE(Run({L"slt", Pick(boundary), At(lx, ly)}));
        return boundary;
    }
    static double AreaOf(AcDbObjectId id)
    {
        AcDbObjectPointer<AcDbPolyline> pPline(id, AcDb::kForRead);
        double area = 0;
        if (pPline.openStatus() == Acad::eOk) pPline->getArea(area);
        return area;
    }
};

TEST_F(Edit, ParcelsSharingAnEdgeMergeIntoOneOutline)
{
    const AcDbObjectId a = Parcel(0, 0, 100, 100, 50, 50), b = Parcel(100, 0, 200, 100, 150, 50);
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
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
    const AcDbObjectId a = Parcel(0, 0, 100, 100, 50, 50), b = Parcel(100, 20, 200, 80, 150, 50);
    CBjDict traced;
    traced.ids = frame;
    traced.ids.append(b);
    traced.SetTo(a);
    CAD_SetvarInt(L"FILLMODE", 1);
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"150,50"})) << Transcript();
    EXPECT_NEAR(20000.0, AreaOf(a), 1e-6);
    int fillMode = 0;
    CAD_GetVarInt(L"FILLMODE", fillMode);
    EXPECT_EQ(1, fillMode);
    CBjDict after;
    ASSERT_EQ(1, after.GetFrom(a));
    EXPECT_EQ(4, after.ids.length());
}

TEST_F(Edit, TheSameParcelTwiceIsRefused)
{
    Parcel(0, 0, 100, 100, 50, 50);
    ASSERT_TRUE(Run({L"K37_DKHB", L"50,50", L"60,60"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"请选择相临地块"));
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
}

TEST_F(Edit, ALineCrossingTwiceSplitsTheParcelAndItsIslandGoesWithItsPart)
{
    const AcDbObjectId island = AddRect(10, 10, 30, 30, L"地块边界");
    Parcel(0, 0, 200, 100, 150, 50);
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", L"100,-10", L"100,110", L""})) << Transcript();
    const AcDbObjectIdArray labels = EntitiesOf(L"INSERT");
    ASSERT_EQ(2, labels.length());
    int withIsland = 0;
    for (int i = 0; i < labels.length(); ++i) {
        CDistParcelDimDict graph;
        ASSERT_EQ(1, graph.GetFrom(labels[i]));
        if (graph.ids.length() == 2 && graph.ids[1] == island) ++withIsland;
        CDistParcelHatchDict fills;
        ASSERT_EQ(1, fills.GetFrom(graph.ids[0]));
        ASSERT_EQ(1, fills.ids.length());
        AcDbObjectPointer<AcDbHatch> pHatch(fills.ids[0], AcDb::kForRead);
        EXPECT_STREQ(L"SOLID", pHatch->patternName());
        EXPECT_EQ(2, pHatch->colorIndex());  // the style of R
        EXPECT_NEAR(10000.0, AreaOf(graph.ids[0]), 1e-6);
    }
    EXPECT_EQ(1, withIsland);
    EXPECT_EQ(0, EntitiesOf(L"LINE").length());
}

TEST_F(Edit, ALineCrossingFourTimesSplitsNothing)
{
    const AcDbObjectId boundary = Parcel(0, 0, 200, 100, 150, 50);
    ASSERT_TRUE(Run({L"K37_DKFG", L"D", L"50,-10", L"50,110", L"150,110", L"150,-10", L""})) << Transcript();
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
    AcDbObject* pKept = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pKept, boundary, AcDb::kForRead));
    pKept->close();
}

TEST_F(Edit, DeletingInsideAnIslandParcelDeletesOnlyIt)
{
    const AcDbObjectId inner = Parcel(20, 20, 40, 40, 30, 30);
    const AcDbObjectId outer = AddRect(0, 0, 100, 100);
    ASSERT_TRUE(Run({L"slt", Pick(outer), L"70,70"}));
    ASSERT_TRUE(Run({L"K37_DELDK", L"30,30"})) << Transcript();
    AcDbObject* pObj = nullptr;
    EXPECT_NE(Acad::eOk, acdbOpenObject(pObj, inner, AcDb::kForRead));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pObj, outer, AcDb::kForRead));
    pObj->close();
    EXPECT_EQ(1, EntitiesOf(L"INSERT").length());
}

}  // namespace

namespace {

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
    const AcDbObjectId a = InsertParcelLabel(style, AcGePoint3d(10, 10, 0), 1.0, 0.0, tags, values);
    const AcDbObjectId b = InsertParcelLabel(style, AcGePoint3d(30, 10, 0), 1.0, 0.0, tags, values);
    const AcDbObjectId line = AddLine(0, 20, 40, 20);
    const CString before = LayerOf(line);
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
