#pragma once
// The DXF record of streetnet's companion entities: the subclass marker and the object version, nothing else.
#include "db/AcDbDxfFiler.h"

// Writes the marker and the version; answers the filer's status.
Acad::ErrorStatus WriteDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int version);
// After the base entity's fields: at the marker, a version up to the newest is accepted, a newer one makes the
// object a proxy (eMakeMeProxy) and any other group is pushed back with the filer's error set.
Acad::ErrorStatus ReadDxfVersion(AcDbDxfFiler* filer, const ACHAR* subclass, int newest);
