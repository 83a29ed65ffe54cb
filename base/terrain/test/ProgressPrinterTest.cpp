#include "base/terrain/test/TerrainFixture.h"

#include "base/terrain/ProgressPrinter.h"

namespace {

using ProgressPrinterTest = TerrainTest;

std::wstring line(const wchar_t* figure, const wchar_t* bar)
{
    return std::wstring(L"\r 正在构建设计三角网...  ") + figure + bar + L"           .";
}

TEST_F(ProgressPrinterTest, StepsUpToThePercentInStepWidthsWithATurningBar)
{
    ProgressPrinter printer(1, 100, L"正在构建设计三角网", true, 4.0);
    EXPECT_EQ(host.printed, L"\n正在构建设计三角网...");
    host.printed.clear();

    printer.step(1);  // not past the start
    printer.step(0);
    EXPECT_EQ(host.printed, L"");

    printer.step(2);  // 1.01 %: 0 first, then the value itself
    EXPECT_EQ(host.printed, line(L"  0%   ", L"|") + line(L"  1%   ", L"/"));
    host.printed.clear();

    printer.step(2);  // nothing new to show
    EXPECT_EQ(host.printed, L"");

    printer.step(10);  // 9.09 %: 1.01, 5.01, 9.01, then 9.09
    EXPECT_EQ(host.printed,
              line(L"  1%   ", L"-") + line(L"  5%   ", L"\\") + line(L"  9%   ", L"|") + line(L"  9%   ", L"/"));
    host.printed.clear();

    printer.step(5);  // below what was shown
    EXPECT_EQ(host.printed, L"");

    printer.step(1000);  // clamped to 100 %
    EXPECT_NE(host.printed.find(L"100%   "), std::wstring::npos);
    EXPECT_EQ(host.printed.rfind(L"100%"), host.printed.find(L"100%"));
}

TEST_F(ProgressPrinterTest, WithoutPercentAndWithAZeroStepWidth)
{
    ProgressPrinter printer(1, 3, L"T", false, 0.0);  // a width below 1e-7 becomes 1
    host.printed.clear();
    printer.step(2);  // 50 %: 0, 1, ..., 50 with width 1, then 50 as the last pass
    EXPECT_EQ(host.printed.substr(0, 24), L"\r T...     |           .");
    size_t lines = 0;
    for (size_t at = host.printed.find(L'\r'); at != std::wstring::npos; at = host.printed.find(L'\r', at + 1)) ++lines;
    EXPECT_EQ(lines, 52u);
}

}  // namespace
