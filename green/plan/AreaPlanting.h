#pragma once
// Filling a closed outline with plant symbols: the outline offset inwards ring after ring, one density
// apart, and symbols placed every 1.5 densities along each ring. The rings are temporary.
#include "db/AcDbAds.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

typedef CArray<AcGeScale3d, AcGeScale3d&> ScaleArray;

class AcDbEntity;

// The drawing's last entity when made; Since gives the entities created after it, in creation order.
class EntityMark {
public:
    EntityMark();
    void Since(AcDbObjectIdArray& ids) const;

private:
    ads_name m_last;
    bool m_hadLast;
};

// Appends the entity to the current space and its id to the list (the entity is deleted when that fails).
void AppendToDrawing(AcDbEntity* entity, AcDbObjectIdArray& result);
// The curves the offset of the curve by dist makes (an offset can give several), in creation order.
void OffsetIntoRings(AcDbObjectId curveId, double dist, AcDbObjectIdArray& rings);
// The points at start, start + step, … along a lightweight polyline while short of its length; none for
// another entity.
void SamplesAlongRing(AcDbObjectId ringId, double start, double step, AcGePoint3dArray& points);
// The sum of the curves' areas.
void SumCurveAreas(const AcDbObjectIdArray& ids, double& area);
// The curves the curve's offset by d makes (+d when inward is 1, -d when 0). An offset that came out larger
// than the curve went outwards: it is erased, "\n出现异常" printed, the flag inverted and the other side taken.
void OffsetInward(AcDbObjectId curveId, double d, int& inward, AcDbObjectIdArray& rings);
// Trees every 1.5 d along the ring, each of a species drawn at random, shifted by a multiple of 0.2 d.
void PlaceTreesAlongRing(AcDbObjectId ringId, double d, const AcDbObjectIdArray& blocks, const ScaleArray& scales,
                         AcDbObjectIdArray& result);
// Dots with a symbol now and then every 1.5 d along the ring (a symbol of scale 0 is a dot too).
void PlaceSymbolsAlongRing(AcDbObjectId ringId, double d, AcDbObjectId blockId, AcDbObjectIdArray& result);
// Every ring one density inside the last, down to a ring whose offset makes no curve; the outline itself
// gets nothing.
void FillOutlineWithTrees(AcDbObjectId outlineId, double d, const AcDbObjectIdArray& blocks, const ScaleArray& scales,
                          int& inward, AcDbObjectIdArray& result);
void FillOutlineWithSymbols(AcDbObjectId outlineId, double d, AcDbObjectId blockId, int& inward,
                            AcDbObjectIdArray& result);
// The blocks of the species rows (a block of the drawing, or a library drawing, "[***]" and a block name) and
// their scales for a crown of the row's diameter in metres; a row whose block is missing, repeats an earlier
// one or has no width or height is left out, and so is one whose diameter is no finite number (said).
void ResolveSpeciesBlocks(const CStringArray& names, const CStringArray& diameters, AcDbObjectIdArray& blocks,
                          ScaleArray& scales);
