#pragma once
// Rendering of drawn primitives to SVG and PNG through cairo, in plan view. Items carry resolved
// colours (RGB) and lineweights; AcGiRecorder turns a recorded world draw into items. The picture is
// fitted into the image with a margin, y up; colour white on the white page draws black, as plotting
// does. Text uses the project's CJK font (WenQuanYi Micro Hei) so Chinese text is readable.
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"

#include <string>
#include <vector>

struct AcGiRenderItem {
    enum Kind { kPolyline, kPolygon, kCircle, kArc, kText };
    Kind kind = kPolyline;
    std::vector<AcGePoint2d> points;                     // polyline and polygon vertices; a text's baseline start
    std::vector<std::vector<AcGePoint2d>> holes;         // a polygon's further rings, filled by the even-odd rule
    AcGePoint2d center;                                  // circle and arc
    double radius = 0.0, startAngle = 0.0, sweep = 0.0;  // arc: counter-clockwise when sweep > 0
    std::wstring text;
    double height = 0.0, rotation = 0.0, widthFactor = 1.0, oblique = 0.0;
    Adesk::UInt32 rgb = 0xFFFFFF;  // 0xRRGGBB
    double lineWeightMm = 0.0;     // 0: the thinnest line the device draws
    double width = 0.0;            // a wide polyline's width in drawing units (drawn when wider than the weight)
    bool filled = false;           // polygon and circle
};

struct AcGiRenderOptions {
    int widthPx = 1200, heightPx = 900;
    // From the target towards the viewer (VIEWDIR): +Z is plan; any other direction projects the drawing
    // onto the plane it faces, with world Z upwards on the page.
    AcGeVector3d viewDirection = AcGeVector3d::kZAxis;
    double marginPx = 16.0;
    Adesk::UInt32 background = 0xFFFFFF;
    // The part of the drawing to show (in the picture's plane); without it the extents of what is drawn.
    bool hasWindow = false;
    AcGePoint2d windowMin, windowMax;
};

// False with a message naming the file when it cannot be written; an empty list gives a blank page.
bool acgiRenderSvg(const std::vector<AcGiRenderItem>& items, const std::string& path, const AcGiRenderOptions& options,
                   std::string* error = nullptr);
bool acgiRenderPng(const std::vector<AcGiRenderItem>& items, const std::string& path, const AcGiRenderOptions& options,
                   std::string* error = nullptr);
