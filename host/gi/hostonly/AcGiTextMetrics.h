#pragma once
// The host's one text metrics model. Layouts in tests are exact because no machine font is measured:
//   - a wide character (CJK ideographs, kana, hangul, full-width forms, CJK punctuation: see
//     acgiIsWideChar) advances 1.0 × height × width factor;
//   - every other character, the space included, advances kNarrowAdvance × height × width factor;
//   - tracking multiplies every advance; the obliquing angle does not change the advance;
//   - the box of a line spans [0, advance sum] horizontally and [0, height] vertically (the text's
//     height is its cap height; descent kDescent × height is only used for line spacing);
//   - "%%d", "%%p", "%%c" and "%%%" count as one narrow character, "%%u"/"%%o" as none, unless raw.
#include "sys/Tchar.h"
#include <string>

namespace AcGiTextMetrics {
const double kNarrowAdvance = 0.7;
const double kWideAdvance = 1.0;
const double kDescent = 0.2;
// Multiple of the height between baselines of successive lines of a multi-line text.
const double kLineSpacing = 5.0 / 3.0;
}  // namespace AcGiTextMetrics

bool acgiIsWideChar(wchar_t ch);
// The characters as drawn: control codes replaced (degree, plus-minus, diameter, percent) and
// underline/overline toggles removed; raw texts are returned unchanged.
std::wstring acgiDisplayText(const ACHAR* pStr, int len, bool raw);
// Advance width of a text line in drawing units.
double acgiTextWidth(const ACHAR* pStr, int len, bool raw, double height, double widthFactor,
                     double trackingPercent = 1.0);
