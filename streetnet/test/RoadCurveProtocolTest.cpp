// The road answers the curve protocol through its centre path: the suite's conformance test on a bent road.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/Zph_Road.h"
#include "testsupport/CurveConformance.h"
#include "ge/AcGeConstants.h"

namespace {

struct RoadCurve {
    static suite::CurveCase make()
    {
        // Two straight segments and a half circle of radius 25 (bulge 1) back towards the start.
        std::unique_ptr<Zph_Road> road(MakeRoad({{0, 0}, {100, 0}, {100, 50, 1.0}, {100, 100}}));
        const double length = 100 + 50 + AcGe::kPi * 25;
        // Reversing the path alone would leave each end's links at the other end: the road refuses it.
        suite::CurveCase c{std::move(road), length, 100.0 * 100 / 2 + AcGe::kPi * 25 * 25 / 2, false,
                           AcGePoint3d(50, 20, 0)};
        c.reversible = false;
        return c;
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Road, CurveConformance, ::testing::Types<RoadCurve>);
