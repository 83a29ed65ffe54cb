/*
 * Maps error texts to file codes and back through one table; the match is exact, so "#n/a" gives
 * -1.
 */
#include "office/internal/CellErrors.h"

namespace hostoffice {
namespace {

const struct {
    int code;
    const wchar_t* text;
} kErrors[] = {{0, L"#NULL!"},  {7, L"#DIV/0!"}, {15, L"#VALUE!"}, {23, L"#REF!"},
               {29, L"#NAME?"}, {36, L"#NUM!"},  {42, L"#N/A"}};

}  // namespace

int errorCodeOf(const std::wstring& text)
{
    for (const auto& e : kErrors)
        if (text == e.text) return e.code;
    return -1;
}

std::wstring errorTextOf(int code)
{
    for (const auto& e : kErrors)
        if (code == e.code) return e.text;
    // A code outside the table still shows as an error.
    return L"#N/A";
}

}  // namespace hostoffice
