// Writes Sys\tcw.bmp, the image strip of the parking palette's tool bar: a drawn polyline and a picked
// curve, one 16 by 16 cell each, black on white, white being the transparent colour.
//   mkparkingbitmap <out.bmp>
#include <cmath>
#include <iostream>
#include <vector>

#include "tools/IconStrip.h"

namespace {

using iconstrip::Cell;

// Within half a pixel of the segment.
bool OnSegment(int x, int y, double x0, double y0, double x1, double y1)
{
    const double dx = x1 - x0, dy = y1 - y0,
                 t = std::fmax(0, std::fmin(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)));
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= 0.6;
}

std::vector<Cell> Cells()
{
    return {
        // A polyline of three segments with its vertices marked.
        [](int x, int y) {
            return OnSegment(x, y, 1, 13, 5, 4) || OnSegment(x, y, 5, 4, 10, 11) || OnSegment(x, y, 10, 11, 14, 2) ||
                   (std::abs(x - 5) <= 1 && std::abs(y - 4) <= 1) || (std::abs(x - 10) <= 1 && std::abs(y - 11) <= 1);
        },
        // An arc picked by an arrow.
        [](int x, int y) {
            const bool arc = std::fabs(std::hypot(x - 15.0, y - 15.0) - 12.0) <= 0.6 && x <= 15 && y <= 15;
            return arc || OnSegment(x, y, 2, 2, 8, 8) || OnSegment(x, y, 2, 2, 6, 2) || OnSegment(x, y, 2, 2, 2, 6);
        },
    };
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mkparkingbitmap <out.bmp>\n";
        return 2;
    }
    return iconstrip::Write(argv[1], Cells()) ? 0 : 1;
}
