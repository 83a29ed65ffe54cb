#pragma once
// An entity drawn for a picture: as it draws itself for display, except that
//   - a block reference draws its block's entities in the block's draw order, each of them drawn the same way,
//     then its attributes;
//   - a hatch with pattern lines draws them, clipped to its loops by its style, in place of its outline; a
//     hatch with none keeps its outline;
//   - a solid fill with several loops leaves out the islands its style leaves out (even-odd).
#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"

class AcDbEntity;

class AcGiRenderEntity : public AcGiDrawable {
public:
    explicit AcGiRenderEntity(AcDbEntity* entity) : m_entity(entity) {}
    Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override;
    void viewportDraw(AcGiViewportDraw* vd) override;
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override;
    Adesk::UInt32 viewportDrawLogicalFlags(AcGiViewportDraw* vd) override;

private:
    AcDbEntity* m_entity;
};

// A block's entities, first drawn first: the order of the block's draw-order table ("ACAD_SORTENTS" in its
// extension dictionary) when it has one, the block's own order otherwise; erased entities are left out. The
// drawing is only read: a block without a table gets none.
AcDbObjectIdArray acgiDrawOrder(AcDbObjectId blockId);
