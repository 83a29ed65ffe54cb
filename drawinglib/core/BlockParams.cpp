/*
 * Keeps the dialog's texts for size, scale and angle in step by parsing them to doubles, computing
 * and formatting them back. An edit or keyword changes one side, and the other is derived from
 * size = scale × extent, with the mode telling which side leads. As the values live as texts, each
 * round trip rounds them to the printed decimals.
 */
#include "drawinglib/core/BlockParams.h"

#include <cmath>
#include <cstdlib>

namespace drawinglib {

namespace {

// Extents up to this value count as none, which keeps the divisions by an extent away from zero.
constexpr double kMinExtent = 0.001;

CString Fixed(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

bool HasExtent(double extent) { return std::fabs(extent) > kMinExtent; }

}  // namespace

double BlockParams::Scale(int axis) const { return std::wcstod(scale[axis].GetString(), nullptr); }
double BlockParams::Size(int axis) const { return std::wcstod(size[axis].GetString(), nullptr); }
double BlockParams::Angle() const { return std::wcstod(angle.GetString(), nullptr); }

void BlockParams::SetBlockExtents(double x, double y, double z)
{
    extent[0] = x;
    extent[1] = y;
    extent[2] = z;
    for (int i = 0; i < 3; ++i) size[i] = Fixed(L"%0.3f", Scale(i) * extent[i]);
}

void BlockParams::SyncSizesAndScales()
{
    for (int i = 0; i < 3; ++i) {
        if (mode == kScaleMode)
            size[i] = HasExtent(extent[i]) ? Fixed(L"%0.3f", Scale(i) * extent[i]) : CString(L"0.000");
        else
            // Four decimals, as the insertion's own scales: a small scale must not round to zero.
            scale[i] = HasExtent(extent[i]) ? Fixed(L"%0.4f", Size(i) / extent[i]) : CString(L"1.0");
    }
}

void BlockParams::ScaleEdited(int axis)
{
    if (uniform)
        for (int i = 0; i < 3; ++i) scale[i] = scale[axis];
    SyncSizesAndScales();
}

void BlockParams::SizeEdited(int axis)
{
    if (HasExtent(extent[axis])) scale[axis] = Fixed(L"%0.5f", Size(axis) / extent[axis]);
    // A flat block's Z size gives no new scale, so there is nothing to pass on to the other axes.
    if (!uniform || (axis == 2 && !HasExtent(extent[2]))) return;
    for (int i = 0; i < 3; ++i) {
        if (i == axis) continue;
        scale[i] = scale[axis];
        size[i] = Fixed(L"%0.3f", Scale(i) * extent[i]);
    }
}

void BlockParams::SetScales(double value)
{
    for (CString& s : scale) s = Fixed(L"%0.4f", value);
}

void BlockParams::TurnBy90()
{
    double a = Angle() + 90;
    // 300 becomes 390 and is stored as "30.000".
    if (a >= 360) a -= 360;
    angle = Fixed(L"%0.3f", a);
}

void BlockParams::NegateY()
{
    // Just the leading side changes sign; the callers' sync then carries it to the other one.
    if (mode == kSizeMode)
        size[1] = Fixed(L"%0.3f", -Size(1));
    else
        scale[1] = Fixed(L"%0.3f", -Scale(1));
}

void BlockParams::MirrorLeftRight()
{
    const double a = Angle();
    // 30 gives 150 and 200 gives 340; 180 gives 360, which wraps to 0.
    double b = (a >= 0 && a < 180) ? 180 - a : 540 - a;
    if (b >= 360) b -= 360;
    angle = Fixed(L"%0.3f", b);
    NegateY();
    SyncSizesAndScales();
}

void BlockParams::MirrorUpDown()
{
    double a = Angle();
    // 30 gives 330, while 0 stays 0 instead of becoming 360.
    if (a > 0) a = 360 - a;
    angle = Fixed(L"%0.3f", a);
    NegateY();
    SyncSizesAndScales();
}

void BlockParams::FitFrame(double width, double height)
{
    scale[0] = Fixed(L"%0.3f", extent[0] > kMinExtent ? width / extent[0] : 1.0);
    scale[1] = Fixed(L"%0.3f", extent[1] > kMinExtent ? height / extent[1] : 1.0);
    size[0] = Fixed(L"%0.3f", width);
    size[1] = Fixed(L"%0.3f", height);
    // In scale mode this recomputes the sizes from rounded scales: a width of 100 over an extent
    // of 300 gives 0.333 and then 99.900.
    SyncSizesAndScales();
}

double InsertionScale(int unit, int autoScale, bool drawingInMillimetres, double scaleDenominator)
{
    double scale = 1.0;
    if (unit == 1 && !drawingInMillimetres) scale = 0.001;
    if (unit == 0 && drawingInMillimetres) scale = 1000.0;
    // Unit 0 in a millimetre drawing with denominator 100 gives 1000 × 100 / 1000 = 100.
    if (autoScale) scale = scale * scaleDenominator / (drawingInMillimetres ? 1000.0 : 1.0);
    return scale;
}

}  // namespace drawinglib
