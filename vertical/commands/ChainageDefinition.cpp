// RDZHDY: the chainage of a road or rail centre line. The user picks the chain of pieces, the point where a
// known chainage lies and the side on which it grows; the definition is written on every piece.
#include "base/record/XDictRecords.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/Zph_Road.h"
#include "vertical/commands/ChainageLink.h"
#include "vertical/commands/Commands.h"

namespace {

// The picking loop: false when the user cancelled (the pieces then unhighlighted).
bool PickChain(AcDbObjectIdArray& chain)
{
    for (;;) {
        ads_name picked;
        ads_point at;
        const int rc = acedEntSel(_T("\n选择多段线或自定义道路对象[回车结束选择....]:"), picked, at);
        if (rc == RTCAN) {
            acutPrintf(_T("\n取消操作"));
            HighlightEnts(chain, 0);
            return false;
        }
        AcDbObjectId id;
        if (rc != RTNORM || acdbGetObjectId(id, picked) != Acad::eOk) return true;
        if (chain.contains(id)) {
            acutPrintf(_T("\n重复选择"));
            continue;
        }
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, id, AcDb::kForRead) == Acad::eOk) {
            const bool piece = Zph_Road::cast(pEnt) || AcDbPolyline::cast(pEnt);
            pEnt->close();
            if (!piece) {
                acutPrintf(_T("\n请选择多段线或自定义道路对象"));
                continue;
            }
        }
        if (!chain.isEmpty() && !IsPieceLinked(id, chain.last())) {
            acutPrintf(_T("\n请连续选择多段线"));
            continue;
        }
        HighlightEnt(id, 1);
        chain.append(id);
    }
}

// The start point on the chain with OSMODE 1 and the roads' green belts hidden, both given back on every way.
bool PickStart(const AcDbObjectIdArray& chain, int osmode, AcGeVector3d& normal, AcDbObjectId& startPiece,
               double& offset, AcGePoint3d& start, AcGePoint3d& first, AcGePoint3d& last)
{
    CAD_SetvarInt(_T("OSMODE"), 1);
    CArray<int, int> belts;
    SaveRoadsGreenBelt(chain, belts);
    SetRoadsGreenBelt(chain, 0);
    ads_point picked;
    bool found = false;
    if (acedGetPoint(nullptr, _T("\n起始桩号位置:"), picked) == RTNORM) {
        start = AcGePoint3d(picked[0], picked[1], picked[2]);
        found = FindPieceAtPoint(chain, start, normal, startPiece, offset, first, last) == 1;
        if (!found) acutPrintf(_T("\n点不在线上"));
    }
    RestoreRoadsGreenBelt(chain, belts);
    CAD_SetvarInt(_T("OSMODE"), osmode);
    return found;
}

}  // namespace

void cmdDefineChainage()
{
    int osmode = 0;
    CAD_GetVarInt(_T("OSMODE"), osmode);
    acutPrintf(_T("\n连续选择多段线"));
    AcDbObjectIdArray chain;
    if (!PickChain(chain) || chain.isEmpty()) return;
    HighlightEnts(chain, 0);
    AcGeVector3d normal;
    AcDbObjectId startPiece;
    double offset = 0;
    AcGePoint3d start, first, last;
    if (!PickStart(chain, osmode, normal, startPiece, offset, start, first, last)) return;
    AcDbObjectIdArray marker;
    DrawStartMarker(start, normal, marker);
    double chainage = 0;
    const int rc = acedGetReal(_T("\n输入起始桩号<0>:"), &chainage);
    DeleteEnts(marker);
    if (rc != RTNORM && rc != RTNONE) return;
    // The direction marker stands at the end of the start piece away from the start point.
    const bool markerAtLast = start.distanceTo(first) < 1e-5;
    marker.setLogicalLength(0);
    CAD_FlushAcadGraphicsQueue();
    DrawStartMarker(markerAtLast ? last : first, normal, marker);
    acedInitGet(0, _T("S"));
    ACHAR keyword[32] = {0};
    const int answer = acedGetKword(_T("\n确定标记点与起始桩号点之间的关系[减小(S)]<回车增加>:"), keyword, 32);
    DeleteEnts(marker);
    CAD_FlushAcadGraphicsQueue();
    if (answer != RTNORM && answer != RTNONE) return;
    const bool increases = answer == RTNONE;
    CRoadZhDict record;
    record.real1 = offset;
    record.real2 = chainage;
    // The direction always refers to the start piece's own vertex order.
    record.int1 = markerAtLast == increases ? 1 : 0;
    record.id1 = startPiece;
    record.ids = chain;
    for (int i = 0; i < chain.length(); ++i) record.SetTo(chain[i]);
}
