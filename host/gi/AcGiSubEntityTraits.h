#pragma once
// The properties the next primitives are drawn with. A drawable sets them before each group of
// primitives; the context starts every drawable with the entity's own properties.
#include "gi/AcGi.h"

class AcDbObjectId;

class AcGiSubEntityTraits {
public:
    virtual ~AcGiSubEntityTraits() = default;

    virtual void setColor(Adesk::UInt16 colorIndex) = 0;
    virtual Adesk::UInt16 color() const = 0;
    // A true colour as 0x00RRGGBB; 0xFF000000 | index means "by colour index" (see AcGiTrueColor).
    virtual void setTrueColor(Adesk::UInt32 rgbOrIndex) = 0;
    virtual Adesk::UInt32 trueColor() const = 0;
    virtual void setLayer(const AcDbObjectId layerId) = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual void setLineType(const AcDbObjectId lineTypeId) = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    // Lineweight in hundredths of a millimetre; -1 by layer, -2 by block, -3 default.
    virtual void setLineWeight(int lineWeight) = 0;
    virtual int lineWeight() const = 0;
    virtual void setLineTypeScale(double scale) = 0;
    virtual double lineTypeScale() const = 0;
    virtual void setThickness(double thickness) = 0;
    virtual double thickness() const = 0;
    virtual void setFillType(AcGiFillType fillType) = 0;
    virtual AcGiFillType fillType() const = 0;
    virtual void setSelectionMarker(Adesk::LongPtr marker) = 0;
    virtual Adesk::LongPtr selectionMarker() const = 0;
};

// The traits a drawable's setAttributes fills before it draws (its own colour, layer, linetype...).
class AcGiDrawableTraits : public AcGiSubEntityTraits {};

// Helpers for the packed true-colour value the traits carry.
namespace AcGiTrueColor {
const Adesk::UInt32 kByIndexFlag = 0xFF000000u;
inline Adesk::UInt32 byIndex(Adesk::UInt16 index) { return kByIndexFlag | index; }
inline Adesk::UInt32 rgb(int r, int g, int b)
{
    return (Adesk::UInt32(r & 0xFF) << 16) | (Adesk::UInt32(g & 0xFF) << 8) | Adesk::UInt32(b & 0xFF);
}
inline bool isByIndex(Adesk::UInt32 value) { return (value & kByIndexFlag) == kByIndexFlag; }
}  // namespace AcGiTrueColor
