/*
 * Checks the formatting, parsing, random and buffer functions against the results the platform's C
 * runtime gives, which differ from glibc's in places such as rounding and exponent width. Real
 * formatting runs from a table, one test per row; the rest are plain tests.
 */
#include <gtest/gtest.h>

#include "sys/CString.h"
#include "sys/Crt.h"

namespace {

struct RealCase {
    const wchar_t* format;
    double value;
    const wchar_t* expected;
};

// GoogleTest finds this by its name and uses it to print a row; without it the struct would be
// shown as raw bytes.
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.value; }

class CrtRealFormat : public ::testing::TestWithParam<RealCase> {};

TEST_P(CrtRealFormat, RoundsAnExactHalfAwayFromZero)
{
    const RealCase& c = GetParam();
    EXPECT_EQ(hostsys::crtFormat(c.format, c.value), std::wstring(c.expected)) << c.format << " of " << c.value;
}

// Only values that binary holds exactly can be true halves: 0.25, 0.5, 2.5 and 1234.5625 are, and
// so is 12345 at three decimals of its exponent form (1.2345 to 1.235). 0.05 is stored slightly
// above the half, so it goes up under either rule. Widths count the sign: "-0003.14" has eight
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, CrtRealFormat,
    ::testing::Values(
        RealCase{L"%0.1f", 0.25, L"0.3"},  // exact half: away from zero (glibc gives 0.2)
        RealCase{L"%0.1f", -0.25, L"-0.3"}, RealCase{L"%.2f", 2.675, L"2.67"},  // 2.675 is below the half in binary
        RealCase{L"%.0f", 0.5, L"1"}, RealCase{L"%.0f", 2.5, L"3"}, RealCase{L"%.3f", 1234.5625, L"1234.563"},
        RealCase{L"%.2f", 9.995, L"9.99"}, RealCase{L"%.2f", 9.9951, L"10.00"},  // carry into a new digit
        RealCase{L"%.2f", 0.0, L"0.00"}, RealCase{L"%f", 1.0 / 3.0, L"0.333333"},
        RealCase{L"%8.2f", 3.14159, L"    3.14"}, RealCase{L"%-8.2f|", 3.14159, L"3.14    |"},
        RealCase{L"%08.2f", -3.14159, L"-0003.14"}, RealCase{L"%+.1f", 2.0, L"+2.0"},
        RealCase{L"%.3e", 12345.0, L"1.235e+004"},  // the platform prints three exponent digits
        RealCase{L"%g", 0.0001, L"0.0001"}, RealCase{L"%g", 123456789.0, L"1.23457e+008"}, RealCase{L"%g", 2.5, L"2.5"},
        RealCase{L"%.3g", 0.00012345, L"0.000123"}, RealCase{L"%.2f", 1e-9, L"0.00"}, RealCase{L"%.1f", 0.05, L"0.1"}));

TEST(CrtFormat, IntegersStringsAndCharacters)
{
    EXPECT_EQ(hostsys::crtFormat(L"%d|%5d|%-5d|%05d", 42, 42, 42, -42), L"42|   42|42   |-0042");
    EXPECT_EQ(hostsys::crtFormat(L"%x %X %#x %o", 255, 255, 255, 8), L"ff FF 0xff 10");
    EXPECT_EQ(hostsys::crtFormat(L"%ld %lld %I64d %u", 7L, 8LL, 9LL, 10u), L"7 8 9 10");
    // 70000 - 65536 = 4464.
    EXPECT_EQ(hostsys::crtFormat(L"%hd", 70000), L"4464");  // 16-bit truncation
    // In a wide format %s takes a wide string and %S a narrow one.
    EXPECT_EQ(hostsys::crtFormat(L"%s=%S", L"面积", "m2"), L"面积=m2");
    EXPECT_EQ(hostsys::crtFormat(L"%c%c", L'地', L'块'), L"地块");
    EXPECT_EQ(hostsys::crtFormat(L"[%6s][%-4s][%.1s]", L"ab", L"ab", L"ab"), L"[    ab][ab  ][a]");
    EXPECT_EQ(hostsys::crtFormat(L"%s", static_cast<const wchar_t*>(nullptr)), L"(null)");
    EXPECT_EQ(hostsys::crtFormat(L"100%%"), L"100%");
    EXPECT_EQ(hostsys::crtFormatNarrow("%s %.1f", "x", 0.25), "x 0.3");
}

TEST(CrtParse, TakesTheLeadingNumberOnly)
{
    // The two columns differ where the syntax does: the integer parse stops at "e", "d" or ".", so
    // "1e3" is 1000 but 1. A "d" also marks an exponent, and an exponent without digits is
    // dropped. Hexadecimal, "inf" and "nan" are not numbers here, and integers beyond the range
    // stop at its limits.
    struct {
        const wchar_t* text;
        double real;
        int integer;
    } cases[] = {
        {L"12.5abc", 12.5, 12},
        {L"  -3.25", -3.25, -3},
        {L"+7", 7.0, 7},
        {L"abc", 0.0, 0},
        {L"", 0.0, 0},
        {L"inf", 0.0, 0},
        {L"nan", 0.0, 0},
        {L"0x1A", 0.0, 0},
        {L"1e3", 1000.0, 1},
        {L"1.5d2", 150.0, 1},
        {L"1e", 1.0, 1},
        {L".5", 0.5, 0},
        {L"99999999999", 99999999999.0, 2147483647},
        {L"-99999999999", -99999999999.0, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(_ttof(c.text), c.real) << c.text;
        EXPECT_EQ(_ttoi(c.text), c.integer) << c.text;
    }
}

TEST(CrtRand, SeedableAndRepeatable)
{
    hostsys::crtSrand(1);
    int first = hostsys::crtRand();
    int second = hostsys::crtRand();
    // Seeding again with the same value must restart the sequence, not continue it.
    hostsys::crtSrand(1);
    EXPECT_EQ(hostsys::crtRand(), first);
    EXPECT_EQ(hostsys::crtRand(), second);
    EXPECT_EQ(first, 41);  // the platform's first value after srand(1)
}

TEST(CrtBuffers, CheckedFormsRefuseShortBuffers)
{
    // Room for three characters and the terminator: "123" just fits, while "12345" is refused and
    // leaves an empty string instead of a cut one.
    wchar_t small[4];
    EXPECT_EQ(_stprintf_s(small, 4, L"%d", 12345), -1);
    EXPECT_EQ(small[0], L'\0');
    EXPECT_EQ(_stprintf_s(small, 4, L"%d", 123), 3);
    EXPECT_STREQ(small, L"123");
    EXPECT_NE(_tcscpy_s(small, 4, L"abcd"), 0);
    EXPECT_EQ(_tcsicmp(L"Sys\\Customer", L"sys\\customer"), 0);
}

}  // namespace
