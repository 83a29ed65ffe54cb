/*
 * Gives the file records of companion entities a common head: the base entity's own fields first,
 * then an object version. The DXF pair leaves the marker and version to WriteDxfVersion and
 * ReadDxfVersion, while the DWG pair files a bare 16-bit number. Reading has to follow the order
 * of writing, and a failure in the base fields ends either direction before the version is
 * touched.
 */
#include "streetnet/entities/CompanionFiling.h"

#include "db/AdsCodes.h"
#include "gi/AcGiWorldDraw.h"

Acad::ErrorStatus WriteDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int version)
{
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(version));
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int newest)
{
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
    // The item is allocated here, so both outcomes below must run down to the release; an early
    // return would leak it.
    resbuf* item = acutNewRb(AcDb::kDxfInt16);
    filer->readItem(item);
    Acad::ErrorStatus result = filer->filerStatus();
    if (item->restype == AcDb::kDxfInt16) {
        if (item->resval.rint > newest) result = Acad::eMakeMeProxy;
    } else {
        filer->pushBackItem();
        filer->setError(Acad::ErrorStatus(50), L"nError: expected object version group code %d", 70);
        result = filer->filerStatus();
    }
    acutRelRb(item);
    return result;
}

Acad::ErrorStatus DxfOutCompanion(const AcDbEntity* pEnt, AcDbDxfFiler* filer, const ACHAR* subclass, int version)
{
    // The qualified call bypasses virtual dispatch, so an override of dxfOutFields can use this
    // helper without calling itself.
    const Acad::ErrorStatus es = pEnt->AcDbEntity::dxfOutFields(filer);
    return es != Acad::eOk ? es : WriteDxfVersion(filer, subclass, version);
}

Acad::ErrorStatus DxfInCompanion(AcDbEntity* pEnt, AcDbDxfFiler* filer, const ACHAR* subclass, int newest)
{
    const Acad::ErrorStatus es = pEnt->AcDbEntity::dxfInFields(filer);
    return es != Acad::eOk ? es : ReadDxfVersion(filer, subclass, newest);
}

Acad::ErrorStatus DwgOutCompanion(const AcDbEntity* pEnt, AcDbDwgFiler* filer, Adesk::UInt16 version)
{
    const Acad::ErrorStatus es = pEnt->AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(version);
    return Acad::eOk;
}

Acad::ErrorStatus DwgInCompanion(AcDbEntity* pEnt, AcDbDwgFiler* filer, Adesk::UInt16& version)
{
    const Acad::ErrorStatus es = pEnt->AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Zeroed first, so the version has a defined value before the filer is asked for it.
    version = 0;
    filer->readUInt16(&version);
    return filer->filerStatus();
}

bool CompanionDraws(AcGiWorldDraw* mode)
{
    if (mode->regenAbort()) return false;
    const AcGiRegenType type = mode->regenType();
    return type >= kAcGiStandardDisplay && type <= kAcGiSaveWorldDrawForProxy;
}
