// Loads arbitrary bytes as a picture file (bitmap or icon), as the library's and the tree's pictures are
// loaded, and draws it into a memory device context.
#include "FuzzFile.h"
#include "sys/hostonly/Problems.h"
#include "win/WinGdi.h"
#include "win/WinUser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    hostsys::setProblemSink([](const std::wstring&) {});
    const std::wstring file = WriteFuzzFile(data, size, ".bmp");
    if (auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))) {
        BITMAP info = {};
        GetObjectW(bitmap, sizeof info, &info);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int y = 0; y < info.bmHeight && y < 64; y += 7)
            for (int x = 0; x < info.bmWidth && x < 64; x += 7) GetPixel(dc, x, y);
        HDC target = CreateCompatibleDC(nullptr);
        HBITMAP canvas = CreateCompatibleBitmap(target, 32, 32);
        HGDIOBJ oldCanvas = SelectObject(target, canvas);
        BitBlt(target, 0, 0, 32, 32, dc, 0, 0, SRCCOPY);
        SelectObject(target, oldCanvas);
        SelectObject(dc, old);
        DeleteObject(canvas);
        DeleteDC(target);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    if (HANDLE icon = LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE))
        DestroyIcon(static_cast<HICON>(icon));
    hostsys::takeProblems();
    return 0;
}
