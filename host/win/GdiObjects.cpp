// GDI objects: pens, brushes, fonts, bitmaps, regions, icons and the stock objects.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "sys/WinPath.h"
#include "win/internal/GdiObjects.h"

namespace hostwin {
namespace {

// Implements GDI objects as plain records in one table shared by the whole program, keyed by
// handle numbers it hands out itself. Creation calls fill a GdiObject and pass it to AddGdiObject,
// which puts it in the table as its owner; later calls turn the handle back into the object with
// FindGdiObject and treat an unknown handle as a failure. A bitmap holds one COLORREF per pixel,
// top row first, whatever depth it reports, so the file readers and DIB calls decode into that
// form. A region is a list of non-empty rectangles. Stock objects are made on first request and
// flagged so that DeleteObject leaves them in place.
struct ObjectTable {
    // Each object has its own heap block, so a GdiObject pointer stays valid while others are
    // added or erased. readDib relies on this when it creates the mask while still working with
    // the colour bitmap.
    std::map<UINT_PTR, std::unique_ptr<GdiObject>> objects;
    // Handles run 0x20010, 0x20020 and so on. The number just grows, so the handle of a deleted
    // object finds nothing instead of some newer object.
    UINT_PTR next = 0x20010;
    // Cache indexed by the stock number; a null entry means that object has not been asked for
    // yet.
    HGDIOBJ stock[DC_PEN + 1] = {};
};

ObjectTable& objectTable()
{
    // Built on the first call, so creation calls also work while other static objects are still
    // being initialised.
    static ObjectTable t;
    return t;
}

std::unique_ptr<GdiObject> make(GdiKind kind)
{
    auto o = std::make_unique<GdiObject>();
    o->kind = kind;
    return o;
}

// Negative sizes become 0, which gives a valid handle with an empty raster. The pixels start
// black, and bpp is just recorded: it does not change how they are stored.
HGDIOBJ makeBitmap(int width, int height, int bpp)
{
    auto o = make(GdiKind::Bitmap);
    o->width = std::max(0, width);
    o->height = std::max(0, height);
    o->bitsPerPixel = bpp;
    o->pixels.assign((size_t)o->width * o->height, bpp == 1 ? RGB(0, 0, 0) : RGB(0, 0, 0));
    return AddGdiObject(std::move(o));
}

HGDIOBJ makeRegion(std::vector<RECT> rects)
{
    auto o = make(GdiKind::Region);
    // Dropping empty rectangles here lets the rest of the code take an empty list to mean an empty
    // region, as regionType does.
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const RECT& r) { return IsRectEmpty(&r); }), rects.end());
    o->rects = std::move(rects);
    return AddGdiObject(std::move(o));
}

// A device-independent bitmap (BITMAPINFOHEADER at dib, 1/4/8/24/32 bits, uncompressed) into pixels.
// bits: where the pixels start (0: right after the palette); icon: the header's height counts the colour
// rows and the mask rows, and the mask's rows follow the colour rows (into *mask, white where clear).
HBITMAP readDib(const std::vector<unsigned char>& d, size_t dib, size_t bits, bool icon, HBITMAP* mask)
{
    // Little-endian reads that give 0 past the end of the data, so a truncated header fails the
    // checks below instead of being read out of bounds.
    auto u16 = [&](size_t o) { return o + 2 <= d.size() ? (unsigned)(d[o] | d[o + 1] << 8) : 0u; };
    auto u32 = [&](size_t o) {
        return o + 4 <= d.size() ? (unsigned)(d[o] | d[o + 1] << 8 | d[o + 2] << 16 | (unsigned)d[o + 3] << 24) : 0u;
    };
    if (dib + 40 > d.size()) return nullptr;
    unsigned hdr = u32(dib);
    int w = (int)u32(dib + 4), h = (int)u32(dib + 8);
    unsigned bpp = u16(dib + 14), compression = u32(dib + 16), clrUsed = u32(dib + 32);
    // A negative height marks rows stored top first. The sign has to be noted before abs() removes
    // it.
    bool topDown = h < 0;
    h = std::abs(h);
    // A 32 by 32 icon states a height of 64: 32 colour rows and 32 mask rows.
    if (icon) h /= 2;
    if (hdr < 40 || w <= 0 || h <= 0 || w > 16384 || h > 16384 || compression != BI_RGB ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return nullptr;
    // The palette starts after the header's own stated size, so headers longer than 40 bytes are
    // stepped over correctly.
    size_t palOff = dib + hdr;
    // A colour count of 0 means the full palette for the depth, for example 16 entries at 4 bits.
    // Depths of 24 and 32 have none.
    unsigned palCount = bpp <= 8 ? (clrUsed ? clrUsed : 1u << bpp) : 0;
    if (palCount > 256) return nullptr;
    if (!bits) bits = palOff + palCount * 4;
    // Rows are padded to 4 bytes. A width of 10 at 24 bits needs 30 bytes: (240 + 31) / 32 * 4
    // gives 32. The one-bit mask row of the same width takes 4.
    size_t stride = ((size_t)w * bpp + 31) / 32 * 4;
    size_t maskStride = ((size_t)w + 31) / 32 * 4;
    // The loops below index the data without further checks, so the colour rows, the palette and,
    // for an icon, the mask rows must all be proved to fit before any bitmap is created.
    if (bits + stride * h > d.size() || palOff + palCount * 4 > d.size()) return nullptr;
    if (icon && bits + stride * h + maskStride * h > d.size()) return nullptr;
    // Indexed images report 8 bits and the rest 32, although the stored pixels are full colours
    // either way.
    HBITMAP bmp = (HBITMAP)makeBitmap(w, h, bpp <= 8 ? 8 : 32);
    GdiObject* o = FindGdiObject(bmp);
    for (int y = 0; y < h; ++y) {
        // Files usually store the bottom row first: with h = 10, output row 0 comes from stored
        // row 9, unless the header was top-down.
        const unsigned char* row = d.data() + bits + stride * (topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            COLORREF c = 0;
            if (bpp >= 24) {
                const unsigned char* p = row + x * (bpp / 8);
                // The bytes lie in the order blue, green, red, hence the reversed indices. At 32
                // bits the fourth byte is skipped.
                c = RGB(p[2], p[1], p[0]);
            } else {
                // Packed pixels start at the high end of the byte. At 4 bits the byte 0x3A gives
                // index 3 for the even x and 10 for the odd one; at 1 bit the leftmost pixel is
                // bit 7.
                unsigned idx = bpp == 8   ? row[x]
                               : bpp == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15
                                          : (row[x / 8] >> (7 - x % 8)) & 1;
                // An index past a shortened palette leaves the pixel black rather than reading
                // into the data behind the palette.
                if (idx < palCount) {
                    const unsigned char* p = d.data() + palOff + idx * 4;
                    c = RGB(p[2], p[1], p[0]);
                }
            }
            o->pixels[(size_t)y * w + x] = c;
        }
    }
    // Reached after all checks have passed, so *mask is set exactly when a colour bitmap is
    // returned too. A set mask bit becomes white and a clear one black.
    if (icon && mask) {
        *mask = (HBITMAP)makeBitmap(w, h, 1);
        GdiObject* m = FindGdiObject(*mask);
        const size_t maskBits = bits + stride * h;
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = d.data() + maskBits + maskStride * (topDown ? y : h - 1 - y);
            for (int x = 0; x < w; ++x)
                m->pixels[(size_t)y * w + x] = (row[x / 8] >> (7 - x % 8)) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        }
    }
    return bmp;
}

// A file that can't be opened and an empty file both give an empty vector. The readers then turn
// it away by its size, so LoadImageW needs no separate test.
std::vector<unsigned char> readFileBytes(const std::wstring& path)
{
    std::ifstream in(hostsys::mapPath(path), std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), {});
}

// A Windows BMP file (BITMAPFILEHEADER + a device-independent bitmap) into pixels.
HBITMAP readBmpFile(const std::vector<unsigned char>& d)
{
    // 54 bytes are the 14-byte file header plus the smallest header readDib accepts, 40 bytes.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return nullptr;
    const size_t offBits = (size_t)(d[10] | d[11] << 8 | d[12] << 16 | (unsigned)d[13] << 24);
    // readDib takes an offset of 0 to mean "right after the palette", so a zero from the file must
    // be refused here rather than passed on.
    if (!offBits) return nullptr;
    return readDib(d, 14, offBits, false, nullptr);
}

// A Windows icon file: the first image of its directory, a device-independent bitmap with its mask
// (images stored as PNG are not read).
HICON readIcoFile(const std::vector<unsigned char>& d)
{
    // Requires the 6-byte directory header with type 1 and a count other than 0, and room for one
    // 16-byte entry.
    if (d.size() < 6 + 16 || d[0] || d[1] || d[2] != 1 || d[3] || (d[4] | d[5] << 8) == 0) return nullptr;
    // The first entry starts at byte 6 and keeps its image offset 12 bytes in, so it is read from
    // byte 18. If a PNG lies there, readDib refuses it because its signature bytes read as far too
    // large a width.
    const size_t offset = (size_t)(d[18] | d[19] << 8 | d[20] << 16 | (unsigned)d[21] << 24);
    HBITMAP mask = nullptr;
    HBITMAP color = readDib(d, offset, 0, true, &mask);
    if (!color) return nullptr;
    ICONINFO ii;
    ii.hbmColor = color;
    ii.hbmMask = mask;
    // The new icon takes over both bitmaps, so they must not be deleted here.
    return CreateIconIndirect(&ii);
}

}  // namespace

// The table keeps ownership: the pointer is good until the object is deleted. A null handle gives
// null, since handle numbers start above zero.
GdiObject* FindGdiObject(HGDIOBJ h)
{
    auto& t = objectTable().objects;
    auto it = t.find((UINT_PTR)h);
    return it == t.end() ? nullptr : it->second.get();
}

// Takes ownership and does not fail or check the object. Once it returns, the object ends through
// DeleteObject or with the program.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> obj)
{
    auto& t = objectTable();
    HGDIOBJ h = (HGDIOBJ)t.next;
    t.next += 0x10;
    t.objects[(UINT_PTR)h] = std::move(obj);
    return h;
}

LOGFONTW DefaultGuiFont()
{
    LOGFONTW lf;
    // A negative height asks for a character height of 12 rather than a cell height that includes
    // the internal leading.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::wcscpy(lf.lfFaceName, L"宋体");
    return lf;
}

}  // namespace hostwin

using namespace hostwin;

namespace win {

// Returns the handle unchanged, even an unknown one, so the call can wrap a creation call. Once
// flagged, the object survives DeleteObject, which suits handles kept in a cache.
HGDIOBJ MakeStockObject(HGDIOBJ obj)
{
    if (GdiObject* o = FindGdiObject(obj)) o->stock = true;
    return obj;
}

// Returns the bitmap's own log by reference, so the caller can change it, and the reference dies
// with the bitmap. Any other handle gets one shared vector, emptied on each such call so that
// entries written to it by an earlier caller don't show up.
std::vector<GdiOp>& BitmapLog(HBITMAP bitmap)
{
    static std::vector<GdiOp> none;
    GdiObject* o = FindGdiObject(bitmap);
    if (!o || o->kind != GdiKind::Bitmap) {
        none.clear();
        return none;
    }
    return o->log;
}

}  // namespace win

// Makes each object once and returns the cached handle afterwards, so callers can compare stock
// handles for equality.
HGDIOBJ GetStockObject(int index)
{
    auto& t = objectTable();
    // Number 9 is a gap in the stock numbering. Without this test it would fall into the default
    // case and come back as a font.
    if (index < 0 || index > DC_PEN || index == 9) return nullptr;
    if (t.stock[index]) return t.stock[index];
    HGDIOBJ h = nullptr;
    switch (index) {
        case WHITE_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
        case LTGRAY_BRUSH: h = CreateSolidBrush(RGB(192, 192, 192)); break;
        case GRAY_BRUSH: h = CreateSolidBrush(RGB(128, 128, 128)); break;
        case DKGRAY_BRUSH: h = CreateSolidBrush(RGB(64, 64, 64)); break;
        case BLACK_BRUSH: h = CreateSolidBrush(RGB(0, 0, 0)); break;
        // CreateSolidBrush takes no style, so the null brush has to go through a LOGBRUSH.
        case NULL_BRUSH: {
            LOGBRUSH lb;
            lb.lbStyle = BS_NULL;
            h = CreateBrushIndirect(&lb);
            break;
        }
        case WHITE_PEN: h = CreatePen(PS_SOLID, 1, RGB(255, 255, 255)); break;
        case BLACK_PEN: h = CreatePen(PS_SOLID, 1, RGB(0, 0, 0)); break;
        case NULL_PEN: h = CreatePen(PS_NULL, 1, 0); break;
        case DEFAULT_PALETTE: h = AddGdiObject(make(GdiKind::Palette)); break;
        case DC_BRUSH: h = CreateSolidBrush(RGB(255, 255, 255)); break;
        case DC_PEN: h = CreatePen(PS_SOLID, 1, 0); break;
        // The remaining numbers are fonts. They share the default GUI font, except that the three
        // fixed-pitch ones change the pitch and face.
        default: {
            LOGFONTW lf = DefaultGuiFont();
            if (index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT) {
                lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
                std::wcscpy(lf.lfFaceName, L"Courier New");
            }
            h = CreateFontIndirectW(&lf);
        }
    }
    // The flag must be set before the handle is handed out: if a caller could delete the object,
    // the cache would keep returning a dead handle.
    win::MakeStockObject(h);
    t.stock[index] = h;
    return h;
}

// Reports success for a stock object without touching it, and failure for an unknown handle, such
// as one deleted twice.
BOOL DeleteObject(HGDIOBJ obj)
{
    GdiObject* o = FindGdiObject(obj);
    if (!o) return FALSE;
    if (o->stock) return TRUE;
    // An object still selected into a DC stays alive, as the system refuses to delete it.
    if (o->selectedCount > 0) return FALSE;
    // An icon owns its two bitmaps, so they go with it. The results are ignored, so a bitmap that
    // is already gone does not stop the icon's deletion. A pattern brush, by contrast, leaves its
    // bitmap alone.
    if (o->kind == GdiKind::Icon) {
        DeleteObject(o->iconColor);
        DeleteObject(o->iconMask);
    }
    objectTable().objects.erase((UINT_PTR)obj);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ obj)
{
    GdiObject* o = FindGdiObject(obj);
    // DCs live outside this table, so a handle not found here is tried as a DC before the answer
    // is 0. Icons are found but also answer 0, through the default case.
    if (!o) return FindDc((HDC)obj) ? 3 : 0;
    switch (o->kind) {
        case GdiKind::Pen: return OBJ_PEN;
        case GdiKind::Brush: return OBJ_BRUSH;
        case GdiKind::Font: return OBJ_FONT;
        case GdiKind::Bitmap: return OBJ_BITMAP;
        case GdiKind::Region: return OBJ_REGION;
        case GdiKind::Palette: return OBJ_PAL;
        default: return 0;
    }
}

// Returns the full structure size even when out is null or size is too small, and writes nothing
// then. A caller can therefore ask for the size first. Kinds without a structure here, such as
// regions, give 0.
int GetObjectW(HGDIOBJ obj, int size, LPVOID out)
{
    GdiObject* o = FindGdiObject(obj);
    if (!o) return 0;
    switch (o->kind) {
        case GdiKind::Font:
            if (out && size >= (int)sizeof(LOGFONTW)) *(LOGFONTW*)out = o->font;
            return sizeof(LOGFONTW);
        case GdiKind::Bitmap: {
            BITMAP bm;
            bm.bmWidth = o->width;
            bm.bmHeight = o->height;
            bm.bmBitsPixel = (WORD)o->bitsPerPixel;
            // Rows are rounded up to 16 bits: a width of 10 at 1 bit gives 25 / 16 * 2 = 2 bytes,
            // and at 24 bits 255 / 16 * 2 = 30.
            bm.bmWidthBytes = ((o->width * o->bitsPerPixel + 15) / 16) * 2;
            if (out && size >= (int)sizeof(BITMAP)) *(BITMAP*)out = bm;
            return sizeof(BITMAP);
        }
        case GdiKind::Pen: {
            LOGPEN lp;
            lp.lopnStyle = (UINT)o->penStyle;
            lp.lopnWidth.x = o->penWidth;
            lp.lopnColor = o->color;
            if (out && size >= (int)sizeof(LOGPEN)) *(LOGPEN*)out = lp;
            return sizeof(LOGPEN);
        }
        case GdiKind::Brush: {
            LOGBRUSH lb;
            lb.lbStyle = o->brushStyle;
            lb.lbColor = o->color;
            lb.lbHatch = (ULONG_PTR)o->hatch;
            if (out && size >= (int)sizeof(LOGBRUSH)) *(LOGBRUSH*)out = lb;
            return sizeof(LOGBRUSH);
        }
        default: return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto o = make(GdiKind::Pen);
    o->penStyle = style & PS_STYLE_MASK;
    // A width of 0 is a valid request for the thinnest pen, and becomes 1 like any negative width.
    o->penWidth = std::max(1, width);
    o->color = color;
    return (HPEN)AddGdiObject(std::move(o));
}

HPEN CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD, const DWORD*)
{
    if (!brush) return nullptr;
    // The alternate-pixel style exists only for one-pixel cosmetic pens.
    if ((style & PS_STYLE_MASK) == PS_ALTERNATE && ((style & PS_TYPE_MASK) != PS_COSMETIC || width != 1))
        return nullptr;
    // Of the extended style just the line style bits go on, and of the brush just its colour.
    return CreatePen((int)(style & PS_STYLE_MASK), (int)width, brush->lbColor);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto o = make(GdiKind::Brush);
    o->color = color;
    return (HBRUSH)AddGdiObject(std::move(o));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color)
{
    auto o = make(GdiKind::Brush);
    o->brushStyle = BS_HATCHED;
    o->hatch = hatch;
    o->color = color;
    return (HBRUSH)AddGdiObject(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    GdiObject* b = FindGdiObject(bitmap);
    if (!b || b->kind != GdiKind::Bitmap) return nullptr;
    auto o = make(GdiKind::Brush);
    o->brushStyle = BS_PATTERN;
    // The brush stores the handle and not a copy of the pixels, so the pattern can be looked up
    // only while the bitmap exists.
    o->pattern = bitmap;
    // The top-left pixel stands as the brush's plain colour; an empty bitmap gives black.
    o->color = b->pixels.empty() ? 0 : b->pixels[0];
    return (HBRUSH)AddGdiObject(std::move(o));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return nullptr;
    // For a pattern, lbHatch carries a bitmap handle. Storing it as a hatch number below would cut
    // the handle to an int and skip the check that it names a bitmap.
    if (lb->lbStyle == BS_PATTERN) return CreatePatternBrush((HBITMAP)lb->lbHatch);
    auto o = make(GdiKind::Brush);
    o->brushStyle = lb->lbStyle;
    o->color = lb->lbColor;
    o->hatch = (int)lb->lbHatch;
    return (HBRUSH)AddGdiObject(std::move(o));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf)
{
    if (!lf) return nullptr;
    auto o = make(GdiKind::Font);
    o->font = *lf;
    // The caller's face name may fill the whole array with no terminator, and string functions
    // would then run past it.
    o->font.lfFaceName[LF_FACESIZE - 1] = 0;
    return (HFONT)AddGdiObject(std::move(o));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    lf.lfUnderline = (BYTE)underline;
    lf.lfStrikeOut = (BYTE)strikeOut;
    lf.lfCharSet = (BYTE)charSet;
    lf.lfOutPrecision = (BYTE)outPrecision;
    lf.lfClipPrecision = (BYTE)clipPrecision;
    lf.lfQuality = (BYTE)quality;
    lf.lfPitchAndFamily = (BYTE)pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters; a longer name is cut, and CreateFontIndirectW
    // writes the final zero.
    if (face) std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DeviceContext* d = FindDc(dc);
    int bpp = 32;
    // A memory DC passes on the depth of the bitmap selected into it, or 1 if there is none. To
    // get a colour bitmap, pass the window's DC rather than a fresh memory DC.
    if (d && d->memory) {
        GdiObject* b = DcBitmap(*d);
        bpp = b ? b->bitsPerPixel : 1;
    }
    return (HBITMAP)makeBitmap(width, height, bpp);
}

HBITMAP CreateBitmap(int width, int height, UINT, UINT bpp, const void* bits)
{
    HBITMAP h = (HBITMAP)makeBitmap(width, height, (int)bpp);
    GdiObject* o = FindGdiObject(h);
    if (bits && bpp == 1) {
        auto* b = (const unsigned char*)bits;
        // One-bit rows are padded to 16 bits here, not to 32 as in a DIB: a width of 10 takes 2
        // bytes and 17 takes 4.
        size_t stride = ((size_t)width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                o->pixels[(size_t)y * width + x] =
                    ((b[y * stride + x / 8] >> (7 - x % 8)) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    } else if (bits && bpp == 32) {
        // Rows of 32-bit pixels need no padding, so the raster can be filled as one run, four
        // bytes per pixel in blue, green, red order.
        auto* p = (const unsigned char*)bits;
        for (size_t i = 0; i < o->pixels.size(); ++i) o->pixels[i] = RGB(p[i * 4 + 2], p[i * 4 + 1], p[i * 4]);
    } else if (bpp == 1) {
        std::fill(o->pixels.begin(), o->pixels.end(), RGB(0, 0, 0));
    }
    return h;
}

// header gives the size of the bitmap, while info describes the layout of bits. Without CBM_INIT,
// or with either pointer null, the result is a black bitmap of that size.
HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT)
{
    if (!header) return nullptr;
    int w = header->biWidth, h = std::abs(header->biHeight);
    HBITMAP bmp = (HBITMAP)makeBitmap(w, h, 32);
    if (!(init & CBM_INIT) || !bits || !info) return bmp;
    GdiObject* o = FindGdiObject(bmp);
    int bpp = info->bmiHeader.biBitCount;
    size_t stride = ((size_t)w * bpp + 31) / 32 * 4;
    const RGBQUAD* pal = info->bmiColors;
    auto* d = (const unsigned char*)bits;
    for (int y = 0; y < h; ++y) {
        // The row order comes from the sign in info, since that is the structure describing the
        // data.
        const unsigned char* row = d + stride * (info->bmiHeader.biHeight < 0 ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            COLORREF c = 0;
            if (bpp >= 24) {
                const unsigned char* p = row + x * (bpp / 8);
                c = RGB(p[2], p[1], p[0]);
            } else if (bpp == 8 || bpp == 4 || bpp == 1) {
                unsigned idx = bpp == 8   ? row[x]
                               : bpp == 4 ? (row[x / 2] >> (x % 2 ? 0 : 4)) & 15
                                          : (row[x / 8] >> (7 - x % 8)) & 1;
                c = RGB(pal[idx].rgbRed, pal[idx].rgbGreen, pal[idx].rgbBlue);
            }
            o->pixels[(size_t)y * w + x] = c;
        }
    }
    return bmp;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    if (bits) *bits = nullptr;  // pixels live in the model's own raster, not in caller-visible memory
    if (!info) return nullptr;
    // Reports 32 bits whatever depth the caller's header states.
    return (HBITMAP)makeBitmap(info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight), 32);
}

HANDLE LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (!(flags & LR_LOADFROMFILE) || IS_INTRESOURCE(name) || !name) return nullptr;
    const std::vector<unsigned char> d = readFileBytes(name);
    // The type is told from the first four bytes, not from the file name: 0, 0, 1, 0 marks an
    // icon. An icon file is refused when a bitmap was asked for.
    if (d.size() >= 4 && !d[0] && !d[1] && d[2] == 1 && !d[3]) return type == IMAGE_BITMAP ? nullptr : readIcoFile(d);
    HBITMAP bmp = readBmpFile(d);
    if (!bmp) return nullptr;
    if (type == IMAGE_BITMAP) return bmp;
    ICONINFO ii;
    ii.hbmColor = bmp;
    GdiObject* b = FindGdiObject(bmp);
    // A plain bitmap used as an icon has no mask of its own. An all-black mask makes each pixel
    // opaque.
    ii.hbmMask = CreateBitmap(b->width, b->height, 1, 1, nullptr);
    (void)cx;
    (void)cy;
    return CreateIconIndirect(&ii);
}

// Keeps the two handles themselves, so the icon owns them from here on and deleting it deletes
// them. The size follows the colour bitmap.
HICON CreateIconIndirect(ICONINFO* info)
{
    if (!info) return nullptr;
    auto o = make(GdiKind::Icon);
    o->iconColor = info->hbmColor;
    o->iconMask = info->hbmMask;
    if (GdiObject* c = FindGdiObject(info->hbmColor)) {
        o->width = c->width;
        o->height = c->height;
    }
    return (HICON)AddGdiObject(std::move(o));
}

BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    GdiObject* o = FindGdiObject(icon);
    if (!o || o->kind != GdiKind::Icon || !info) return FALSE;
    // These are the icon's own handles, not copies: deleting them takes the images from the icon.
    info->hbmColor = o->iconColor;
    info->hbmMask = o->iconMask;
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    GdiObject* o = FindGdiObject(icon);
    if (!o || o->kind != GdiKind::Icon) return nullptr;
    // The copy carries the size but no bitmaps. If both icons held the same handles, deleting one
    // would delete the images of the other.
    auto c = make(GdiKind::Icon);
    c->width = o->width;
    c->height = o->height;
    return (HICON)AddGdiObject(std::move(c));
}

BOOL DestroyIcon(HICON icon) { return DeleteObject(icon); }

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    // Stock icons and icons named by resource: one handle per name for the session.
    static std::map<std::wstring, HICON> icons;
    // Number 32512 becomes the key "#32512", which is also how a number is written as a string
    // name, so both forms reach the same icon.
    std::wstring key = IS_INTRESOURCE(name) ? L"#" + std::to_wstring((ULONG_PTR)name) : name ? name : L"";
    auto& h = icons[key];
    if (!h) {
        auto o = make(GdiKind::Icon);
        o->width = o->height = 32;
        // The stock flag makes DestroyIcon report success and keep the object, so the handle in
        // the map stays usable.
        o->stock = true;
        h = (HICON)AddGdiObject(std::move(o));
    }
    return h;
}

// Shares the icon map, so a cursor and an icon of the same name are one handle.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) { return LoadIconW(instance, name); }

HPALETTE SelectPalette(HDC, HPALETTE palette, BOOL) { return palette; }
UINT RealizePalette(HDC) { return 0; }

HRGN CreateRectRgn(int l, int t, int r, int b) { return (HRGN)makeRegion({RECT{l, t, r, b}}); }
HRGN CreateRectRgnIndirect(const RECT* r) { return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr; }

HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h)
{
    // Rounded corners as a stack of bands: the middle band full width, the corner rows cut by the ellipse.
    std::vector<RECT> rects;
    // w and h are the full size of the corner ellipse, so the radii are half of them, held between
    // 0 and half of the rectangle.
    int ry = std::max(0, std::min(h / 2, (b - t) / 2)), rx = std::max(0, std::min(w / 2, (r - l) / 2));
    for (int y = t; y < b; ++y) {
        // dy counts rows away from the straight part. For t = 0, b = 10 and ry = 3 it is 3, 2, 1
        // for rows 0 to 2, 0 for rows 3 to 6, then 1, 2, 3, so top and bottom mirror each other.
        int dy = y < t + ry ? t + ry - y : y >= b - ry ? y - (b - ry) + 1 : 0;
        int inset = 0;
        if (dy > 0 && ry > 0) {
            double f = 1.0 - (double)(dy * dy) / (ry * ry);
            // With rx = ry = 3, dy = 2 gives 3 * sqrt(5/9) = 2.24, rounded to 2, so the inset is
            // 1. dy = 1 gives inset 0 and dy = 3 gives 3.
            inset = rx - (int)(rx * (f > 0 ? std::sqrt(f) : 0) + 0.5);
        }
        rects.push_back(RECT{l + inset, y, r - inset, y + 1});
    }
    return (HRGN)makeRegion(rects);
}

// With corners as large as the box, no straight part is needed. Rows whose insets meet, such as
// the first row of a 10 by 10 circle, are empty and makeRegion drops them.
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return CreateRoundRectRgn(l, t, r, b, r - l, b - t); }

namespace {

// Region arithmetic over a pixel-exact band decomposition: each rectangle list is split into the
// elementary cells of the combined grid, so AND, OR, XOR and DIFF are exact for rectangle unions.
std::vector<RECT> combine(const std::vector<RECT>& a, const std::vector<RECT>& b, int mode)
{
    if (mode == RGN_COPY) return a;
    // Collects every edge of both lists. Once sorted and made unique, neighbouring edges bound
    // cells that no rectangle cuts through.
    std::vector<LONG> xs, ys;
    for (auto* v : {&a, &b})
        for (const RECT& r : *v) {
            xs.push_back(r.left);
            xs.push_back(r.right);
            ys.push_back(r.top);
            ys.push_back(r.bottom);
        }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Left and top edges belong to a rectangle, right and bottom ones don't, so rectangles that
    // touch don't overlap.
    auto inside = [](const std::vector<RECT>& v, LONG x, LONG y) {
        for (const RECT& r : v)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    };
    std::vector<RECT> out;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        // Joins neighbouring cells of a band into one rectangle. XOR of {0,0,10,10} and
        // {5,0,15,10} has the x edges 0, 5, 10, 15; the cells test in, out, in, which gives
        // {0,0,5,10} and {10,0,15,10}.
        RECT run{0, ys[j], 0, ys[j + 1]};
        bool open = false;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            bool ia = inside(a, xs[i], ys[j]), ib = inside(b, xs[i], ys[j]);
            bool in = mode == RGN_AND ? ia && ib : mode == RGN_OR ? ia || ib : mode == RGN_XOR ? ia != ib : ia && !ib;
            if (in && !open) {
                run.left = xs[i];
                open = true;
            }
            if (!in && open) {
                run.right = xs[i];
                out.push_back(run);
                open = false;
            }
        }
        // A run that reaches the last edge has no following cell to close it.
        if (open) {
            run.right = xs.back();
            out.push_back(run);
        }
    }
    return out;
}

// Goes by the number of rectangles, which works because neither makeRegion nor combine leaves
// empty ones in a list.
int regionType(const std::vector<RECT>& r)
{
    return r.empty() ? NULLREGION : r.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode)
{
    GdiObject *d = FindGdiObject(dst), *ra = FindGdiObject(a), *rb = FindGdiObject(b);
    if (!d || !ra || (mode != RGN_COPY && !rb)) return ERROR;
    // combine builds a new list before the assignment, so dst may be the same region as a or b.
    // dst must already exist: its old contents are replaced.
    d->rects = combine(ra->rects, rb ? rb->rects : std::vector<RECT>{}, mode);
    return regionType(d->rects);
}

BOOL PtInRegion(HRGN rgn, int x, int y)
{
    GdiObject* o = FindGdiObject(rgn);
    if (!o) return FALSE;
    for (const RECT& r : o->rects)
        if (PtInRect(&r, POINT{x, y})) return TRUE;
    return FALSE;
}

int GetRgnBox(HRGN rgn, LPRECT rect)
{
    GdiObject* o = FindGdiObject(rgn);
    if (!o || !rect) return ERROR;
    // UnionRect ignores an empty rectangle, so starting from one makes the first union equal the
    // first rectangle. An empty region leaves the box empty.
    SetRectEmpty(rect);
    for (const RECT& r : o->rects) UnionRect(rect, rect, &r);
    return regionType(o->rects);
}
