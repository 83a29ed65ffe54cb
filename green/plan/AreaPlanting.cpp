/*
 * Fills an outline by recursion: a curve is offset inwards, each resulting ring is planted, used
 * as the next outline and then erased. The flag telling which offset sign leads inwards is shared
 * by all levels and corrected when an offset turns out larger than its source. New rings are found
 * by marking the drawing's last entity and walking on from it, so nothing else may be appended
 * between mark and reading. Species blocks and their scales are parallel lists that one random
 * index picks from.
 */
#include "green/plan/AreaPlanting.h"

#include <cstdlib>

#include "base/block/BlockFiles.h"
#include "base/block/BlockInfo.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "green/plan/LibraryBlocks.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcTransactionManager.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

// In an empty drawing there is no last entity and m_last stays unset; the flag then makes Since
// start from the first entity.
EntityMark::EntityMark() : m_hadLast(acdbEntLast(m_last) == RTNORM) {}

void EntityMark::Since(AcDbObjectIdArray& ids) const
{
    ads_name at;
    int rc = m_hadLast ? acdbEntNext(m_last, at) : acdbEntNext(nullptr, at);
    while (rc == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, at) == Acad::eOk) ids.append(id);
        ads_name next;
        rc = acdbEntNext(at, next);
        ads_name_set(next, at);
    }
}

void OffsetIntoRings(AcDbObjectId curveId, double dist, AcDbObjectIdArray& rings)
{
    const EntityMark mark;
    OffsetEnt(curveId, dist);
    mark.Since(rings);
}

void SamplesAlongRing(AcDbObjectId ringId, double start, double step, AcGePoint3dArray& points)
{
    AcDbObjectPointer<AcDbPolyline> ring(ringId, AcDb::kForRead);
    // A step of 0 or less would never reach the ring's length, and the loop below would not end.
    if (ring.openStatus() != Acad::eOk || step <= 0.0) return;
    double endParam = 0.0, length = 0.0;
    if (ring->getEndParam(endParam) != Acad::eOk || ring->getDistAtParam(endParam, length) != Acad::eOk) return;
    // Each distance is computed from i, so rounding errors do not add up. The end is excluded,
    // which keeps a closed ring from being planted twice at its start: length 10 with step 3 gives
    // 0, 3, 6 and 9.
    for (int i = 0; start + step * i < length; ++i) {
        AcGePoint3d p;
        if (ring->getPointAtDist(start + step * i, p) == Acad::eOk) points.append(p);
    }
}

void AppendToDrawing(AcDbEntity* entity, AcDbObjectIdArray& result)
{
    AcDbObjectId id;
    if (AddEntToDb(entity, id))
        result.append(id);
    else
        delete entity;
}

void SumCurveAreas(const AcDbObjectIdArray& ids, double& area)
{
    area = 0.0;
    for (int i = 0; i < ids.length(); ++i) {
        double a = 0.0;
        if (GetCurveArea(ids[i], a)) area += a;
    }
}

void OffsetInward(AcDbObjectId curveId, double d, int& inward, AcDbObjectIdArray& rings)
{
    OffsetIntoRings(curveId, inward == 1 ? d : -d, rings);
    double ringArea = 0.0, curveArea = 0.0;
    SumCurveAreas(rings, ringArea);
    GetCurveArea(curveId, curveArea);
    // An offset that makes no curve sums to 0 and leaves here with an empty list, which ends the
    // recursion. For a square of side 10 and d 1, an inward ring has area 64 and passes; an
    // outward one with sharp corners has 144 and is undone below.
    if (ringArea <= curveArea) return;
    for (int i = 0; i < rings.length(); ++i) DeleteEnt(rings[i]);
    // The erased ids must leave the list before the second offset appends to it, or the caller
    // would plant along them.
    rings.setLogicalLength(0);
    acutPrintf(_T("\n出现异常"));
    inward = inward == 1 ? 0 : 1;
    OffsetIntoRings(curveId, inward == 1 ? d : -d, rings);
}

void PlaceTreesAlongRing(AcDbObjectId ringId, double d, const AcDbObjectIdArray& blocks, const ScaleArray& scales,
                         AcDbObjectIdArray& result)
{
    // The random index below is a remainder by the number of blocks, so an empty list has to stop
    // here.
    if (blocks.isEmpty()) return;
    AcGePoint3dArray samples;
    SamplesAlongRing(ringId, 0.0, 1.5 * d, samples);
    for (int i = 0; i < samples.length(); ++i) {
        const int k = hostsys::crtRand() % blocks.length();
        // The same k picks species, scale and shift, so a species always has the same offset: with
        // d 2 the fourth one (k 3) moves 1.2 in x and y, the first not at all.
        const double shift = k * 0.2 * d;
        auto* tree = new AcDbBlockReference(samples[i] + AcGeVector3d(shift, shift, 0), blocks[k]);
        tree->setScaleFactors(scales[k]);
        AppendToDrawing(tree, result);
    }
}

void PlaceSymbolsAlongRing(AcDbObjectId ringId, double d, AcDbObjectId blockId, AcDbObjectIdArray& result)
{
    AcGePoint3dArray samples;
    SamplesAlongRing(ringId, 0.0, 1.5 * d, samples);
    for (int i = 0; i < samples.length(); ++i) {
        const int a = hostsys::crtRand() % 5;
        const int b = hostsys::crtRand() % 5;
        const AcGePoint3d at = samples[i] + AcGeVector3d(a * 0.2 * d, a * 0.2 * d, 0);
        // A symbol of scale 0 would draw nothing: it is a dot like the others.
        if (a >= 1 || b == 0) {
            AppendToDrawing(new AcDbPoint(at), result);
            continue;
        }
        auto* symbol = new AcDbBlockReference(at, blockId);
        symbol->setScaleFactors(AcGeScale3d(b));
        AppendToDrawing(symbol, result);
    }
}

namespace {

// The order matters: planting comes before the deeper offset takes its mark, so plants are not
// collected as rings, and the ring is erased only after the recursion has offset it. Each level
// keeps its own ring list, because one offset can split into several curves.
template <typename Place>
void FillOutline(AcDbObjectId outlineId, double d, int& inward, const Place& place)
{
    AcDbObjectIdArray rings;
    OffsetInward(outlineId, d, inward, rings);
    for (int i = 0; i < rings.length(); ++i) {
        place(rings[i]);
        actrTransactionManager->flushGraphics();
        FillOutline(rings[i], d, inward, place);
        DeleteEnt(rings[i]);
    }
}

}  // namespace

void FillOutlineWithTrees(AcDbObjectId outlineId, double d, const AcDbObjectIdArray& blocks, const ScaleArray& scales,
                          int& inward, AcDbObjectIdArray& result)
{
    // Without a positive density the rings would not step inwards and the recursion would have no
    // dependable end.
    if (d <= 0.0) return;
    FillOutline(outlineId, d, inward, [&](AcDbObjectId ring) { PlaceTreesAlongRing(ring, d, blocks, scales, result); });
}

void FillOutlineWithSymbols(AcDbObjectId outlineId, double d, AcDbObjectId blockId, int& inward,
                            AcDbObjectIdArray& result)
{
    if (d <= 0.0) return;
    FillOutline(outlineId, d, inward, [&](AcDbObjectId ring) { PlaceSymbolsAlongRing(ring, d, blockId, result); });
}

void ResolveSpeciesBlocks(const CStringArray& names, const CStringArray& diameters, AcDbObjectIdArray& blocks,
                          ScaleArray& scales)
{
    for (int i = 0; i < names.GetSize(); ++i) {
        const CString& name = names[i];
        AcDbObjectId block;
        const int marker = name.Find(_T("[***]"));
        // The part before the marker and the part after its five characters are passed on
        // separately.
        if (marker >= 0)
            InSertBlockFromDwgToCurDb(name.Left(marker), name.Mid(marker + 5), block);
        else
            FindBlockRecord(name, block);
        // A skipped row adds to neither list, so blocks and scales keep matching indexes, though
        // these may differ from the row numbers.
        if (block.isNull() || blocks.contains(block)) continue;
        AcGePoint3d base;
        AcDbExtents extents;
        dist_blkrcd_getSize(block, base, extents);
        const double width = extents.maxPoint().x - extents.minPoint().x;
        const double height = extents.maxPoint().y - extents.minPoint().y;
        // Written as negations so that a NaN size is left out as well as one that is 0 or
        // negative; both sizes are divisors below.
        if (!(width > 0.0) || !(height > 0.0)) continue;
        const double diameter = i < diameters.GetSize() ? hostsys::crtAtof(diameters[i].GetString()) : 0.0;
        if (!std::isfinite(diameter)) {
            acutPrintf(_T("\n%s的块大小不是有限的数"), name.GetString());
            continue;
        }
        const double unit = g_Optbook.unitConversion != 0 ? 1000.0 : 1.0;
        // Each axis is scaled by itself, so an oblong block is stretched to the crown: a block of
        // 2 by 4 with diameter 3 in a millimetre drawing gets scales 1500 and 750, making both
        // sides 3000.
        AcGeScale3d scale(diameter / width * unit, diameter / height * unit, 1.0);
        blocks.append(block);
        scales.Add(scale);
    }
}
