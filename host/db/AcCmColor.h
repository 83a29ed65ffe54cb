#pragma once
// An entity or layer colour: by layer, by block, a colour index (1..255) or a true colour (RGB).
#include "db/AcadErrorStatus.h"
#include "sys/Tchar.h"

namespace AcCm {
enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
};
}  // namespace AcCm

class AcCmColor {
public:
    AcCmColor() = default;
    bool operator==(const AcCmColor& o) const { return m_method == o.m_method && m_value == o.m_value; }
    bool operator!=(const AcCmColor& o) const { return !(*this == o); }

    AcCm::ColorMethod colorMethod() const { return m_method; }
    Acad::ErrorStatus setColorMethod(AcCm::ColorMethod method);
    bool isByLayer() const { return m_method == AcCm::kByLayer; }
    bool isByBlock() const { return m_method == AcCm::kByBlock; }
    bool isByACI() const { return m_method == AcCm::kByACI; }
    bool isByColor() const { return m_method == AcCm::kByColor; }
    bool isForeground() const { return m_method == AcCm::kForeground; }
    bool isNone() const { return m_method == AcCm::kNone; }

    // 256 = by layer, 0 = by block, 1..255 a colour index; a true colour answers its nearest index.
    Adesk::UInt16 colorIndex() const;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Acad::ErrorStatus setRGB(Adesk::UInt32 rgb)
    {
        return setRGB(Adesk::UInt8(rgb >> 16), Adesk::UInt8(rgb >> 8), Adesk::UInt8(rgb));
    }
    // For an index colour these answer the palette's components.
    Adesk::UInt8 red() const;
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;
    // 0x00RRGGBB for any colour with a definite value (index colours through the palette).
    Adesk::UInt32 rgb() const;

    // The packed form the filers store: method in the top byte, index or RGB below.
    Adesk::UInt32 color() const { return (Adesk::UInt32(m_method) << 24) | (m_value & 0xFFFFFF); }
    Acad::ErrorStatus setColor(Adesk::UInt32 packed);

    // The standard palette's RGB of a colour index (1..255).
    static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
    // The nearest palette index for an RGB value.
    static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

private:
    AcCm::ColorMethod m_method = AcCm::kByLayer;
    Adesk::UInt32 m_value = 256;  // index for kByACI/kByLayer/kByBlock, 0xRRGGBB for kByColor
};
