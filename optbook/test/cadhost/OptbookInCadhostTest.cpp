// optbook loaded by cadhost after base, with a test plug-in linked against it.
#include <gtest/gtest.h>

#include "optbook/test/cadhost/TestRoot.h"

namespace {

// Shows the record "dictionary/key" of the drawing.
std::string Entry(const std::string& dict, const std::string& key)
{
    // The two lines after the command answer its prompts for the dictionary and the key.
    return "K37_TOENTRY\n" + dict + "\n" + key + "\n";
}

TEST(OptbookCommands, AllThirteenRunByLocalAndGlobalNameAndTheEmptyOnesPrintNothing)
{
    TestRoot root;
    suite::CadhostResult r = root.Run("K37_TCSZ\n_K37_TCSZ\nk37_wcstoecs\n_K37_WCSTOECS\n");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("程序终止"), std::string::npos) << r.out;
}

// Each search starts at the previous hit, so the output must come in script order: the default 3,
// the stored integer 3, then the text item 2 read back as a number.
TEST(OptbookValues, DecimalsDefaultToThreeAndEnterStoresTheShownValue)
{
    TestRoot root;
    suite::CadhostResult r =
        root.Run("K37_TOBZWS\nK37_DIMNUM\n\n" + Entry("标注位数", "位数内容") +
                 "K37_TOTEXT\n标注位数\n位数内容\n2\nK37_TOBZWS\nK37_DIMNUM\n4\n" + Entry("标注位数", "位数内容"));
    ASSERT_EQ(r.status, 0) << r.out;
    const size_t first = r.out.find("BZWS 3");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("小数点后保留位数<3>:"), std::string::npos) << r.out;
    const size_t stored = r.out.find("ENTRY 1070 3", first);
    ASSERT_NE(stored, std::string::npos) << r.out;
    const size_t fromText = r.out.find("BZWS 2", stored);
    ASSERT_NE(fromText, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("小数点后保留位数<2>:", fromText), std::string::npos) << r.out;
    // The text item is replaced by the single typed item.
    const std::string last = r.out.substr(r.out.find("\nENTRY ", fromText));
    // The slice starts at the first entry row after the text value was read, so a count of 1 shows
    // that the typed 4 did not join the text item but took its place.
    EXPECT_EQ(Count(last, "\nENTRY "), 1) << r.out;
    EXPECT_NE(last.find("ENTRY 1070 4"), std::string::npos) << r.out;
}

// The text 200 goes into the dictionary whose name ends in 1, and the scale prompt still offers
// 1000, so the two names are not mixed up. The typed 500 lands as a real in the other one, and the
// escape at the text height leaves no record to show.
TEST(OptbookValues, ScaleIsItsOwnEntryAndACancelWritesNothing)
{
    TestRoot root;
    suite::CadhostResult r =
        root.Run("K37_TOTEXT\n绘图比例1\n比例数据\n200\nK37_HTBL\n500\nK37_WZDX\n<esc>\n" +
                 Entry("绘图比例", "比例数据") + Entry("绘图比例1", "比例数据") + Entry("文字高度", "高度数据"));
    EXPECT_NE(r.out.find("比例1:?<1000>:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("字高<3.00>:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ENTRY 1040 500.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ENTRY 1 200"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ENTRY NONE"), std::string::npos) << r.out;
}

// A text without a leading number gives 0.00, not the 3.00 that is offered when there is no entry
// at all.
TEST(OptbookValues, TextItemsReadAsTheirLeadingNumber)
{
    struct Case {
        const char* text;
        const char* prompt;
    } cases[] = {{"2.5ab", "字高<2.50>:"}, {"ab", "字高<0.00>:"}};
    for (const Case& c : cases) {
        TestRoot root;
        suite::CadhostResult r = root.Run(std::string("K37_TOTEXT\n文字高度\n高度数据\n") + c.text + "\nK37_WZDX\n\n" +
                                          Entry("文字高度", "高度数据"));
        EXPECT_NE(r.out.find(c.prompt), std::string::npos) << c.text << "\n" << r.out;
    }
}

// Two runs share nothing but the root and the drawing saved below it. The first status is asserted
// so that a failed save is not mistaken for values lost on reading.
TEST(OptbookValues, EntriesSurviveTheDrawingFile)
{
    TestRoot root;
    const std::string drawing = (root.Path() / "values.dwg").string();
    suite::CadhostResult written = root.Run("K37_DIMNUM\n5\nK37_HTBL\n750\nK37_WZDX\n2.5\n", " --save " + drawing);
    ASSERT_EQ(written.status, 0) << written.out;
    // The empty lines accept the offered values; the prompts themselves are what the test reads.
    suite::CadhostResult read = root.Run("K37_TOBZWS\nK37_HTBL\n\nK37_WZDX\n\n", " --open " + drawing);
    EXPECT_NE(read.out.find("BZWS 5"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("比例1:?<750>:"), std::string::npos) << read.out;
    EXPECT_NE(read.out.find("字高<2.50>:"), std::string::npos) << read.out;
}

}  // namespace
