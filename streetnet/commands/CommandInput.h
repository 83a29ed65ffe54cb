#pragma once
// What the road commands share for their input: a point of the user coordinate system in world coordinates,
// selections with the host's prompt pair, OSMODE forced for a pick.
#include "db/AcDbObjectId.h"
#include "db/AdsCodes.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"
#include "sys/Tchar.h"

AcGePoint3d UcsToWorld(const ads_point p);

// The user's selection of entities of the DXF types with the prompt ("选择错误,请重新选择!" for removing); rc is
// the selection's result, the ids are empty unless it is RTNORM.
AcDbObjectIdArray SelectWithPrompt(const ACHAR* prompt, const ACHAR* types, int& rc);

// A real or an integer offered with its current value: true with the answer, or the value kept on Enter;
// false (the value kept) when the user cancelled or answered otherwise.
bool AskReal(const CString& prompt, double& value);
bool AskInt(const CString& prompt, int& value);

// Sets OSMODE for the guard's scope and gives the saved value back on every way out.
class OsmodeGuard {
public:
    explicit OsmodeGuard(int forced);
    ~OsmodeGuard();
    OsmodeGuard(const OsmodeGuard&) = delete;
    OsmodeGuard& operator=(const OsmodeGuard&) = delete;

private:
    int m_saved = 0;
};
