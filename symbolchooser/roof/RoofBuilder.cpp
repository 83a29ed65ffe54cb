/*
 * Turns a closed polyline into a slab and an optional parapet, working on copies so that the
 * outline itself is only read. BuildFlatRoof first gets a roof curve, by OFFSET for a real eave
 * and by plain copy otherwise, then a second copy for the parapet. It lifts the roof curve to the
 * wall top, makes a region of it and extrudes that. A null slab id means both working curves are
 * erased and no id is reported. Otherwise the roof curve goes and the parapet copy is restyled, or
 * erased when it has no height.
 */
#include "symbolchooser/roof/RoofBuilder.h"

#include <cmath>
#include <memory>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbAds.h"
#include "db/AcDbExtents.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ed/acedads.h"

int CopyEntityToCurrentSpace(AcDbObjectId sourceId, AcDbObjectId& copyId)
{
    AcDbEntity* pSource = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(pSource, sourceId, AcDb::kForRead);
    // A failed open returns its own nonzero status, so callers must compare the result with 1
    // instead of testing it for truth.
    if (es != Acad::eOk) return es;
    AcDbEntity* pCopy = AcDbEntity::cast(pSource->clone());
    pSource->close();
    if (!pCopy) return 0;
    if (!AddEntToDb(pCopy, copyId)) {
        delete pCopy;
        return 0;
    }
    return 1;
}

int RaisePolylineByThickness(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPolyline> pLine(id, AcDb::kForWrite);
    if (pLine.openStatus() != Acad::eOk) return 0;
    // Elevation 10 with thickness 3 becomes 13. The thickness stays, so a second call would lift
    // the line again, to 16.
    pLine->setElevation(pLine->elevation() + pLine->thickness());
    return 1;
}

AcDbObjectId OffsetOutline(AcDbObjectId outlineId, double distance, const ACHAR* format, double margin, double sideZ)
{
    AcDbExtents extents;
    {
        // Scoped so that the outline is closed again before the OFFSET command works on it.
        AcDbObjectPointer<AcDbEntity> pOutline(outlineId, AcDb::kForRead);
        if (pOutline.openStatus() != Acad::eOk || pOutline->getGeomExtents(extents) != Acad::eOk)
            return AcDbObjectId::kNull;
    }
    // Extents ending at (24, 12) with a margin of 20 give (44, 32), a point outside the outline,
    // so the curve grows whichever way the outline was drawn.
    ads_point side = {extents.maxPoint().x + margin, extents.maxPoint().y + margin, sideZ};
    // Zeroed so that the comparison below is defined even when acdbEntLast finds no entity.
    ads_name before = {0, 0}, outline, after = {0, 0};
    acdbEntLast(before);
    acdbGetAdsName(outline, outlineId);
    CString text;
    text.Format(format, distance);
    acedCommand(RTSTR, _T("offset"), RTSTR, text.GetString(), RTENAME, outline, RTPOINT, side, RTSTR, _T(""), RTNONE);
    // The new curve is the drawing's new last entity; an unchanged last entity means the host made none.
    if (acdbEntLast(after) != RTNORM || (after[0] == before[0] && after[1] == before[1])) return AcDbObjectId::kNull;
    AcDbObjectId id;
    acdbGetObjectId(id, after);
    return id;
}

namespace {

void Erase(AcDbObjectId id)
{
    if (!id.isNull()) DeleteEnt(id);
}

double StartWidth(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbPolyline> pLine(id, AcDb::kForRead);
    double width = 0;
    if (pLine.openStatus() == Acad::eOk) pLine->getStartWidthAt(0, width);
    return width;
}

// The slab: the first region of the roof curve extruded by a on the layer; null when no region results.
AcDbObjectId BuildSlab(AcDbObjectId roofCurveId, double a, const CString& layer)
{
    AcDbVoidPtrArray curves, regions;
    {
        AcDbObjectPointer<AcDbEntity> pCurve(roofCurveId, AcDb::kForRead);
        if (pCurve.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
        curves.append(pCurve.object());
        AcDbRegion::createFromCurves(curves, regions);
    }
    AcDbObjectId slabId;
    if (!regions.isEmpty()) {
        auto* pSolid = new AcDb3dSolid();
        if (pSolid->extrude(static_cast<AcDbRegion*>(regions[0]), a, 0.0) == Acad::eOk) {
            pSolid->setDatabaseDefaults();
            if (AddEntToDb(pSolid, slabId))
                ChangeEntLayer(slabId, layer);
            else
                delete pSolid;
        } else {
            delete pSolid;
        }
    }
    // The regions never enter the database, so all of them are freed here, including those after
    // the first, which are not extruded.
    for (void* p : regions) delete static_cast<AcDbRegion*>(p);
    return slabId;
}

}  // namespace

void BuildFlatRoof(AcDbObjectId outlineId, double a, double b, double c, const CString& layer,
                   AcDbObjectIdArray* builtIds)
{
    AcDbObjectId roofId;
    if (std::fabs(b) > 0.001) {
        {
            AcDbObjectPointer<AcDbPolyline> pOutline(outlineId, AcDb::kForRead);
            if (pOutline.openStatus() != Acad::eOk) return;
        }
        const double w = StartWidth(outlineId);
        int winding = 0;
        if (polyWindingNumber(outlineId, winding) != 1) {
            acutPrintf(_T("\n在判断多义线方向时出错"));
            return;
        }
        // The parapet is w / 3 wide and centred on the outline, so w / 6 is the half that sticks
        // out. With b = 0.5 and w = 0.3 the offset is 0.55, which leaves the full 0.5 of eave
        // beyond the parapet's outer face.
        roofId = OffsetOutline(outlineId, b + w / 6, _T("%0.6f"), 20, 0);
        if (roofId.isNull()) {
            acutPrintf(_T("\n在往内偏移实体时失败"));
            return;
        }
        acutPrintf(_T("\n"));
    } else {
        CopyEntityToCurrentSpace(outlineId, roofId);
    }
    if (roofId.isNull()) return;
    AcDbObjectId parapetId;
    CopyEntityToCurrentSpace(outlineId, parapetId);
    if (!RaisePolylineByThickness(roofId)) {
        Erase(roofId);
        Erase(parapetId);
        return;
    }
    AcDbObjectId slabId = BuildSlab(roofId, a, layer);
    if (slabId.isNull()) {
        Erase(roofId);
        Erase(parapetId);
        return;
    }
    if (builtIds) builtIds->append(slabId);
    Erase(roofId);
    if (std::fabs(c) < 1e-6) {
        Erase(parapetId);
        return;
    }
    AcDbObjectPointer<AcDbPolyline> pParapet(parapetId, AcDb::kForWrite);
    if (pParapet.openStatus() != Acad::eOk) return;
    double w = 0;
    pParapet->getStartWidthAt(0, w);
    pParapet->setLayer(layer);
    // This must come before setThickness, because the thickness still holds the wall height here.
    // Walls from 10, 3 high, with a = 0.5 and c = 1.1 put the parapet at 13 with thickness 1.6, so
    // it passes through the slab and ends at 14.6, c above the slab's top.
    pParapet->setElevation(pParapet->elevation() + pParapet->thickness());
    pParapet->setThickness(c + a);
    pParapet->setConstantWidth(w / 3);
    if (builtIds) builtIds->append(parapetId);
}
