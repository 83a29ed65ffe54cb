/*
 * Builds each hatch in memory and, for makeHatch and dist_ent_hatch, adds it to the drawing
 * afterwards. These two take boundary object ids and, once the hatch has an id, register it with
 * the boundary objects. hatchPolyline works from copied vertices instead and returns a hatch in no
 * database. Until an add succeeds the hatch is a plain heap object, and the failing paths delete
 * it.
 */
#include "base/hatch/HatchMake.h"

#include "base/entity/EntityOps.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

// Makes the hatch a persistent reactor of each object so that it follows its boundary.
void AttachToBoundaries(const AcDbObjectIdArray& objectIds, AcDbObjectId hatchId)
{
    // Needs the hatch's id, so it can run only after the add. An object that cannot be opened for
    // write is passed over and the others are still attached.
    for (const AcDbObjectId& id : objectIds) {
        AcDbObjectPointer<AcDbObject> pObj(id, AcDb::kForWrite);
        if (pObj.openStatus() == Acad::eOk) pObj->addPersistentReactor(hatchId);
    }
}

AcDbHatch* NewPlanHatch(const CString& patternName)
{
    AcDbHatch* pHatch = new AcDbHatch();
    // Normal and elevation put the hatch in the world XY plane at height 0.
    pHatch->setNormal(AcGeVector3d::kZAxis);
    pHatch->setElevation(0.0);
    pHatch->setPattern(AcDbHatch::kPreDefined, patternName);
    return pHatch;
}

}  // namespace

AcDbObjectId makeHatch(CString patternName, AcDbObjectIdArray outerIds, AcDbObjectIdArray innerIds, int colorIndex,
                       double angle, double scale)
{
    AcDbHatch* pHatch = NewPlanHatch(patternName);
    pHatch->setAssociative(true);
    pHatch->setColorIndex(Adesk::UInt16(colorIndex), true);
    pHatch->setPatternAngle(angle);
    pHatch->setPatternScale(scale);
    // The whole list goes in as one loop, unlike in BuildLoopHatch, which makes one per object. An
    // empty list adds no loop.
    if (outerIds.length() > 0) pHatch->appendLoop(AcDbHatch::kExternal, outerIds);
    if (innerIds.length() > 0) pHatch->appendLoop(AcDbHatch::kDefault, innerIds);
    pHatch->evaluateHatch();
    AcDbObjectIdArray assocIds;
    // Asked for before the add, while the hatch is still held through pHatch; afterwards the code
    // works with ids.
    pHatch->getAssocObjIds(assocIds);
    AcDbObjectId hatchId;
    if (!AddEntToDb(pHatch, hatchId, AcDbObjectId::kNull)) {
        delete pHatch;
        return AcDbObjectId::kNull;
    }
    AttachToBoundaries(assocIds, hatchId);
    return hatchId;
}

AcDbHatch* BuildLoopHatch(CString patternName, AcDbObjectIdArray boundaryIds, AcCmColor color, double angle,
                          double scale)
{
    AcDbHatch* pHatch = new AcDbHatch();
    pHatch->setDatabaseDefaults();
    pHatch->setPattern(AcDbHatch::kPreDefined, patternName);
    pHatch->setColor(color, true);
    pHatch->setPatternAngle(angle);
    pHatch->setPatternScale(scale);
    // Setting the pattern again makes angle and scale take effect.
    pHatch->setPattern(AcDbHatch::kPreDefined, patternName);
    pHatch->setAssociative(true);
    for (const AcDbObjectId& id : boundaryIds) {
        // A fresh array for each object, because appendLoop takes its array as one loop: three ids
        // give three loops.
        AcDbObjectIdArray one;
        one.append(id);
        pHatch->appendLoop(AcDbHatch::kDefault, one);
    }
    pHatch->evaluateHatch();
    return pHatch;
}

Acad::ErrorStatus dist_ent_hatch(CString patternName, AcDbObjectIdArray boundaryIds, AcCmColor color, double angle,
                                 double scale, AcDbObjectId& hatchId)
{
    // A caller reusing the variable in a loop must not find the previous hatch after a failure.
    hatchId = AcDbObjectId::kNull;
    AcDbHatch* pHatch = BuildLoopHatch(patternName, boundaryIds, color, angle, scale);
    // A hatch without a loop fills nothing: it is not added, and the caller learns why.
    const Acad::ErrorStatus es = pHatch->evaluateHatch();
    if (es != Acad::eOk) {
        delete pHatch;
        return es;
    }
    AcDbObjectId newId;
    if (!AddEntToDb(pHatch, newId, AcDbObjectId::kNull)) {
        delete pHatch;
        return Acad::eNoDatabase;
    }
    hatchId = newId;
    AttachToBoundaries(boundaryIds, newId);
    // Scale and colour are set once more on the hatch now in the drawing, and it is evaluated
    // there. It already exists, so a failure to open it does not change the eOk below.
    AcDbObjectPointer<AcDbHatch> pAgain(newId, AcDb::kForWrite);
    if (pAgain.openStatus() == Acad::eOk) {
        pAgain->setPatternScale(scale);
        pAgain->setColor(color, true);
        pAgain->evaluateHatch();
    }
    return Acad::eOk;
}

AcDbHatch* hatchPolyline(AcDbPolyline* pPline, CString patternName, int colorIndex, double scale)
{
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    for (unsigned i = 0; i < pPline->numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pPline->getPointAt(i, p);
        pPline->getBulgeAt(i, b);
        points.append(p);
        bulges.append(b);
    }
    if (pPline->isClosed() && points.length() > 0) {
        // Repeating the first point brings the loop back to its start: a closed triangle gives
        // four points. The closing segment's bulge is already on the last real vertex, so the
        // repeated point gets 0.
        points.append(points.first());
        bulges.append(0.0);
    }
    // Checked before the hatch is created, so there is nothing to free.
    if (points.length() < 2) return nullptr;
    AcDbHatch* pHatch = NewPlanHatch(patternName);
    // A solid fill keeps the default scale (the name is compared exactly).
    if (patternName != _T("SOLID")) pHatch->setPatternScale(scale);
    pHatch->setAssociative(true);
    pHatch->setColorIndex(Adesk::UInt16(colorIndex), true);
    pHatch->appendLoop(AcDbHatch::kDefault, points, bulges);
    return pHatch;
}

AcDbHatch* hatchPolyline(AcDbObjectId plineId, CString patternName, int colorIndex, double scale)
{
    AcDbObjectPointer<AcDbPolyline> pPline(plineId, AcDb::kForRead);
    if (pPline.openStatus() != Acad::eOk) return nullptr;
    // The polyline is closed again on return. The hatch was made from copied points and does not
    // need it open.
    return hatchPolyline(pPline.object(), patternName, colorIndex, scale);
}
