/*
 * Draws black-on-white pictures in memory and registers each with the module under a bitmap id.
 * RegisterDialogPictures makes a fresh Canvas for each picture, lets a drawing function stroke it
 * and hands over the pixels. The strokes all end in Canvas::Dot, which clips, so a shape may run
 * past the edge. Three sets follow one another: the 120 by 96 element pictures, the 16 by 16
 * button images and the 200 by 130 table styles.
 */
#include "building/ui/DialogPictures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "building/ui/DialogIds.h"
#include "building/ui/JzTableDlg.h"
#include "ge/AcGeConstants.h"
#include "win/Resources.h"

namespace {

const COLORREF kInk = 0x000000, kPaper = 0xFFFFFF;

// A white picture with black strokes.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width * height), kPaper) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Pixels lie row by row: in a 120-wide picture (3, 2) is index 2 * 120 + 3 = 243. Without the
    // range test, x = 120 would land at the start of the next row.
    void Dot(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[size_t(y * m_width + x)] = kInk;
    }
    // Samples the line in steps of less than one pixel along its longer axis, so no gaps appear;
    // the + 1 also keeps a single point from dividing by zero. The pen grows right and down from
    // each sample: pen 2 at y = 60 fills rows 60 and 61.
    void Line(double x0, double y0, double x1, double y1, int pen = 1)
    {
        const int steps = int(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            for (int dx = 0; dx < pen; ++dx)
                for (int dy = 0; dy < pen; ++dy) Dot(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
        }
    }
    void Box(double x0, double y0, double x1, double y1, int pen = 1)
    {
        Line(x0, y0, x1, y0, pen);
        Line(x1, y0, x1, y1, pen);
        Line(x1, y1, x0, y1, pen);
        Line(x0, y1, x0, y0, pen);
    }
    // Joins 96 short chords. The sine is subtracted because y grows downwards, so growing angles
    // turn counter-clockwise on the picture, with 0 at the right.
    void Arc(double cx, double cy, double r, double from, double to, int pen = 1)
    {
        const int steps = 96;
        for (int i = 0; i < steps; ++i) {
            const double a = from + (to - from) * i / steps, b = from + (to - from) * (i + 1) / steps;
            Line(cx + r * std::cos(a), cy - r * std::sin(a), cx + r * std::cos(b), cy - r * std::sin(b), pen);
        }
    }
    const std::vector<COLORREF>& Pixels() const { return m_pixels; }

private:
    int m_width, m_height;
    std::vector<COLORREF> m_pixels;
};

// A wall line across the picture with an element every 20 pixels above it.
void Wall(Canvas& c, const std::function<void(Canvas&, double x, int n)>& element)
{
    c.Line(8, 60, 112, 60, 2);
    // The elements get x = 20, 40, 60, 80 and 100; n lets a caller alternate between two shapes.
    for (int n = 0; n < 5; ++n) element(c, 20 + 20.0 * n, n);
}

void Bar(Canvas& c, double x) { c.Line(x - 7, 52, x + 7, 52); }

// Three list rows with a box each, ticked where the pattern says.
void Boxes(Canvas& c, bool first, bool second, bool third)
{
    const bool ticked[] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        // Rows start at 1, 6 and 11, so the last box ends at 14, inside the 16-pixel image.
        const double y = 1 + 5 * i;
        c.Box(1, y, 4, y + 3);
        if (ticked[i]) c.Line(2, y + 1, 3, y + 2);
        c.Line(7, y + 2, 14, y + 2);
    }
}

// A table style: a title line, a header of one or two levels, columns, and a totals row when asked.
void TableStyle(Canvas& c, int columns, bool twoLevels, bool totals)
{
    const double left = 10, right = c.Width() - 10.0, top = 24, bottom = c.Height() - 10.0;
    c.Line(c.Width() / 2.0 - 30, 12, c.Width() / 2.0 + 30, 12, 2);
    c.Box(left, top, right, bottom);
    const double header = twoLevels ? 28 : 16, w = (right - left) / columns;
    c.Line(left, top + header, right, top + header, 2);
    if (twoLevels) c.Line(left + w, top + header / 2, right, top + header / 2);
    // In a two-level header the even separators start at the middle line, which joins columns in
    // pairs above it: with five columns, the second and third share an upper cell, and so do the
    // fourth and fifth. The first column's header stays undivided.
    for (int k = 1; k < columns; ++k)
        c.Line(left + k * w, twoLevels && k % 2 == 0 ? top + header / 2 : top, left + k * w, bottom);
    // The - 2 keeps a row line from merging with the bottom frame. At a height of 130 with a
    // one-level header the lines run from 52 to 112.
    for (double y = top + header + 12; y < bottom - 2; y += 12) c.Line(left, y, right, y);
    if (totals) c.Line(left, bottom - 12, right, bottom - 12, 2);
}

}  // namespace

void RegisterDialogPictures(HINSTANCE module)
{
    const struct {
        UINT id;
        int width, height;
        std::function<void(Canvas&)> draw;
    } pictures[] = {
        {IDB_WQ_WALL, 120, 96, [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { k.Line(x, 60, x, 54, 3); }); }},
        {IDB_WQ_OPEN, 120, 96,
         [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { k.Box(x - 5, 55, x + 5, 65); }); }},
        {IDB_WQ_RETAINING, 120, 96, [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { Bar(k, x); }); }},
        {IDB_WQ_RETAININGWALL, 120, 96,
         [](Canvas& c) {
             // Even positions get a bar and odd ones a post; the 5-wide pen starting at x - 2
             // reaches x + 2, which centres the post on x.
             Wall(c, [](Canvas& k, double x, int n) {
                 if (n % 2 == 0)
                     Bar(k, x);
                 else
                     k.Line(x - 2, 60, x - 2, 46, 5);
             });
         }},
        {IDB_CK_RECT, 120, 96,
         [](Canvas& c) {
             c.Box(16, 16, 104, 80, 3);
             c.Line(17, 79, 34, 29);
             c.Line(34, 29, 103, 17);
         }},
        {IDB_CK_ROUND, 120, 96,
         [](Canvas& c) {
             c.Arc(60, 48, 34, 0, 2 * AcGe::kPi, 3);
             c.Arc(48, 36, 34, -AcGe::kPi / 4 + 0.5, AcGe::kPi * 3 / 4 - 0.5 + AcGe::kPi / 2);
         }},
        {IDB_CYG, 120, 96,
         [](Canvas& c) {
             c.Line(36, 28, 84, 28, 2);
             c.Line(36, 68, 84, 68, 2);
             // The radius of 20 is half the distance between the lines at 28 and 68, so the half
             // circles meet the line ends: the left one turns from 90 to 270 degrees, the right
             // one from -90 to 90.
             c.Arc(36, 48, 20, AcGe::kPi / 2, AcGe::kPi * 3 / 2, 2);
             c.Arc(84, 48, 20, -AcGe::kPi / 2, AcGe::kPi / 2, 2);
             c.Line(36, 28, 36, 68);
             c.Line(84, 28, 84, 68);
         }},
        {IDB_DC_GENERAL, 120, 96,
         [](Canvas& c) {
             c.Box(12, 14, 108, 82, 3);
             c.Box(26, 28, 94, 68);
             c.Line(12, 14, 26, 28);
             c.Line(108, 14, 94, 28);
             c.Line(108, 82, 94, 68);
             c.Line(12, 82, 26, 68);
         }},
        {IDB_PWD, 120, 96,
         [](Canvas& c) {
             // A slab with its eave over a wall, the parapet standing on the wall line.
             c.Line(10, 50, 110, 50, 2);
             c.Line(10, 58, 110, 58, 2);
             c.Line(10, 50, 10, 58);
             c.Line(110, 50, 110, 58);
             c.Box(22, 34, 28, 50, 2);
             c.Box(92, 34, 98, 50, 2);
             c.Line(24, 58, 24, 90, 2);
             c.Line(96, 58, 96, 90, 2);
         }},
        {IDB_ZL_RECT, 120, 96,
         [](Canvas& c) {
             for (int i = 0; i < 3; ++i) {
                 c.Line(10, 20 + 28 * i, 110, 20 + 28 * i);
                 c.Line(20 + 40 * i, 10, 20 + 40 * i, 86);
                 // Each box is centred on a grid crossing: for i = j = 0 it spans 16 to 24 by 14
                 // to 26 around (20, 20).
                 for (int j = 0; j < 3; ++j) c.Box(16 + 40 * j, 14 + 28 * i, 24 + 40 * j, 26 + 28 * i, 2);
             }
         }},
        {IDB_ZL_CIRCLE, 120, 96,
         [](Canvas& c) {
             for (int i = 0; i < 3; ++i) {
                 c.Line(10, 20 + 28 * i, 110, 20 + 28 * i);
                 c.Line(20 + 40 * i, 10, 20 + 40 * i, 86);
                 for (int j = 0; j < 3; ++j) c.Arc(20 + 40 * j, 20 + 28 * i, 5, 0, 2 * AcGe::kPi, 3);
             }
         }},
        {IDB_DC_BULK, 120, 96,
         [](Canvas& c) {
             c.Box(12, 14, 108, 82, 3);
             c.Line(12, 14, 108, 82);
             c.Line(108, 14, 12, 82);
         }},
    };
    for (const auto& picture : pictures) {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        win::RegisterBitmapPixels(module, picture.id, picture.width, picture.height, canvas.Pixels());
    }
    // The legend dialog's button images and the nine table styles.
    const struct {
        UINT id;
        bool first, second, third;
    } buttons[] = {
        {IDB_TLZB_ALL, true, true, true}, {IDB_TLZB_CLEAR, false, false, false}, {IDB_TLZB_INVERT, true, false, true}};
    for (const auto& button : buttons) {
        Canvas canvas(16, 16);
        Boxes(canvas, button.first, button.second, button.third);
        win::RegisterBitmapPixels(module, button.id, 16, 16, canvas.Pixels());
    }
    for (int i = 0; i < 9; ++i) {
        Canvas canvas(200, 130);
        // i % 3 picks 3, 4 or 5 columns and i / 3 the kind: plain, two-level header or totals row.
        // For i = 5 that gives five columns under a two-level header.
        TableStyle(canvas, 3 + i % 3, i / 3 == 1, i / 3 == 2);
        win::RegisterBitmapPixels(module, UINT(kTableStylePictures[i]), 200, 130, canvas.Pixels());
    }
}
