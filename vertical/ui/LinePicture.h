#pragma once
// A small picture made of lines, registered as a bitmap of the module: the ditch kinds and the section types.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "win/Resources.h"

class LinePicture {
public:
    LinePicture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, RGB(255, 255, 255))
    {}
    void Line(int x0, int y0, int x1, int y1, COLORREF colour = RGB(0, 0, 0))
    {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps ? x0 + (x1 - x0) * i / steps : x0, y = steps ? y0 + (y1 - y0) * i / steps : y0;
            if (x >= 0 && x < m_width && y >= 0 && y < m_height) m_pixels[y * m_width + x] = colour;
        }
    }
    void Register(HINSTANCE module, UINT id) const
    {
        win::RegisterBitmapPixels(module, id, m_width, m_height, m_pixels);
    }

private:
    int m_width, m_height;
    std::vector<COLORREF> m_pixels;
};
