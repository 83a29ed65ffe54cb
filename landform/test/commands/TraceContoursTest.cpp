// K37_LSDTOZRDGX / K37_LSDTOSJDGX on small spot sets: the levels traced, the polylines they leave, the
// interval prompt and the layer sets of the two variants.
#include <gtest/gtest.h>

#include <cmath>

#include "landform/test/LandformSession.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

struct Contour {
    double elevation;
    int type;
    int vertices;
    bool closed;
};

std::vector<Contour> ContoursOn(const CString& layer)
{
    std::vector<Contour> out;
    const AcDbObjectIdArray ids = EntitiesOn(L"POLYLINE", layer);
    for (int i = 0; i < ids.length(); ++i) {
        AcDb2dPolyline* pPline = nullptr;
        if (acdbOpenObject(pPline, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        // The chain's vertices are the spline's frame.
        int count = 0;
        AcDbObjectIterator* it = pPline->vertexIterator();
        for (it->start(); !it->done(); it->step())
            if (AcDb2dVertex::cast(it->entity())->vertexType() == AcDb::k2dSplineCtlVertex) ++count;
        delete it;
        out.push_back({pPline->elevation(), pPline->polyType(), count, pPline->isClosed() == Adesk::kTrue});
        pPline->close();
    }
    return out;
}

class TraceContoursTest : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        naturalSpots = LayerOf(L"地形", L"原始地形离散点");
        naturalContours = LayerOf(L"地形", L"原始地形等高线");
        designSpots = LayerOf(L"土方", L"设计地形离散点");
        designContours = LayerOf(L"土方", L"设计等高线");
        AddLayer(naturalSpots);
        AddLayer(designSpots);
    }
    // Four spots at the corners of a square and one in its middle.
    void AddSquare(const CString& layer, double corner, double middle)
    {
        for (const AcGePoint3d& p : {AcGePoint3d(0, 0, corner), AcGePoint3d(10, 0, corner), AcGePoint3d(10, 10, corner),
                                     AcGePoint3d(0, 10, corner)})
            AddPoint(p, layer);
        AddPoint(AcGePoint3d(5, 5, middle), layer);
    }
    CString naturalSpots, naturalContours, designSpots, designContours;
};

}  // namespace

TEST_F(TraceContoursTest, LevelsStrictlyAboveTheLowestSpot)
{
    AddPoint(AcGePoint3d(0, 0, 10), naturalSpots);
    AddPoint(AcGePoint3d(10, 0, 11), naturalSpots);
    AddPoint(AcGePoint3d(0, 10, 13), naturalSpots);
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L""}));
    const std::vector<Contour> contours = ContoursOn(naturalContours);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_NEAR(contours[0].elevation, 12, 1e-12);
    EXPECT_EQ(contours[0].type, AcDb::k2dQuadSplinePoly);
    EXPECT_FALSE(contours[0].closed);
    EXPECT_NE(Transcript().find(L"输入等高距(2.0):"), std::wstring::npos);
}

TEST_F(TraceContoursTest, ANegativeMinimumStartsAtTheLevelAboveIt)
{
    AddSquare(naturalSpots, -3, 3);
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L"2"}));
    std::vector<double> levels;
    for (const Contour& c : ContoursOn(naturalContours)) levels.push_back(c.elevation);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_NEAR(levels[0], -2, 1e-12);
    EXPECT_NEAR(levels[1], 0, 1e-12);
    EXPECT_NEAR(levels[2], 2, 1e-12);
    // Rings around the hilltop: first vertex = last, not flagged closed.
    for (const Contour& c : ContoursOn(naturalContours)) EXPECT_EQ(c.vertices, 5);
}

TEST_F(TraceContoursTest, FlatSpotsFewSpotsAndAZeroInterval)
{
    AddPoint(AcGePoint3d(0, 0, 4), naturalSpots);
    AddPoint(AcGePoint3d(10, 0, 4), naturalSpots);
    // Two spots: the command ends without asking.
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX"}));
    EXPECT_EQ(Transcript().find(L"输入等高距"), std::wstring::npos);
    AddPoint(AcGePoint3d(0, 10, 4), naturalSpots);
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L"1"}));
    EXPECT_TRUE(ContoursOn(naturalContours).empty());
    AddPoint(AcGePoint3d(5, 5, 9), naturalSpots);
    Transcript();
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L"0", L"-1", L"5"}));
    EXPECT_NE(Transcript().find(L"等高距必须大于0"), std::wstring::npos);
    ASSERT_EQ(ContoursOn(naturalContours).size(), 1u);
    EXPECT_NEAR(ContoursOn(naturalContours)[0].elevation, 5, 1e-12);
}

TEST_F(TraceContoursTest, CancelDrawsNothing)
{
    AddSquare(naturalSpots, 0, 10);
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L"<esc>"}));
    EXPECT_TRUE(ContoursOn(naturalContours).empty());
}

TEST_F(TraceContoursTest, EachVariantSeesOnlyItsOwnSpots)
{
    AddSquare(naturalSpots, 0, 10);
    AddSquare(designSpots, 100, 105);
    ASSERT_TRUE(Run({L"K37_LSDTOSJDGX", L"2"}));
    const std::vector<Contour> design = ContoursOn(designContours);
    ASSERT_EQ(design.size(), 2u);
    EXPECT_NEAR(design[0].elevation, 102, 1e-9);
    EXPECT_TRUE(ContoursOn(naturalContours).empty());
    ASSERT_TRUE(Run({L"K37_LSDTOZRDGX", L"5"}));
    ASSERT_EQ(ContoursOn(naturalContours).size(), 1u);
    EXPECT_EQ(ContoursOn(designContours).size(), 2u);
}
