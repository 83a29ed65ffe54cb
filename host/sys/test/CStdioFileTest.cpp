/*
 * Puts files with known bytes on disk, runs them through CStdioFile and compares the resulting
 * bytes, so that line ends and encoding are checked exactly. The expected bytes are built with the
 * host's own encoders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sys/CStdioFile.h"
#include "sys/Encoding.h"
#include "sys/hostonly/Problems.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

namespace {

std::string readBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ansi(const std::wstring& text)
{
    std::string out;
    EXPECT_TRUE(hostsys::toCodePage936(text, out));
    return out;
}

TEST(CStdioFile, ReadsAnsiLinesAndRewritesThemWithCrLf)
{
    auto file = suite::TestDir() / "acad.pgp";
    // Mixes a CRLF, a bare LF and an unterminated last line; reading must strip each kind and
    // still deliver the last line.
    std::ofstream(file, std::ios::binary) << ansi(L";;绘图命令\r\nL,   *LINE\npl,*pline");
    std::wstring path = hostsys::windowsPath(file.string());
    std::vector<CString> lines;
    {
        CStdioFile in;
        ASSERT_TRUE(in.Open(path.c_str(), CStdioFile::modeRead | CStdioFile::typeText));
        CString line;
        while (in.ReadString(line)) lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<CString>{L";;绘图命令", L"L,   *LINE", L"pl,*pline"}));
    CStdioFile out;
    ASSERT_TRUE(out.Open(path.c_str(), CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText));
    // Each "\n" written in text mode must reach the disk as CRLF, so the rewritten file has
    // uniform line ends.
    for (const CString& line : lines) out.WriteString(line + L"\n");
    EXPECT_EQ(readBytes(file), ansi(L";;绘图命令\r\nL,   *LINE\npl,*pline"));  // nothing written before Close
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(readBytes(file), ansi(L";;绘图命令\r\nL,   *LINE\r\npl,*pline\r\n"));
}

TEST(CStdioFile, KeepsAUnicodeFilesEncodingAndFailsWithoutTheFile)
{
    auto file = suite::TestDir() / "颜色索引.txt";
    std::string body;
    hostsys::encodeAs(L"红色 1\r\n", hostsys::TextEncoding::Utf16LE, body);
    std::ofstream(file, std::ios::binary) << "\xFF\xFE" + body;
    std::wstring path = hostsys::windowsPath(file.string());
    CStdioFile f;
    // modeNoTruncate keeps the existing line despite modeCreate. The test never seeks, yet expects
    // the new text after the old, in UTF-16 and with the mark still there once.
    ASSERT_TRUE(f.Open(path.c_str(), CStdioFile::modeCreate | CStdioFile::modeNoTruncate | CStdioFile::modeWrite));
    f.WriteString(L"黄色 2\n");
    EXPECT_TRUE(f.Close());
    std::string expected;
    hostsys::encodeAs(L"红色 1\r\n黄色 2\r\n", hostsys::TextEncoding::Utf16LE, expected);
    EXPECT_EQ(readBytes(file), "\xFF\xFE" + expected);

    CStdioFile missing;
    EXPECT_FALSE(missing.Open((path + L".none").c_str(), CStdioFile::modeRead));
    CString line;
    // Reading after a failed open must report the end, not crash.
    EXPECT_FALSE(missing.ReadString(line));
}

}  // namespace
