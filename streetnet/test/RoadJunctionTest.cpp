// The junction commands and merging: a crossing split and linked with the typed radius, corners made in
// either pick order, radii and shapes changed, and pieces merged into the first road.
#include <gtest/gtest.h>

#include "streetnet/test/RoadCommandSession.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/network/RoadLinks.h"

namespace {

class Junctions : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        g_Optbook.roadDefaults.RemoveAll();
    }
    static int Roads()
    {
        AcDbObjectIdArray ids;
        SelectAllRoads(ids);
        return ids.length();
    }
};

TEST_F(Junctions, ACrossingIsSplitAndLinkedWithTheTypedRadius)
{
    Road({{0, 50}, {100, 50}});
    Road({{50, 0}, {50, 100}});
    RunOk({L"K37_SZJC", L"12", L"<pick 10,50>", L"<pick 50,10>", L""});
    // Roads drawn while the split and the link rewrite their neighbours one at a time stay silent.
    EXPECT_EQ(Transcript().find(L"在倒圆角时出现异常情况"), std::wstring::npos);
    AcDbObjectIdArray ids;
    SelectAllRoads(ids);
    ASSERT_EQ(ids.length(), 4);
    for (int i = 0; i < ids.length(); ++i) {
        const RoadEnds e = EndsOf(ids[i]);
        int linked = 0;
        for (int c = 0; c < 4; ++c)
            if (!e.link[c].isNull()) {
                ++linked;
                EXPECT_DOUBLE_EQ(e.radius[c], 12.0);
            }
        EXPECT_EQ(linked, 2) << i;
    }
    // Roads that share an end only do not cross.
    Road({{200, 0}, {300, 0}});
    Road({{300, 0}, {300, 100}});
    RunOk({L"K37_SZJC", L"", L"<pick 250,0>", L"<pick 300,50>"});
    EXPECT_NE(Transcript().find(L"两条道路没有交叉点"), std::wstring::npos);
    EXPECT_EQ(Roads(), 6);
}

TEST_F(Junctions, ACornerIsTheSameInEitherPickOrderAndItsShapeAndRadiusChange)
{
    const std::vector<std::pair<std::wstring, std::wstring>> orders = {{L"<pick 50,0>", L"<pick 100,50>"},
                                                                       {L"<pick 100,50>", L"<pick 50,0>"}};
    // Seen from each end looking into its road: the end of a keeps b on its right, the start of b keeps a on
    // its left.
    for (const auto& [p1, p2] : orders) {
        const AcDbObjectId a = Road({{0, 0}, {100, 0}});
        const AcDbObjectId b = Road({{100, 0}, {100, 100}});
        RunOk({L"K37_BJC", L"10", p1, p2, L""});
        EXPECT_EQ(EndsOf(a).link[RightCorner(0)], b);
        EXPECT_DOUBLE_EQ(EndsOf(a).radius[RightCorner(0)], 10.0);
        EXPECT_EQ(EndsOf(b).link[LeftCorner(1)], a);
        RunOk({L"K37_XGBJ", L"7", p1, p2, L""});
        EXPECT_DOUBLE_EQ(EndsOf(a).radius[RightCorner(0)], 7.0);
        EXPECT_DOUBLE_EQ(EndsOf(b).radius[LeftCorner(1)], 7.0);
        RunOk({L"K37_YQHZ", L"0", L"A"});
        EXPECT_EQ(EndsOf(a).arc[RightCorner(0)], 0);
        RunOk({L"K37_YQHZ", L"1", p1, p2, L""});
        EXPECT_EQ(EndsOf(a).arc[RightCorner(0)], 1);
        EXPECT_EQ(EndsOf(b).arc[LeftCorner(1)], 1);
        DeleteEnt(a);
        DeleteEnt(b);
    }
}

// K37_XGBJ sets an undo mark before it changes the radii: back to the mark gives the radii before it, and
// REDO the new ones.
TEST_F(Junctions, BackToTheMarkOfACornerRadiusChangeGivesTheRadiusBefore)
{
    const AcDbObjectId a = Road({{0, 0}, {100, 0}});
    const AcDbObjectId b = Road({{100, 0}, {100, 100}});
    RunOk({L"K37_BJC", L"10", L"<pick 50,0>", L"<pick 100,50>", L""});
    RunOk({L"K37_XGBJ", L"7", L"<pick 50,0>", L"<pick 100,50>", L"", L"UNDO", L"B"});
    EXPECT_DOUBLE_EQ(EndsOf(a).radius[RightCorner(0)], 10.0);
    EXPECT_DOUBLE_EQ(EndsOf(b).radius[LeftCorner(1)], 10.0);
    RunOk({L"REDO"});
    EXPECT_DOUBLE_EQ(EndsOf(a).radius[RightCorner(0)], 7.0);
    EXPECT_DOUBLE_EQ(EndsOf(b).radius[LeftCorner(1)], 7.0);
    DeleteEnt(a);
    DeleteEnt(b);
}

TEST_F(Junctions, PiecesMergeIntoTheFirstRoadButChainsApartStayApart)
{
    // The middle piece first, then an end piece first.
    const std::vector<std::vector<std::wstring>> selections = {{L"<pick 150,0>", L"<pick 50,0>", L"<pick 250,0>"},
                                                               {L"<pick 50,0>", L"<pick 250,0>", L"<pick 150,0>"}};
    for (const auto& picks : selections) {
        Road({{0, 0}, {100, 0}});
        Road({{100, 0}, {200, 0}});
        Road({{200, 0}, {300, 0}});
        std::vector<std::wstring> script = {L"K37_DLHB"};
        script.insert(script.end(), picks.begin(), picks.end());
        script.push_back(L"");
        RunOk(script);
        ASSERT_EQ(Roads(), 1);
        AcDbObjectIdArray ids;
        SelectAllRoads(ids);
        std::string path = PathOf(ids[0]);
        // Either direction is one road over the whole street.
        EXPECT_TRUE(path == "0,0 300,0" || path == "300,0 0,0") << path;
        DeleteEnt(ids[0]);
    }
    Road({{0, 0}, {100, 0}});
    const AcDbObjectId far = Road({{200, 0}, {300, 0}});
    RunOk({L"K37_DLHB", L"<pick 50,0>", L"<pick 250,0>", L""});
    EXPECT_EQ(Roads(), 2);
    EXPECT_EQ(PathOf(far), "200,0 300,0");
}

}  // namespace
