// Image lists: images kept as bitmaps (with their mask), drawn into DCs as recorded image operations and
// blitted into the raster of memory DCs.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "win/CommCtrl.h"
#include "win/internal/GdiObjects.h"

namespace {

// Both vectors hold cx * cy entries of the owning list, row by row, and one index addresses the
// same pixel in each. In a 16 wide list the pixel at x 3, y 2 is entry 2 * 16 + 3 = 35.
struct Image {
    std::vector<COLORREF> pixels;
    std::vector<bool> transparent;
};

struct ImageList {
    int cx = 16;
    int cy = 16;
    // Of these bits only ILC_MASK is consulted here: without it addBitmap marks no pixel
    // transparent.
    UINT flags = 0;
    // CLR_NONE makes ImageList_DrawEx skip transparent pixels; another colour can be painted in
    // their place.
    COLORREF bk = CLR_NONE;
    std::vector<Image> images;
    int overlays[16] = {};
};

// The map owns the lists. Being a function-local static, it is built on first use and does not
// depend on the order in which globals are initialised.
std::map<HIMAGELIST, std::unique_ptr<ImageList>>& lists()
{
    static std::map<HIMAGELIST, std::unique_ptr<ImageList>> m;
    return m;
}

// The pointer is borrowed and stays valid until ImageList_Destroy: adding other lists does not
// move it, because the map holds each list through a unique_ptr. An unknown handle gives nullptr,
// which the callers turn into their failure result.
ImageList* find(HIMAGELIST h)
{
    auto it = lists().find(h);
    return it == lists().end() ? nullptr : it->second.get();
}

// Cuts a bitmap into images of the list's size, left to right; masked pixels become transparent.
int addBitmap(ImageList& l, HBITMAP bmp, const std::function<bool(int, int, COLORREF)>& isMasked)
{
    auto* b = hostwin::FindGdiObject(bmp);
    if (!b || b->kind != hostwin::GdiKind::Bitmap || l.cx <= 0) return -1;
    int first = (int)l.images.size();
    // A bitmap narrower than one image still yields one, and leftover columns are dropped. With cx
    // 16, a width of 50 gives 3 images and ignores columns 48 and 49, while a width of 10 gives 1.
    int count = std::max(1, b->width / l.cx);
    for (int k = 0; k < count; ++k) {
        Image img;
        // Start black and opaque, so that parts of the image beyond the bitmap's edge have defined
        // values.
        img.pixels.assign((size_t)l.cx * l.cy, 0);
        img.transparent.assign((size_t)l.cx * l.cy, false);
        for (int y = 0; y < l.cy && y < b->height; ++y)
            for (int x = 0; x < l.cx && k * l.cx + x < b->width; ++x) {
                COLORREF c = b->pixels[(size_t)y * b->width + k * l.cx + x];
                img.pixels[(size_t)y * l.cx + x] = c;
                // isMasked receives bitmap coordinates, not coordinates within the image, since a
                // mask bitmap is laid out as the same strip. It is not called at all when the list
                // lacks ILC_MASK.
                img.transparent[(size_t)y * l.cx + x] = (l.flags & ILC_MASK) && isMasked(k * l.cx + x, y, c);
            }
        l.images.push_back(img);
    }
    // With several images cut from one strip, the caller gets the index of the first; the others
    // follow it directly.
    return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx <= 0 || cy <= 0) return nullptr;
    // Handles are plain numbers used as map keys, not addresses. The counter only moves forward,
    // so the handle of a destroyed list is not handed out again and simply finds nothing.
    static UINT_PTR next = 0x40010;
    HIMAGELIST h = (HIMAGELIST)next;
    next += 0x10;
    auto l = std::make_unique<ImageList>();
    l->cx = cx;
    l->cy = cy;
    l->flags = flags;
    // The initial count reserves room only; the new list holds no images. A negative value is
    // raised to 0, as it would otherwise convert to a huge size.
    l->images.reserve(std::max(0, initial));
    lists()[h] = std::move(l);
    return h;
}

BOOL ImageList_Destroy(HIMAGELIST h) { return lists().erase(h) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST h)
{
    ImageList* l = find(h);
    return l ? (int)l->images.size() : 0;
}

// Shrinking drops images from the end; growing appends black, opaque ones, ready to be filled
// through ImageList_Replace.
BOOL ImageList_SetImageCount(HIMAGELIST h, UINT count)
{
    ImageList* l = find(h);
    if (!l) return FALSE;
    Image blank;
    blank.pixels.assign((size_t)l->cx * l->cy, 0);
    blank.transparent.assign((size_t)l->cx * l->cy, false);
    l->images.resize(count, blank);
    return TRUE;
}

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask)
{
    ImageList* l = find(h);
    if (!l) return -1;
    // When the lookup yields no object, m is null and the lambda below answers false for each
    // pixel, so the images come out opaque. The same holds for pixels outside a mask smaller than
    // the image bitmap.
    auto* m = hostwin::FindGdiObject(mask);
    return addBitmap(*l, image, [&](int x, int y, COLORREF) {
        // A set (white) mask pixel is transparent.
        return m && x < m->width && y < m->height && m->pixels[(size_t)y * m->width + x] != RGB(0, 0, 0);
    });
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF maskColor)
{
    ImageList* l = find(h);
    if (!l) return -1;
    // Only an exact match with maskColor becomes transparent, and only in a list created with
    // ILC_MASK.
    return addBitmap(*l, image, [&](int, int, COLORREF c) { return c == maskColor; });
}

// An index outside the list, such as -1, appends; a valid one overwrites that slot. The result is
// the index actually used, or -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST h, int index, HICON icon)
{
    ImageList* l = find(h);
    ICONINFO ii;
    if (!l || !GetIconInfo(icon, &ii) || !ii.hbmColor) {
        // Icons without bitmaps (stock icons) still take a slot, drawn as a recorded image.
        if (!l || !icon) return -1;
        Image img;
        img.pixels.assign((size_t)l->cx * l->cy, 0);
        img.transparent.assign((size_t)l->cx * l->cy, false);
        if (index < 0 || index >= (int)l->images.size()) {
            l->images.push_back(img);
            return (int)l->images.size() - 1;
        }
        l->images[index] = img;
        return index;
    }
    // A scratch copy takes over the list's size and flags, so addBitmap can cut the icon without
    // touching the real list. Only its first image is used, even when the icon is wider than one
    // image.
    ImageList probe = *l;
    probe.images.clear();
    // An icon brings its own mask, which has to count even in a list created without ILC_MASK.
    probe.flags |= ILC_MASK;
    auto* m = hostwin::FindGdiObject(ii.hbmMask);
    addBitmap(probe, ii.hbmColor, [&](int x, int y, COLORREF) {
        return m && x < m->width && y < m->height && m->pixels[(size_t)y * m->width + x] != RGB(0, 0, 0);
    });
    if (probe.images.empty()) return -1;
    if (index < 0 || index >= (int)l->images.size()) {
        l->images.push_back(probe.images[0]);
        return (int)l->images.size() - 1;
    }
    l->images[index] = probe.images[0];
    return index;
}

// Unlike ImageList_ReplaceIcon this never appends, and it leaves the list's flags as they are, so
// the mask has an effect only with ILC_MASK. The old image survives if the new bitmap is rejected.
BOOL ImageList_Replace(HIMAGELIST h, int index, HBITMAP image, HBITMAP mask)
{
    ImageList* l = find(h);
    if (!l || index < 0 || index >= (int)l->images.size()) return FALSE;
    ImageList probe = *l;
    probe.images.clear();
    auto* m = hostwin::FindGdiObject(mask);
    addBitmap(probe, image, [&](int x, int y, COLORREF) {
        return m && x < m->width && y < m->height && m->pixels[(size_t)y * m->width + x] != RGB(0, 0, 0);
    });
    if (probe.images.empty()) return FALSE;
    l->images[index] = probe.images[0];
    return TRUE;
}

// Index -1 empties the list. Removing a single image moves the later ones down by one, so indexes
// kept by callers shift too.
BOOL ImageList_Remove(HIMAGELIST h, int index)
{
    ImageList* l = find(h);
    if (!l) return FALSE;
    if (index == -1) {
        l->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= (int)l->images.size()) return FALSE;
    l->images.erase(l->images.begin() + index);
    return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST h, int index, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF, UINT style)
{
    ImageList* l = find(h);
    hostwin::DeviceContext* d = hostwin::FindDc(dc);
    if (!l || !d || index < 0 || index >= (int)l->images.size()) return FALSE;
    // Zero stands for the list's own size. Nothing is scaled: dx 8 on a 16 wide image paints its
    // left 8 columns, and a larger dx paints no pixels beyond column 15, though the recorded
    // rectangle spans the full width asked for.
    int w = dx ? dx : l->cx, ht = dy ? dy : l->cy;
    win::GdiOp op;
    op.kind = win::GdiOpKind::Image;
    op.rect = hostwin::ToDevice(*d, RECT{x, y, x + w, y + ht});
    op.index = index;
    op.flags = style;
    // The record names the list by its handle and carries no pixels of its own.
    op.source = (UINT_PTR)h;
    op.bkColor = bk;
    const Image& img = l->images[index];
    // Any one of the three is enough. As a new list starts with CLR_NONE, it draws transparently
    // whatever bk says, until ImageList_SetBkColor gives it a colour.
    bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE || l->bk == CLR_NONE;
    for (int j = 0; j < ht && j < l->cy; ++j)
        for (int i = 0; i < w && i < l->cx; ++i) {
            size_t k = (size_t)j * l->cx + i;
            if (img.transparent[k] && transparent) continue;
            POINT p = hostwin::ToDevice(*d, x + i, y + j);
            // A transparent pixel gets here only if it must be filled: with the list's colour for
            // CLR_DEFAULT, otherwise with bk itself.
            hostwin::RasterPixel(*d, p.x, p.y, img.transparent[k] ? (bk == CLR_DEFAULT ? l->bk : bk) : img.pixels[k]);
        }
    // Copied first because op is moved from in the call below, and the order in which arguments
    // are evaluated is not fixed.
    RECT bounds = op.rect;
    hostwin::Record(*d, std::move(op), bounds);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST h, int index, HDC dc, int x, int y, UINT style)
{
    return ImageList_DrawEx(h, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy)
{
    ImageList* l = find(h);
    if (!l) return FALSE;
    if (cx) *cx = l->cx;
    if (cy) *cy = l->cy;
    return TRUE;
}

// Pixel indexes are computed from cx, so images kept from the old size would be read with the
// wrong row length or past their end.
BOOL ImageList_SetIconSize(HIMAGELIST h, int cx, int cy)
{
    ImageList* l = find(h);
    if (!l || cx <= 0 || cy <= 0) return FALSE;
    l->cx = cx;
    l->cy = cy;
    l->images.clear();  // the system empties a list whose size changes
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST h, int index, UINT)
{
    ImageList* l = find(h);
    if (!l || index < 0 || index >= (int)l->images.size()) return nullptr;
    HBITMAP color = CreateBitmap(l->cx, l->cy, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(l->cx, l->cy, 1, 1, nullptr);
    auto* c = hostwin::FindGdiObject(color);
    auto* m = hostwin::FindGdiObject(mask);
    const Image& img = l->images[index];
    c->pixels = img.pixels;
    // White marks transparent, the same convention ImageList_Add reads, so an icon made here keeps
    // its transparency when put back through ImageList_ReplaceIcon.
    for (size_t k = 0; k < img.transparent.size(); ++k)
        m->pixels[k] = img.transparent[k] ? RGB(255, 255, 255) : RGB(0, 0, 0);
    ICONINFO ii;
    ii.hbmColor = color;
    ii.hbmMask = mask;
    return CreateIconIndirect(&ii);
}

// Overlay numbers run from 1 to 15 and index the array directly, which leaves element 0 unused.
BOOL ImageList_SetOverlayImage(HIMAGELIST h, int image, int overlay)
{
    ImageList* l = find(h);
    if (!l || overlay < 1 || overlay > 15) return FALSE;
    l->overlays[overlay] = image;
    return TRUE;
}

// The previous colour is returned so that a caller can restore it. CLR_NONE means either that
// there was no background or that the handle is unknown.
COLORREF ImageList_SetBkColor(HIMAGELIST h, COLORREF color)
{
    ImageList* l = find(h);
    if (!l) return CLR_NONE;
    COLORREF old = l->bk;
    l->bk = color;
    return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST h)
{
    ImageList* l = find(h);
    return l ? l->bk : CLR_NONE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST h)
{
    ImageList* l = find(h);
    if (!l) return nullptr;
    // Creating the copy inserts into the map, but l stays valid. The assignment that follows
    // brings over the images, background and overlays under the new handle.
    HIMAGELIST copy = ImageList_Create(l->cx, l->cy, l->flags, 0, 0);
    *find(copy) = *l;
    return copy;
}

namespace {
// There is one drag at a time for the whole process; a null list means that none is running.
struct DragState {
    HIMAGELIST list = nullptr;
    int index = -1;
    POINT at;
    bool shown = false;
};
DragState& drag()
{
    static DragState d;
    return d;
}
}  // namespace

// Drag images are state only: nothing shows on a screen, but the calls answer as the system's do.
BOOL ImageList_BeginDrag(HIMAGELIST h, int index, int, int)
{
    if (!find(h)) return FALSE;
    drag() = DragState{h, index, {}, false};
    return TRUE;
}
// The position and the shown flag are stored even when no drag has begun; only the result tells
// the caller so.
BOOL ImageList_DragEnter(HWND, int x, int y)
{
    drag().at = POINT{x, y};
    drag().shown = true;
    return drag().list != nullptr;
}
BOOL ImageList_DragMove(int x, int y)
{
    drag().at = POINT{x, y};
    return drag().list != nullptr;
}
BOOL ImageList_DragLeave(HWND)
{
    drag().shown = false;
    return TRUE;
}
// Back to the defaults, so DragEnter and DragMove report FALSE until the next BeginDrag.
void ImageList_EndDrag() { drag() = DragState{}; }
BOOL ImageList_DragShowNolock(BOOL show)
{
    drag().shown = show != 0;
    return TRUE;
}
