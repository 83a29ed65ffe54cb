#include <gtest/gtest.h>

#include "sys/Encoding.h"

using namespace hostsys;

namespace {

const std::wstring kChinese = L"二类居住用地㎡€";  // ㎡ is GBK only, € is 0x80 in code page 936

TEST(Encoding, CodePage936ReadsGbkAndEuroAndMarksDamage)
{
    std::string bytes;
    ASSERT_TRUE(toCodePage936(kChinese, bytes));
    EXPECT_EQ(bytes.substr(bytes.size() - 3), std::string("\xA9\x4F\x80"));
    EXPECT_EQ(fromCodePage936(bytes), kChinese);
    // A lone lead byte at the end and a byte that starts nothing each become one U+FFFD.
    EXPECT_EQ(fromCodePage936("a\xFF"
                              "b\xB6"),
              L"a\xFFFD"
              L"b\xFFFD");
}

TEST(Encoding, CodePage936RefusesWhatItCannotWrite)
{
    std::string bytes;
    size_t at = 0;
    EXPECT_FALSE(toCodePage936(L"ab\U0001F600c", bytes, &at));
    EXPECT_EQ(at, 2u);
}

TEST(Encoding, Utf16BothOrdersWithSurrogatesAndDamage)
{
    std::wstring text = L"地块\U00020000x";
    for (bool big : {false, true}) {
        std::string bytes = toUtf16(text, big);
        EXPECT_EQ(bytes.size(), 10u);
        EXPECT_EQ(fromUtf16(bytes, big), text);
    }
    EXPECT_EQ(fromUtf16(std::string("\x00\xD8"
                                    "a\x00"
                                    "b",
                                    5),
                        false),
              L"\xFFFD"
              L"a\xFFFD");
}

TEST(Encoding, MarkDecidesAndRoundTrips)
{
    struct Case {
        TextEncoding encoding;
        const char* mark;
    } cases[] = {{TextEncoding::Ansi936, ""},
                 {TextEncoding::Utf8, ""},
                 {TextEncoding::Utf8Bom, "\xEF\xBB\xBF"},
                 {TextEncoding::Utf16LE, "\xFF\xFE"},
                 {TextEncoding::Utf16BE, "\xFE\xFF"}};
    for (const Case& c : cases) {
        std::string body;
        ASSERT_TRUE(encodeAs(kChinese, c.encoding, body));
        EXPECT_EQ(byteOrderMark(c.encoding), c.mark);
        DecodedText decoded = decodeText(byteOrderMark(c.encoding) + body);
        // Without a mark a file is taken as code page 936: UTF-8 needs its mark to be recognised.
        if (c.encoding == TextEncoding::Utf8) continue;
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, kChinese);
    }
}

}  // namespace
