// Recording device contexts, the deterministic font metrics, the raster behind memory DCs and regions.
#include "WinTestSupport.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

// Checks the host's GDI by drawing, then reading back either the text record kept for a window or
// the pixels of a memory bitmap. Window drawing lands in PaintLog, which is cleared wherever
// earlier drawing would mix with the expected list. Glyph widths are fixed, so exact text
// coordinates can be asserted. Objects selected into a DC are put back, or the DC released, before
// they are deleted.
class Gdi : public WindowTest {};

TEST_F(Gdi, FontMetricsAreFixed)
{
    HDC dc = GetDC(nullptr);
    // Widths add up glyph by glyph: a Latin letter takes 7, a full stop 3 and a Chinese character
    // 13, so "abcd" is 4 * 7 = 28. An empty string is 0 wide but still 13 high.
    struct Case {
        const wchar_t* text;
        LONG width;
    } cases[] = {
        {L"abcd", 28}, {L"...", 9}, {L"宋体", 26}, {L"a宋.", 7 + 13 + 3}, {L"", 0},
    };
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (const Case& c : cases) {
        SIZE sz;
        GetTextExtentPoint32W(dc, c.text, (int)wcslen(c.text), &sz);
        EXPECT_EQ(sz.cx, c.width);
        EXPECT_EQ(sz.cy, 13);
    }
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 13);
    EXPECT_EQ(tm.tmAscent, 11);
    EXPECT_EQ(tm.tmDescent, 2);
    HFONT big = CreateFontW(-25, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, L"Marlett");
    SelectObject(dc, big);
    GetTextMetricsW(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 26);
    EXPECT_EQ(tm.tmAveCharWidth, 14);
    ReleaseDC(nullptr, dc);
    EXPECT_TRUE(DeleteObject(big));
}

TEST_F(Gdi, DrawTextLaysOutAndRecordsWhatItDraws)
{
    HWND h = CreateLogWindow("w", WS_POPUP, 0, 0, 200, 100);
    HDC dc = GetDC(h);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    win::PaintLog(h).clear();
    // The cell is 40 wide: "abcdefgh" needs 56, "abcd..." takes 28 + 9 = 37, and one more letter
    // would make 44. The 13-pixel line starts at (20 - 13) / 2 = 3.
    RECT cell{10, 0, 50, 20};
    DrawTextW(dc, L"abcdefgh", -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Without DT_NOPREFIX the ampersand is a mnemonic mark and takes no width, so "Ok" starts at
    // (100 - 14) / 2 = 43.
    RECT centred{0, 0, 100, 13};
    DrawTextW(dc, L"&Ok", -1, &centred, DT_SINGLELINE | DT_CENTER);
    // Two words need 28 plus a space, too much for 30, so each word gets its own line: 3 * 13 = 39
    // high, 14 wide. DT_CALCRECT only measures, hence no third log entry.
    RECT calc{0, 0, 30, 0};
    int height = DrawTextW(dc, L"ab cd ef", -1, &calc, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 39);
    EXPECT_EQ(calc.right, 14);
    EXPECT_EQ(calc.bottom, 39);
    EXPECT_THAT(win::DescribeAll(win::PaintLog(h)),
                ElementsAre("Text \"abcd...\" at 10,3 in 10,0,50,20 flags=0x8824 #ff0000",
                            "Text \"Ok\" at 43,0 in 0,0,100,13 flags=0x21 #ff0000"));
    ReleaseDC(h, dc);
}

LRESULT paintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT left{0, 0, 50, 50}, right{60, 0, 100, 50};
    FillRect(dc, &left, GetSysColorBrush(COLOR_WINDOW));
    FillRect(dc, &right, GetSysColorBrush(COLOR_HIGHLIGHT));
    HPEN pen = CreatePen(PS_DOT, 1, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, 49, nullptr);
    LineTo(dc, 100, 49);
    SelectObject(dc, old);
    DeleteObject(pen);
    EndPaint(hwnd, &ps);
    return 0;
}

TEST_F(Gdi, APaintIsRecordedAndClippedToTheUpdateArea)
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = paintProc;
    // A system colour index plus one can stand for a class brush; the erase with it gives the
    // first #f0f0f0 entry.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"PaintTest";
    RegisterClassExW(&wc);
    HWND h =
        CreateWindowExW(0, L"PaintTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    win::PumpMessages();
    EXPECT_THAT(win::DescribeAll(win::PaintLog(h)),
                ElementsAre("FillRect 0,0,100,50 #f0f0f0", "FillRect 0,0,50,50 #ffffff", "FillRect 60,0,100,50 #3399ff",
                            "Line 0,49 100,49 #010203 style 2"));
    win::PaintLog(h).clear();
    // Touches the right fill only: the left one ends at x 50 and the line runs at y 49, so both
    // are dropped. FALSE leaves out the erase. The remaining fill is recorded with its full
    // rectangle, not cut to the update area.
    RECT part{70, 0, 80, 10};
    InvalidateRect(h, &part, FALSE);
    win::PumpMessages();
    EXPECT_THAT(win::DescribeAll(win::PaintLog(h)), ElementsAre("FillRect 60,0,100,50 #3399ff"));
    DestroyWindow(h);
    UnregisterClassW(L"PaintTest", nullptr);
}

TEST_F(Gdi, MemoryDcsPaintARasterThatBlitsCarry)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT all{0, 0, 4, 4};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(mem, &all, magenta);
    SetPixel(mem, 1, 1, RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 1, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 0, 255));
    EXPECT_EQ(GetPixel(mem, 4, 0), CLR_INVALID);

    // A monochrome mask from the colour bitmap: the background colour becomes white.
    HDC maskDc = CreateCompatibleDC(screen);
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    // Set on the source DC, because the conversion to one bit compares source pixels with that
    // DC's background colour: magenta turns white, the blue pixel black.
    SetBkColor(mem, RGB(255, 0, 255));
    BitBlt(maskDc, 0, 0, 4, 4, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(maskDc, 1, 1), RGB(0, 0, 0));
    EXPECT_EQ(win::BitmapLog(bmp).size(), 2u);
    EXPECT_FALSE(DeleteObject(bmp));  // still selected
    SelectObject(mem, old);
    SelectObject(maskDc, oldMask);
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteObject(mask);
    DeleteObject(magenta);
    DeleteDC(mem);
    DeleteDC(maskDc);
    ReleaseDC(nullptr, screen);
}

TEST_F(Gdi, RegionsCombineExactlyAndClipRecording)
{
    // r exists beforehand because CombineRgn needs a region to write into. a and b share the
    // square from 5,5 to 10,10, so only their intersection is a plain rectangle.
    HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15), r = CreateRectRgn(0, 0, 0, 0);
    struct Case {
        int mode;
        POINT in, out;
        int type;
    } cases[] = {
        {RGN_AND, {6, 6}, {1, 1}, SIMPLEREGION},
        {RGN_OR, {1, 1}, {12, 1}, COMPLEXREGION},
        {RGN_DIFF, {1, 1}, {6, 6}, COMPLEXREGION},
        {RGN_XOR, {12, 12}, {6, 6}, COMPLEXREGION},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CombineRgn(r, a, b, c.mode), c.type) << c.mode;
        EXPECT_TRUE(PtInRegion(r, c.in.x, c.in.y)) << c.mode;
        EXPECT_FALSE(PtInRegion(r, c.out.x, c.out.y)) << c.mode;
    }
    HWND h = CreateLogWindow("w", WS_POPUP, 0, 0, 100, 100);
    HDC dc = GetDC(h);
    win::PaintLog(h).clear();
    HRGN clip = CreateRectRgn(0, 0, 20, 20);
    // The DC takes a copy of the region, and the exclusion then leaves x 10 to 20. The outside
    // rectangle lies in the removed part and goes unrecorded.
    SelectClipRgn(dc, clip);
    ExcludeClipRect(dc, 0, 0, 10, 20);
    RECT outside{0, 0, 5, 5}, inside{12, 12, 14, 14};
    FillRect(dc, &outside, (HBRUSH)GetStockObject(BLACK_BRUSH));
    FillRect(dc, &inside, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_THAT(win::DescribeAll(win::PaintLog(h)), ElementsAre("FillRect 12,12,14,14 #000000"));
    // Without a clip the fill becomes the second entry; restoring brings the clip back, so the
    // same fill afterwards leaves the count at 2.
    int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    FillRect(dc, &outside, (HBRUSH)GetStockObject(BLACK_BRUSH));
    RestoreDC(dc, saved);
    FillRect(dc, &outside, (HBRUSH)GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(win::PaintLog(h).size(), 2u);
    ReleaseDC(h, dc);
    for (HRGN g : {a, b, r, clip}) DeleteObject(g);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects survive deletion
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), (DWORD)OBJ_BRUSH);
}

}  // namespace
