#pragma once
// Where a drawing frame's parts go: the sheet's length extension, the borders and bar anchors of a frame
// placed at a drawing scale, and the page preview's sheet at paper size.
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// A sheet in paper millimetres: length the horizontal, width the vertical extent, margins of the inner
// border.
struct FrameSheet {
    double length = 0, width = 0;
    double leftMargin = 0, rightMargin = 0, topMargin = 0, bottomMargin = 0;
};

// The length extended by the text: "n/d" adds n/d of it (numerator and denominator read as numbers, a zero or
// missing denominator adds nothing), another text adds its decimal value times the length ("" adds nothing).
double ApplyExtension(const CString& extension, double length);

// The parts of a frame drawn at scale 1:N with the sheet's lower-left corner at corner.
struct FrameLayout {
    AcGePoint3d outer[4];     // counter-clockwise from the corner
    AcGePoint3d innerLow;     // A
    AcGePoint3d innerHigh;    // B
    AcGePoint3d titleAt;      // the inner lower-right corner
    AcGePoint3d signAt;       // the inner upper-left corner (landscape) or B (portrait)
    double signRotation = 0;  // π/2 in landscape
};
FrameLayout LayOutFrame(const FrameSheet& sheet, double scale, const AcGePoint3d& corner, bool portrait);

// The page preview: the sheet X × Y at paper size with the preview's fixed margins (25 on the binding side,
// 10 elsewhere), its bar anchors and the view's centre and field.
struct FramePreviewLayout {
    AcGePoint3d outer[4];
    AcGePoint3d inner[4];
    AcGePoint3d titleAt;
    AcGePoint3d signAt;
    double signRotation = 0;
    double centre = 0;  // the camera looks at (centre, centre)
    double field = 0;   // width and height of the view
};
FramePreviewLayout LayOutPreview(double length, double width, bool portrait);
