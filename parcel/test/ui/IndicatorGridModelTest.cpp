#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "parcel/ui/IndicatorGridModel.h"

namespace {

TEST(DefaultsGrid, TitleRecordIsRowZeroBothWays)
{
    ParcelDefaultList list;
    ParCelDefaultAtt title, r2;
    title.name = L"用地性质";
    title.ljl = L"容积率";
    r2.name = L"R2";
    r2.ljl = L"2.5";
    r2.hjrs = L"3.2";
    list.Add(title);
    list.Add(r2);
    GridTexts grid = DefaultsGrid(list);
    ASSERT_EQ(grid.size(), 2u);
    ASSERT_EQ(grid[1].size(), 9u);
    EXPECT_EQ(grid[0][1], CString(L"容积率"));
    EXPECT_EQ(grid[1][8], CString(L"3.2"));
    grid[1][1] = L"不是数字";  // any text is kept
    grid.push_back({L"G1"});   // a short row gives empty texts
    StoreDefaultsGrid(grid, list);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0].name, CString(L"用地性质"));
    EXPECT_EQ(list[1].ljl, CString(L"不是数字"));
    EXPECT_EQ(list[2].name, CString(L"G1"));
    EXPECT_TRUE(list[2].hjrs.IsEmpty());
}

TEST(BatchEditModel, ShadedColumnsAreNotWrittenBack)
{
    CStringArray tags;
    for (const wchar_t* t : {L"地块编码", L"用地性质", L"用地面积", L"兼容用地性质", L"容积率"}) tags.Add(t);
    BatchEditModel m(tags, L"用地面积", L"兼容用地性质");
    EXPECT_EQ(m.Heading()[0], CString(L"句柄"));
    EXPECT_EQ(m.Heading()[3], CString(L"用地面积"));
    EXPECT_FALSE(m.IsShaded(0));
    EXPECT_TRUE(m.IsShaded(3));
    EXPECT_TRUE(m.IsShaded(4));
    EXPECT_FALSE(m.IsShaded(5));
    CStringArray outTags, outValues;
    m.WrittenValues({L"2A", L"A-01", L"R2", L"9.99", L"C2,", L"2.0"}, outTags, outValues);
    ASSERT_EQ(outTags.GetSize(), 3);
    EXPECT_EQ(outTags[2], CString(L"容积率"));
    EXPECT_EQ(outValues[1], CString(L"R2"));
}

TEST(BatchEditModel, LayoutFollowsTheClientArea)
{
    const BatchEditLayout l = LayOutBatchEdit(600, 400, SIZE{75, 23}, SIZE{80, 23});
    EXPECT_EQ(l.grid.left, 10);
    EXPECT_EQ(l.grid.top, 10);
    EXPECT_EQ(l.grid.right, 590);
    EXPECT_EQ(l.grid.bottom, 360);
    EXPECT_EQ(l.ok.left, 200);
    EXPECT_EQ(l.ok.bottom, 390);
    EXPECT_EQ(l.ok.right - l.ok.left, 75);
    EXPECT_EQ(l.cancel.left, 400);
    EXPECT_EQ(l.cancel.top, 367);
}

}  // namespace
