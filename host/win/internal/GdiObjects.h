#pragma once
// The GDI's own records: pens, brushes, fonts, bitmaps (with an optional raster), regions and DCs.
#include <map>
#include <memory>
#include <vector>

#include "win/WinGdi.h"
#include "win/hostonly/HeadlessWin.h"

namespace hostwin {

enum class GdiKind { Pen, Brush, Font, Bitmap, Region, Palette, Icon };

struct GdiObject {
    GdiKind kind = GdiKind::Pen;
    bool stock = false;
    int selectedCount = 0;
    // pen
    int penStyle = PS_SOLID;
    int penWidth = 1;
    // pen and brush colour
    COLORREF color = 0;
    // brush
    UINT brushStyle = BS_SOLID;
    int hatch = 0;
    HBITMAP pattern = nullptr;
    // font
    LOGFONTW font;
    // bitmap: size, depth and pixels (0x00BBGGRR, row-major, top row first)
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    std::vector<COLORREF> pixels;
    std::vector<win::GdiOp> log;
    // region: union of rectangles
    std::vector<RECT> rects;
    // icon: its colour and mask bitmaps
    HBITMAP iconColor = nullptr;
    HBITMAP iconMask = nullptr;
};

GdiObject* FindGdiObject(HGDIOBJ h);
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> obj);

struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    COLORREF dcPenColor = 0;
    int bkMode = OPAQUE;
    UINT textAlign = 0;
    int rop2 = R2_COPYPEN;
    POINT pos;
    POINT viewportOrg;
    bool hasClip = false;
    std::vector<RECT> clip;  // device coordinates; meaningful when hasClip
};

struct DeviceContext {
    HWND hwnd = nullptr;  // window DCs
    bool memory = false;
    bool paint = false;
    RECT paintRect;  // BeginPaint's update rectangle (device coordinates)
    DcState state;
    std::vector<DcState> saved;
    std::vector<win::GdiOp> ownLog;  // memory DC without a bitmap
};

DeviceContext* FindDc(HDC dc);
// The log a DC records into: the window's paint log, or the selected bitmap's log.
std::vector<win::GdiOp>* DcLog(DeviceContext& dc);
// The bitmap a memory DC draws into, or null.
GdiObject* DcBitmap(DeviceContext& dc);
// The selected font's LOGFONT (the GUI font when none is selected).
LOGFONTW DcFont(DeviceContext& dc);
// The one font of the system's user interface: the stock GUI font and every font the system parameters give.
LOGFONTW DefaultGuiFont();
// Records one operation whose device-space bounds are given, unless the clip rejects it entirely.
void Record(DeviceContext& dc, win::GdiOp op, const RECT& bounds);
// Device coordinates of a logical point.
POINT ToDevice(const DeviceContext& dc, int x, int y);
RECT ToDevice(const DeviceContext& dc, const RECT& r);
// Colour of a brush (its style in style, CLR_NONE for the null brush).
COLORREF BrushColor(DeviceContext& dc, HGDIOBJ brush);
// The raster of a memory DC's bitmap, filled inside the clip.
void RasterFill(DeviceContext& dc, const RECT& deviceRect, COLORREF color);
void RasterPixel(DeviceContext& dc, int x, int y, COLORREF color);

}  // namespace hostwin
