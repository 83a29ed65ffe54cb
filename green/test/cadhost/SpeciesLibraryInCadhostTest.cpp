// The species library dialog in cadhost on a private installation tree: entries added, changed and
// deleted, the library file rewritten in GB2312 on OK and left alone on cancel, a damaged one kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GreenCadhost.h"
#include "sys/Encoding.h"
#include "sys/Utf8.h"

namespace {

namespace fs = std::filesystem;

// Two entries in the file base reads at start.
const char kTwoEntries[] =
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Tree><TreeItem 块名=\"香樟\" 拉丁文名=\"Cinnamomum\" "
    "树种名=\"香樟\" "
    "冠幅=\"6\" 树高=\"10\" 胸径=\"20\"/><TreeItem 块名=\"银杏\" 拉丁文名=\"Ginkgo\" 树种名=\"银杏\" 冠幅=\"4\" "
    "树高=\"10\" 胸径=\"15\"/></Tree>\n";

// Each test starts from the two entries that SetUp writes into its own tree, drives the dialog
// through Run, then judges the file left on disk through Library or by its raw bytes.
class SpeciesLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = suite::PrivateRoot();
        m_file = m_root / "Sys" / "Customer" / "szconfig.xml";
        std::string bytes;
        // The literal is UTF-8 but its declaration says GB2312, so the bytes are converted first.
        // The assertion ends the test if that fails, before a wrong library can be written.
        ASSERT_TRUE(hostsys::toCodePage936(hostsys::fromUtf8(kTwoEntries), bytes));
        // The temporary stream is closed at the end of the statement, so the whole file is on disk
        // before cadhost starts.
        std::ofstream(m_file, std::ios::binary) << bytes;
    }
    // The library file as UTF-8.
    std::string Library() const { return hostsys::toUtf8(hostsys::fromCodePage936(suite::ReadDxf(m_file))); }
    // Nothing is asserted here: the caller must check the status. Each call is a separate cadhost
    // run on the same tree, so a second call in one test reads the library that the first one
    // left.
    std::string Run(const std::string& script, int& status)
    {
        const suite::CadhostResult run = suite::Cadhost().Root(m_root).Load(greentest::kLoad).Script(script).Run();
        status = run.status;
        return run.out;
    }

    fs::path m_root, m_file;
};

TEST_F(SpeciesLibrary, AnAddedEntryIsStoredTrimmedAndItsKeyOnlyOnce)
{
    int status = -1;
    const std::string out =
        Run("K37_SZCS\n<dialog expect 258>\n"
            "<dialog click 307>\n<dialog expect 259>\n<dialog set 309 \" A \">\n"
            "<dialog set 404 \" 樟 \">\n<dialog set 402 Cinnamomum>\n<dialog set 406 6>\n<dialog ok>\n"
            // The key of a row added in this run is refused too; the dialog stays.
            "<dialog click 307>\n<dialog expect 259>\n<dialog set 309 A>\n<dialog ok>\n"
            "<dialog set 309 香樟>\n<dialog ok>\n<dialog cancel>\n"
            "<dialog ok>\n",
            status);
    ASSERT_EQ(0, status) << out;
    // One refusal is for A, added moments before, the other for 香樟, which came from the file.
    EXPECT_EQ(2u, [&] {
        size_t n = 0;
        for (size_t at = out.find("该树种已经存在"); at != std::string::npos; at = out.find("该树种已经存在", at + 1))
            ++n;
        return n;
    }()) << out;
    const std::string library = Library();
    EXPECT_EQ(0u, suite::ReadDxf(m_file).find("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << library;
    // Only the key is trimmed: " A " is stored as A, while the name " 樟 " keeps its spaces. Fields
    // never set are written as empty attributes, and the closing tag right after the item shows
    // that it comes last.
    EXPECT_NE(
        std::string::npos,
        library.find(
            "<TreeItem 块名=\"A\" 拉丁文名=\"Cinnamomum\" 树种名=\" 樟 \" 冠幅=\"6\" 树高=\"\" 胸径=\"\"/></Tree>"))
        << library;
    // The first and last match coincide only if the key occurs once; the search above already
    // rules out both being npos.
    EXPECT_EQ(library.find("块名=\"A\""), library.rfind("块名=\"A\"")) << library;
    EXPECT_LT(library.find("块名=\"银杏\""), library.find("块名=\"A\"")) << library;
}

TEST_F(SpeciesLibrary, AnEmptyKeyIsRefusedAndCancelLeavesTheFile)
{
    // Raw bytes are kept, so even a rewrite with the same entries in another layout would fail the
    // comparison.
    const std::string before = suite::ReadDxf(m_file);
    int status = -1;
    // The first cancel closes the entry dialog that stayed open after the blank key. B is then
    // accepted into the list, and the last cancel discards the list.
    const std::string out = Run("K37_SZCS\n<dialog click 307>\n<dialog set 309 \"  \">\n<dialog ok>\n<dialog cancel>\n"
                                "<dialog click 307>\n<dialog set 309 B>\n<dialog ok>\n<dialog cancel>\n",
                                status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("块(图案)名不能为空")) << out;
    EXPECT_EQ(before, suite::ReadDxf(m_file));
}

TEST_F(SpeciesLibrary, AChangedEntryKeepsItsKeyAndDeletedRowsLeaveTheLibrary)
{
    int status = -1;
    // Row 1 changed, then row 0 deleted; then the other deleted too, in a second run.
    std::string out = Run("K37_SZCS\n<dialog cell 1233 1 0 click>\n<dialog click 401>\n<dialog expect 259>\n"
                          "<dialog set 404 白果>\n<dialog set 408 12>\n<dialog ok>\n"
                          "<dialog cell 1233 0 0 click>\n<dialog click 308>\n<dialog answer 1>\n<dialog ok>\n",
                          status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("确定要删除(Y/N)")) << out;
    std::string library = Library();
    EXPECT_EQ(std::string::npos, library.find("香樟")) << library;
    // Only the name and the height (10 to 12) were set; the other attributes must come through
    // from the file unchanged.
    EXPECT_NE(std::string::npos,
              library.find(
                  "<TreeItem 块名=\"银杏\" 拉丁文名=\"Ginkgo\" 树种名=\"白果\" 冠幅=\"4\" 树高=\"12\" 胸径=\"15\"/>"))
        << library;

    // 银杏 has moved up to row 0 now that 香樟 is gone. The question is answered 2 first, then raised
    // again and answered 1.
    out = Run("K37_SZCS\n<dialog cell 1233 0 0 click>\n<dialog click 308>\n<dialog answer 2>\n"
              "<dialog click 308>\n<dialog answer 1>\n<dialog ok>\n",
              status);
    ASSERT_EQ(0, status) << out;
    library = Library();
    EXPECT_EQ(std::string::npos, library.find("TreeItem")) << library;
    // The tag is searched without its bracket, so an empty root matches in either form, <Tree/> or
    // <Tree></Tree>. The check before it is needed because <TreeItem would match as well.
    EXPECT_NE(std::string::npos, library.find("<Tree")) << library;
}

TEST_F(SpeciesLibrary, TheKeyComesFromADrawnHatchOrThePatternPalette)
{
    int status = -1;
    // The rectangle comes first because the hatch takes the last object as its boundary.
    // Cancelling the palette must leave the entry dialog open, since C is typed into it
    // afterwards.
    const std::string out =
        Run("RECTANG 0,0 10,10\n-HATCH P GRASS 1 0 S L \n\n\n"
            "K37_SZCS\n<dialog click 307>\n<dialog click 216>\n<pick 0,5>\n<dialog set 404 草地>\n<dialog ok>\n"
            "<dialog click 307>\n<dialog click 217>\n<dialog pattern ANSI31>\n<dialog ok>\n"
            "<dialog click 307>\n<dialog click 217>\n<dialog pattern cancel>\n<dialog set 309 C>\n<dialog ok>\n"
            "<dialog ok>\n",
            status);
    ASSERT_EQ(0, status) << out;
    const std::string library = Library();
    EXPECT_NE(std::string::npos, library.find("块名=\"GRASS\" 拉丁文名=\"\" 树种名=\"草地\"")) << library;
    EXPECT_NE(std::string::npos, library.find("块名=\"ANSI31\"")) << library;
    EXPECT_NE(std::string::npos, library.find("块名=\"C\"")) << library;
}

// A damaged file: the new library is written, the damaged bytes kept beside it as szconfig.xml.bak, and the
// user told; a healthy file leaves no copy.
TEST_F(SpeciesLibrary, ADamagedFileIsKeptBesideTheNewOne)
{
    // The text breaks off inside a tag, so it is not well-formed XML. It replaces the file SetUp
    // wrote.
    const std::string damaged = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Tree><TreeItem \xd5\xc1";
    std::ofstream(m_file, std::ios::binary) << damaged;
    int status = -1;
    std::string out = Run("K37_SZCS\n<dialog click 307>\n<dialog expect 259>\n<dialog set 309 A>\n<dialog ok>\n"
                          "<dialog ok>\n",
                          status);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("szconfig.xml.bak后重写")) << out;
    EXPECT_EQ(damaged, suite::ReadDxf(m_file.string() + ".bak"));
    EXPECT_NE(std::string::npos, Library().find("块名=\"A\"")) << Library();

    // The copy from the first run must go, or the check below would find it. The second run then
    // starts from the library the first one rewrote.
    fs::remove(m_file.string() + ".bak");
    out = Run("K37_SZCS\n<dialog ok>\n", status);
    ASSERT_EQ(0, status) << out;
    EXPECT_FALSE(fs::exists(m_file.string() + ".bak"));
    EXPECT_EQ(std::string::npos, out.find(".bak")) << out;
}

}  // namespace
