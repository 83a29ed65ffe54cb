#pragma once
// Picking with class and layer filters, single-pick selection sets, boundaries at a point, polygon and
// fence collection, dragging a set into place and selection sets as ids. Results are the host's input
// codes (5100 normal, -5002 cancel, -5005 keyword) unless said otherwise; id arrays are appended to.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "db/AdsCodes.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// Asks until an entity passes both comma lists (trimmed pieces, exact case); empty lists let anything
// pass. Ends on cancel or a keyword; Enter answers the keyword code with an empty keyword. The caller's
// keywords, when given, are armed at every ask instead (the answer is the host's acedGetInput; Enter asks
// again).
BASE_EXPORT int SelectEnt(AcDbObjectId& id, CString prompt, CString classList, CString layerList,
                          CString keywords = CString());
// As SelectEnt, also giving the pick point.
BASE_EXPORT int SelectEnt1(AcDbObjectId& id, CString prompt, AcGePoint3d& pickPoint, CString classList,
                           CString layerList, CString keywords = CString());
// A single-pick selection through the host's filter (its own lists and wild cards): 1 when one was picked.
BASE_EXPORT int g_SelectSglEntity(AcDbObjectId& id, CString prompt, CString classFilter, CString layerFilter);
// Runs "-boundary" at the point: 1 with the new boundary's id.
BASE_EXPORT int GetEntByPoint(AcGePoint3d point, AcDbObjectId& id);
// Inside or crossing the polygon, and crossed by the open fence through the same points (current view).
BASE_EXPORT void GetInsideAndCrossEnts(AcGePoint3dArray polygon, AcDbObjectIdArray& insideIds,
                                       AcDbObjectIdArray& crossIds);
// Drags the entities with the cursor; on a normal answer moves them and gives the picked point back.
BASE_EXPORT int Draggen(const wchar_t* prompt, AcDbObjectIdArray& ids, AcGePoint3d& basePoint);
BASE_EXPORT void SSToIds(ads_name ss, AcDbObjectIdArray& ids);
BASE_EXPORT void dist_ss_ToIds(ads_name ss, AcDbObjectIdArray& ids);

// Every entity of the drawing on exactly that layer. The name is escaped for the host's filter, whose wild
// cards would otherwise take entities of other layers too ("#" matches any digit).
void collectLayerEntities(CString layerName, AcDbObjectIdArray& ids);
// Every entity of the drawing of the types (a DXF name list) on exactly that layer; an empty layer name
// selects nothing.
BASE_EXPORT AcDbObjectIdArray SelectTypesOnLayer(const ACHAR* types, CString layerName);
BASE_EXPORT CString EscapeWildcards(CString name);
