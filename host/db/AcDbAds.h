#pragma once
// The function-level interface over the database: entity names (ads_name) and ids, creation order,
// registered applications.
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "db/AdsCodes.h"

class AcDbDatabase;

Acad::ErrorStatus acdbGetAdsName(ads_name objName, AcDbObjectId objId);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);
// The newest entity of model and paper space (not erased) of the working database; RTNORM or RTERROR.
int acdbEntLast(ads_name result);
// The entity created after ent (the first one when ent is null or zero); RTNORM, or RTERROR at the end.
int acdbEntNext(const ads_name ent, ads_name result);
// Erases the entity, or brings it back when it is erased; RTNORM or RTERROR.
int acdbEntDel(const ads_name ent);
// The entity whose handle is the hexadecimal text; RTNORM or RTERROR.
int acdbHandEnt(const ACHAR* handle, ads_name entres);
// Registers the application in the working database; RTNORM (also when it was registered) or RTERROR.
int acdbRegApp(const ACHAR* appname);
// Name comparison and copying of entity names.
inline bool ads_name_equal(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }
inline void ads_name_set(const ads_name from, ads_name to)
{
    to[0] = from[0];
    to[1] = from[1];
}
inline void ads_name_clear(ads_name name) { name[0] = name[1] = 0; }
inline bool ads_name_nil(const ads_name name) { return name[0] == 0 && name[1] == 0; }
// Registers an application name in the given database (opening the table for write); eOk when present.
Acad::ErrorStatus acdbRegisterApp(AcDbDatabase* db, const ACHAR* appName);
// Intersection of the line from1-to1 with the line from2-to2 in space. teston non-zero keeps the
// intersection only when it lies on both segments. RTNORM, or RTNONE when the lines are parallel,
// degenerate, skew or (teston) meet off a segment.
int acdbInters(const ads_point from1, const ads_point to1, const ads_point from2, const ads_point to2, int teston,
               ads_point result);
