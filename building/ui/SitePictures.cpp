/*
 * Draws the preview bitmaps of the site dialogs in code and registers their pixels as module
 * resources. A table pairs each bitmap id with a drawing function; the loop at the end gives each
 * function a blank canvas and passes the finished pixels on. Strokes of every kind come down to
 * Dot, which clips at the picture's edge. Coordinates are pixels with y growing downwards.
 */
#include "building/ui/SitePictures.h"

#include <cmath>
#include <functional>
#include <vector>

#include "building/ui/DialogIds.h"
#include "win/Resources.h"

namespace {

const int kWidth = 120, kHeight = 96;
// Black and white read the same in RGB and BGR order; another colour would have to follow the
// COLORREF byte order.
const COLORREF kInk = 0x000000, kPaper = 0xFFFFFF;

// A white picture with black strokes.
class Canvas {
public:
    Canvas() : m_pixels(size_t(kWidth * kHeight), kPaper) {}
    void Dot(int x, int y)
    {
        // Dots outside the picture are dropped, so a thick pen or an arc may run over the edge
        // without writing past the vector. Pixels lie row by row.
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) m_pixels[size_t(y * kWidth + x)] = kInk;
    }
    void Line(double x0, double y0, double x1, double y1, int pen = 1)
    {
        // One step more than the longer extent keeps the samples under a pixel apart, so the
        // stroke has no gaps: from x 8 to 112 there are 105 steps of about 0.99. The added 1 also
        // prevents a division by zero for a single point.
        const int steps = int(std::fmax(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            // The pen grows right and down from the sampled point, so a line at y 60 with pen 2
            // covers rows 60 and 61.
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
    // Approximates the arc by 96 chords. Angles are in radians and run counter-clockwise on
    // screen, because the sine is subtracted while y grows downwards.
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
    std::vector<COLORREF> m_pixels;
};

const double kPi = 3.14159265358979323846;

// A wall line across the picture with an element every 20 pixels above it.
void Wall(Canvas& c, const std::function<void(Canvas&, double x, int n)>& element)
{
    c.Line(8, 60, 112, 60, 2);
    // The elements sit at x 20, 40, 60, 80 and 100; the index n lets a picture alternate between
    // two kinds.
    for (int n = 0; n < 5; ++n) element(c, 20 + 20.0 * n, n);
}

void Bar(Canvas& c, double x) { c.Line(x - 7, 52, x + 7, 52); }

}  // namespace

void RegisterSitePictures(HINSTANCE module)
{
    const struct {
        UINT id;
        std::function<void(Canvas&)> draw;
    } pictures[] = {
        {IDB_WQ_WALL, [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { k.Line(x, 60, x, 54, 3); }); }},
        {IDB_WQ_OPEN, [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { k.Box(x - 5, 55, x + 5, 65); }); }},
        {IDB_WQ_RETAINING, [](Canvas& c) { Wall(c, [](Canvas& k, double x, int) { Bar(k, x); }); }},
        {IDB_WQ_RETAININGWALL,
         [](Canvas& c) {
             // Bars fall at n 0, 2 and 4, thick posts at 1 and 3. Starting the 5-pixel pen at x -
             // 2 centres the post on x.
             Wall(c, [](Canvas& k, double x, int n) {
                 if (n % 2 == 0)
                     Bar(k, x);
                 else
                     k.Line(x - 2, 60, x - 2, 46, 5);
             });
         }},
        {IDB_CK_RECT,
         [](Canvas& c) {
             c.Box(16, 16, 104, 80, 3);
             c.Line(17, 79, 34, 29);
             c.Line(34, 29, 103, 17);
         }},
        {IDB_CK_ROUND,
         [](Canvas& c) {
             c.Arc(60, 48, 34, 0, 2 * kPi, 3);
             c.Arc(48, 36, 34, -kPi / 4 + 0.5, kPi * 3 / 4 - 0.5 + kPi / 2);
         }},
        {IDB_CYG,
         [](Canvas& c) {
             c.Line(36, 28, 84, 28, 2);
             c.Line(36, 68, 84, 68, 2);
             // The half circles of radius 20 around y 48 end at y 28 and 68, exactly where the
             // straight sides run.
             c.Arc(36, 48, 20, kPi / 2, kPi * 3 / 2, 2);
             c.Arc(84, 48, 20, -kPi / 2, kPi / 2, 2);
             c.Line(36, 28, 36, 68);
             c.Line(84, 28, 84, 68);
         }},
        {IDB_DC_GENERAL,
         [](Canvas& c) {
             c.Box(12, 14, 108, 82, 3);
             // The inner box is inset by 14 pixels on each side, and the four lines join its
             // corners to those of the outer box.
             c.Box(26, 28, 94, 68);
             c.Line(12, 14, 26, 28);
             c.Line(108, 14, 94, 28);
             c.Line(108, 82, 94, 68);
             c.Line(12, 82, 26, 68);
         }},
        {IDB_DC_BULK,
         [](Canvas& c) {
             c.Box(12, 14, 108, 82, 3);
             c.Line(12, 14, 108, 82);
             c.Line(108, 14, 12, 82);
         }},
    };
    for (const auto& picture : pictures) {
        // A fresh canvas for each picture keeps the strokes of the previous one out.
        Canvas canvas;
        picture.draw(canvas);
        win::RegisterBitmapPixels(module, picture.id, kWidth, kHeight, canvas.Pixels());
    }
}
