#include <gtest/gtest.h>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class ElevationDefinition : public SoilcalcSession {
protected:
    void SetUp() override
    {
        SoilcalcSession::SetUp();
        m_region = GriddedRegion(0, 0, 100, 60);
    }

    // K37_BGJS with the actions, run on the region, then left.
    bool Define(std::vector<std::wstring> actions)
    {
        std::vector<std::wstring> lines = {L"K37_BGJS"};
        lines.insert(lines.end(), actions.begin(), actions.end());
        lines.push_back(L"<dialog click 2122>");
        lines.push_back(L"<dialog cancel>");
        return Run(lines);
    }

    AcDbObjectId CornerAt(double x, double y)
    {
        AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
        for (int i = 0; i < corners.length(); ++i) {
            AcDbBlockReference* pRef = nullptr;
            EXPECT_EQ(acdbOpenObject(pRef, corners[i], AcDb::kForRead), Acad::eOk);
            const AcGePoint3d p = pRef->position();
            pRef->close();
            if (p.distanceTo(AcGePoint3d(x, y, 0)) < 1e-6) return corners[i];
        }
        ADD_FAILURE() << "no corner at " << x << "," << y;
        return AcDbObjectId::kNull;
    }

    CString Att(double x, double y, const wchar_t* tag)
    {
        CString value;
        GetAttValueByTag(CornerAt(x, y), tag, value);
        return value;
    }

    void AddSpotHeight(const wchar_t* group, const wchar_t* key, double x, double y, double z)
    {
        CreateLayer(group, key);
        LayerParam param;
        GetLayerParam(group, key, param);
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, z));
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(param.layerName);
        AcDbObjectId id;
        ASSERT_EQ(AddEntToDb(pPoint, id), 1);
    }

    AcDbObjectId m_region;
};

}  // namespace

TEST_F(ElevationDefinition, OnePointSlopePlaneFallsAlongItsDirection)
{
    ASSERT_TRUE(
        Define({L"<dialog select 2158 1>", L"<dialog check 2126>", L"<dialog set 2123 2>", L"<dialog set 228 10>"}))
        << Transcript();
    EXPECT_EQ(Att(60, 0, L"设计标高"), L"8.80");
    EXPECT_EQ(Att(0, 40, L"设计标高"), L"10.00");
    EXPECT_EQ(Att(60, 0, L"高差"), L"8.80");
    EXPECT_NE(Transcript().find(L"成功计算了24个标高点"), std::wstring::npos);
}

TEST_F(ElevationDefinition, CollinearPointsGiveNoPlaneAndChangeNothing)
{
    ASSERT_TRUE(Define({L"<dialog select 2158 1>", L"<dialog check 2128>", L"<dialog set 226 0>",
                        L"<dialog set 229 10>", L"<dialog set 232 20>"}))
        << Transcript();
    EXPECT_NE(Transcript().find(L"\n没有符合要求的平面"), std::wstring::npos);
    EXPECT_EQ(Transcript().find(L"成功计算了"), std::wstring::npos);
    EXPECT_EQ(Att(60, 0, L"设计标高"), L"0");
}

TEST_F(ElevationDefinition, RaiseTwiceAddsBothAmounts)
{
    ASSERT_TRUE(Run({L"K37_BGJS", L"<dialog select 2158 1>", L"<dialog check 2121>", L"<dialog set 222 0.5>",
                     L"<dialog click 2122>", L"<dialog click 2122>", L"<dialog cancel>"}))
        << Transcript();
    EXPECT_EQ(Att(20, 20, L"设计标高"), L"1.00");
    EXPECT_EQ(Att(20, 20, L"高差"), L"1.00");
}

TEST_F(ElevationDefinition, AValueBeyondTheDoublesChangesNothing)
{
    ASSERT_TRUE(Define({L"<dialog select 2158 1>", L"<dialog check 2121>", L"<dialog set 222 1e400>"})) << Transcript();
    EXPECT_NE(Transcript().find(L"标高参数必须是有限的数"), std::wstring::npos);
    EXPECT_EQ(Att(20, 20, L"设计标高"), L"0");
}

TEST_F(ElevationDefinition, SpotHeightsAndFourPointsReproduceAPlane)
{
    auto plane = [](double x, double y) { return 10 + 0.01 * x + 0.02 * y; };
    for (double x = -20; x <= 120; x += 35)
        for (double y = -20; y <= 80; y += 25) AddSpotHeight(L"地形", L"原始地形离散点", x, y, plane(x, y));
    ASSERT_TRUE(Define({L"<dialog select 2158 0>"})) << Transcript();
    EXPECT_EQ(Att(40, 20, L"自然标高"), L"10.80");
    EXPECT_EQ(Att(100, 60, L"自然标高"), L"12.20");

    // Four coplanar corners of a larger quadrilateral, design target.
    ASSERT_TRUE(
        Define({L"<dialog select 2158 1>", L"<dialog check 2129>", L"<dialog set 226 -10>", L"<dialog set 227 -10>",
                L"<dialog set 228 " + std::to_wstring(plane(-10, -10)) + L">", L"<dialog set 229 110>",
                L"<dialog set 230 -10>", L"<dialog set 231 " + std::to_wstring(plane(110, -10)) + L">",
                L"<dialog set 232 110>", L"<dialog set 233 70>",
                L"<dialog set 234 " + std::to_wstring(plane(110, 70)) + L">", L"<dialog set 235 -10>",
                L"<dialog set 236 70>", L"<dialog set 237 " + std::to_wstring(plane(-10, 70)) + L">"}))
        << Transcript();
    EXPECT_EQ(Att(40, 20, L"设计标高"), L"10.80");
    EXPECT_EQ(Att(40, 20, L"高差"), L"0.00");
}

TEST_F(ElevationDefinition, WithoutDesignSpotHeightsMethodZeroFails)
{
    ASSERT_TRUE(Define({L"<dialog select 2158 1>"})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n没有设计离散点"), std::wstring::npos);
}

TEST_F(ElevationDefinition, EmptyPickTakesEveryCornerBlock)
{
    ASSERT_TRUE(Run({L"K37_BGJS", L"<dialog check 2155 0>", L"<dialog check 2119>", L"<dialog set 2152 7.5>",
                     L"<dialog click 2122>", L"", L"<dialog cancel>"}))
        << Transcript();
    EXPECT_NE(Transcript().find(L"成功计算了24个标高点"), std::wstring::npos);
    EXPECT_EQ(Att(100, 60, L"自然标高"), L"7.50");  // the first tab: natural elevations
}

TEST_F(ElevationDefinition, TypedElevationsKeepTheLastAnswerAndStopOnCancel)
{
    ASSERT_TRUE(Run({L"K37_BGJS", L"<dialog select 2158 1>", L"<dialog check 2120>", L"<dialog click 2122>", L"3", L"",
                     L"<esc>", L"<dialog cancel>"}))
        << Transcript();
    const std::wstring out = Transcript();
    EXPECT_NE(out.find(L"\n输入标高<2.00>:"), std::wstring::npos);
    EXPECT_NE(out.find(L"\n输入标高<3.00>:"), std::wstring::npos);
    EXPECT_EQ(out.find(L"成功计算了"), std::wstring::npos);
    int typed = 0;
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    for (int i = 0; i < corners.length(); ++i) {
        CString value;
        GetAttValueByTag(corners[i], _T("设计标高"), value);
        typed += value == L"3.00";
    }
    EXPECT_EQ(typed, 2);
}
