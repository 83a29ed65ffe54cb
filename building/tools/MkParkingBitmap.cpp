// Writes Sys\tcw.bmp, the image strip of the parking palette's tool bar: a drawn polyline and a picked
// curve, one 16 by 16 cell each, black on white, white being the transparent colour.
//   mkparkingbitmap <out.bmp>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <vector>

namespace {

using Cell = std::function<bool(int x, int y)>;  // ink at the pixel (x, y from the top left of the cell)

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

void Le(std::ofstream& f, unsigned v, int n)
{
    for (int i = 0; i < n; ++i) f << char((v >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mkparkingbitmap <out.bmp>\n";
        return 2;
    }
    const std::vector<Cell> cells = Cells();
    const int width = 16 * int(cells.size()), height = 16, stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(size_t(stride) * height, 0xFF);
    for (size_t c = 0; c < cells.size(); ++c)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (cells[c](x, y)) {
                    unsigned char* p = &bits[size_t(height - 1 - y) * stride + 3 * (16 * c + x)];
                    p[0] = p[1] = p[2] = 0;
                }
    std::ofstream f(argv[1], std::ios::binary);
    f << 'B' << 'M';
    for (unsigned v : {54 + unsigned(bits.size()), 0u, 54u, 40u, unsigned(width), unsigned(height)}) Le(f, v, 4);
    Le(f, 1, 2);
    Le(f, 24, 2);
    for (unsigned v : {0u, unsigned(bits.size()), 2835u, 2835u, 0u, 0u}) Le(f, v, 4);
    f.write(reinterpret_cast<const char*>(bits.data()), std::streamsize(bits.size()));
    return f ? 0 : 1;
}
