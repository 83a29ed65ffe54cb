#pragma once
// The image strips of the installation's tool bars: one 16 by 16 cell per button, black ink on white (the
// transparent colour), written as a 24-bit bitmap file. Used by the programs that generate them at build time.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace iconstrip {

using Cell = std::function<bool(int x, int y)>;  // ink at the pixel (x, y from the top left of the cell)

inline bool Write(const std::string& path, const std::vector<Cell>& cells)
{
    const int width = 16 * int(cells.size()), height = 16, stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(size_t(stride) * height, 0xFF);
    for (size_t c = 0; c < cells.size(); ++c)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (cells[c](x, y)) {
                    unsigned char* p = &bits[size_t(height - 1 - y) * stride + 3 * (16 * c + x)];
                    p[0] = p[1] = p[2] = 0;
                }
    std::ofstream f(path, std::ios::binary);
    const auto le = [&f](unsigned v, int n) {
        for (int i = 0; i < n; ++i) f << char((v >> (8 * i)) & 0xFF);
    };
    f << 'B' << 'M';
    for (unsigned v : {54 + unsigned(bits.size()), 0u, 54u, 40u, unsigned(width), unsigned(height)}) le(v, 4);
    le(1, 2);
    le(24, 2);
    for (unsigned v : {0u, unsigned(bits.size()), 2835u, 2835u, 0u, 0u}) le(v, 4);
    f.write(reinterpret_cast<const char*>(bits.data()), std::streamsize(bits.size()));
    return bool(f);
}

}  // namespace iconstrip
