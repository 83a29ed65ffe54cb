/*
 * Answers small geometric and layout questions for the road tools. The routines are independent,
 * share no state, and close each object they open before returning. Those that report success do
 * so with 1 or 0, and the others simply do nothing when an object cannot be opened.
 */
#include "streetnet/commands/ModuleRoutines.h"

#include <cmath>

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayout.h"
#include "db/AcDbOpen.h"
#include "db/AcDbViewport.h"
#include "ge/AcGeMatrix3d.h"

int ClosestPointFrame(const AcDbCurve* pCurve, const AcGePoint3d& point, AcGePoint3d& closest, AcGeVector3d& direction,
                      AcGeVector3d& normal)
{
    if (!pCurve || pCurve->getClosestPointTo(point, closest, false) != Acad::eOk) return 0;
    AcGeVector3d deriv;
    // The derivative is taken at the foot point because the given point need not lie on the curve.
    // On a 0 from here closest is already overwritten, while direction and normal are not.
    if (pCurve->getFirstDeriv(closest, deriv) != Acad::eOk || deriv.length() <= 0.0) return 0;
    direction = deriv.normal();
    // A direction of (1, 0, 0) gives the normal (0, 1, 0). A sloping curve shortens this vector,
    // hence the second normalising; a vertical direction leaves it zero.
    normal = AcGeVector3d(-direction.y, direction.x, 0.0);
    if (normal.length() > 0.0) normal = normal.normal();
    return 1;
}

void SetUniformBlockScale(AcDbObjectId refId, double s)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForWrite) != Acad::eOk) return;
    // With s = -2 the factors are (-2, 2, 2): the size follows |s| and only X is mirrored.
    pRef->setScaleFactors(AcGeScale3d(s, std::fabs(s), std::fabs(s)));
    pRef->close();
}

int GetBlockPosition(AcDbObjectId refId, AcGePoint3d& position)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForRead) != Acad::eOk) return 0;
    position = pRef->position();
    pRef->close();
    return 1;
}

int FindLayoutId(const ACHAR* layoutName, AcDbObjectId& layoutId)
{
    const AcDbObjectId id = acdbHostApplicationServices()->layoutManager()->findLayoutNamed(layoutName);
    if (id.isNull()) return 0;
    // The caller's id is written only on success, so a failed lookup keeps its earlier value.
    layoutId = id;
    return 1;
}

void CollectLayoutViewports(AcDbObjectId layoutId, AcDbObjectIdArray& entityIds, AcDbObjectIdArray& viewportIds)
{
    AcDbLayout* pLayout = nullptr;
    if (acdbOpenObject(pLayout, layoutId, AcDb::kForRead) != Acad::eOk) return;
    const AcDbObjectId blockId = pLayout->getBlockTableRecordId();
    pLayout->close();
    AcDbBlockTableRecord* pBlock = nullptr;
    if (acdbOpenObject(pBlock, blockId, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    if (pBlock->newIterator(pIter) == Acad::eOk) {
        bool first = true;
        for (; !pIter->done(); pIter->step()) {
            AcDbObjectId id;
            if (pIter->getEntityId(id) != Acad::eOk) continue;
            entityIds.append(id);
            // The class is read from the id, so the entities need not be opened. The first one is
            // listed as an entity but kept out of the viewports.
            const AcRxClass* cls = id.objectClass();
            if (!first && cls && cls->isDerivedFrom(AcDbViewport::desc())) viewportIds.append(id);
            first = false;
        }
        delete pIter;
    }
    pBlock->close();
}
