/*
 * Reads and writes system variables through acedGetVar and acedSetVar and checks the return codes,
 * value types and values. The refusals covered are an unknown name, a value out of range, a wrong
 * type and a read-only variable. The last test reads CMDNAMES from inside a running command and
 * CMDACTIVE after it has ended. Values travel in a resbuf, and a string result is released by the
 * caller with acutDelString.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"

namespace {

using SysVarTest = EdTest;

TEST_F(SysVarTest, ReadsDefaultsWithTheirTypes)
{
    struct Row {
        const wchar_t* name;
        int type;
        double value;
    };
    const Row rows[] = {{L"cmdecho", RTSHORT, 1},  {L"OSMODE", RTSHORT, 4133}, {L"ORTHOMODE", RTSHORT, 0},
                        {L"SNAPANG", RTREAL, 0},   {L"TILEMODE", RTSHORT, 1},  {L"FILLMODE", RTSHORT, 1},
                        {L"LTSCALE", RTREAL, 1},   {L"DIMSCALE", RTREAL, 1},   {L"SORTENTS", RTSHORT, 127},
                        {L"VIEWSIZE", RTREAL, 297}};
    for (const Row& r : rows) {
        resbuf rb{};
        ASSERT_EQ(RTNORM, acedGetVar(r.name, &rb)) << r.name;
        EXPECT_EQ(r.type, rb.restype) << r.name;
        // Both branches convert to double here, so a short such as 4133 is compared as 4133.0.
        EXPECT_EQ(r.value, r.type == RTSHORT ? rb.resval.rint : rb.resval.rreal) << r.name;
    }
    resbuf rb{};
    ASSERT_EQ(RTNORM, acedGetVar(L"CLAYER", &rb));
    EXPECT_EQ(RTSTR, rb.restype);
    EXPECT_STREQ(L"0", rb.resval.rstring);
    acutDelString(rb.resval.rstring);
    ASSERT_EQ(RTNORM, acedGetVar(L"VIEWCTR", &rb));
    EXPECT_EQ(RT3DPOINT, rb.restype);
}

TEST_F(SysVarTest, UnknownNamesFailAndLeaveTheBufferAlone)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    // The 23 is a marker: if it is still there after the failed read, the call did not write to
    // the buffer.
    rb.resval.rint = 23;
    EXPECT_EQ(RTERROR, acedGetVar(L"NOSUCHVAR", &rb));
    EXPECT_EQ(23, rb.resval.rint);
    EXPECT_EQ(RTERROR, acedSetVar(L"NOSUCHVAR", &rb));
}

TEST_F(SysVarTest, SetsWithTypeAndRangeChecks)
{
    resbuf s{};
    s.restype = RTSHORT;
    s.resval.rint = 0;
    EXPECT_EQ(RTNORM, acedSetVar(L"cmdecho", &s));
    s.resval.rint = 16383;
    EXPECT_EQ(RTNORM, acedSetVar(L"OSMODE", &s));
    s.resval.rint = 2;
    EXPECT_EQ(RTREJ, acedSetVar(L"TILEMODE", &s));  // out of range
    resbuf r{};
    r.restype = RTREAL;
    r.resval.rreal = 2.5;
    EXPECT_EQ(RTREJ, acedSetVar(L"OSMODE", &r));    // wrong type
    EXPECT_EQ(RTREJ, acedSetVar(L"VIEWSIZE", &r));  // read-only
    EXPECT_EQ(RTNORM, acedSetVar(L"LTSCALE", &r));
    // s still carries RTSHORT, so the 3 goes in as an integer and is read back below as the real
    // 3.0.
    s.resval.rint = 3;
    EXPECT_EQ(RTNORM, acedSetVar(L"DIMSCALE", &s));  // an integer is taken for a real
    resbuf out{};
    acedGetVar(L"OSMODE", &out);
    EXPECT_EQ(16383, out.resval.rint);
    // Set above as cmdecho and read here as CMDECHO: the case of a name does not matter.
    acedGetVar(L"CMDECHO", &out);
    EXPECT_EQ(0, out.resval.rint);
    acedGetVar(L"DIMSCALE", &out);
    EXPECT_EQ(3.0, out.resval.rreal);
}

}  // namespace

namespace {

// The command's lambda captures nothing, so it hands its result to the test through this variable.
std::wstring g_names;

TEST_F(SysVarTest, CommandNamesListTheRunningCommands)
{
    acedRegCmds->addCommand(L"EDTEST", L"_K37_OUTER", L"k37_outer", 3, [] {
        resbuf rb{};
        acedGetVar(L"CMDNAMES", &rb);
        // The text is copied before the next line releases the returned string.
        g_names = rb.resval.rstring;
        acutDelString(rb.resval.rstring);
    });
    run({L"k37_outer"});
    acedRegCmds->removeGroup(L"EDTEST");
    EXPECT_EQ(L"K37_OUTER", g_names);
    resbuf rb{};
    acedGetVar(L"CMDACTIVE", &rb);
    EXPECT_EQ(0, rb.resval.rint);
}

}  // namespace
