// LoadImage from files: icon files (.ico) with their masks beside bitmap files.
#include <filesystem>
#include <fstream>
#include <vector>

#include "WinTestSupport.h"
#include "testsupport/SuiteTest.h"

using namespace wintest;

namespace {

class IconFile : public WindowTest {};

void Put16(std::vector<unsigned char>& d, unsigned v)
{
    d.insert(d.end(), {(unsigned char)v, (unsigned char)(v >> 8)});
}
void Put32(std::vector<unsigned char>& d, unsigned v)
{
    Put16(d, v & 0xFFFF);
    Put16(d, v >> 16);
}

// A 2 x 2 icon, 32 bits: bottom row red, top row blue; the mask clears the top-right pixel.
std::vector<unsigned char> TwoByTwoIcon()
{
    std::vector<unsigned char> d;
    Put16(d, 0), Put16(d, 1), Put16(d, 1);                       // directory: one icon image
    d.insert(d.end(), {2, 2, 0, 0}), Put16(d, 1), Put16(d, 32);  // 2 x 2, planes, bits
    Put32(d, 40 + 16 + 8), Put32(d, 22);                         // size, offset
    Put32(d, 40), Put32(d, 2), Put32(d, 4), Put16(d, 1), Put16(d, 32);
    for (int i = 0; i < 6; ++i) Put32(d, 0);
    // Colour rows bottom up (BGRA), then mask rows bottom up (4 bytes each).
    d.insert(d.end(), {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255});
    d.insert(d.end(), {0x00, 0, 0, 0, 0x40, 0, 0, 0});
    return d;
}

COLORREF Pixel(HBITMAP bmp, int x, int y)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    const COLORREF c = GetPixel(mem, x, y);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return c;
}

TEST_F(IconFile, IconFilesReadWithTheirMasks)
{
    const std::filesystem::path dir = suite::TestDir();
    const auto file = dir / "open.ico";
    const std::vector<unsigned char> bytes = TwoByTwoIcon();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    HICON icon = (HICON)LoadImage(nullptr, file.wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(icon, nullptr);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(Pixel(info.hbmColor, 0, 1), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(info.hbmColor, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(info.hbmMask, 1, 0), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(info.hbmMask, 0, 0), RGB(0, 0, 0));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
    // Not a bitmap; a cut file gives nothing.
    EXPECT_EQ(LoadImage(nullptr, file.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    std::ofstream(dir / "cut.ico", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 40);
    EXPECT_EQ(LoadImage(nullptr, (dir / "cut.ico").wstring().c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
}

}  // namespace
