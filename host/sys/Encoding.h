#pragma once
// Text encodings of the files the suite reads and writes: code page 936 (files declared "GB2312" are read
// as GB18030, its superset, so GBK-only characters such as U+33A1 read), UTF-8 and UTF-16 with or without
// a byte-order mark. Files keep the encoding they were read in when they are rewritten.
#include <string>
#include <string_view>

namespace hostsys {

enum class TextEncoding {
    Ansi936,  // Windows code page 936, no mark; what users' INI, .pgp and .kxn files are
    Utf8,     // no mark
    Utf8Bom,
    Utf16LE,  // with its mark, as the platform writes Unicode files
    Utf16BE,
};

// The encoding a file's first bytes announce by a byte-order mark; Ansi936 without one.
TextEncoding detectEncoding(std::string_view bytes);
// Length of the byte-order mark that starts the bytes in that encoding (0 when there is none).
size_t byteOrderMarkLength(TextEncoding encoding);

// Code page 936 read as GB18030 (0x80 is the euro sign, as on the platform). Bytes that do not decode
// become U+FFFD, one per byte, so the caller sees where the damage is.
std::wstring fromCodePage936(std::string_view bytes);
// False when a character has no code page 936 form; `out` then holds nothing useful. `failedAt` (when
// given) receives the index of the first such character.
bool toCodePage936(std::wstring_view text, std::string& out, size_t* failedAt = nullptr);

// UTF-16 bytes without a mark; an unpaired surrogate becomes U+FFFD, a trailing odd byte too.
std::wstring fromUtf16(std::string_view bytes, bool bigEndian);
std::string toUtf16(std::wstring_view text, bool bigEndian);

// Whole-file conversions: the mark is detected (decode) or written (encode).
struct DecodedText {
    std::wstring text;
    TextEncoding encoding = TextEncoding::Ansi936;
};
DecodedText decodeText(std::string_view bytes);
// Decodes bytes known to be in `encoding`, mark excluded.
std::wstring decodeAs(std::string_view bytes, TextEncoding encoding);
// Encodes without a mark; false when a character cannot be written in code page 936.
bool encodeAs(std::wstring_view text, TextEncoding encoding, std::string& out);
// The byte-order mark of the encoding (empty for Ansi936 and Utf8).
std::string byteOrderMark(TextEncoding encoding);

}  // namespace hostsys
