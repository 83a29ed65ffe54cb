#pragma once
// Block preview icons (packed device-independent bitmaps: header, palette, bits) turned into the 32 by 32
// pictures of the library's lists.
#include "db/AcDbBlockTableRecord.h"
#include "win/afxcmn.h"

// Palette entries of a packed bitmap: its colours-used field, else 2, 16 or 256 for 1, 4 or 8 bits a pixel,
// else 0. DibPaletteSize is that in bytes.
int DibColorCount(const BITMAPINFOHEADER* header);
int DibPaletteSize(const BITMAPINFOHEADER* header);
// Header, palette and bits copied into new movable, zero-filled global memory (null for a damaged icon).
HGLOBAL PreviewDibToGlobal(const AcDbBlockTableRecord::PreviewIcon& icon);
// A screen bitmap of the global bitmap; null when the handle is empty or cannot be locked.
HBITMAP DibToBitmap(HGLOBAL dib, CPalette* palette = nullptr);

// The magenta that is transparent in every preview picture, and the icon a block without one shows.
constexpr COLORREF kPreviewTransparent = RGB(255, 0, 255);
constexpr UINT kNoPreviewIconId = 203;

// Adds the block's picture to a 32 by 32 image list; answers the image index or -1 when the icon cannot
// be turned into a bitmap. Without an icon, and when useFallbackIcon, icon 203 takes its place.
int AddPreviewPicture(CImageList& images, const AcDbBlockTableRecord::PreviewIcon& icon, bool useFallbackIcon);
