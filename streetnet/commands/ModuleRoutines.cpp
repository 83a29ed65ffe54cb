#include "commands/ModuleRoutines.h"

#include <cmath>

#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeMatrix3d.h"

int ClosestPointFrame(const AcDbCurve* pCurve, const AcGePoint3d& point, AcGePoint3d& closest, AcGeVector3d& direction,
                      AcGeVector3d& normal)
{
    if (!pCurve || pCurve->getClosestPointTo(point, closest, false) != Acad::eOk) return 0;
    AcGeVector3d deriv;
    if (pCurve->getFirstDeriv(closest, deriv) != Acad::eOk || deriv.length() <= 0.0) return 0;
    direction = deriv.normal();
    normal = AcGeVector3d(-direction.y, direction.x, 0.0);
    if (normal.length() > 0.0) normal = normal.normal();
    return 1;
}

void SetUniformBlockScale(AcDbObjectId refId, double s)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, refId, AcDb::kForWrite) != Acad::eOk) return;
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
