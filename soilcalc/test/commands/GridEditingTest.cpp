#include <gtest/gtest.h>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class GridEditing : public SoilcalcSession {
protected:
    // A 100 × 60 outline with its 5 × 3 grid of 20 × 20 cells.
    void SetUp() override
    {
        SoilcalcSession::SetUp();
        m_outline = AddRectangle(0, 0, 100, 60);
        ASSERT_TRUE(Run({L"K37_TFWG", L"<dialog ok>", Pick(m_outline), L""})) << Transcript();
    }
    AcDbObjectId Label(int row, int column)
    {
        AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
        for (int i = 0; i < labels.length(); ++i) {
            CString r, c;
            GetAttValueByTag(labels[i], _T("行号"), r);
            GetAttValueByTag(labels[i], _T("列号"), c);
            if (r.GetString() == std::to_wstring(row) && c.GetString() == std::to_wstring(column)) return labels[i];
        }
        return AcDbObjectId::kNull;
    }
    AcDbObjectIdArray CellsOf(AcDbObjectId label)
    {
        AcDbObjectIdArray cells;
        CTfwgDict().GetFrom(label, cells);
        return cells;
    }
    AcDbObjectId m_outline;
};

}  // namespace

TEST_F(GridEditing, MergingTwoCellsOfARowLeavesOneCell)
{
    AcDbObjectId a = Label(2, 1), b = Label(2, 2);
    ASSERT_FALSE(a.isNull());
    ASSERT_TRUE(Run({L"K37_WGHB", Pick(a), Pick(b)})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 14);
    AcDbObjectIdArray cells = CellsOf(a);
    ASSERT_EQ(cells.length(), 1);
    EXPECT_NEAR(PolylineArea(cells[0]), 800, 1e-6);
    // The corner between them on the outline belonged to them alone.
    EXPECT_EQ(EntitiesOn(L"INSERT", L"角点标高").length(), 23);
    AcDbObjectIdArray corners;
    ASSERT_EQ(CTfwgDict().GetFrom(cells[0], corners), 1);
    EXPECT_EQ(corners.length(), 5);

    // Cells apart are refused.
    ASSERT_TRUE(Run({L"K37_WGHB", Pick(Label(0, 0)), Pick(Label(2, 4))}));
    EXPECT_NE(Transcript().find(L"\n请选择相邻的网格"), std::wstring::npos);
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 14);
}

TEST_F(GridEditing, RowsMergeByColumnOnlyWhenNeighbours)
{
    ASSERT_TRUE(Run({L"K37_HBH", Pick(Label(0, 0)), Pick(Label(2, 0))}));
    EXPECT_NE(Transcript().find(L"\n必须选择相临的网络格"), std::wstring::npos);
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 15);
    ASSERT_TRUE(Run({L"K37_HBH", Pick(Label(1, 0)), Pick(Label(2, 3))})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 10);
    for (int column = 0; column < 5; ++column) {
        AcDbObjectIdArray cells = CellsOf(Label(1, column));
        ASSERT_EQ(cells.length(), 1);
        EXPECT_NEAR(PolylineArea(cells[0]), 800, 1e-6);
        EXPECT_TRUE(Label(2, column).isNull());
    }
    ASSERT_TRUE(Run({L"K37_HBL", Pick(Label(0, 0)), Pick(Label(0, 1))})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 8);
}

TEST_F(GridEditing, AHoleClipsCellsAndRemovesThoseInside)
{
    // Covers cell (1, 1) wholly and cuts into its neighbours.
    AcDbObjectId hole = AddRectangle(15, 15, 45, 45);
    ASSERT_TRUE(Run({L"K37_WGWK", Pick(hole)})) << Transcript();
    EXPECT_TRUE(Label(1, 1).isNull());
    AcDbObjectIdArray cells = CellsOf(Label(0, 0));
    ASSERT_EQ(cells.length(), 1);
    EXPECT_NEAR(PolylineArea(cells[0]), 400 - 25, 1e-6);
    AcDbObjectIdArray corners;
    EXPECT_EQ(CTfwgDict().GetFrom(cells[0], corners), 1);
    EXPECT_EQ(corners.length(), 7);
    double total = 0;
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    for (int i = 0; i < labels.length(); ++i) {
        AcDbObjectIdArray pieces = CellsOf(labels[i]);
        for (int k = 0; k < pieces.length(); ++k) total += PolylineArea(pieces[k]);
    }
    EXPECT_NEAR(total, 6000 - 900, 1e-6);
}

TEST_F(GridEditing, QueriesCountCornersAndCells)
{
    ASSERT_TRUE(Run({L"K37_WGCX", Pick(Label(1, 1)), L""}));
    EXPECT_NE(Transcript().find(L"\n共有4个角点:"), std::wstring::npos);
    AcDbObjectIdArray corners;
    CTfwgDict().GetFrom(CellsOf(Label(1, 1))[0], corners);
    ASSERT_TRUE(Run({L"K37_JDCX", Pick(corners[2]), L""}));
    EXPECT_NE(Transcript().find(L"\n共有4条边:"), std::wstring::npos);
}

TEST_F(GridEditing, AMergeWhoseOutlineGivesNoCellKeepsBothCells)
{
    // Two half discs whose union is a whole disc: its outline is two arcs, which give no cell polyline.
    CLayer labels(_T("土方"), _T("土方标注"), 1);
    const AcDbObjectId block = ImportGridBlock(L"wgbz");
    AcDbObjectId halves[2], cells[2];
    for (int k = 0; k < 2; ++k) {
        AcDbPolyline* pHalf = new AcDbPolyline();
        pHalf->setDatabaseDefaults();
        pHalf->addVertexAt(0, AcGePoint2d(200, 0), k == 0 ? 1.0 : -1.0);
        pHalf->addVertexAt(1, AcGePoint2d(220, 0));
        pHalf->setClosed(true);
        ASSERT_EQ(AddEntToDb(pHalf, cells[k]), 1);
        CStringArray tags, values;
        tags.Add(_T("行号"));
        tags.Add(_T("列号"));
        values.Add(_T("9"));
        values.Add(k == 0 ? _T("9") : _T("10"));
        InsertBlkRefByRcd(block, halves[k], AcGePoint3d(210, k == 0 ? -5 : 5, 0), 1.0, 0, tags, values);
        ASSERT_FALSE(halves[k].isNull());
        CTfwgDict label;
        label.ids.append(cells[k]);
        label.SetTo(halves[k]);
    }
    ASSERT_TRUE(Run({L"K37_WGHB", Pick(halves[0]), Pick(halves[1])})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n无法合并网格"), std::wstring::npos);
    for (int k = 0; k < 2; ++k) {
        EXPECT_GT(PolylineArea(cells[k]), 0) << k;
        EXPECT_EQ(CellsOf(halves[k]).length(), 1) << k;
    }
}
