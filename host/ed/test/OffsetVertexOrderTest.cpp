// OFFSET of a closed outline to the outside, where every corner mitres: the same number of vertices, and
// vertex i of the new curve is the corner grown from vertex i, whichever way the outline runs (roof
// builders pair the two outlines vertex by vertex).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EdFixture.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/internal/Selection.h"

namespace {

using OffsetVertexOrder = EdTest;

std::vector<AcGePoint2d> Vertices(const AcDbObjectId& id)
{
    std::vector<AcGePoint2d> out;
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint2d p;
        pl->getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

}  // namespace

TEST_F(OffsetVertexOrder, OutwardOffsetKeepsCountAndOrder)
{
    // An L of right-angled corners, counter-clockwise and clockwise, each grown by 1 from a point beyond it.
    const std::vector<std::vector<AcGePoint2d>> outlines = {
        {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},
        {{100, 20}, {110, 20}, {110, 10}, {120, 10}, {120, 0}, {100, 0}},
    };
    for (const auto& corners : outlines) {
        const double x0 = corners[0].x < 50 ? 0 : 100;
        auto text = [](double x, double y) { return std::to_wstring(x) + L"," + std::to_wstring(y); };
        std::vector<std::wstring> script = {L"PLINE"};
        for (const AcGePoint2d& p : corners) script.push_back(text(p.x, p.y));
        script.insert(script.end(),
                      {L"C", L"OFFSET", L"1", L"<pick " + text(x0 + 5, 0) + L">", text(x0 + 30, 30), L""});
        ASSERT_TRUE(run(script));
        const std::vector<AcDbObjectId> all = hosted::allEntities();
        ASSERT_GE(all.size(), 2u);
        const std::vector<AcGePoint2d> outline = Vertices(all[all.size() - 2]);
        const std::vector<AcGePoint2d> grown = Vertices(all[all.size() - 1]);
        ASSERT_EQ(outline.size(), grown.size());
        for (size_t i = 0; i < outline.size(); ++i)
            EXPECT_NEAR(std::sqrt(2.0), outline[i].distanceTo(grown[i]), 1e-9) << i;
        // Outside: the lower left corner moves to (x0 - 1, -1).
        for (size_t i = 0; i < outline.size(); ++i)
            if (outline[i].isEqualTo(AcGePoint2d(x0, 0))) {
                EXPECT_TRUE(grown[i].isEqualTo(AcGePoint2d(x0 - 1, -1)));
            }
    }
}
