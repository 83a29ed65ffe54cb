/*
 * Stores a colour as a method and a value, and converts it between palette index, RGB and packed
 * form. The setters choose the method and put the matching value beside it; the getters read the
 * value according to the method. Index to RGB is a table lookup, RGB to index a search of the same
 * table for the nearest entry. That table is built once, on first use, and shared by all colours.
 */
#include "db/AcCmColor.h"

#include <array>
#include <climits>

namespace {
// The standard 256-colour palette: 1..9 named colours, 10..249 24 hues x 5 values x (full, half saturation),
// 250..255 greys.
std::array<Adesk::UInt32, 256> buildPalette()
{
    std::array<Adesk::UInt32, 256> p{};
    const Adesk::UInt32 named[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                     0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 10; ++i) p[i] = named[i];
    const int values[5] = {255, 204, 153, 127, 76};
    // The tens digit sets the hue in steps of 15 degrees, the last digit the brightness and, when
    // odd, the half saturation. Index 23: hue 15, v 204, lo 102, sector 0, rise 102 + 102 * 15 /
    // 60 = 127, which gives 0xCC7F66.
    for (int i = 10; i < 250; ++i) {
        const int hue = (i / 10 - 1) * 15;
        const int v = values[(i % 10) / 2];
        const int lo = (i % 2) ? v / 2 : 0;
        const int sector = hue / 60;
        const int rise = lo + (v - lo) * (hue % 60) / 60;
        const int fall = v - (v - lo) * (hue % 60) / 60;
        int r = 0, g = 0, b = 0;
        switch (sector) {
            case 0:
                r = v;
                g = rise;
                b = lo;
                break;
            case 1:
                r = fall;
                g = v;
                b = lo;
                break;
            case 2:
                r = lo;
                g = v;
                b = rise;
                break;
            case 3:
                r = lo;
                g = fall;
                b = v;
                break;
            case 4:
                r = rise;
                g = lo;
                b = v;
                break;
            // Hues end at 345, so this is sector 5, from magenta back to red.
            default:
                r = v;
                g = lo;
                b = fall;
                break;
        }
        p[i] = Adesk::UInt32((r << 16) | (g << 8) | b);
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i) p[250 + i] = Adesk::UInt32((greys[i] << 16) | (greys[i] << 8) | greys[i]);
    return p;
}

const std::array<Adesk::UInt32, 256>& palette()
{
    static const std::array<Adesk::UInt32, 256> table = buildPalette();
    return table;
}
}  // namespace

Adesk::UInt32 AcCmColor::lookUpRGB(Adesk::UInt8 colorIndex) { return palette()[colorIndex]; }

Adesk::UInt8 AcCmColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    int best = 7;
    long bestDist = LONG_MAX;
    // Starts at 1 because index 0 means by block.
    for (int i = 1; i < 256; ++i) {
        const Adesk::UInt32 c = palette()[i];
        const long dr = long((c >> 16) & 0xFF) - red, dg = long((c >> 8) & 0xFF) - green, db = long(c & 0xFF) - blue;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index among equals: pure red matches 1 and 10 and
        // answers 1.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return Adesk::UInt8(best);
}

Acad::ErrorStatus AcCmColor::setColorMethod(AcCm::ColorMethod method)
{
    m_method = method;
    // These methods have one fixed value, and equality compares values too. Other methods keep the
    // old value, so the caller has to set a fitting one.
    if (method == AcCm::kByLayer)
        m_value = 256;
    else if (method == AcCm::kByBlock)
        m_value = 0;
    else if (method == AcCm::kForeground)
        m_value = 7;
    return Acad::eOk;
}

Adesk::UInt16 AcCmColor::colorIndex() const
{
    switch (m_method) {
        case AcCm::kByLayer: return 256;
        case AcCm::kByBlock: return 0;
        case AcCm::kByACI: return Adesk::UInt16(m_value);
        // Loses precision: setting the answered index again need not restore the same RGB.
        case AcCm::kByColor: return lookUpACI(red(), green(), blue());
        case AcCm::kForeground: return 7;
        default: return 257;
    }
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index)
{
    // Refused before anything changes, so the colour keeps its old state.
    if (index > 257) return Acad::eOutOfRange;
    if (index == 256) {
        m_method = AcCm::kByLayer;
    } else if (index == 0) {
        m_method = AcCm::kByBlock;
    } else if (index == 257) {
        m_method = AcCm::kNone;
    } else {
        m_method = AcCm::kByACI;
    }
    m_value = index;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue)
{
    m_method = AcCm::kByColor;
    m_value = (Adesk::UInt32(red) << 16) | (Adesk::UInt32(green) << 8) | blue;
    return Acad::eOk;
}

Adesk::UInt32 AcCmColor::rgb() const
{
    if (m_method == AcCm::kByColor) return m_value & 0xFFFFFF;
    // setColor can store up to 24 bits under kByACI; without the bound, 300 would be cut to index
    // 44.
    if (m_method == AcCm::kByACI && m_value < 256) return lookUpRGB(Adesk::UInt8(m_value));
    if (m_method == AcCm::kForeground) return 0xFFFFFF;
    // By layer and by block land here as black, since their real colour depends on the layer or
    // block.
    return 0;
}

Adesk::UInt8 AcCmColor::red() const { return Adesk::UInt8(rgb() >> 16); }
Adesk::UInt8 AcCmColor::green() const { return Adesk::UInt8(rgb() >> 8); }
Adesk::UInt8 AcCmColor::blue() const { return Adesk::UInt8(rgb()); }

Acad::ErrorStatus AcCmColor::setColor(Adesk::UInt32 packed)
{
    const auto method = AcCm::ColorMethod(packed >> 24);
    // An unknown top byte leaves the colour untouched. 0xC3000005 is accepted as index 5.
    if (method < AcCm::kByLayer || method > AcCm::kNone) return Acad::eInvalidInput;
    m_method = method;
    m_value = packed & 0xFFFFFF;
    return Acad::eOk;
}
