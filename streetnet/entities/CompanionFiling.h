#pragma once
// The DXF record of streetnet's companion entities: the subclass marker and the object version, nothing else.
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"

// Writes the marker and the version; answers the filer's status.
Acad::ErrorStatus WriteDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int version);
// After the base entity's fields: at the marker, a version up to the newest is accepted, a newer one makes the
// object a proxy (eMakeMeProxy) and any other group is pushed back with the filer's error set.
Acad::ErrorStatus ReadDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int newest);
// The whole DXF record of a companion entity: the base entity's fields, then the marker and the version.
Acad::ErrorStatus DxfOutCompanion(const AcDbEntity* pEnt, AcDbDxfFiler* filer, const ACHAR* subclass, int version);
Acad::ErrorStatus DxfInCompanion(AcDbEntity* pEnt, AcDbDxfFiler* filer, const ACHAR* subclass, int newest);
// The head of a companion entity's DWG record: the base entity's fields, then the 16-bit version; the entity's
// own fields follow in its own order. Reading answers eOk with the version read, else the status to answer.
Acad::ErrorStatus DwgOutCompanion(const AcDbEntity* pEnt, AcDbDwgFiler* filer, Adesk::UInt16 version);
Acad::ErrorStatus DwgInCompanion(AcDbEntity* pEnt, AcDbDwgFiler* filer, Adesk::UInt16& version);
// Companion entities draw only for the regeneration types 2 to 6 and not once the host aborts.
bool CompanionDraws(AcGiWorldDraw* mode);
