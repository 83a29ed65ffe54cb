#pragma once
// The exchange-format groups of the entities the platform keeps as solid-modeller data (regions, 3D
// solids), which the host neither writes nor reads: the subclass marker and the modeller's version out,
// everything after the marker skipped in.
#include "db/AcDbDxfFiler.h"

namespace hostdb::modeler {

inline Acad::ErrorStatus writeGroups(AcDbDxfFiler* filer)
{
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbModelerGeometry"));
    filer->writeInt16(AcDb::kDxfInt16, 1);
    return filer->filerStatus();
}

inline Acad::ErrorStatus skipGroups(AcDbDxfFiler* filer)
{
    if (!filer->atSubclassData(ACRX_T("AcDbModelerGeometry"))) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
    }
    return Acad::eOk;
}

}  // namespace hostdb::modeler
