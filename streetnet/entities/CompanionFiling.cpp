#include "entities/CompanionFiling.h"

#include "db/AdsCodes.h"

Acad::ErrorStatus WriteDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int version)
{
    filer->writeString(AcDb::kDxfSubclass, subclass);
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16(version));
    return filer->filerStatus();
}

Acad::ErrorStatus ReadDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int newest)
{
    if (!filer->atSubclassData(subclass)) return filer->filerStatus();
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
