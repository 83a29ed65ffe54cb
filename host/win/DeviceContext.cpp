// Device contexts: window and memory DCs, their attributes and clipping, and the recording of each call.
#include <algorithm>

#include "win/internal/GdiObjects.h"
#include "win/internal/WindowTable.h"

namespace hostwin {
namespace {

// The table owns every device context. A pointer from FindDc is valid until ReleaseDC or DeleteDC
// erases the entry.
std::map<UINT_PTR, std::unique_ptr<DeviceContext>>& dcTable()
{
    static std::map<UINT_PTR, std::unique_ptr<DeviceContext>> t;
    return t;
}

// Handles are 0x30010, 0x30020 and so on, and a released one is not handed out again. The default
// objects are entered here without being counted; the caller must follow with
// releaseSelections(state, +1), once the state is complete.
HDC addDc(std::unique_ptr<DeviceContext> dc)
{
    static UINT_PTR next = 0x30010;
    HDC h = (HDC)next;
    next += 0x10;
    dc->state.pen = GetStockObject(BLACK_PEN);
    dc->state.brush = GetStockObject(WHITE_BRUSH);
    dc->state.font = GetStockObject(SYSTEM_FONT);
    dcTable()[(UINT_PTR)h] = std::move(dc);
    return h;
}

bool intersects(const RECT& a, const RECT& b)
{
    RECT i;
    return IntersectRect(&i, &a, &b) != FALSE;
}

// Adds delta to the use count of the pen, brush, font and bitmap of a state, so it serves for
// taking (+1) as well as releasing (-1). The rule is that the live state and each saved state hold
// one count on every object they name. Handles without an object are skipped.
void releaseSelections(DcState& s, int delta)
{
    for (HGDIOBJ h : {s.pen, s.brush, s.font, s.bitmap})
        if (GdiObject* o = FindGdiObject(h)) o->selectedCount += delta;
}

}  // namespace

DeviceContext* FindDc(HDC dc)
{
    auto it = dcTable().find((UINT_PTR)dc);
    return it == dcTable().end() ? nullptr : it->second.get();
}

// Window DCs give null, so the raster functions below leave them alone and only their calls are
// logged.
GdiObject* DcBitmap(DeviceContext& dc)
{
    GdiObject* o = dc.memory ? FindGdiObject(dc.state.bitmap) : nullptr;
    return o && o->kind == GdiKind::Bitmap ? o : nullptr;
}

// Drawing in a memory DC is logged with the selected bitmap, so the log stays with the bitmap when
// it moves to another DC. A window DC writes to the window's own log, and null means the window
// has no record any more.
std::vector<win::GdiOp>* DcLog(DeviceContext& dc)
{
    if (dc.memory) {
        GdiObject* b = DcBitmap(dc);
        return b ? &b->log : &dc.ownLog;
    }
    Window* w = FindWindowRecord(dc.hwnd);
    return w ? &w->paintLog : nullptr;
}

LOGFONTW DcFont(DeviceContext& dc)
{
    GdiObject* f = FindGdiObject(dc.state.font);
    return f && f->kind == GdiKind::Font ? f->font : DefaultGuiFont();
}

// Logical and device coordinates differ only by the viewport origin: with the origin at 5,-3 the
// point 10,10 becomes 15,7.
POINT ToDevice(const DeviceContext& dc, int x, int y)
{
    return POINT{x + dc.state.viewportOrg.x, y + dc.state.viewportOrg.y};
}

RECT ToDevice(const DeviceContext& dc, const RECT& r)
{
    RECT d = r;
    OffsetRect(&d, dc.state.viewportOrg.x, dc.state.viewportOrg.y);
    return d;
}

// CLR_NONE means that nothing is to be painted, and the raster functions return at once on it.
// Unknown handles, other kinds of object and the null brush all give it.
COLORREF BrushColor(DeviceContext& dc, HGDIOBJ brush)
{
    if ((ULONG_PTR)brush > 0 && (ULONG_PTR)brush <= COLOR_HOTLIGHT + 1)
        return GetSysColor((int)(ULONG_PTR)brush - 1);  // a system colour index + 1 stands for its brush
    GdiObject* b = FindGdiObject(brush);
    if (!b || b->kind != GdiKind::Brush || b->brushStyle == BS_NULL) return CLR_NONE;
    // The stock DC_BRUSH is shared by all DCs while its colour belongs to each one, so the colour
    // comes from the state and not from the object.
    if (brush == GetStockObject(DC_BRUSH)) return dc.state.dcBrushColor;
    return b->color;
}

// Logs the call unless its bounds miss the visible area, which is the paint rectangle, the clip
// list, or the overlap of both. Bounds must be in device coordinates like the clip rectangles. One
// overlapping piece is enough, and the call is then kept whole, not cut to the clip.
void Record(DeviceContext& dc, win::GdiOp op, const RECT& bounds)
{
    std::vector<RECT> clip;
    if (dc.paint) clip.push_back(dc.paintRect);
    if (dc.state.hasClip) {
        if (clip.empty())
            clip = dc.state.clip;
        else {
            std::vector<RECT> both;
            for (const RECT& c : dc.state.clip) {
                RECT i;
                // clip holds just the paint rectangle at this point, so element 0 is all there is
                // to intersect with. If no piece overlaps, the list ends up empty and the call is
                // dropped below.
                if (IntersectRect(&i, &c, &clip[0])) both.push_back(i);
            }
            clip = both;
        }
    }
    if (dc.paint || dc.state.hasClip) {
        RECT b = bounds;
        // A vertical line has bounds without width, and an empty rectangle intersects nothing.
        // Widening 10..10 to 10..11 lets the test see it.
        if (b.right == b.left) b.right++;
        if (b.bottom == b.top) b.bottom++;
        bool visible = false;
        for (const RECT& c : clip) visible = visible || intersects(c, b);
        if (!visible) return;
    }
    LOGFONTW lf = DcFont(dc);
    // The font is copied into the entry now, because another one may be selected before the log is
    // read.
    if (op.kind == win::GdiOpKind::Text) {
        op.fontFace = lf.lfFaceName;
        op.fontHeight = lf.lfHeight;
        op.fontWeight = lf.lfWeight;
    }
    if (auto* log = DcLog(dc)) log->push_back(std::move(op));
}

// Takes device coordinates. Points outside the bitmap or the clip list are ignored, so callers
// need not check them.
void RasterPixel(DeviceContext& dc, int x, int y, COLORREF color)
{
    GdiObject* b = DcBitmap(dc);
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height || color == CLR_NONE) return;
    if (dc.state.hasClip) {
        bool in = false;
        for (const RECT& c : dc.state.clip) in = in || PtInRect(&c, POINT{x, y});
        if (!in) return;
    }
    // A monochrome bitmap holds only black and white. Other colours go by their average:
    // RGB(200,100,90) gives 130 and turns white, while a grey of 120 turns black.
    if (b->bitsPerPixel == 1)
        color = color == RGB(0, 0, 0) ? RGB(0, 0, 0)
                : color == RGB(255, 255, 255)
                    ? color
                    : ((GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3 >= 128 ? RGB(255, 255, 255) : 0);
    // Rows lie one after another: in a bitmap 16 wide the pixel 3,2 has index 35.
    b->pixels[(size_t)y * b->width + x] = color;
}

void RasterFill(DeviceContext& dc, const RECT& r, COLORREF color)
{
    GdiObject* b = DcBitmap(dc);
    if (!b || color == CLR_NONE) return;
    // The loops are cut to the bitmap first, right and bottom exclusive, so a fill from -5 to 3
    // touches columns 0 to 2. Going through RasterPixel applies the clip and the monochrome rule
    // to each pixel.
    for (LONG y = std::max<LONG>(0, r.top); y < std::min<LONG>(b->height, r.bottom); ++y)
        for (LONG x = std::max<LONG>(0, r.left); x < std::min<LONG>(b->width, r.right); ++x)
            RasterPixel(dc, x, y, color);
}

}  // namespace hostwin

using namespace hostwin;

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    // A null window is allowed and gives a DC without a window; a handle that is no window gives
    // null.
    if (hwnd && !IsWindow(hwnd)) return nullptr;
    auto dc = std::make_unique<DeviceContext>();
    dc->hwnd = hwnd;
    if (GdiObject* r = FindGdiObject(clip); r && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        dc->state.hasClip = true;
        // The rectangles are copied, so the caller may change or delete the region afterwards.
        dc->state.clip = r->rects;
    }
    HDC h = addDc(std::move(dc));
    releaseSelections(FindDc(h)->state, +1);
    return h;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }
HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_CACHE); }

int ReleaseDC(HWND, HDC dc)
{
    DeviceContext* d = FindDc(dc);
    // Memory DCs are refused here and have to go to DeleteDC.
    if (!d || d->memory) return 0;
    releaseSelections(d->state, -1);
    // States left from SaveDC without a RestoreDC still hold counts, which would otherwise keep
    // their objects marked as selected for good.
    for (auto& s : d->saved) releaseSelections(s, -1);
    dcTable().erase((UINT_PTR)dc);
    return 1;
}

HDC CreateCompatibleDC(HDC)
{
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = true;
    HDC h = addDc(std::move(dc));
    DeviceContext* d = FindDc(h);
    // A new memory DC holds a one-pixel monochrome bitmap until the caller selects its own.
    d->state.bitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    win::MakeStockObject(d->state.bitmap);
    // Counting comes after the bitmap is set, so the bitmap is included; SelectObject takes that
    // count back when the caller selects another.
    releaseSelections(d->state, +1);
    return h;
}

// Takes either kind of DC. The selected objects are only uncounted, not deleted; they remain the
// caller's.
BOOL DeleteDC(HDC dc)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    releaseSelections(d->state, -1);
    for (auto& s : d->saved) releaseSelections(s, -1);
    dcTable().erase((UINT_PTR)dc);
    return TRUE;
}

HWND WindowFromDC(HDC dc)
{
    DeviceContext* d = FindDc(dc);
    return d ? d->hwnd : nullptr;
}

int SaveDC(HDC dc)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return 0;
    d->saved.push_back(d->state);
    // The saved copy names the same objects as the live state, so each gets a second count. The
    // returned level starts at 1, which leaves 0 for failure.
    releaseSelections(d->state, +1);
    return (int)d->saved.size();
}

BOOL RestoreDC(HDC dc, int saved)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    int n = (int)d->saved.size();
    // Negative values count back from the latest save, positive ones are levels from SaveDC. With
    // three saved states, -1 gives index 2 and 1 gives index 0; 0 gives -1 and fails.
    int index = saved < 0 ? n + saved : saved - 1;
    if (index < 0 || index >= n) return FALSE;
    releaseSelections(d->state, -1);
    d->state = d->saved[index];
    // The live state takes over the counts of the restored entry, so that one is not released.
    // Only the newer entries, which are discarded along with it, give theirs up.
    for (int i = index + 1; i < n; ++i) releaseSelections(d->saved[i], -1);
    d->saved.resize(index);
    return TRUE;
}

// The answers describe one fixed screen of 1920 by 1080 at 96 dpi and 32 bits, whatever DC is
// passed. NUMCOLORS is -1, the platform's value for more than 8 bits per pixel.
int GetDeviceCaps(HDC, int index)
{
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        case HORZRES: return 1920;
        case VERTRES: return 1080;
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case RASTERCAPS: return 0;
        default: return 0;
    }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj)
{
    DeviceContext* d = FindDc(dc);
    GdiObject* o = FindGdiObject(obj);
    if (!d || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (o->kind) {
        case GdiKind::Pen: slot = &d->state.pen; break;
        case GdiKind::Brush: slot = &d->state.brush; break;
        case GdiKind::Font: slot = &d->state.font; break;
        case GdiKind::Bitmap:
            // Only memory DCs have a bitmap to exchange.
            if (!d->memory) return nullptr;
            slot = &d->state.bitmap;
            break;
        case GdiKind::Region: {
            // A region is copied into the clip list instead of being held, so the result is the
            // region's type and not a previous handle, and no count changes.
            int type = SelectClipRgn(dc, (HRGN)obj);
            return (HGDIOBJ)(INT_PTR)type;
        }
        default: return nullptr;
    }
    HGDIOBJ old = *slot;
    // The old object loses a count before the new one gains its own, so selecting the same object
    // again leaves its count unchanged.
    if (GdiObject* prev = FindGdiObject(old)) prev->selectedCount--;
    *slot = obj;
    o->selectedCount++;
    return old;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return nullptr;
    switch (type) {
        case OBJ_PEN: return d->state.pen;
        case OBJ_BRUSH: return d->state.brush;
        case OBJ_FONT: return d->state.font;
        case OBJ_BITMAP: return d->state.bitmap;
        default: return nullptr;
    }
}

// Generates a setter that returns the previous value and the matching getter for one field of the
// state. Both return the fail value for an unknown DC.
#define DC_ATTRIBUTE(Type, Set, Get, field, fail)                                                                      \
    Type Set(HDC dc, Type value)                                                                                       \
    {                                                                                                                  \
        DeviceContext* d = FindDc(dc);                                                                                 \
        if (!d) return fail;                                                                                           \
        Type old = (Type)d->state.field;                                                                               \
        d->state.field = value;                                                                                        \
        return old;                                                                                                    \
    }                                                                                                                  \
    Type Get(HDC dc)                                                                                                   \
    {                                                                                                                  \
        DeviceContext* d = FindDc(dc);                                                                                 \
        return d ? (Type)d->state.field : fail;                                                                        \
    }

DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, textColor, CLR_INVALID)
DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bkColor, CLR_INVALID)
DC_ATTRIBUTE(int, SetBkMode, GetBkMode, bkMode, 0)
#undef DC_ATTRIBUTE

UINT SetTextAlign(HDC dc, UINT align)
{
    DeviceContext* d = FindDc(dc);
    // Zero cannot signal failure here, as it is a valid alignment: left and top.
    if (!d) return 0xFFFFFFFF;
    UINT old = d->state.textAlign;
    d->state.textAlign = align;
    return old;
}

int SetROP2(HDC dc, int mode)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return 0;
    int old = d->state.rop2;
    d->state.rop2 = mode;
    return old;
}

// This colour takes effect through BrushColor, and only while the brush in use is the stock
// DC_BRUSH.
COLORREF SetDCBrushColor(HDC dc, COLORREF color)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->state.dcBrushColor;
    d->state.dcBrushColor = color;
    return old;
}

COLORREF SetDCPenColor(HDC dc, COLORREF color)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->state.dcPenColor;
    d->state.dcPenColor = color;
    return old;
}

// No brush origin is kept: the previous one is always reported as 0,0, and the result only tells
// whether the DC exists.
BOOL SetBrushOrgEx(HDC dc, int, int, LPPOINT old)
{
    if (old) *old = POINT{0, 0};
    return FindDc(dc) != nullptr;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    if (old) *old = d->state.viewportOrg;
    // Existing clip rectangles are in device coordinates and stay where they are; the new origin
    // affects only what is converted later.
    d->state.viewportOrg = POINT{x, y};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, LPPOINT out)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !out) return FALSE;
    *out = d->state.viewportOrg;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    if (old) *old = d->state.viewportOrg;
    d->state.viewportOrg.x += dx;
    d->state.viewportOrg.y += dy;
    return TRUE;
}

// Replaces the clip with a copy of the region's rectangles, taken as device coordinates without
// adding the viewport origin. No region removes clipping altogether, whereas an empty region keeps
// hasClip set with an empty list, so everything is clipped away.
int SelectClipRgn(HDC dc, HRGN rgn)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return ERROR;
    GdiObject* r = FindGdiObject(rgn);
    if (!r) {
        d->state.hasClip = false;
        d->state.clip.clear();
        return SIMPLEREGION;
    }
    d->state.hasClip = true;
    d->state.clip = r->rects;
    return d->state.clip.empty() ? NULLREGION : d->state.clip.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

namespace {

// The full drawing area in device coordinates: the bitmap of a memory DC, else the window's client
// area, else an empty rectangle.
RECT dcExtent(DeviceContext& d)
{
    RECT r{0, 0, 0, 0};
    if (GdiObject* b = DcBitmap(d))
        r = RECT{0, 0, b->width, b->height};
    else if (d.hwnd)
        GetClientRect(d.hwnd, &r);
    return r;
}

// Combines a logical rectangle with the current clip and returns the type of the result. With the
// origin at 10,0 on an unclipped 100 by 100 bitmap, intersecting with 0,0,50,50 leaves the device
// rectangle 10,0,60,50.
int clipAgainst(HDC dc, const RECT& logical, int mode)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return ERROR;
    // Without a clip there would be nothing to cut from, so an unclipped DC starts from its full
    // extent.
    if (!d->state.hasClip) {
        d->state.hasClip = true;
        d->state.clip = {dcExtent(*d)};
    }
    HRGN cur = CreateRectRgn(0, 0, 0, 0);
    // CombineRgn works on region handles, so both operands are put into temporary regions. Their
    // rectangles are overwritten directly, and the result must be copied out before the regions
    // are deleted.
    FindGdiObject(cur)->rects = d->state.clip;
    HRGN box = CreateRectRgnIndirect(&logical);
    RECT dev = ToDevice(*d, logical);
    FindGdiObject(box)->rects = {dev};
    int type = CombineRgn(cur, cur, box, mode);
    d->state.clip = FindGdiObject(cur)->rects;
    DeleteObject(cur);
    DeleteObject(box);
    return type;
}

}  // namespace

int ExcludeClipRect(HDC dc, int l, int t, int r, int b) { return clipAgainst(dc, RECT{l, t, r, b}, RGN_DIFF); }
int IntersectClipRect(HDC dc, int l, int t, int r, int b) { return clipAgainst(dc, RECT{l, t, r, b}, RGN_AND); }

int GetClipBox(HDC dc, LPRECT rect)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return ERROR;
    // While painting, the paint rectangle is the outer limit; otherwise it is the whole drawing
    // area.
    RECT box = d->paint ? d->paintRect : dcExtent(*d);
    if (d->state.hasClip) {
        RECT u{0, 0, 0, 0};
        // Several pieces are merged into their bounding box, which also covers the gaps between
        // them. If it misses the outer limit, IntersectRect leaves an empty box and the result is
        // NULLREGION.
        for (const RECT& c : d->state.clip) UnionRect(&u, &u, &c);
        IntersectRect(&box, &box, &u);
    }
    // The clip is kept in device coordinates but callers expect logical ones, so the origin is
    // subtracted: 10,0,60,50 with the origin at 10,0 returns as 0,0,50,50.
    OffsetRect(&box, -d->state.viewportOrg.x, -d->state.viewportOrg.y);
    *rect = box;
    return IsRectEmpty(&box) ? NULLREGION : SIMPLEREGION;
}

int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw)
{
    if (!IsWindow(hwnd)) return 0;
    // The region of an earlier call belongs to the window, so it is deleted here when another
    // takes its place.
    HANDLE old = GetPropW(hwnd, L"#window.region");
    if (old) DeleteObject(old);
    SetPropW(hwnd, L"#window.region", rgn);  // the system owns the region from now on
    if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
    return 1;
}
