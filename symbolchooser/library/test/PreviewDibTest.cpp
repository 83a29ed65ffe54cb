// Palette sizes of packed bitmaps and preview icons turned into list pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "symbolchooser/library/PreviewDib.h"
#include "win/WinBase.h"

namespace {

// A packed bitmap: header, palette of the bit depth, rows of one value.
AcDbBlockTableRecord::PreviewIcon PackedBitmap(int width, int height, int bits, BYTE fill)
{
    BITMAPINFOHEADER header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<WORD>(bits);
    // The same 32-bit row rounding as the code under test: 32 pixels at 24 bits make 96 bytes a
    // row.
    int stride = ((width * bits + 31) / 32) * 4;
    int palette = DibPaletteSize(&header);
    AcDbBlockTableRecord::PreviewIcon icon;
    const BYTE* p = reinterpret_cast<const BYTE*>(&header);
    for (size_t i = 0; i < sizeof header; ++i) icon.append(p[i]);
    for (int i = 0; i < palette + stride * height; ++i) icon.append(fill);
    return icon;
}

// The last case shows that a colours-used field wins over the depth: 12 entries, not 256, and so
// 48 bytes. At 24 bits without that field there is no palette.
TEST(PreviewDib, PaletteEntriesByBitDepth)
{
    struct Case {
        int bits;
        DWORD used;
        int entries;
    };
    for (const Case& c : std::initializer_list<Case>{{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {24, 0, 0}, {8, 12, 12}}) {
        BITMAPINFOHEADER header;
        header.biBitCount = static_cast<WORD>(c.bits);
        header.biClrUsed = c.used;
        EXPECT_EQ(DibColorCount(&header), c.entries) << c.bits;
        EXPECT_EQ(DibPaletteSize(&header), 4 * c.entries) << c.bits;
    }
}

// The icon holds 40 bytes of header, 256 palette entries of 4 bytes and 32 rows of 32 bytes, 2088
// in all, and the copy must match it byte for byte.
TEST(PreviewDib, IconCopiedToGlobalMemory)
{
    AcDbBlockTableRecord::PreviewIcon icon = PackedBitmap(32, 32, 8, 0x11);
    HGLOBAL memory = PreviewDibToGlobal(icon);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GlobalSize(memory), size_t(icon.length()));
    EXPECT_EQ(std::memcmp(GlobalLock(memory), icon.asArrayPtr(), icon.length()), 0);
    GlobalUnlock(memory);
    HBITMAP bitmap = DibToBitmap(memory);
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    GlobalFree(memory);
    EXPECT_EQ(DibToBitmap(nullptr), nullptr);
}

TEST(PreviewDib, DamagedIconsAreRefused)
{
    AcDbBlockTableRecord::PreviewIcon shortIcon = PackedBitmap(32, 32, 24, 0);
    // Keeps the first 100 bytes: the header is whole, but the 3072 bytes of pixels it describes
    // are not there.
    shortIcon.removeSubArray(100, shortIcon.length() - 1);
    EXPECT_EQ(PreviewDibToGlobal(shortIcon), nullptr);
    AcDbBlockTableRecord::PreviewIcon tiny;
    // A single byte, too short to hold a header at all.
    tiny.append(40);
    EXPECT_EQ(PreviewDibToGlobal(tiny), nullptr);
    CImageList images;
    images.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 0);
    // The fallback icon is for blocks without an icon; a damaged one gives -1 even when the
    // fallback is allowed. It adds nothing, so the next picture gets index 0.
    EXPECT_EQ(AddPreviewPicture(images, shortIcon, true), -1);
    EXPECT_EQ(AddPreviewPicture(images, PackedBitmap(32, 32, 24, 0x40), true), 0);
    // A block without an icon keeps its place with the fallback icon, or is left out.
    EXPECT_EQ(AddPreviewPicture(images, AcDbBlockTableRecord::PreviewIcon(), true), 1);
    EXPECT_EQ(AddPreviewPicture(images, AcDbBlockTableRecord::PreviewIcon(), false), -1);
    // Of the four calls only the valid icon and the fallback added a picture.
    EXPECT_EQ(images.GetImageCount(), 2);
}

}  // namespace
