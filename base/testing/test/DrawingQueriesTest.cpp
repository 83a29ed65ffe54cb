// What the fixtures ask of the working drawing: entities of a DXF type, on a layer, of a class, and an
// entity's layer.
#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbCurve.h"
#include "db/AcDbSimpleEntities.h"

namespace {

class DrawingQueries : public BaseSession {};

TEST_F(DrawingQueries, EntitiesByTypeLayerAndClass)
{
    AddLayer(L"道路");
    AddLayer(L"A#");
    AddLayer(L"A1");
    const AcDbObjectId a = AddLine(0, 0, 10, 0, L"道路");
    const AcDbObjectId b = AddLine(0, 5, 10, 5, L"A#");
    const AcDbObjectId c = AddLine(0, 9, 10, 9, L"A1");
    AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(1, 1, 0));
    pPoint->setDatabaseDefaults();
    AcDbObjectId point;
    ASSERT_EQ(AddEntToDb(pPoint, point), 1);

    EXPECT_EQ(basetest::EntitiesOf(L"LINE").length(), 3);
    EXPECT_EQ(basetest::EntitiesOf(L"LINE,POINT").length(), 4);
    const AcDbObjectIdArray onRoads = basetest::EntitiesOn(L"LINE", L"道路");
    ASSERT_EQ(onRoads.length(), 1);
    EXPECT_EQ(onRoads[0], a);
    // The # is a character of the name, not the wildcard of a digit.
    const AcDbObjectIdArray onHash = basetest::EntitiesOn(L"*", L"A#");
    ASSERT_EQ(onHash.length(), 1);
    EXPECT_EQ(onHash[0], b);
    EXPECT_EQ(basetest::EntitiesOfClass(AcDbCurve::desc()), (std::vector<AcDbObjectId>{a, b, c}));
    EXPECT_EQ(basetest::IdsOf<AcDbPoint>(), std::vector<AcDbObjectId>{point});
    EXPECT_EQ(basetest::LayerOf(a), CString(L"道路"));
    EXPECT_EQ(basetest::LayerOf(AcDbObjectId()), CString());
}

}  // namespace
