/*
 * Formats and reads elevation text and does the slope arithmetic between two points, as free
 * functions without shared state. The rise from MakeGradeLine is the per-unit value
 * ElevationAlongGrade expects, and SlopeLabelTexts formats slope and length through FormatFixed.
 */
#include "streetnet/core/Grading.h"

#include <cmath>
#include <cwctype>

#include "sys/Crt.h"

CString FormatFixed(double value, int decimals)
{
    CString format;
    format.Format(_T("%%0.%df"), decimals < 0 ? 0 : decimals);
    CString text;
    text.Format(format, value);
    return text;
}

bool ReadElevation(const CString& text, double& value)
{
    const wchar_t* p = text.GetString();
    while (*p && std::iswspace(*p)) ++p;
    const wchar_t* q = (*p == L'+' || *p == L'-') ? p + 1 : p;
    // A digit is required up front because _ttof gives 0 for text without a number, which would
    // look like a real elevation of 0.
    if (!std::iswdigit(q[0]) && !(q[0] == L'.' && std::iswdigit(q[1]))) return false;
    value = _ttof(p);
    return std::isfinite(value);
}

int DecimalsOf(const CString& text)
{
    const int dot = text.Find(L'.');
    return dot < 0 ? 0 : text.GetLength() - dot - 1;
}

GradeLine MakeGradeLine(double d, double zA, double zB)
{
    GradeLine g;
    g.rise = (zB - zA) / d;
    g.slopeLength = d * std::sqrt(1.0 + g.rise * g.rise);
    // Percent is taken over the slope length, not the plan distance: d 30 and a difference of 40
    // give rise 1.333, slopeLength 50 and slope 80.
    g.slope = (zB - zA) / g.slopeLength * 100.0;
    return g;
}

double ElevationAlongGrade(const AcGePoint3d& a, const AcGePoint3d& b, double zA, double rise, const AcGePoint3d& p,
                           AcGePoint3d& foot)
{
    const AcGeVector3d ab(b.x - a.x, b.y - a.y, 0.0);
    const AcGeVector3d ap(p.x - a.x, p.y - a.y, 0.0);
    // The position of the foot is 0 at a and 1 at b. The points must differ in plan, as the
    // divisor is their squared plan distance.
    const double along = ap.dotProduct(ab) / ab.dotProduct(ab);
    foot = AcGePoint3d(a.x + ab.x * along, a.y + ab.y * along, 0.0);
    const double t = std::hypot(foot.x - a.x, foot.y - a.y) * rise;
    // A foot on A itself has no direction: it takes zA either way.
    const AcGeVector3d af(foot.x - a.x, foot.y - a.y, 0.0);
    // The distance in t carries no sign, so the side of a is read from the angle, which is near 0
    // ahead and near π behind.
    const bool ahead = af.length() > 0.0 && af.angleTo(ab) < 0.001;
    return ahead ? zA + t : zA - t;
}

std::vector<CString> SlopeLabelTexts(double slope, double length, int decimals, int style)
{
    const CString i = FormatFixed(slope, decimals) + _T("%");
    const CString l = FormatFixed(length, decimals);
    switch (style) {
        case 1:
        case 4: return {l + _T(" ") + i};
        case 2:
        case 6: return {_T("L=") + l + _T(" i=") + i};
        case 3:
        case 7: return {_T("i=") + i, _T("L=") + l};
        case 5: return {i, l};
        default: return {i};
    }
}
