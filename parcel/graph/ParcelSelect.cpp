/*
 * Turns selections, made by the user or over the whole drawing, into object ids through one shared
 * filter, and converts points from user to world coordinates.
 */
#include "parcel/graph/ParcelSelect.h"

#include "base/select/Selection.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"

namespace {

// The caller owns the list and releases it with acutRelRb; both selections do so before they look
// at the result, so that no return path leaks it.
resbuf* Filter(const ACHAR* dxfNames, const CString& layer)
{
    // The layer name is escaped: the host's filter would take "#" and "*" as wild cards.
    const CString escaped = EscapeWildcards(layer);
    if (layer.IsEmpty()) return acutBuildList(RTDXF0, dxfNames, 0);
    return acutBuildList(RTDXF0, dxfNames, 8, static_cast<const ACHAR*>(escaped), 0);
}

}  // namespace

Picked SelectParcelObjects(const ACHAR* prompt, const ACHAR* dxfNames, const CString& layer, bool takeAllWhenEmpty,
                           AcDbObjectIdArray& ids)
{
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    resbuf* filter = Filter(dxfNames, layer);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    // Cancelling is told apart first, so that it does not end in taking everything on the layer.
    if (rc == RTCAN) return Picked::kCancelled;
    if (rc != RTNORM) {
        if (takeAllWhenEmpty) AllOnLayer(dxfNames, layer, ids);
        // The whole array is judged, including ids it held before the call, so pass it in empty.
        return ids.isEmpty() ? Picked::kNone : Picked::kSome;
    }
    SSToIds(ss, ids);
    acedSSFree(ss);
    return ids.isEmpty() ? Picked::kNone : Picked::kSome;
}

void AllOnLayer(const ACHAR* dxfNames, const CString& layer, AcDbObjectIdArray& ids)
{
    resbuf* filter = Filter(dxfNames, layer);
    ads_name ss;
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    SSToIds(ss, ids);
    acedSSFree(ss);
}

AcGePoint3d UserToWorld(const double pt[3])
{
    resbuf from, to;
    from.restype = RTSHORT;
    from.resval.rint = 1;
    to.restype = RTSHORT;
    to.resval.rint = 0;
    ads_point in = {pt[0], pt[1], pt[2]}, world;
    // Code 1 is the user system and 0 the world. The zero after them marks a point, not a
    // displacement, so the origin counts: with the user origin at (100, 200, 0) and no rotation,
    // (5, 5, 0) becomes (105, 205, 0).
    acedTrans(in, &from, &to, 0, world);
    return AcGePoint3d(world[0], world[1], world[2]);
}
