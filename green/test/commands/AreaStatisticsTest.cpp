// Greened areas on base's session: closed outlines above 0.001 on a layer, and plan trees as circles of
// their width when asked.
#include <gtest/gtest.h>

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeConstants.h"
#include "green/commands/AreaStatistics.h"
#include "testsupport/DbFixture.h"

namespace {

using AreaStatistics = BaseSession;

// Puts outlines, a line and a block reference on one layer and a circle on another, then sums the
// first layer with the flag at 0 and at 1.
void OnLayer(AcDbEntity* entity, const wchar_t* layer)
{
    // The defaults include the current layer, so they come first; set afterwards they would
    // overwrite the layer given here.
    entity->setDatabaseDefaults();
    entity->setLayer(layer);
    AcDbObjectId id;
    ASSERT_EQ(1, AddEntToDb(entity, id));
}

TEST_F(AreaStatistics, OutlinesCountAndTreesCountAsCirclesOfTheirWidth)
{
    AddLayer(L"L");
    AddLayer(L"other");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const AcDbObjectId tree = AddBlock(db, L"T", {new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0)});
    ChangeEntLayer(DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)), L"L");
    OnLayer(new AcDbCircle(AcGePoint3d(50, 0, 0), AcGeVector3d::kZAxis, 1.0), L"L");
    OnLayer(new AcDbCircle(AcGePoint3d(60, 0, 0), AcGeVector3d::kZAxis, 0.01), L"L");  // below 0.001
    OnLayer(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), L"L");
    OnLayer(new AcDbBlockReference(AcGePoint3d(100, 0, 0), tree), L"L");
    OnLayer(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3.0), L"other");
    double area = 0;
    AreaOnLayer(L"L", 0, area);
    // The rectangle gives 100 and the circle π × 1². The tiny circle's 0.000314 would break the
    // 1e-9 tolerance if it counted.
    EXPECT_NEAR(100 + AcGe::kPi, area, 1e-9);
    AreaOnLayer(L"L", 1, area);
    // The block's circle is 4 wide, so its reference adds π × 2². The area is set afresh, not
    // added to the first result.
    EXPECT_NEAR(100 + AcGe::kPi + 4 * AcGe::kPi, area, 1e-9);
}

}  // namespace
