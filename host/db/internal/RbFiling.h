#pragma once
// Filing of result-buffer items (extended data, Xrecords) through the DWG filer: the type code, then the value
// by its kind; group codes 330..369 hold object ids (soft/hard pointer, soft/hard ownership by range).
#include "db/AcDbDwgFiler.h"
#include "db/AdsCodes.h"

Acad::ErrorStatus acdbFileOutRbChain(AcDbDwgFiler* filer, const resbuf* chain);
// Reads a chain written by acdbFileOutRbChain (null for an empty chain); on a filer error the partial chain is
// released and null returned.
resbuf* acdbFileInRbChain(AcDbDwgFiler* filer);
// The object id an item of group 330..369 holds (its entity name).
AcDbObjectId acdbRbObjectId(const resbuf* rb);
void acdbSetRbObjectId(resbuf* rb, AcDbObjectId id);
bool acdbIsIdGroupCode(int code);
// An id of a reference group filed as the kind its code says: below 340 a soft pointer, the 340s a hard
// pointer, the 350s a soft and from 360 a hard ownership (ids of any kind read as any other).
Acad::ErrorStatus acdbFileOutIdByCode(AcDbDwgFiler* filer, int code, AcDbObjectId id);
AcDbObjectId acdbFileInIdByCode(AcDbDwgFiler* filer, int code);
