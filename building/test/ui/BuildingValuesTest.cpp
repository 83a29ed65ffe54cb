/*
 * Checks the value set behind the building dialog: its length texts switching between metres and
 * millimetres, and the trip of its values into a DistBuilding and back. Values start in metre
 * form, and metreForm records which form the texts are in, so repeated syncing must not convert
 * twice. What comes back from the building is formatted with two decimals.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "building/test/BuildingSession.h"
#include "base/entities/DistBuilding.h"
#include "building/ui/BuildingValues.h"

namespace {

using BuildingValuesTest = BuildingSession;

TEST_F(BuildingValuesTest, LengthFieldsFollowTheDrawingUnitOncePerChange)
{
    BuildingValues v;
    // True selects millimetres: the starting 3.0 m becomes 3000 and metreForm goes to 0.
    v.SyncLengthUnits(true);
    EXPECT_EQ(CString(L"3000"), v.floorHeight);
    EXPECT_EQ(CString(L"0"), v.floorElevation);
    EXPECT_EQ(CString(L"1000"), v.wallHeight);
    EXPECT_EQ(0, v.metreForm);
    // No second conversion while the unit stays, and the other lengths never follow it.
    v.SyncLengthUnits(true);
    EXPECT_EQ(CString(L"3000"), v.floorHeight);
    EXPECT_EQ(CString(L"0.8"), v.lineWidth);
    EXPECT_EQ(CString(L"2.5"), v.textHeight);
    v.SyncLengthUnits(false);
    EXPECT_EQ(CString(L"3.0"), v.floorHeight);
    EXPECT_EQ(CString(L"0.0"), v.floorElevation);
    EXPECT_EQ(CString(L"1.0"), v.wallHeight);
    EXPECT_EQ(1, v.metreForm);
    // A typed 1250 mm comes back as 1.25 m, not 1.3.
    v.SyncLengthUnits(true);
    // Typed while the fields are in millimetres, so the next switch has to convert it.
    v.floorHeight = L"1250";
    v.SyncLengthUnits(false);
    EXPECT_EQ(CString(L"1.25"), v.floorHeight);
}

TEST_F(BuildingValuesTest, ValuesGoIntoTheBuildingAndComeBackFormatted)
{
    BuildingValues v;
    v.bldType = L"自定义楼";
    // Text that is no number counts as 0 floors, while 2.9m below is read up to the unit and comes
    // back as 2.90.
    v.floorCount = L"abc";
    v.floorHeight = L"2.9m";
    v.shadowAngle = L"120";
    v.hatchColor = 5;
    v.shadowColor = 9;
    v.showSubLine = 1;
    DistBuilding building;
    v.ApplyTo(&building, 500);
    // Starts at 99 so that the 0 below must have been written by the call.
    Adesk::UInt16 floors = 99;
    building.getLayerNum(floors);
    EXPECT_EQ(0, floors);
    EXPECT_EQ(500, building.getScale());
    ACHAR* type = nullptr;
    building.getBldType(type);
    EXPECT_STREQ(L"自定义楼", type);
    // The type name is handed out as an allocated copy that the caller frees.
    std::free(type);

    BuildingValues back;
    // Emptied first, so the 0 checked below can only come from the building.
    back.floorCount = L"";
    back.ReadFrom(&building);
    EXPECT_EQ(CString(L"2.90"), back.floorHeight);
    EXPECT_EQ(CString(L"120.00"), back.shadowAngle);
    // Never set in this test, so this is a starting value that survived the trip.
    EXPECT_EQ(CString(L"0.20"), back.shadowHeight);
    EXPECT_EQ(CString(L"1.00"), back.wallHeight);
    EXPECT_EQ(CString(L"0.00"), back.floorElevation);
    EXPECT_EQ(CString(L"0"), back.floorCount);
    EXPECT_EQ(CString(L"自定义楼"), back.bldType);
    EXPECT_EQ(5, back.hatchColor);
    EXPECT_EQ(9, back.shadowColor);
    EXPECT_EQ(1, back.showSubLine);
    EXPECT_EQ(1, back.metreForm);
}

}  // namespace
