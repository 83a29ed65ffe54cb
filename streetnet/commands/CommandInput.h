#pragma once
// What the road commands share for their input and output: a point of the user coordinate system in world
// coordinates, selections with the host's prompt pair, a frame on a curve, a mirrored block scale, OSMODE.
#include "db/AcDbObjectId.h"
#include "db/AdsCodes.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"
#include "sys/Tchar.h"

class AcDbCurve;

AcGePoint3d UcsToWorld(const ads_point p);

// The user's selection of entities of the DXF types with the prompt ("选择错误,请重新选择!" for removing); rc is
// the selection's result, the ids are empty unless it is RTNORM.
AcDbObjectIdArray SelectWithPrompt(const ACHAR* prompt, const ACHAR* types, int& rc);

// A real or an integer offered with its current value: true with the answer, or the value kept on Enter;
// false (the value kept) when the user cancelled or answered otherwise.
bool AskReal(const CString& prompt, double& value);
bool AskInt(const CString& prompt, int& value);

// The closest point of the curve to the point (no extension), the unit direction there and that direction
// turned by +90° about Z (left of travel); 0 when the curve gives no closest point or no direction.
int ClosestPointFrame(const AcDbCurve* pCurve, const AcGePoint3d& point, AcGePoint3d& closest,
                      AcGeVector3d& direction, AcGeVector3d& normal);

// The block reference's scale factors set to (s, |s|, |s|): a negative s mirrors it about its y axis.
void SetUniformBlockScale(AcDbObjectId refId, double scale);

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
