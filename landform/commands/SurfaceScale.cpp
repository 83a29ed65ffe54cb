/*
 * Keeps one real number with the drawing, in an Xrecord inside a sub-dictionary of the
 * named-object dictionary. Writer and reader follow the same path down from the working database,
 * so the two key strings must stay the same in both. The writer creates a missing level, while the
 * reader opens for reading only and leaves its argument alone when a level is missing. Each parent
 * is closed as soon as the level below no longer needs it.
 */
#include "landform/commands/SurfaceScale.h"

#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"

namespace {

AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }

}  // namespace

int WriteSurfaceScale(double factor)
{
    AcDbDictionary* pNamed = nullptr;
    if (!Db() || Db()->getNamedObjectsDictionary(pNamed, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbDictionary* pSurface = nullptr;
    AcDbObject* pObj = nullptr;
    if (pNamed->getAt(_T("地形曲面"), pObj, AcDb::kForWrite) == Acad::eOk) {
        pSurface = AcDbDictionary::cast(pObj);
        // An object of another class under this key is closed and left in place, and the function
        // then returns 0.
        if (!pSurface) pObj->close();
    } else {
        pSurface = new AcDbDictionary();
        AcDbObjectId id;
        // After a successful setAt the database owns the new dictionary, which stays open for the
        // steps below. After a failure it still belongs to this function.
        if (pNamed->setAt(_T("地形曲面"), pSurface, id) != Acad::eOk) {
            delete pSurface;
            pSurface = nullptr;
        }
    }
    pNamed->close();
    if (!pSurface) return 0;
    resbuf* value = acutBuildList(AcDb::kDxfXdReal, factor, 0);
    AcDbXrecord* pRecord = nullptr;
    if (pSurface->getAt(_T("放大倍数"), pObj, AcDb::kForWrite) == Acad::eOk) {
        pRecord = AcDbXrecord::cast(pObj);
        if (pRecord) {
            pRecord->setFromRbChain(*value);
            pRecord->close();
        } else {
            pObj->close();
        }
    } else {
        pRecord = new AcDbXrecord();
        pRecord->setFromRbChain(*value);
        AcDbObjectId id;
        if (pSurface->setAt(_T("放大倍数"), pRecord, id) == Acad::eOk)
            pRecord->close();
        else
            delete pRecord;
    }
    // The Xrecord keeps its own copy of the data, so the list is released here for both branches.
    acutRelRb(value);
    pSurface->close();
    return 1;
}

int ReadSurfaceScale(double& factor)
{
    AcDbDictionary* pNamed = nullptr;
    if (!Db() || Db()->getNamedObjectsDictionary(pNamed, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbObject* pObj = nullptr;
    AcDbDictionary* pSurface = nullptr;
    if (pNamed->getAt(_T("地形曲面"), pObj, AcDb::kForRead) == Acad::eOk) {
        pSurface = AcDbDictionary::cast(pObj);
        if (!pSurface) pObj->close();
    }
    pNamed->close();
    if (!pSurface) return 0;
    int found = 0;
    if (pSurface->getAt(_T("放大倍数"), pObj, AcDb::kForRead) == Acad::eOk) {
        if (AcDbXrecord* pRecord = AcDbXrecord::cast(pObj)) {
            resbuf* chain = nullptr;
            // The type code is checked before the union is read, as rreal means something only for
            // a real.
            if (pRecord->rbChain(&chain) == Acad::eOk && chain && chain->restype == AcDb::kDxfXdReal) {
                factor = chain->resval.rreal;
                found = 1;
            }
            acutRelRb(chain);
        }
        // Closing through pObj covers an Xrecord and any other class alike.
        pObj->close();
    }
    pSurface->close();
    return found;
}
