// Drawing calls of the device contexts: fills, frames, shapes, lines, edges, icons and blits. Each call is
// recorded; on a memory DC whose bitmap keeps a raster, fills, pixels, lines and blits also paint it.
#include <algorithm>
#include <cstdlib>

#include "win/internal/GdiObjects.h"

using namespace hostwin;
using win::GdiOp;
using win::GdiOpKind;

namespace {

// Turns drawing calls into recorded operations and, where the DC's bitmap keeps pixels, paints
// some of them too. A call looks up its DC, maps logical coordinates with ToDevice, fills a GdiOp
// with the colours and styles in force, may paint through RasterFill, rasterLine or RasterPixel,
// and hands the operation to Record with its bounds. Pen, brush, position and colours live in the
// DC's state, so the outcome of a call depends on what was set before it.
GdiOp op(GdiOpKind kind, const RECT& r)
{
    GdiOp o;
    o.kind = kind;
    o.rect = r;
    return o;
}

// Without a valid pen the colour is black, and width and style keep the defaults of GdiOp. The
// stock DC_PEN has no fixed colour: it takes the one stored in the DC's state.
void penOf(DeviceContext& d, GdiOp& o)
{
    GdiObject* p = FindGdiObject(d.state.pen);
    if (!p || p->kind != GdiKind::Pen) {
        o.color = 0;
        return;
    }
    o.color = d.state.pen == GetStockObject(DC_PEN) ? d.state.dcPenColor : p->color;
    o.penWidth = p->penWidth;
    o.penStyle = p->penStyle;
}

// Right and bottom are exclusive, so each point adds 1: (2, 5) and (8, 3) give left 2, top 3,
// right 9, bottom 6. No points give an empty rectangle.
RECT pointsBounds(const std::vector<POINT>& pts)
{
    RECT r{0, 0, 0, 0};
    if (pts.empty()) return r;
    r = RECT{pts[0].x, pts[0].y, pts[0].x + 1, pts[0].y + 1};
    for (const POINT& p : pts) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x + 1);
        r.bottom = std::max(r.bottom, p.y + 1);
    }
    return r;
}

// err weighs the x and y steps against each other, with dy held negative, so one loop serves every
// direction. From (0, 0) to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
// Equal end points paint nothing.
void rasterLine(DeviceContext& d, POINT a, POINT b, COLORREF c)
{
    // Bresenham, last point excluded as the system draws it.
    int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1, dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    while (a.x != b.x || a.y != b.y) {
        RasterPixel(d, a.x, a.y, c);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
}

// Serves Rectangle, RoundRect and Ellipse; only Rectangle is painted into the raster, the other
// two are just recorded.
void shape(HDC dc, GdiOpKind kind, int l, int t, int r, int b, POINT corner)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return;
    GdiOp o = op(kind, ToDevice(*d, RECT{l, t, r, b}));
    penOf(*d, o);
    o.bkColor = BrushColor(*d, d->state.brush);
    if (kind == GdiOpKind::RoundRect) o.points.push_back(corner);
    if (kind == GdiOpKind::Rectangle && DcBitmap(*d)) {
        RECT inner = o.rect;
        if (o.penStyle != PS_NULL) {
            RECT rc = o.rect;
            // Each side stops before its last point, where the next side starts, so every corner
            // is painted once. A 4 by 3 rectangle gets 3 + 2 + 3 + 2 = 10 outline pixels, and the
            // fill covers the 2 left inside.
            rasterLine(*d, {rc.left, rc.top}, {rc.right - 1, rc.top}, o.color);
            rasterLine(*d, {rc.right - 1, rc.top}, {rc.right - 1, rc.bottom - 1}, o.color);
            rasterLine(*d, {rc.right - 1, rc.bottom - 1}, {rc.left, rc.bottom - 1}, o.color);
            rasterLine(*d, {rc.left, rc.bottom - 1}, {rc.left, rc.top}, o.color);
            InflateRect(&inner, -1, -1);
        }
        RasterFill(*d, inner, o.bkColor);
    }
    // Copied before o is moved away, so the bounds do not rest on a moved-from object.
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
}

void recordRect(HDC dc, GdiOpKind kind, const RECT* rect, COLORREF color, bool raster)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return;
    GdiOp o = op(kind, ToDevice(*d, *rect));
    o.color = color;
    if (raster) RasterFill(*d, o.rect, color);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
}

// The mask clears the top byte that ~ sets, keeping the value a plain RGB colour: NOTSRCCOPY of
// white, 0xFFFFFF, gives 0 rather than 0xFF000000. Codes not listed act as SRCCOPY.
COLORREF ropPixel(DWORD rop, COLORREF src, COLORREF dst)
{
    switch (rop) {
        case SRCCOPY: return src;
        case SRCAND: return src & dst;
        case SRCPAINT: return src | dst;
        case SRCINVERT: return (src ^ dst) & 0xFFFFFF;
        case NOTSRCCOPY: return ~src & 0xFFFFFF;
        case SRCERASE: return src & ~dst & 0xFFFFFF;
        case DSTINVERT: return ~dst & 0xFFFFFF;
        case BLACKNESS: return 0;
        case WHITENESS: return 0xFFFFFF;
        default: return src;
    }
}

// The copy is recorded even when no pixel can be painted, for instance with a source that has no
// raster. The points hold the source origin and, when stretching, the source size.
void blit(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop, bool stretch)
{
    DeviceContext* d = FindDc(dst);
    if (!d) return;
    DeviceContext* s = FindDc(src);
    GdiOp o = op(stretch ? GdiOpKind::StretchBlt : GdiOpKind::BitBlt, ToDevice(*d, RECT{x, y, x + cx, y + cy}));
    o.rop = rop;
    o.points.push_back(POINT{sx, sy});
    if (stretch) o.points.push_back(POINT{scx, scy});
    // A memory DC is named by its selected bitmap, since the picture belongs to that and not to
    // the DC; another source is named by its DC handle.
    o.source = s && s->memory ? (UINT_PTR)s->state.bitmap : (UINT_PTR)src;
    GdiObject* sb = s ? DcBitmap(*s) : nullptr;
    GdiObject* db = DcBitmap(*d);
    // Three of the codes need no source pixels, so they paint even without a source raster. The
    // size test also keeps the divisions by cx and cy below valid.
    if (db && (sb || rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT) && cx > 0 && cy > 0) {
        for (int j = 0; j < cy; ++j)
            for (int i = 0; i < cx; ++i) {
                POINT p = ToDevice(*d, x + i, y + j);
                if (p.x < 0 || p.y < 0 || p.x >= db->width || p.y >= db->height) continue;
                COLORREF sp = 0;
                if (sb) {
                    // Integer division picks the source pixel: stretching 10 source columns onto 4
                    // reads columns 0, 2, 5 and 7.
                    int px = sx + (stretch ? i * scx / cx : i), py = sy + (stretch ? j * scy / cy : j);
                    POINT q = ToDevice(*s, px, py);
                    if (q.x < 0 || q.y < 0 || q.x >= sb->width || q.y >= sb->height) continue;
                    sp = sb->pixels[(size_t)q.y * sb->width + q.x];
                    // Colour to monochrome: the source's background colour becomes white, all else black.
                    if (db->bitsPerPixel == 1 && sb->bitsPerPixel != 1)
                        sp = sp == s->state.bkColor ? RGB(255, 255, 255) : RGB(0, 0, 0);
                    else if (sb->bitsPerPixel == 1 && db->bitsPerPixel != 1)
                        sp = sp == RGB(255, 255, 255) ? d->state.bkColor : d->state.textColor;
                }
                COLORREF& dp = db->pixels[(size_t)p.y * db->width + p.x];
                RasterPixel(*d, p.x, p.y, ropPixel(rop, sp, dp));
            }
    }
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
}

}  // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return 0;
    GdiOp o = op(GdiOpKind::FillRect, ToDevice(*d, *rect));
    o.color = BrushColor(*d, brush);
    // A pattern brush's bitmap is the fill's source: a background picture shows in the record.
    if (GdiObject* b = FindGdiObject(brush)) o.source = (UINT_PTR)b->pattern;
    RasterFill(*d, o.rect, o.color);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return 0;
    recordRect(dc, GdiOpKind::FrameRect, rect, BrushColor(*d, brush), false);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect)
{
    recordRect(dc, GdiOpKind::InvertRect, rect, 0, false);
    return FindDc(dc) != nullptr;
}

BOOL Rectangle(HDC dc, int l, int t, int r, int b)
{
    shape(dc, GdiOpKind::Rectangle, l, t, r, b, {});
    return FindDc(dc) != nullptr;
}

BOOL RoundRect(HDC dc, int l, int t, int r, int b, int w, int h)
{
    shape(dc, GdiOpKind::RoundRect, l, t, r, b, POINT{w, h});
    return FindDc(dc) != nullptr;
}

BOOL Ellipse(HDC dc, int l, int t, int r, int b)
{
    shape(dc, GdiOpKind::Ellipse, l, t, r, b, {});
    return FindDc(dc) != nullptr;
}

// The position is kept in logical units; LineTo applies ToDevice to it when it draws.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    if (old) *old = d->state.pos;
    d->state.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, LPPOINT out)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !out) return FALSE;
    *out = d->state.pos;
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    GdiOp o = op(GdiOpKind::Line, RECT{});
    penOf(*d, o);
    o.points = {ToDevice(*d, d->state.pos.x, d->state.pos.y), ToDevice(*d, x, y)};
    o.rect = pointsBounds(o.points);
    // A null pen paints nothing, yet the line is still recorded and the position still moves.
    if (o.penStyle != PS_NULL) rasterLine(*d, o.points[0], o.points[1], o.color);
    d->state.pos = POINT{x, y};
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

// Leaves the current position alone. Each segment omits its end point, which the next one paints
// as its start, so only the final end point is left out.
BOOL Polyline(HDC dc, const POINT* pts, int count)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !pts || count < 2) return FALSE;
    GdiOp o = op(GdiOpKind::Polyline, RECT{});
    penOf(*d, o);
    for (int i = 0; i < count; ++i) o.points.push_back(ToDevice(*d, pts[i].x, pts[i].y));
    for (int i = 1; i < count && o.penStyle != PS_NULL; ++i) rasterLine(*d, o.points[i - 1], o.points[i], o.color);
    o.rect = pointsBounds(o.points);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

// Needs at least two points. They are stored as given, without repeating the first to close the
// outline, and the raster is not painted.
BOOL Polygon(HDC dc, const POINT* pts, int count)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !pts || count < 2) return FALSE;
    GdiOp o = op(GdiOpKind::Polygon, RECT{});
    penOf(*d, o);
    o.bkColor = BrushColor(*d, d->state.brush);
    for (int i = 0; i < count; ++i) o.points.push_back(ToDevice(*d, pts[i].x, pts[i].y));
    o.rect = pointsBounds(o.points);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    recordRect(dc, GdiOpKind::FocusRect, rect, 0, false);
    return FindDc(dc) != nullptr;
}

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return FALSE;
    GdiOp o = op(GdiOpKind::Edge, ToDevice(*d, *rect));
    // One raised bit, outer or inner, is enough to count as raised. color then holds the light
    // shade and bkColor the dark one; otherwise they swap.
    bool raised = (edge & (BDR_RAISEDOUTER | BDR_RAISEDINNER)) != 0;
    o.color = GetSysColor(raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    o.bkColor = GetSysColor(raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    // Both arguments share one field, edge in the low 16 bits and flags above: EDGE_RAISED (0x5)
    // with BF_RECT (0xF) becomes 0x000F0005.
    o.flags = edge | (flags << 16);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    if (flags & BF_ADJUST) {
        // One pixel for an outer edge and one for an inner. EDGE_RAISED has both, so with BF_RECT
        // a rectangle 0, 0, 20, 10 shrinks to 2, 2, 18, 8; the record above keeps the full size.
        int w = ((edge & 0x3) ? 1 : 0) + ((edge & 0xC) ? 1 : 0);
        if (flags & BF_LEFT) rect->left += w;
        if (flags & BF_TOP) rect->top += w;
        if (flags & BF_RIGHT) rect->right -= w;
        if (flags & BF_BOTTOM) rect->bottom -= w;
    }
    return TRUE;
}

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    DeviceContext* d = FindDc(dc);
    if (!d || !rect) return FALSE;
    GdiOp o = op(GdiOpKind::FrameControl, ToDevice(*d, *rect));
    o.index = (int)type;
    o.flags = state;
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags)
{
    DeviceContext* d = FindDc(dc);
    GdiObject* i = FindGdiObject(icon);
    if (!d || !i || i->kind != GdiKind::Icon) return FALSE;
    // A zero width or height stands for the icon's own size, which is what DrawIcon relies on.
    int w = cx ? cx : i->width, h = cy ? cy : i->height;
    GdiOp o = op(GdiOpKind::Icon, ToDevice(*d, RECT{x, y, x + w, y + h}));
    o.source = (UINT_PTR)icon;
    o.flags = flags;
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return CLR_INVALID;
    GdiOp o = op(GdiOpKind::Pixel, RECT{});
    POINT p = ToDevice(*d, x, y);
    o.points.push_back(p);
    o.rect = RECT{p.x, p.y, p.x + 1, p.y + 1};
    o.color = color;
    RasterPixel(*d, p.x, p.y, color);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return color;
}

// CLR_INVALID covers an unknown DC, a DC without a raster and a point outside the bitmap.
COLORREF GetPixel(HDC dc, int x, int y)
{
    DeviceContext* d = FindDc(dc);
    GdiObject* b = d ? DcBitmap(*d) : nullptr;
    if (!b) return CLR_INVALID;
    POINT p = ToDevice(*d, x, y);
    if (p.x < 0 || p.y < 0 || p.x >= b->width || p.y >= b->height) return CLR_INVALID;
    return b->pixels[(size_t)p.y * b->width + p.x];
}

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop)
{
    if (!FindDc(dst)) return FALSE;
    blit(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop, false);
    return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop)
{
    if (!FindDc(dst)) return FALSE;
    blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, rop, true);
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop)
{
    DeviceContext* d = FindDc(dc);
    if (!d) return FALSE;
    RECT r{x, y, x + cx, y + cy};
    // Negative sizes extend left or up, so the edges are swapped: x 10 with cx -4 covers 6 to 10.
    if (cx < 0) std::swap(r.left, r.right);
    if (cy < 0) std::swap(r.top, r.bottom);
    GdiOp o = op(rop == PATINVERT || rop == DSTINVERT ? GdiOpKind::InvertRect : GdiOpKind::PatBlt, ToDevice(*d, r));
    o.rop = rop;
    o.color = rop == BLACKNESS ? RGB(0, 0, 0) : rop == WHITENESS ? RGB(255, 255, 255) : BrushColor(*d, d->state.brush);
    // These codes set a colour known in advance. Others, such as PATINVERT, depend on the pixels
    // already there and are recorded only.
    if (rop == PATCOPY || rop == BLACKNESS || rop == WHITENESS) RasterFill(*d, o.rect, o.color);
    RECT bounds = o.rect;
    Record(*d, std::move(o), bounds);
    return TRUE;
}

BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush)
{
    GdiObject* r = FindGdiObject(rgn);
    if (!r || !FindDc(dc)) return FALSE;
    // Each rectangle of the region becomes a fill record of its own; an empty region records
    // nothing and still succeeds.
    for (const RECT& rc : r->rects) FillRect(dc, &rc, brush);
    return TRUE;
}
