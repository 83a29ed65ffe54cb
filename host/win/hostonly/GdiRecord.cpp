// Text forms of recorded paint operations, for tests and diagnostics.
#include <cstdio>

#include "sys/Utf8.h"
#include "win/hostonly/GdiRecord.h"

namespace win {
namespace {

// Formats recorded drawing operations as single lines of text that can be compared or printed.
// Describe starts with the name of the kind, then appends the fields that matter for that kind,
// using the small helpers for colours, rectangles, points and hex numbers. DescribeAll applies it
// to a whole list in recorded order. Nothing here changes an operation or keeps state.
const char* kindName(GdiOpKind k)
{
    switch (k) {
        case GdiOpKind::FillRect: return "FillRect";
        case GdiOpKind::FrameRect: return "FrameRect";
        case GdiOpKind::Rectangle: return "Rectangle";
        case GdiOpKind::RoundRect: return "RoundRect";
        case GdiOpKind::Ellipse: return "Ellipse";
        case GdiOpKind::Line: return "Line";
        case GdiOpKind::Polyline: return "Polyline";
        case GdiOpKind::Polygon: return "Polygon";
        case GdiOpKind::Text: return "Text";
        case GdiOpKind::Edge: return "Edge";
        case GdiOpKind::FrameControl: return "FrameControl";
        case GdiOpKind::FocusRect: return "FocusRect";
        case GdiOpKind::InvertRect: return "InvertRect";
        case GdiOpKind::PatBlt: return "PatBlt";
        case GdiOpKind::BitBlt: return "BitBlt";
        case GdiOpKind::StretchBlt: return "StretchBlt";
        case GdiOpKind::Image: return "Image";
        case GdiOpKind::Icon: return "Icon";
        case GdiOpKind::Pixel: return "Pixel";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind has no name.
    return "?";
}

std::string colorText(COLORREF c)
{
    // Tested first because the low bytes of CLR_NONE would otherwise print as #ffffff, the same as
    // white.
    if (c == CLR_NONE) return "none";
    char b[16];
    // A COLORREF keeps red in its lowest byte, so 0x000000FF prints as #ff0000.
    std::snprintf(b, sizeof b, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return b;
}

// Prints the four edges, not a width and height. Four numbers of up to 11 characters, three commas
// and the terminator need 48 bytes, which fits the buffer.
std::string rectText(const RECT& r)
{
    char b[64];
    std::snprintf(b, sizeof b, "%d,%d,%d,%d", (int)r.left, (int)r.top, (int)r.right, (int)r.bottom);
    return b;
}

// Points {1,2} and {3,4} give "1,2 3,4"; an empty list gives an empty string.
std::string pointsText(const std::vector<POINT>& pts)
{
    std::string s;
    for (const POINT& p : pts) s += (s.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    return s;
}

std::string hex(unsigned v)
{
    char b[16];
    std::snprintf(b, sizeof b, "0x%x", v);
    return b;
}

}  // namespace

// Pen width, background mode and the font fields do not appear in the text, so operations that
// differ only in those produce equal lines.
std::string GdiOp::Describe() const
{
    std::string s = kindName(kind);
    switch (kind) {
        case GdiOpKind::FillRect: return s + " " + rectText(rect) + " " + colorText(color) + (source ? " pattern" : "");
        case GdiOpKind::FrameRect:
        case GdiOpKind::Pixel:
            // A pixel has its position in points, a frame has its area in rect.
            return s + " " + (kind == GdiOpKind::Pixel ? pointsText(points) : rectText(rect)) + " " + colorText(color);
        case GdiOpKind::Rectangle:
        case GdiOpKind::RoundRect:
        case GdiOpKind::Ellipse:
            // A hollow shape has CLR_NONE as bkColor and reads "brush none".
            return s + " " + rectText(rect) + " pen " + colorText(color) + " brush " + colorText(bkColor);
        case GdiOpKind::Line:
        case GdiOpKind::Polyline:
            // The style is added only when it is not zero, so solid lines (PS_SOLID is 0) stay
            // short.
            return s + " " + pointsText(points) + " " + colorText(color) +
                   (penStyle ? " style " + std::to_string(penStyle) : "");
        case GdiOpKind::Polygon:
            return s + " " + pointsText(points) + " pen " + colorText(color) + " brush " + colorText(bkColor);
        case GdiOpKind::Text:
            return s + " \"" + hostsys::toUtf8(text) + "\" at " + pointsText(points) + " in " + rectText(rect) +
                   " flags=" + hex(flags) + " " + colorText(color);
        case GdiOpKind::Edge:
            // flags packs two values: 0x000F0005 prints as edge=0x5 sides=0xf.
            return s + " " + rectText(rect) + " edge=" + hex(flags & 0xFFFF) + " sides=" + hex(flags >> 16);
        case GdiOpKind::FrameControl:
            return s + " " + rectText(rect) + " type=" + std::to_string(index) + " state=" + hex(flags);
        case GdiOpKind::FocusRect:
        case GdiOpKind::InvertRect: return s + " " + rectText(rect);
        case GdiOpKind::PatBlt: return s + " " + rectText(rect) + " rop=" + hex(rop) + " " + colorText(color);
        case GdiOpKind::BitBlt:
        case GdiOpKind::StretchBlt:
            // For StretchBlt the points are the source origin followed by the source size.
            return s + " " + rectText(rect) + " from " + pointsText(points) + " rop=" + hex(rop);
        case GdiOpKind::Image:
            return s + " " + std::to_string(index) + " at " + rectText(rect) + " flags=" + hex(flags);
        case GdiOpKind::Icon: return s + " " + rectText(rect);
    }
    return s;
}

std::vector<std::string> DescribeAll(const std::vector<GdiOp>& ops)
{
    std::vector<std::string> out;
    for (const GdiOp& o : ops) out.push_back(o.Describe());
    return out;
}

}  // namespace win
