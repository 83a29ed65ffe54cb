// The species statistics dialog in cadhost: species gathered from a selection, appended without repeats,
// a column switched off in the header row, an area edited in place, then the table drawn.
#include <gtest/gtest.h>

#include <string>

#include "GreenCadhost.h"

namespace {

using suite::CountInDxf;

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SpeciesTableInCadhost, GatheredSpeciesAreEditedAndDrawn)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] =
        suite::Cadhost()
            .Load(greentest::kLoad)
            .Script("RECTANG 0,0 1,12.34567\n-HATCH P GRASS 1 0 S L \n\n\n"
                    "RECTANG 10,0 30,20\nK37_FLOWER\n<pick 10,10>\n\n"
                    "K37_SZTJ\n<dialog expect 228>\n<dialog check 245>\n<dialog click 201>\nALL\n\n"
                    // Everything is listed already: appending adds nothing.
                    "<dialog click 295>\nALL\n\n"
                    "<dialog cell 1233 0 10 dblclick>\n"
                    "<dialog cell 1233 2 7 dblclick>\n<dialog type 0 20>\n<dialog key 0 enter>\n"
                    "<dialog ok>\n50,50\n")
            .Options("--dxf " + dxf)
            .Run();
    ASSERT_EQ(0, status) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_NE(std::string::npos, drawing.find("\n20.00\n")) << out;
    EXPECT_EQ(std::string::npos, drawing.find("\n12.35\n")) << out;
    EXPECT_EQ(std::string::npos, drawing.find("\n备注\n")) << out;
    EXPECT_EQ(1, Occurrences(drawing, "\n  1\n花1\n")) << "one row of the flower, appended once";
    EXPECT_NE(std::string::npos, drawing.find("\n树种统计表\n")) << out;
    // Two tables of two rows each (header and one species): 4 + 4 horizontal and 5 + 5 vertical lines.
    EXPECT_EQ(16, CountInDxf(drawing, "LINE", "树种统计表")) << out;
}

TEST(SpeciesTableInCadhost, NoRowsDrawsHeaderAndTitleAndCancelDrawsNothing)
{
    const std::string dxf = (suite::TestDir() / "t.dxf").string();
    const auto [status, out] = suite::Cadhost()
                                   .Load(greentest::kLoad)
                                   .Script("K37_SZTJ\n<dialog ok>\n0,0\nK37_SZTJ\n<dialog ok>\n<esc>\n")
                                   .Options("--dxf " + dxf)
                                   .Run();
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("没有需要统计的树种数据")) << out;
    const std::string drawing = suite::ReadDxf(dxf);
    EXPECT_EQ(1, Occurrences(drawing, "\n  1\n树种统计表\n")) << out;
    EXPECT_EQ(6, CountInDxf(drawing, "TEXT", "树种统计表")) << out;  // five headings and the title
}

}  // namespace
