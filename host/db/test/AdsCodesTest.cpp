/*
 * Checks how result buffers are built, copied and released, and how a group code determines the
 * kind of value it carries. The two tests are independent and need no database: one follows a
 * mixed chain through its life, the other looks codes up in a table.
 */
#include <gtest/gtest.h>

#include "db/AdsCodes.h"
#include "db/AcadErrorStatus.h"

namespace {

TEST(ResultBuffers, BuildListCopiesValuesByGroupCodeKind)
{
    ads_point pt = {1.0, 2.0, 3.0};
    // Arguments come as code and value pairs, and the closing 0 ends the list. Each value must
    // have the type its code calls for, since variable arguments are not converted; the items are
    // then read back in this same order.
    resbuf* rb = acutBuildList(1001, L"地块数据", 1070, 70000, 1071, 123456, 1040, 2.5, 1010, pt, RTSTR, L"x", 0);
    ASSERT_NE(rb, nullptr);
    EXPECT_STREQ(rb->resval.rstring, L"地块数据");
    // 70000 is 65536 + 4464, so 4464 remains.
    EXPECT_EQ(rb->rbnext->resval.rint, static_cast<short>(70000 & 0xFFFF));  // 1070 keeps 16 bits
    EXPECT_EQ(rb->rbnext->rbnext->resval.rlong, 123456);
    EXPECT_DOUBLE_EQ(rb->rbnext->rbnext->rbnext->resval.rreal, 2.5);
    EXPECT_DOUBLE_EQ(rb->rbnext->rbnext->rbnext->rbnext->resval.rpoint[Z], 3.0);
    resbuf* dup = acutRbDup(rb);
    // The strings must sit at different addresses: both chains are released below, and a shared
    // string would be freed twice.
    EXPECT_NE(dup->resval.rstring, rb->resval.rstring);
    EXPECT_STREQ(dup->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rstring, L"x");
    EXPECT_EQ(acutRelRb(rb), RTNORM);
    EXPECT_EQ(acutRelRb(dup), RTNORM);
    EXPECT_STREQ(acadErrorStatusText(Acad::eWasOpenForWrite), L"eWasOpenForWrite");
}

TEST(ResultBuffers, ValueKindsOfGroupCodes)
{
    // Covers drawing codes, negative codes, extended data codes and the RT value types, which
    // share one number space. Neighbours may differ, as 1004 is binary and 1005 a string.
    struct {
        int code;
        AdsValueKind kind;
    } cases[] = {{0, AdsValueKind::kString},        {8, AdsValueKind::kString},     {10, AdsValueKind::kPoint},
                 {40, AdsValueKind::kReal},         {62, AdsValueKind::kShort},     {90, AdsValueKind::kLong},
                 {-1, AdsValueKind::kName},         {-3, AdsValueKind::kNone},      {330, AdsValueKind::kName},
                 {1004, AdsValueKind::kBinary},     {1005, AdsValueKind::kString},  {1070, AdsValueKind::kShort},
                 {1071, AdsValueKind::kLong},       {RTENAME, AdsValueKind::kName}, {RTLB, AdsValueKind::kNone},
                 {RT3DPOINT, AdsValueKind::kPoint}, {210, AdsValueKind::kPoint},    {290, AdsValueKind::kShort}};
    for (const auto& c : cases) EXPECT_EQ(acutValueKind(c.code), c.kind) << c.code;
}

}  // namespace
