#include <gtest/gtest.h>

#include "base/util/HostWrappers.h"

namespace {

TEST(SystemVariables, IntegersTravelAsSixteenBits)
{
    int value = 0;
    CAD_SetvarInt(_T("OSMODE"), 70000);
    CAD_GetVarInt(_T("OSMODE"), value);
    EXPECT_EQ(value, 4464);
    CAD_SetvarInt(_T("OSMODE"), 15);
    CAD_GetVarInt(_T("osmode"), value);
    EXPECT_EQ(value, 15);
}

TEST(SystemVariables, RealsTravelAsTheyAre)
{
    double value = 0;
    CAD_SetvarReal(_T("SNAPANG"), 0.75);
    CAD_GetVarReal(_T("SNAPANG"), value);
    EXPECT_EQ(value, 0.75);
    CAD_SetvarReal(_T("SNAPANG"), 0.0);
}

TEST(SystemVariables, UnknownOrForeignVariablesLeaveThePlaceholder)
{
    int integer = 1;
    double real = 1;
    CAD_SetvarInt(_T("NO_SUCH_VARIABLE"), 5);
    CAD_GetVarInt(_T("NO_SUCH_VARIABLE"), integer);
    CAD_GetVarReal(_T("NO_SUCH_VARIABLE"), real);
    EXPECT_EQ(integer, 23);
    EXPECT_EQ(real, 23.0);
    CAD_GetVarInt(_T("SNAPANG"), integer);
    EXPECT_EQ(integer, 23) << "a real variable read as an integer";
}

}  // namespace
