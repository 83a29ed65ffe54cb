#pragma once
// Conversions between the suite's wide strings and UTF-8 (the command line, DXF, SVG, file names).
#include <string>
#include <string_view>

namespace hostsys {

std::string toUtf8(std::wstring_view text);
// The same, appended to what `out` holds.
void appendUtf8(std::string& out, std::wstring_view text);
// Invalid UTF-8 bytes become U+FFFD, so nothing read is silently dropped.
std::wstring fromUtf8(std::string_view text);
// Strict UTF-8: every sequence well formed, shortest form, no surrogates.
bool isUtf8(std::string_view bytes);

}  // namespace hostsys
