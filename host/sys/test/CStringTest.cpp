/*
 * Pins down the string class on literals with known results: positions count characters,
 * out-of-range arguments are clamped, and edits happen in place. Within a test the same object is
 * often carried on, so later expectations depend on the earlier edits.
 */
#include <gtest/gtest.h>

#include "sys/CString.h"
#include "sys/Utf8.h"

namespace {

TEST(CString, CountsCharactersNotBytes)
{
    CString s(_T("经济技术指标"));
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s.Left(2), _T("经济"));
    EXPECT_EQ(s.Mid(2, 2), _T("技术"));
    EXPECT_EQ(s.Right(2), _T("指标"));
    EXPECT_EQ(s.Mid(10), _T(""));
    EXPECT_EQ(s.Left(-1), _T(""));
    EXPECT_EQ(s.Right(99), s);
}

TEST(CString, FindReplaceTrimTokenize)
{
    CString s(_T("  a,b,,c  "));
    s.Trim();
    EXPECT_EQ(s, _T("a,b,,c"));
    EXPECT_EQ(s.Find(L','), 1);
    // In "a,b,,c" the commas stand at 1, 3 and 4, so a search from 2 finds 3.
    EXPECT_EQ(s.Find(L',', 2), 3);
    EXPECT_EQ(s.ReverseFind(L','), 4);
    EXPECT_EQ(s.Find(_T("c"), 99), -1);
    int pos = 0;
    std::vector<CString> tokens;
    for (CString t = s.Tokenize(_T(","), pos); pos != -1; t = s.Tokenize(_T(","), pos)) tokens.push_back(t);
    // The empty piece between the adjacent commas yields no token: three, not four.
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[2], _T("c"));
    EXPECT_EQ(s.Replace(_T(","), _T(";;")), 3);
    EXPECT_EQ(s, _T("a;;b;;;;c"));
    // Three commas became two semicolons each, hence six removals.
    EXPECT_EQ(s.Remove(L';'), 6);
    CString dotted(_T("Sys\\\\Customer\\"));
    dotted.TrimRight(L'\\');
    EXPECT_EQ(dotted, _T("Sys\\\\Customer"));
}

TEST(CString, BufferProtocolAndComparison)
{
    CString s;
    wchar_t* buf = s.GetBuffer(256);
    wcscpy(buf, L"abc");
    // Without an argument the length comes from the terminator: 3, not the 256 reserved.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.CompareNoCase(_T("ABC")), 0);
    EXPECT_LT(s.Compare(_T("abd")), 0);
    s.MakeUpper();
    EXPECT_EQ(s, _T("ABC"));
    s.Format(_T("%s-%.2f"), _T("面积"), 12.345);
    EXPECT_EQ(s, _T("面积-12.35"));
    EXPECT_EQ(CString("道路").GetLength(), 2);
    EXPECT_EQ(CString(_T("道路")).utf8(), "道路");
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(hostsys::fromUtf8("a\xff"
                                "b"),
              std::wstring(L"a\xFFFD"
                           L"b"));
    // A sequence cut short gives one U+FFFD per byte, not one for the whole.
    EXPECT_EQ(hostsys::fromUtf8("\xe4\xb8"), std::wstring(L"\xFFFD\xFFFD"));
    EXPECT_EQ(hostsys::toUtf8(hostsys::fromUtf8("㎡ 𠀀")), "㎡ 𠀀");
}

}  // namespace
