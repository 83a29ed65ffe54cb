#pragma once
// The values of the block-parameter dialog as the user sees them (texts), and the rules that keep sizes and
// scales in step and turn or mirror the angle. The dialog and the insertion jig work on one instance.
#include "sys/CString.h"

namespace drawinglib {

struct BlockParams {
    enum Mode { kSizeMode = 0, kScaleMode = 1 };

    CString size[3] = {L"1", L"1", L"1"};
    CString scale[3] = {L"1.0", L"1.0", L"1.0"};
    int uniform = 1;
    CString angle = L"0";  // degrees
    int mode = kScaleMode;
    double extent[3] = {0, 0, 0};

    double Scale(int axis) const;
    double Size(int axis) const;
    double Angle() const;  // degrees

    // Stores the block's extents; each size becomes scale × extent.
    void SetBlockExtents(double x, double y, double z);
    // The inactive side follows the active one: sizes from scales (scale mode) or scales from sizes.
    void SyncSizesAndScales();
    // A scale was edited: with uniform scaling the other two follow it.
    void ScaleEdited(int axis);
    // A size was edited: its scale follows (when the block has an extent along it), and with uniform
    // scaling the other two scales and sizes.
    void SizeEdited(int axis);
    // The three scales, all "%0.4f" of the value.
    void SetScales(double value);

    // Keywords of the insertion prompt.
    void TurnBy90();
    void MirrorLeftRight();
    void MirrorUpDown();
    // The block fitted into a frame of the given width and height.
    void FitFrame(double width, double height);

private:
    void NegateY();
};

// The scale a library block is inserted at: its unit against the drawing's (metres or millimetres), then
// the drawing's scale denominator when the block follows it.
double InsertionScale(int unit, int autoScale, bool drawingInMillimetres, double scaleDenominator);

}  // namespace drawinglib
