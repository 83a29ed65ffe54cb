// Writes Sys\dhwz.bmp, the image strip of the special-character toolbar: one 16 by 16 cell per button
// (separators have none), drawn black on white, white being the transparent colour.
//   mktoolbarbitmap <out.bmp>
#include <cmath>
#include <iostream>
#include <vector>

#include "tools/IconStrip.h"

namespace {

using iconstrip::Cell;

bool Near(double a, double b, double tol = 0.75) { return std::fabs(a - b) <= tol; }
bool Ring(int x, int y, double cx, double cy, double r) { return Near(std::hypot(x - cx, y - cy), r); }
bool Box(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool Frame(int x, int y, int x0, int y0, int x1, int y1)
{
    return Box(x, y, x0, y0, x1, y1) && (x == x0 || x == x1 || y == y0 || y == y1);
}

// The markup symbols "^1".."^4": a circle with one or two strokes and bars, as the masked text draws them.
Cell Symbol(int kind)
{
    return [kind](int x, int y) {
        bool ink = Ring(x, y, 7.5, 7.5, 4.5);
        if (kind <= 2) ink = ink || (x == 7 && y >= 2 && y <= 13);
        if (kind >= 3) ink = ink || ((x == 6 || x == 9) && y >= 2 && y <= 13);
        if (kind >= 2) ink = ink || (y == 13 && x >= 4 && x <= 11);
        if (kind == 4) ink = ink || (y == 2 && x >= 4 && x <= 11);
        return ink;
    };
}

// In button order: lowered, raised, circled text; degree, plus-minus, diameter, percent; the four symbols;
// two spare buttons; the text pick.
std::vector<Cell> Cells()
{
    return {
        [](int x, int y) { return Frame(x, y, 1, 2, 7, 10) || Box(x, y, 9, 10, 13, 13); },
        [](int x, int y) { return Frame(x, y, 1, 5, 7, 13) || Box(x, y, 9, 2, 13, 5); },
        [](int x, int y) { return Ring(x, y, 7.5, 7.5, 6.5) || Box(x, y, 6, 5, 9, 10); },
        [](int x, int y) { return Ring(x, y, 7.5, 5.5, 3.0); },
        [](int x, int y) {
            return (x == 7 && y >= 2 && y <= 10) || (y == 6 && x >= 3 && x <= 11) || (y == 13 && x >= 3 && x <= 11);
        },
        [](int x, int y) { return Ring(x, y, 7.5, 7.5, 5.0) || Near(x + y, 15.0, 0.5); },
        [](int x, int y) { return Ring(x, y, 4, 4, 2.0) || Ring(x, y, 11, 11, 2.0) || Near(x + y, 15.0, 0.5); },
        Symbol(1),
        Symbol(2),
        Symbol(3),
        Symbol(4),
        [](int x, int y) { return Frame(x, y, 2, 2, 13, 13); },
        [](int x, int y) { return Frame(x, y, 2, 2, 13, 13); },
        [](int x, int y) {
            return (x >= 3 && x <= 9 && y >= 3 && y <= 9 && x == y) || Box(x, y, 3, 3, 6, 4) || Box(x, y, 3, 3, 4, 6) ||
                   Box(x, y, 10, 10, 13, 13);
        },
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mktoolbarbitmap <out.bmp>\n";
        return 2;
    }
    return iconstrip::Write(argv[1], Cells()) ? 0 : 1;
}
