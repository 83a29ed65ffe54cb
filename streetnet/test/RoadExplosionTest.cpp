// Road explosion: plain curves and hatches on the road layers, a shared corner arc once, switched-off bands
// left out, and roads that stay when only some are exploded.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "streetnet/test/RoadCommandSession.h"
#include "streetnet/commands/RoadExplosion.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// Explodes roads through K37_DLZK and judges the result by what the drawing then holds. Census and
// ArcMiddles both go through Walk, which closes each entity after the callback, so they copy out
// names, counts and coordinates and keep no pointers. The tests cover all roads at once, one road
// of two, and a layer file without road keys.
class Explosion : public RoadCommandSession {
protected:
    // Entities of the drawing by class name and layer ("AcDbPolyline 道路红线").
    std::map<std::string, int> Census()
    {
        std::map<std::string, int> out;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId) {
            ACHAR* layer = pEnt->layer();
            ++out[hostsys::toUtf8(pEnt->isA()->name()) + " " + hostsys::toUtf8(layer)];
            // layer() returns an allocated string that the caller has to free.
            std::free(layer);
        });
        return out;
    }
    // The middles of the two-vertex arcs on the layer, rounded to 1e-3.
    std::vector<std::pair<long, long>> ArcMiddles(const char* layerName)
    {
        std::vector<std::pair<long, long>> out;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId) {
            const AcDbPolyline* pArc = AcDbPolyline::cast(pEnt);
            if (!pArc) return;
            ACHAR* layer = pArc->layer();
            double bulge = 0;
            pArc->getBulgeAt(0, bulge);
            // A bulge near 0 is a straight segment, and longer polylines are band edges, so both
            // are passed over.
            if (hostsys::toUtf8(layer) == layerName && pArc->numVerts() == 2 && std::fabs(bulge) > 0.001) {
                double endParam = 0, length = 0;
                AcGePoint3d mid;
                pArc->getEndParam(endParam);
                pArc->getDistAtParam(endParam, length);
                // Half the length gives the same point whichever way the arc runs, so two copies
                // of one arc yield equal pairs: a middle at (92.5, 7.25) becomes (92500, 7250).
                pArc->getPointAtDist(length / 2, mid);
                out.emplace_back(std::lround(mid.x * 1000), std::lround(mid.y * 1000));
            }
            std::free(layer);
        });
        return out;
    }
};

TEST_F(Explosion, EnterTurnsEveryRoadIntoPlainEntitiesWithSharedArcsOnce)
{
    Road({{0, 0}, {100, 0}});
    Road({{100, 0}, {100, 100}});
    // Joins the two roads at their common end; without this there would be no corner arcs for both
    // to share.
    LinkRoadsAtPoint(AcGePoint3d(100, 0, 0), 15.0, 1);
    RunOk({L"K37_DLZK", L""});
    const auto census = Census();
    for (const auto& [what, count] : census) EXPECT_EQ(what.find("Zph_Road"), std::string::npos) << what;
    // One centre line per road; at() throws if the key is absent, which also fails the test.
    EXPECT_EQ(census.at("AcDbPolyline 道路中线"), 2);
    EXPECT_GT(census.count("AcDbPolyline 道路红线"), 0u);
    EXPECT_GT(census.count("AcDbPolyline 道路边线"), 0u);
    EXPECT_GT(census.count("AcDbPolyline 道路人行道"), 0u);
    for (const char* layer : {"道路边线", "道路人行道"}) {
        auto mids = ArcMiddles(layer);
        ASSERT_FALSE(mids.empty()) << layer;
        // adjacent_find compares neighbours only, so equal middles must first be brought together.
        std::sort(mids.begin(), mids.end());
        EXPECT_EQ(std::adjacent_find(mids.begin(), mids.end()), mids.end()) << layer;
    }
}

TEST_F(Explosion, SomeRoadsStayShowingTheirCentreLineAndSwitchedOffBandsAreLeftOut)
{
    const AcDbObjectId picked = Road({{0, 0}, {100, 0}});
    const AcDbObjectId other = Road({{0, 100}, {100, 100}});
    {
        // The block closes the road again before the command needs to open it.
        AcDbObjectPointer<Zph_Road> road(picked, AcDb::kForWrite);
        road->setBhx(0);
    }
    RunOk({L"K37_DLZK", L"<pick 50,0>", L""});
    ASSERT_TRUE(Alive(picked));
    ASSERT_TRUE(Alive(other));
    AcDbObjectPointer<Zph_Road> road(picked, AcDb::kForRead);
    // Each flag starts at the opposite of what is expected, so a getter that sets nothing fails
    // the test.
    int centre = 0, edges = 1, sidewalks = 1, hatch = 1;
    road->bzxx(centre);
    road->bbx(edges);
    road->brxd(sidewalks);
    road->bHatch(hatch);
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(edges + sidewalks + hatch, 0);
    const auto census = Census();
    EXPECT_EQ(census.count("AcDbPolyline 道路红线"), 0u);
    // The centre line stays with the surviving road, so no separate polyline is made for it.
    EXPECT_EQ(census.count("AcDbPolyline 道路中线"), 0u);
    EXPECT_GT(census.count("AcDbPolyline 道路边线"), 0u);
}

}  // namespace

// A layer standard without the road keys: every piece goes to a layer named by its key, made for it.
TEST_F(Explosion, KeysMissingFromTheLayerStandardGiveLayersOfTheirDefaultNames)
{
    // Overwrites the copy SetUp installed; the temporary stream closes at the end of the
    // statement, so the text is on disk before the command runs.
    std::ofstream(m_root / "Sys" / "LayerConfig.ini", std::ios::trunc) << "[Other]\r\n";
    Road({{0, 0}, {100, 0}});
    Road({{100, 0}, {100, 100}});
    LinkRoadsAtPoint(AcGePoint3d(100, 0, 0), 15.0, 1);
    RunOk({L"K37_DLZK", L""});
    const auto census = Census();
    // Pieces without a configured layer must not fall back to layer 0.
    EXPECT_EQ(census.count("AcDbPolyline 0"), 0u);
    for (const char* layer : {"道路中线", "道路边线", "道路人行道"})
        EXPECT_GT(census.count(std::string("AcDbPolyline ") + layer), 0u) << layer;
    for (const char* layer : {"道路边线", "道路人行道"}) EXPECT_FALSE(ArcMiddles(layer).empty()) << layer;
}
