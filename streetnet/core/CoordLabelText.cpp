/*
 * Turns coordinate values into label text and back, and works out leader directions and text
 * positions, holding no state between calls. CoordText puts a letter and separator in front of
 * what FormatCoordValue yields, and ReadCoordText skips such a prefix before parsing. Angles are
 * in radians.
 */
#include "streetnet/core/CoordLabelText.h"
#include "ge/AcGeConstants.h"

#include <cmath>
#include <cwchar>

namespace {
}

std::wstring FormatCoordValue(double value, int decimals)
{
    wchar_t format[16], text[128];
    std::swprintf(format, 16, L"%%0.%df", decimals < 0 ? 0 : decimals);
    std::swprintf(text, 128, format, value);
    std::wstring result = text;
    // Rounding can leave a sign on a zero: -0.0004 with 3 decimals prints "-0.000" and becomes
    // "0.000".
    if (!result.empty() && result[0] == L'-' && result.find_first_of(L"123456789") == std::wstring::npos)
        result.erase(0, 1);
    return result;
}

std::wstring CoordText(wchar_t letter, int separator, double value, int decimals)
{
    static const wchar_t* const kSeparators[4] = {L"", L" ", L"=", L":"};
    std::wstring text(1, letter);
    if (separator >= 1 && separator <= 3) text += kSeparators[separator];
    return text + FormatCoordValue(value, decimals);
}

double ReadCoordText(const std::wstring& text, const wchar_t* letters)
{
    const std::wstring strip = std::wstring(letters) + L" =:";
    const size_t start = text.find_first_not_of(strip);
    if (start == std::wstring::npos) return 0.0;
    return std::wcstod(text.c_str() + start, nullptr);
}

double ConstrainedLeaderAngle(double phi, double beta, double delta)
{
    // phi is taken into [beta, beta + 2π) so the quadrants can be told apart by plain comparisons.
    double rel = std::fmod(phi - beta, 2 * AcGe::kPi);
    if (rel < 0) rel += 2 * AcGe::kPi;
    if (rel > 0 && rel < AcGe::kPi / 2) return beta + delta;
    // With beta 0, delta 60° and phi 100° the result is 180° - 60° = 120°.
    if (rel >= AcGe::kPi / 2 && rel < AcGe::kPi) return beta + AcGe::kPi - delta;
    if (rel >= AcGe::kPi && rel < 3 * AcGe::kPi / 2) return beta + AcGe::kPi + delta;
    return beta + 2 * AcGe::kPi - delta;
}

AcGePoint3d RoadPointTextPosition(const AcGePoint3d& point, double beta, double height)
{
    // The √2 cancels the 45° turn, so the text moves height + 19.5 both along beta and square to
    // it.
    const double theta = beta + AcGe::kPi / 4, reach = (height + 19.5) * std::sqrt(2.0);
    return point + AcGeVector3d(std::cos(theta), std::sin(theta), 0.0) * reach;
}
