#pragma once
// The spreadsheet error values by their file codes (as BIFF and the platform's raw values number them).
#include <string>

namespace hostoffice {

// "#DIV/0!" gives 7; -1 for a text that is no error value.
int errorCodeOf(const std::wstring& text);
std::wstring errorTextOf(int code);

}  // namespace hostoffice
