/*
 * Converts file bytes to wide strings and back for the encodings in TextEncoding. decodeText looks
 * for a byte-order mark, skips it and hands the rest to decodeAs, which picks the converter;
 * encodeAs goes the other way and leaves the mark to the caller, who gets it from byteOrderMark.
 * In the decoders here damaged input turns into U+FFFD, whereas encoding to code page 936 stops
 * with false at a character it cannot write. Code page 936 goes through iconv, while UTF-16 is put
 * together by hand.
 */
#include "sys/Encoding.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

#include "sys/Utf8.h"

namespace hostsys {
namespace {

const wchar_t kReplacement = 0xFFFD;

// One conversion descriptor for the length of a call.
class Iconv {
public:
    // iconv_open reports failure as the descriptor value -1, not null, hence the cast in ok().
    // Copying is deleted because two owners would close the same descriptor twice.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

TextEncoding detectEncoding(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return TextEncoding::Utf8Bom;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return TextEncoding::Utf16LE;
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return TextEncoding::Utf16BE;
    // UTF-8 without a mark is not recognised: such a file is taken as code page 936, and a caller
    // who knows better has to use decodeAs.
    return TextEncoding::Ansi936;
}

std::string byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
        case TextEncoding::Utf8Bom: return "\xEF\xBB\xBF";
        case TextEncoding::Utf16LE: return "\xFF\xFE";
        case TextEncoding::Utf16BE: return "\xFE\xFF";
        default: return std::string();
    }
}

size_t byteOrderMarkLength(TextEncoding encoding) { return byteOrderMark(encoding).size(); }

std::wstring fromCodePage936(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    // ASCII runs need no converter; most of an INI or XML file is ASCII.
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        out.push_back(static_cast<wchar_t>(bytes[i++]));
    if (i == bytes.size()) return out;
    Iconv cv("WCHAR_T", "GB18030");
    if (!cv.ok()) {
        out.append(bytes.size() - i, kReplacement);
        return out;
    }
    char* in = const_cast<char*>(bytes.data() + i);
    size_t inLeft = bytes.size() - i;
    wchar_t buffer[512];
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft);
        // Keep what was converted before looking at the error: iconv may stop part way with good
        // characters already in the buffer. E2BIG only means the buffer is full, and the loop goes
        // round with the input pointer where it stopped.
        out.append(buffer, (sizeof buffer - outLeft) / sizeof(wchar_t));
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte that starts no valid sequence (or a sequence cut at the end): mark it, go on after it.
            // 0x80 alone is the euro sign in code page 936, which the GB18030 converter does not take.
            out.push_back(static_cast<unsigned char>(*in) == 0x80 ? L'\x20AC' : kReplacement);
            ++in;
            --inLeft;
            // Puts the converter back in its initial state, so the damaged sequence does not
            // affect the bytes after it.
            iconv(cv.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

bool toCodePage936(std::wstring_view text, std::string& out, size_t* failedAt)
{
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size() && text[i] < 0x80) out.push_back(static_cast<char>(text[i++]));
    if (i == text.size()) return true;
    Iconv cv("CP936", "WCHAR_T");
    if (!cv.ok()) return false;
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data() + i));
    size_t inLeft = (text.size() - i) * sizeof(wchar_t);
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cv.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            // iconv leaves the input at the character it refused, so the index counts back from
            // the end: with 10 characters and 12 bytes left, at 4 bytes per wchar_t, it is 10 - 3
            // = 7.
            if (failedAt) *failedAt = text.size() - inLeft / sizeof(wchar_t);
            return false;
        }
    }
    return true;
}

std::wstring fromUtf16(std::string_view bytes, bool bigEndian)
{
    std::wstring out;
    out.reserve(bytes.size() / 2 + 1);
    auto unit = [&](size_t at) -> std::uint16_t {
        auto b0 = static_cast<unsigned char>(bytes[at]), b1 = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? static_cast<std::uint16_t>(b0 << 8 | b1) : static_cast<std::uint16_t>(b1 << 8 | b0);
    };
    size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        std::uint16_t u = unit(i);
        // A high surrogate needs a whole low one after it, so the bytes up to i + 3 must exist.
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the second unit is not a
        // low surrogate, only the first is replaced and the second is decoded on its own.
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            std::uint16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                out.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
                i += 2;
                continue;
            }
        }
        out.push_back(u >= 0xD800 && u < 0xE000 ? kReplacement : static_cast<wchar_t>(u));
    }
    if (i < bytes.size()) out.push_back(kReplacement);
    return out;
}

std::string toUtf16(std::wstring_view text, bool bigEndian)
{
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](std::uint32_t u) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    };
    for (wchar_t wc : text) {
        auto c = static_cast<std::uint32_t>(wc);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            // The reverse of the pairing in fromUtf16: 0x1F600 less 0x10000 is 0xF600, whose upper
            // ten bits 0x3D and lower ten 0x200 give D83D DE00.
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? 0xFFFD : c);
        }
    }
    return out;
}

std::wstring decodeAs(std::string_view bytes, TextEncoding encoding)
{
    switch (encoding) {
        case TextEncoding::Ansi936: return fromCodePage936(bytes);
        case TextEncoding::Utf16LE: return fromUtf16(bytes, false);
        case TextEncoding::Utf16BE: return fromUtf16(bytes, true);
        default: return fromUtf8(bytes);
    }
}

DecodedText decodeText(std::string_view bytes)
{
    DecodedText result;
    result.encoding = detectEncoding(bytes);
    result.text = decodeAs(bytes.substr(byteOrderMarkLength(result.encoding)), result.encoding);
    return result;
}

bool encodeAs(std::wstring_view text, TextEncoding encoding, std::string& out)
{
    switch (encoding) {
        case TextEncoding::Ansi936: return toCodePage936(text, out);
        case TextEncoding::Utf16LE: out = toUtf16(text, false); return true;
        case TextEncoding::Utf16BE: out = toUtf16(text, true); return true;
        default: out = toUtf8(text); return true;
    }
}

}  // namespace hostsys
