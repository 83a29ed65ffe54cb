// Reals are written as std::to_chars writes them, whichever way they are made.
#include "db/dxf/internal/DxfNumbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string reference(double v)
{
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// shortestReal returns the end of what it wrote, so the string is built from the two pointers and
// needs no terminator.
std::string written(double v)
{
    char buf[32];
    return std::string(buf, hostdb::dxf::shortestReal(buf, v));
}

TEST(DxfNumbers, RealsAreTheShortestTextThatReadsBackAsToCharsGivesIt)
{
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 random(78);
    // Several sit where the shorter notation changes: 100000 becomes 1e+05, but 120000 stays as it
    // is because 1.2e+05 is longer. Others surround 2^50 or lie just under 2^52, where halves are
    // the finest step left.
    const double fixedCases[] = {0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.1,
                                 0.2,
                                 0.30000000000000004,
                                 1e-3,
                                 9.99e-4,
                                 0.001234,
                                 1e-4,
                                 12000,
                                 100000,
                                 120000,
                                 1e15,
                                 1e16,
                                 1e21,
                                 1e22,
                                 1e23,
                                 123.45,
                                 -98765.4321,
                                 45.0,
                                 90.0,
                                 180.0,
                                 0.5,
                                 0.25,
                                 1125899906842623.0,
                                 1125899906842624.0,
                                 1125899906842625.0,
                                 4503599627370495.5,
                                 0.1 + 0.2};
    for (double v : fixedCases) EXPECT_EQ(written(v), reference(v)) << reference(v);
    for (int i = 0; i < 1000000; ++i) {
        double v = 0;
        switch (i % 4) {
            case 0: {  // a few decimals at any scale
                const int k = int(random() % 14);
                // For example 123456789 / 10^4 rounds to 12346, and with k = 2 gives 123.46.
                const double m = double(random() % 100000000000000000ULL) / std::pow(10.0, double(random() % 18));
                v = std::nearbyint(m) / std::pow(10.0, k);
                break;
            }
            case 1: {  // sums as drawings make them
                v = double(random() % 100000) * 0.001 + double(random() % 1000) * 0.1;
                break;
            }
            case 2: {  // any bits that are a finite number
                const std::uint64_t bits = random();
                std::memcpy(&v, &bits, sizeof v);
                // Infinities and NaNs are replaced, as they have no decimal digits to compare.
                if (!std::isfinite(v)) v = 1.5;
                break;
            }
            default:  // integers and their neighbours
                // One step from an integer needs many digits: 5 towards zero is 4.999999999999999.
                // Rounding a third of them gives whole numbers again.
                v = std::nextafter(double(random() % 10000000000000000ULL), random() % 2 ? 0.0 : 1e300);
                if (random() % 3 == 0) v = std::nearbyint(v);
        }
        if (random() % 2) v = -v;
        ASSERT_EQ(written(v), reference(v)) << reference(v);
    }
}

}  // namespace
