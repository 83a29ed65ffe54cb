/*
 * Turns a block's preview icon, a packed bitmap held as raw bytes, into an image list entry.
 * AddPreviewPicture copies the icon into global memory, makes a screen bitmap from that and adds
 * it to the list, freeing both temporaries itself. A failure at either step comes through as a
 * null handle and ends as index -1.
 */
#include "symbolchooser/library/PreviewDib.h"

#include <cstring>

#include "win/WinBase.h"
#include "win/WinUser.h"

int DibColorCount(const BITMAPINFOHEADER* header)
{
    if (header->biClrUsed != 0) return static_cast<int>(header->biClrUsed);
    switch (header->biBitCount) {
        case 1: return 2;
        case 4: return 16;
        case 8: return 256;
        default: return 0;
    }
}

int DibPaletteSize(const BITMAPINFOHEADER* header) { return 4 * DibColorCount(header); }

namespace {

// The bits' size: the header's image size, or rows of 32-bit aligned pixels when it gives none.
size_t DibImageSize(const BITMAPINFOHEADER* header)
{
    if (header->biSizeImage) return header->biSizeImage;
    // Rows are padded to 32 bits: 33 pixels at 8 bits are 264 bits, rounded up to 9 words or 36
    // bytes. A negative height marks a top-down bitmap and counts by its magnitude.
    size_t stride =
        ((size_t(header->biWidth < 0 ? -header->biWidth : header->biWidth) * header->biBitCount + 31) / 32) * 4;
    return stride * size_t(header->biHeight < 0 ? -header->biHeight : header->biHeight);
}

}  // namespace

HGLOBAL PreviewDibToGlobal(const AcDbBlockTableRecord::PreviewIcon& icon)
{
    if (size_t(icon.length()) < sizeof(BITMAPINFOHEADER)) return nullptr;
    BITMAPINFOHEADER header;
    std::memcpy(&header, icon.asArrayPtr(), sizeof header);
    // Both limits matter because biSize is the offset at which the palette and bits are looked
    // for.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size_t(icon.length())) return nullptr;
    size_t bytes = header.biSize + DibPaletteSize(&header) + DibImageSize(&header);
    // A damaged icon that promises more than it holds is refused rather than read past its end.
    if (bytes > size_t(icon.length())) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory) return nullptr;
    std::memcpy(GlobalLock(memory), icon.asArrayPtr(), bytes);
    GlobalUnlock(memory);
    return memory;
}

HBITMAP DibToBitmap(HGLOBAL dib, CPalette* palette)
{
    if (!dib) return nullptr;
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(dib));
    if (!info) return nullptr;
    HDC screen = GetDC(nullptr);
    HPALETTE previous = nullptr;
    if (palette) {
        previous = SelectPalette(screen, static_cast<HPALETTE>(palette->GetSafeHandle()), FALSE);
        RealizePalette(screen);
    }
    // The bits follow header and palette directly, so this offset must agree with the sum in
    // PreviewDibToGlobal.
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + info->bmiHeader.biSize + DibPaletteSize(&info->bmiHeader);
    HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
    // The screen DC is shared, so its former palette goes back before the release.
    if (palette) SelectPalette(screen, previous, FALSE);
    ReleaseDC(nullptr, screen);
    GlobalUnlock(dib);
    return bitmap;
}

int AddPreviewPicture(CImageList& images, const AcDbBlockTableRecord::PreviewIcon& icon, bool useFallbackIcon)
{
    if (icon.isEmpty())
        return useFallbackIcon ? images.Add(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kNoPreviewIconId))) : -1;
    HGLOBAL dib = PreviewDibToGlobal(icon);
    HBITMAP bitmap = DibToBitmap(dib);
    int index = -1;
    if (bitmap) {
        // The CBitmap takes over the handle and deletes it at the end of this block; the image
        // list keeps its own copy of the pixels.
        CBitmap picture;
        picture.Attach(bitmap);
        index = images.Add(&picture, kPreviewTransparent);
    }
    if (dib) GlobalFree(dib);
    return index;
}
