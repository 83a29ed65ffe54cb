/*
 * Computes where a frame's borders and bars go, as plain arithmetic that touches no drawing.
 * ApplyExtension lengthens a sheet, LayOutFrame scales paper sizes and offsets them from the
 * placed corner, and LayOutPreview works at paper size from the origin. The functions share no
 * state.
 */
#include "optbook/core/FrameGeometry.h"

#include <algorithm>

#include "ge/AcGeConstants.h"
#include "sys/Crt.h"

double ApplyExtension(const CString& extension, double length)
{
    // "1/4" turns a length of 841 into 1051.25, and so does "0.25".
    const int slash = extension.Find(_T('/'));
    double e = 0;
    if (slash >= 0) {
        const double numerator = _ttof(extension.Left(slash));
        const double denominator = _ttof(extension.Mid(slash + 1));
        if (denominator != 0) e = numerator / denominator;
    } else {
        e = _ttof(extension);
    }
    return length * (1 + e);
}

namespace {

void Rectangle(AcGePoint3d out[4], const AcGePoint3d& low, double w, double h)
{
    out[0] = low;
    out[1] = low + AcGeVector3d(w, 0, 0);
    out[2] = low + AcGeVector3d(w, h, 0);
    out[3] = low + AcGeVector3d(0, h, 0);
}

}  // namespace

FrameLayout LayOutFrame(const FrameSheet& s, double n, const AcGePoint3d& corner, bool portrait)
{
    FrameLayout f;
    Rectangle(f.outer, corner, s.length * n, s.width * n);
    // A 420 × 297 sheet with a left margin of 25 and the others 5, at n = 100, gets an inner
    // border of 39000 × 28700 that starts (2500, 500) from the corner.
    const double w = (s.length - s.leftMargin - s.rightMargin) * n;
    const double h = (s.width - s.topMargin - s.bottomMargin) * n;
    f.innerLow = corner + AcGeVector3d(s.leftMargin * n, s.bottomMargin * n, 0);
    f.innerHigh = f.innerLow + AcGeVector3d(w, h, 0);
    f.titleAt = AcGePoint3d(f.innerLow.x + w, f.innerLow.y, corner.z);
    if (portrait) {
        f.signAt = f.innerHigh;
        f.signRotation = 0;
    } else {
        f.signAt = AcGePoint3d(f.innerLow.x, f.innerHigh.y, corner.z);
        f.signRotation = AcGe::kPi / 2;
    }
    return f;
}

FramePreviewLayout LayOutPreview(double x, double y, bool portrait)
{
    FramePreviewLayout p;
    // Portrait swaps the sides here, whereas LayOutFrame takes length and width as already
    // oriented. For 420 × 297 the inner border runs from (10, 10) to (287, 395), which leaves the
    // 25 margin at the top.
    if (portrait) {
        Rectangle(p.outer, AcGePoint3d::kOrigin, y, x);
        Rectangle(p.inner, AcGePoint3d(10, 10, 0), y - 20, x - 35);
        p.titleAt = AcGePoint3d(y - 10, 10, 0);
        p.signAt = AcGePoint3d(y - 10, x - 25, 0);
    } else {
        Rectangle(p.outer, AcGePoint3d::kOrigin, x, y);
        Rectangle(p.inner, AcGePoint3d(25, 10, 0), x - 35, y - 20);
        p.titleAt = AcGePoint3d(x - 10, 10, 0);
        p.signAt = AcGePoint3d(25, y - 10, 0);
        p.signRotation = AcGe::kPi / 2;
    }
    // For 420 × 297 the view is centred on (210, 210) and 441 wide, so it holds the sheet in both
    // orientations. This relies on x being the longer side.
    p.centre = x / 2;
    p.field = 1.05 * std::max(x, y);
    return p;
}
