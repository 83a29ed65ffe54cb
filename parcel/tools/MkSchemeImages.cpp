// Writes the images of the fill-scheme trees into a folder (the installation's Sys\图标10): three 13 x 13
// bitmaps and the two switch icons "open.ico" (on: a green tick) and "close.ico" (off: an empty box).
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kSize = 13;
using Painter = std::function<unsigned(int x, int y)>;  // 0x00RRGGBB, top row first

void Put16(std::vector<unsigned char>& d, unsigned v)
{
    d.push_back((unsigned char)v);
    d.push_back((unsigned char)(v >> 8));
}

void Put32(std::vector<unsigned char>& d, unsigned v)
{
    Put16(d, v & 0xFFFF);
    Put16(d, v >> 16);
}

// BITMAPINFOHEADER and 32-bit rows bottom up; an icon counts the mask rows in its height.
void PutDib(std::vector<unsigned char>& d, const Painter& paint, bool icon)
{
    Put32(d, 40), Put32(d, kSize), Put32(d, icon ? 2 * kSize : kSize), Put16(d, 1), Put16(d, 32);
    for (int i = 0; i < 6; ++i) Put32(d, 0);
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x) {
            const unsigned c = paint(x, y);
            d.insert(d.end(), {(unsigned char)c, (unsigned char)(c >> 8), (unsigned char)(c >> 16), 255});
        }
    if (icon)
        for (int y = 0; y < kSize; ++y) Put32(d, 0);  // nothing clear
}

bool Write(const std::string& path, const std::vector<unsigned char>& d)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(d.data()), (std::streamsize)d.size());
    return bool(out);
}

bool WriteBmp(const std::string& path, const Painter& paint)
{
    std::vector<unsigned char> dib;
    PutDib(dib, paint, false);
    std::vector<unsigned char> d{'B', 'M'};
    Put32(d, unsigned(14 + dib.size())), Put32(d, 0), Put32(d, 14 + 40);
    d.insert(d.end(), dib.begin(), dib.end());
    return Write(path, d);
}

bool WriteIco(const std::string& path, const Painter& paint)
{
    std::vector<unsigned char> dib;
    PutDib(dib, paint, true);
    std::vector<unsigned char> d;
    Put16(d, 0), Put16(d, 1), Put16(d, 1);
    d.insert(d.end(), {kSize, kSize, 0, 0}), Put16(d, 1), Put16(d, 32);
    Put32(d, unsigned(dib.size())), Put32(d, 6 + 16);
    d.insert(d.end(), dib.begin(), dib.end());
    return Write(path, d);
}

bool Border(int x, int y) { return x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkschemeimages <folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    const unsigned white = 0xFFFFFF, grey = 0x808080, green = 0x008000;
    // A framed page, a framed page with a fold, a framed list: the row images of the trees.
    const Painter page = [&](int x, int y) { return Border(x, y) ? grey : white; };
    const Painter folded = [&](int x, int y) { return Border(x, y) || x + y == kSize + 3 ? grey : white; };
    const Painter list = [&](int x, int y) { return Border(x, y) || (y % 3 == 0 && x > 2 && x < 10) ? grey : white; };
    const Painter tick = [&](int x, int y) {
        const bool mark = (x >= 3 && x <= 5 && y == x + 3) || (x >= 5 && x <= 9 && y == 13 - x);
        return Border(x, y) ? grey : mark ? green : white;
    };
    bool ok = WriteBmp(dir + "未命名1.bmp", page) && WriteBmp(dir + "未命名2.bmp", folded) &&
              WriteBmp(dir + "未命名4.bmp", list) && WriteIco(dir + "open.ico", tick) &&
              WriteIco(dir + "close.ico", page);
    if (!ok) std::fprintf(stderr, "mkschemeimages: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
