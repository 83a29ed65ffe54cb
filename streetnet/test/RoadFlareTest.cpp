// The road flare: the end-left corner's fillets in its own colours, the widened and tapered right lines, what it
// files and what it draws without a road, a link or its switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/VORoadLbk.h"
#include "gi/hostonly/AcGiRecorder.h"

// Draws road flares into a recorder and checks the lines, fillet tags and filed values that come
// out. A flare is given the id of a road, and drawing it builds its arcs from that road and its
// links, so every look at the arcs follows a drawTop call. VORoadLbkAccess sets and reads the
// flare's members directly. The first case has a linked corner and a long road; the second takes
// away the link, the length and the road in turn.
struct VORoadLbkAccess {
    static void setRoad(VORoadLbk& flare, AcDbObjectId road) { flare.m_roadId = road; }
    static void setDraw(VORoadLbk& flare, int draw) { flare.m_bDrawLbk = draw; }
    static std::vector<int> arcCodes(const VORoadLbk& flare)
    {
        std::vector<int> codes;
        for (const AcDbPolyline* pArc : flare.m_arcs) {
            // GetBxType leaves its argument alone on an untagged curve, so the fresh 0 makes such
            // an arc show as 0 instead of repeating the code before it.
            int type = 0;
            GetBxType(pArc, type);
            codes.push_back(type);
        }
        return codes;
    }
    static int startSide(const VORoadLbk& flare) { return flare.m_bStartSide; }
    static double widenLength(const VORoadLbk& flare) { return flare.m_dWidenLength; }
};

namespace {

// The three-vertex runs the flare drew: taper start on the line, then the widened stretch.
std::vector<std::vector<AcGePoint3d>> Runs(const AcGiRecorder& rec)
{
    // Asking for exactly three points keeps the fillets out. The runs stay in drawing order, kerb
    // before sidewalk edge, which the caller's index relies on.
    std::vector<std::vector<AcGePoint3d>> runs;
    for (const AcGiPrimitive& p : rec.primitives())
        if (p.kind == AcGiPrimitive::kPolyline && p.points.length() == 3)
            runs.push_back({p.points[0], p.points[1], p.points[2]});
    return runs;
}

std::unique_ptr<VORoadLbk> Flare(AcDbObjectId road)
{
    auto flare = std::make_unique<VORoadLbk>();
    VORoadLbkAccess::setRoad(*flare, road);
    return flare;
}

}  // namespace

TEST_F(RoadSession, FlareWidensTheRightLinesBeforeTheEnd)
{
    // A runs east and ends where B starts southwards: A's end-left corner is on its right side.
    const AcDbObjectId a = Road({{0, 0}, {200, 0}});
    const AcDbObjectId b = Road({{200, 0}, {200, -200}});
    LinkRoadsAtPoint(AcGePoint3d(200, 0, 0), 15.0, 1);
    // Corner 2 is the end-left one. Without this link there would be no fillets to check, so the
    // test stops here.
    ASSERT_EQ(EndsOf(a).link[2], b);

    auto flare = Flare(a);
    AcGiRecorder rec;
    rec.drawTop(flare.get());
    EXPECT_EQ(VORoadLbkAccess::arcCodes(*flare), (std::vector<int>{33, 22}));
    const auto runs = Runs(rec);
    ASSERT_EQ(runs.size(), 2u);
    for (size_t i = 0; i < runs.size(); ++i) {
        const double edge = i == 0 ? -7.0 : -9.0;  // the default road's right kerb and sidewalk edge
        SCOPED_TRACE(i);
        EXPECT_NEAR(runs[i][0].y, edge, 1e-9);
        // The widening is 3.5 to the right of travel: the kerb goes from -7 to -10.5 and the
        // sidewalk edge from -9 to -12.5.
        EXPECT_NEAR(runs[i][1].y, edge - 3.5, 1e-9);
        EXPECT_NEAR(runs[i][2].y, edge - 3.5, 1e-9);
        EXPECT_NEAR(runs[i][1].x - runs[i][0].x, 40.0, 1e-9) << "taper";
        EXPECT_NEAR(runs[i][2].x - runs[i][1].x, 60.0, 1e-9) << "widened stretch";
        // B runs south, so its right edges lie at x = 193 and x = 191. A's widened lines must stop
        // short of them, because the fillet cuts them back.
        EXPECT_LT(runs[i][2].x, 200.0 + edge) << "the line was filleted first";
    }
    EXPECT_EQ(VORoadLbkAccess::startSide(*flare), 0);

    AcDbDwgMemoryFiler filer;
    flare->dwgOutFields(&filer);
    filer.rewind();
    VORoadLbk back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(VORoadLbkAccess::startSide(back), 0);

    // Switched off: nothing.
    VORoadLbkAccess::setDraw(*flare, 0);
    // The recorder keeps what it was given, so the earlier runs would still be counted without
    // this.
    rec.clear();
    rec.drawTop(flare.get());
    EXPECT_TRUE(rec.primitives().empty());
    // The arcs of the first drawing must not outlive a drawing with the switch off.
    EXPECT_TRUE(VORoadLbkAccess::arcCodes(*flare).empty());
}

TEST_F(RoadSession, FlareWithoutLinkRoadOrRoomDrawsLess)
{
    const AcDbObjectId free = Road({{0, 0}, {200, 0}});
    auto flare = Flare(free);
    AcGiRecorder rec;
    rec.drawTop(flare.get());
    EXPECT_TRUE(VORoadLbkAccess::arcCodes(*flare).empty());
    const auto runs = Runs(rec);
    ASSERT_EQ(runs.size(), 2u);
    // With no corner to fillet, the line is not cut back and reaches the road's end.
    EXPECT_NEAR(runs[0][2].x, 200.0, 1e-9);

    // Shorter than the widening: left out.
    const AcDbObjectId shorter = Road({{0, 50}, {50, 50}});
    // The taper and the widened stretch need 40 + 60 = 100, and this road is 50 long.
    auto small = Flare(shorter);
    rec.clear();
    rec.drawTop(small.get());
    EXPECT_TRUE(rec.primitives().empty());

    auto orphan = Flare(AcDbObjectId());
    rec.clear();
    rec.drawTop(orphan.get());
    EXPECT_TRUE(rec.primitives().empty());
    EXPECT_EQ(VORoadLbkAccess::startSide(*orphan), 1);

    for (Adesk::UInt16 version : {0, 2}) {
        AcDbDwgMemoryFiler f;
        // The qualified call writes the base class part alone, so the version number after it can
        // be chosen freely. Version 0 is accepted with nothing behind it; version 2 is refused.
        flare->AcDbEntity::dwgOutFields(&f);
        f.writeUInt16(version);
        f.rewind();
        VORoadLbk fresh;
        EXPECT_EQ(fresh.dwgInFields(&f), version == 2 ? Acad::eMakeMeProxy : Acad::eOk);
    }
    AcDbDxfMemoryFiler dxf;
    flare->dxfOutFields(&dxf);
    EXPECT_EQ(dxf.items().back()->resval.rint, 1);
    dxf.rewind();
    VORoadLbk fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(VORoadLbkAccess::widenLength(fromDxf), 60.0) << "a flare read from DXF keeps its defaults";
}
