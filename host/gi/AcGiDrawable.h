#pragma once
// Something that draws itself into a world-draw context: every entity, and any transient graphic.
// Both spellings of the drawing entry points exist because the modules override either:
// worldDraw forwards to subWorldDraw unless overridden, viewportDraw to subViewportDraw.
#include "sys/Tchar.h"

class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;

class AcGiDrawable {
public:
    virtual ~AcGiDrawable() = default;
    virtual Adesk::Boolean worldDraw(AcGiWorldDraw* wd) { return subWorldDraw(wd); }
    virtual void viewportDraw(AcGiViewportDraw* vd) { subViewportDraw(vd); }
    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return subSetAttributes(traits); }
    // The viewport-dependent parts viewportDraw would add, as flags (0: none).
    virtual Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) { return subViewportDrawLogicalFlags(vd); }

protected:
    // Returning true means the drawing is complete and no viewport-dependent pass is needed.
    virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
    virtual void subViewportDraw(AcGiViewportDraw*) {}
    virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits*) { return 0; }
    virtual Adesk::UInt32 subViewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }
};
