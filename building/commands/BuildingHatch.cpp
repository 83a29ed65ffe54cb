// JZHATCH: fills building areas with solid colour on the fill layer, one fill per picked point, or over
// selected outlines at once.
#include "building/commands/BuildingHatch.h"

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "building/commands/Commands.h"
#include "db/AcDbAds.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

// The hatch is completed in memory and joins the drawing as the last step of one chained test. Any
// failure before or at that step leaves it owned here, so it can simply be deleted.
int FillBoundarySolid(int colorIndex, AcDbObjectId boundaryId, AcDbObjectId& fillId)
{
    AcDbHatch* pHatch = new AcDbHatch();
    pHatch->setDatabaseDefaults();
    pHatch->setNormal(AcGeVector3d(0, 0, 1));
    pHatch->setElevation(0.0);
    // Must be set before the loop is appended, so that the loop keeps the boundary's id and not
    // just its geometry.
    pHatch->setAssociative(true);
    pHatch->setPattern(AcDbHatch::kPreDefined, _T("SOLID"));
    pHatch->setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    pHatch->setPatternAngle(0.0);
    pHatch->setPatternScale(1.0);
    pHatch->setPatternSpace(1.0);
    AcDbObjectIdArray loop;
    loop.append(boundaryId);
    AcDbObjectIdArray associated;
    if (pHatch->appendLoop(AcDbHatch::kExternal, loop) != Acad::eOk || pHatch->evaluateHatch() != Acad::eOk ||
        pHatch->getAssocObjIds(associated) != Acad::eOk || !AddEntToDb(pHatch, fillId)) {
        delete pHatch;
        return 0;
    }
    CAD_FlushAcadGraphicsQueue();
    // The reactor goes on the boundary, so the boundary's changes are reported to the hatch. It
    // needs fillId, hence its place after the insertion.
    for (int i = 0; i < associated.length(); ++i) {
        AcDbObjectPointer<AcDbObject> boundary(associated[i], AcDb::kForWrite);
        if (boundary.openStatus() == Acad::eOk) boundary->addPersistentReactor(fillId);
    }
    return 1;
}

namespace {

// The host's colour dialog; a cancelled one keeps the colour.
void ChooseColor(int& color)
{
    int chosen = color;
    if (acedSetColorDialog(chosen, true, 256)) color = chosen;
}

// The host's hatch per selected outline, then what it made recoloured.
void FillSelectedOutlines(const CString& outlineLayer, int& color)
{
    // The selection filter reads layer names as patterns; unescaped, a name holding "#" or "*"
    // could match other layers too.
    const CString layer = EscapeWildcards(outlineLayer);
    resbuf* filter = acutBuildList(8, static_cast<const ACHAR*>(layer), 0);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    ChooseColor(color);
    ads_name newest;
    // Marks the end of the drawing before any hatch is made; whatever follows this entity later is
    // taken as new.
    const bool hadNewest = acdbEntLast(newest) == RTNORM;
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name outline;
        if (acedSSName(ss, i, outline) != RTNORM) continue;
        // The empty string answers the object prompt and so ends the command for this outline.
        acedCommandS(RTSTR, _T("hatch"), RTSTR, _T("SOLID"), RTENAME, outline, RTSTR, _T(""), RTNONE);
    }
    acedSSFree(ss);
    if (!hadNewest) return;
    ads_name ent, next;
    // An ads_name is an array and cannot be assigned whole, so its two halves are copied.
    ent[0] = newest[0];
    ent[1] = newest[1];
    // Walks from the marker to the end of the drawing. If two hatches were made, the first two
    // calls return them and the third fails, ending the loop.
    while (acdbEntNext(ent, next) == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, next) == Acad::eOk) ChangeEntColor(id, color);
        ent[0] = next[0];
        ent[1] = next[1];
    }
}

}  // namespace

void cmdBuildingHatch()
{
    CLayer fillLayer(_T("小区"), _T("建筑填充"), 1);
    // By layer until the first colour is chosen.
    int color = 256;
    while (true) {
        LayerParam outline;
        GetLayerParam(_T("小区"), _T("建筑轮廓线"), outline);
        // The keyword setting holds for one prompt only, so it is renewed on every pass.
        acedInitGet(0, _T("S"));
        ads_point pt;
        const int rc = acedGetPoint(nullptr, _T("\n在建筑物内取一点[选建筑(S)]:"), pt);
        if (rc == RTKWORD) {
            FillSelectedOutlines(outline.layerName, color);
            return;
        }
        if (rc != RTNORM) return;
        AcDbObjectId boundaryId;
        if (!GetEntByPoint(AcGePoint3d(pt[X], pt[Y], pt[Z]), boundaryId)) {
            acutPrintf(_T("\n没有包含该点的区域"));
            return;
        }
        // The colour outlives the pass: the last choice is what the dialog offers next, and
        // cancelling uses it again.
        ChooseColor(color);
        AcDbObjectId fillId;
        FillBoundarySolid(color, boundaryId, fillId);
        // The boundary served only to make the fill and is erased even when no fill resulted.
        DeleteEnt(boundaryId);
    }
}
