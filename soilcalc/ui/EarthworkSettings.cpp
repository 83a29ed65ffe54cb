/*
 * Checks the texts typed into the settings dialogs and turns a region's raw totals into the
 * balance that is shown. IsNumber is the common test; the text height and soil settings checks add
 * the range and the reason for a refusal. Of works out the figures once, and the text methods only
 * format them.
 */
#include "soilcalc/ui/EarthworkSettings.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

bool IsNumber(const CString& text, double& value)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    wchar_t* end = nullptr;
    value = std::wcstod(trimmed.GetString(), &end);
    // Parsing stops at the first unreadable character, so "1.5m" leaves end at "m" and is refused;
    // "nan" and "1e400" parse whole and fail isfinite.
    return end && *end == 0 && std::isfinite(value);
}

bool ValidTextHeight(const CString& text, CString& reason)
{
    double v = 0;
    if (IsNumber(text, v) && v > 0) return true;
    reason = _T("字高必须是大于0的数");
    return false;
}

bool SoilSettings::Valid(CString& reason) const
{
    double v = 0;
    if (!IsNumber(looseFactor, v) || !(v > 0) || !IsNumber(compactFactor, v) || !(v > 0)) {
        reason = _T("松散系数和压实系数必须是大于0的数");
        return false;
    }
    if (!IsNumber(borrowVolume, v) || !IsNumber(spoilVolume, v)) {
        reason = _T("取土和弃土必须是数");
        return false;
    }
    return true;
}

EarthworkBalance EarthworkBalance::Of(double fillTotal, double cutTotal, double borrow, double spoil)
{
    EarthworkBalance b;
    b.cut = std::fabs(cutTotal) - borrow;
    b.fill = std::fabs(fillTotal) - spoil;
    // Without a positive larger total the share means nothing: it shows 0.
    const double larger = std::max(b.cut, b.fill);
    // A cut of 120 and a fill of 90 give 30 / 120 * 100 = 25.
    b.percent = larger > 0 ? std::fabs(b.cut - b.fill) / larger * 100 : 0;
    return b;
}

CString EarthworkBalance::CutText() const
{
    CString text;
    text.Format(_T("%0.3f"), cut);
    return text;
}

CString EarthworkBalance::FillText() const
{
    CString text;
    text.Format(_T("%0.3f"), fill);
    return text;
}

CString EarthworkBalance::PercentText() const
{
    CString text;
    text.Format(_T("%0.2f"), percent);
    return text;
}
