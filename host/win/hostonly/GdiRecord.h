#pragma once
// What a recording device context keeps of each drawing call: tests and previews read these operations.
#include <string>
#include <vector>

#include "win/WinDef.h"

namespace win {

enum class GdiOpKind {
    FillRect,      // rect filled with color (FillRect, FillSolidRect, ExtTextOut ETO_OPAQUE, erase)
    FrameRect,     // one-pixel frame in color
    Rectangle,     // rect outlined with the pen (color) and filled with the brush (bkColor, CLR_NONE = hollow)
    RoundRect,     // as Rectangle; points[0] holds the corner ellipse size
    Ellipse,       // as Rectangle
    Line,          // points[0] -> points[1] in the pen colour, width and style
    Polyline,      // points in the pen colour
    Polygon,       // points outlined with the pen, filled with the brush (bkColor)
    Text,          // text at rect (left, top for TextOut; the layout box for DrawText) with flags
    Edge,          // Draw3dRect / DrawEdge: color = top-left, bkColor = bottom-right, flags = edge flags
    FrameControl,  // DrawFrameControl: index = type, flags = state
    FocusRect,     // DrawFocusRect
    InvertRect,    // InvertRect, PatBlt with PATINVERT / DSTINVERT
    PatBlt,        // rect filled with the brush by raster operation rop
    BitBlt,        // rect from the source DC (source) at points[0] with raster operation rop
    StretchBlt,    // rect from points[0] sized points[1] of the source DC
    Image,         // ImageList_Draw: index of image list (source) at rect, flags
    Icon,          // DrawIcon / DrawIconEx at rect
    Pixel,         // SetPixel: points[0] in color
};

struct GdiOp {
    GdiOpKind kind = GdiOpKind::FillRect;
    RECT rect;
    std::vector<POINT> points;
    std::wstring text;
    COLORREF color = 0;
    COLORREF bkColor = CLR_NONE;
    int bkMode = 0;
    UINT flags = 0;
    int index = 0;
    DWORD rop = 0;
    int penWidth = 0;
    int penStyle = 0;
    UINT_PTR source = 0;  // a blit's source bitmap or DC, a pattern fill's bitmap
    std::wstring fontFace;
    int fontHeight = 0;
    int fontWeight = 0;

    // One line such as `FillRect 0,0,10,10 #ffffff` or `Text "abc" 2,3,50,16 flags=0x24 #000000`.
    std::string Describe() const;
};

// Describe() of every operation, one per entry.
std::vector<std::string> DescribeAll(const std::vector<GdiOp>& ops);

}  // namespace win
