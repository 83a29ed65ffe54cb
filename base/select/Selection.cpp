/*
 * Turns user picks, host filters, point lists and layer names into entity ids, and drags a set of
 * entities into place. The filtered picks loop on acedEntSel and compare class and layer
 * themselves, while the other selections hand a resbuf filter or point chain to acedSSGet. Sets
 * that acedSSGet returns are read by SSToIds and then released with acedSSFree; the resbuf chains
 * belong to a Chain that outlives the call. Dragging shares its base point with the preview
 * callback through g_dragBase.
 */
#include "base/select/Selection.h"

#include "base/string/StringUtils.h"
#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Crt.h"

#include <cstdlib>
#include <memory>

namespace {

// Lets unique_ptr release a whole resbuf list, so early returns need no acutRelRb of their own.
struct ChainDeleter {
    void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using Chain = std::unique_ptr<resbuf, ChainDeleter>;

// An empty list lets anything pass; otherwise the name must be one of its trimmed pieces.
bool InList(const CString& list, const CString& name)
{
    if (list.IsEmpty()) return true;
    CStringArray pieces;
    JxString(list, _T(","), pieces);
    int index = -1;
    return FindStringInArr(pieces, name, index) == 1;
}

bool PassesFilters(AcDbObjectId id, const CString& classList, const CString& layerList)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return true;
    CString dxfName = pEnt->isA()->dxfName();
    // layer() returns a string the caller must free, so it is copied into layerName before
    // std::free.
    ACHAR* layer = pEnt->layer();
    CString layerName = layer;
    std::free(layer);
    pEnt->close();
    return InList(classList, dxfName) && InList(layerList, layerName);
}

int PickWithFilters(AcDbObjectId& id, CString prompt, AcGePoint3d* pickPoint, const CString& classList,
                    const CString& layerList, const CString& keywords)
{
    if (prompt.IsEmpty()) prompt = _T("\n选择实体");
    for (;;) {
        // acedInitGet holds for the next input call alone, so it is repeated inside the loop.
        acedInitGet(0, keywords.IsEmpty() ? _T(" ") : keywords.GetString());
        ads_name ent;
        ads_point pt;
        int rc = acedEntSel(prompt, ent, pt);
        if (rc == RTCAN || rc == RTKWORD) return rc;
        // Anything but a pick, a cancel or a keyword, such as a miss, asks again.
        if (rc != RTNORM) continue;
        // The id and pick point are written before the filters are checked, so after a cancel or
        // keyword they may hold a rejected pick. Callers should use them on RTNORM only.
        acdbGetObjectId(id, ent);
        if (pickPoint) *pickPoint = AcGePoint3d(pt[0], pt[1], pt[2]);
        if (PassesFilters(id, classList, layerList)) return RTNORM;
    }
}

}  // namespace

int SelectEnt(AcDbObjectId& id, CString prompt, CString classList, CString layerList, CString keywords)
{
    return PickWithFilters(id, prompt, nullptr, classList, layerList, keywords);
}

int SelectEnt1(AcDbObjectId& id, CString prompt, AcGePoint3d& pickPoint, CString classList, CString layerList,
               CString keywords)
{
    return PickWithFilters(id, prompt, &pickPoint, classList, layerList, keywords);
}

int g_SelectSglEntity(AcDbObjectId& id, CString prompt, CString classFilter, CString layerFilter)
{
    // The single-pick mode shows the host's own prompt; the caller's goes before it.
    if (!prompt.IsEmpty()) acutPrintf(_T("%ls"), prompt.GetString());
    resbuf* filter = nullptr;
    // tail points at the link to fill next, so an omitted filter leaves no gap: with just a layer
    // given, the group 8 node becomes the head. With both empty the head stays null and acedSSGet
    // runs unfiltered.
    resbuf** tail = &filter;
    // Group 0 travels as RTDXF0 in a built list, where 0 would end it.
    for (const auto& item : {std::make_pair(RTDXF0, classFilter), std::make_pair(8, layerFilter)}) {
        if (item.second.IsEmpty()) continue;
        *tail = acutBuildList(item.first, static_cast<const ACHAR*>(item.second), 0);
        tail = &(*tail)->rbnext;
    }
    Chain owner(filter);
    ads_name ss;
    if (acedSSGet(_T(":S"), nullptr, nullptr, filter, ss) != RTNORM) return 0;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    // id is assigned only once something was found, so an answer of 0 leaves the caller's value
    // alone.
    if (ids.isEmpty()) return 0;
    id = ids[0];
    return 1;
}

// Finds the new boundary by comparing the drawing's last entity before and after the command. In
// an empty drawing the first id stays null, so any entity added counts as new. When the command
// adds several, the last one is given.
int GetEntByPoint(AcGePoint3d point, AcDbObjectId& id)
{
    ads_name last;
    AcDbObjectId before;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(before, last);
    ads_point pt = {point.x, point.y, point.z};
    acedCommandS(RTSTR, _T("-boundary"), RT3DPOINT, pt, RTSTR, _T(""), RTNONE);
    AcDbObjectId after;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(after, last);
    if (after.isNull() || after == before) return 0;
    id = after;
    return 1;
}

namespace {

// Chains the points in order as RT3DPOINT nodes, which acedSSGet takes as its first point argument
// for the polygon and fence modes. Nothing is appended when the host selects nothing.
void CollectByPoints(const ACHAR* mode, const AcGePoint3dArray& points, AcDbObjectIdArray& ids)
{
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    for (int i = 0; i < points.length(); ++i) {
        ads_point pt = {points[i].x, points[i].y, points[i].z};
        *tail = acutBuildList(RT3DPOINT, pt, 0);
        tail = &(*tail)->rbnext;
    }
    Chain owner(chain);
    ads_name ss;
    if (acedSSGet(mode, chain, nullptr, nullptr, ss) != RTNORM) return;
    SSToIds(ss, ids);
    acedSSFree(ss);
}

// The drag callback receives just the cursor point and the matrix, so the base point reaches it
// through this variable. Draggen must set it before calling acedDragGen.
AcGePoint3d g_dragBase;

// Fills the host's matrix with the move from the base to the cursor: base (1,1,0) and cursor
// (4,3,0) give a shift of (3,2,0). The shift is measured from the base each time, not from the
// previous cursor position.
int DragPreview(ads_point pt, ads_matrix mt)
{
    AcGeMatrix3d move = AcGeMatrix3d::translation(AcGePoint3d(pt[0], pt[1], pt[2]) - g_dragBase);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) mt[r][c] = move.entry[r][c];
    return RTNORM;
}

}  // namespace

void GetInsideAndCrossEnts(AcGePoint3dArray polygon, AcDbObjectIdArray& insideIds, AcDbObjectIdArray& crossIds)
{
    // Fewer than three points make no polygon, so both arrays are left as they were.
    if (polygon.length() < 3) return;
    CollectByPoints(_T("CP"), polygon, insideIds);
    // The fence is not closed: an entity touching just the edge from the last point back to the
    // first lands in insideIds but not in crossIds.
    CollectByPoints(_T("F"), polygon, crossIds);
}

int Draggen(const wchar_t* prompt, AcDbObjectIdArray& ids, AcGePoint3d& basePoint)
{
    CAD_FlushAcadGraphicsQueue();
    ads_name ss = {0, 0};
    // With both names null, acedSSAdd creates an empty set that the loop then extends in place.
    acedSSAdd(nullptr, nullptr, ss);
    for (int i = 0; i < ids.length(); ++i) {
        ads_name ent;
        if (acdbGetAdsName(ent, ids[i]) != Acad::eOk) continue;
        // Mode 2 blanks the entity on screen, so the original does not show beside its dragged
        // image.
        acedRedraw(ent, 2);
        acedSSAdd(ent, ss, ss);
    }
    Adesk::Int32 length = 0;
    if (acedSSLength(ss, &length) != RTNORM) {
        acedSSFree(ss);
        return -1;
    }
    g_dragBase = basePoint;
    ads_point picked;
    int rc = acedDragGen(ss, prompt, 0, DragPreview, picked);
    acedSSFree(ss);
    if (rc != RTNORM) return rc;
    AcGePoint3d target(picked[0], picked[1], picked[2]);
    // The displacement uses the old base, so basePoint may change only after the move: base
    // (0,0,0) and pick (10,5,0) move by (10,5,0), and the pick becomes the base for a following
    // drag.
    MoveEntity(ids, target - basePoint);
    basePoint = target;
    CAD_FlushAcadGraphicsQueue();
    return RTNORM;
}

// Appends to ids without clearing it. Members whose name or id can't be obtained are skipped, so
// fewer ids than the set's length may be added. The set stays the caller's to free.
void SSToIds(ads_name ss, AcDbObjectIdArray& ids)
{
    Adesk::Int32 length = 0;
    if (acedSSLength(ss, &length) != RTNORM) return;
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) ids.append(id);
    }
}

void dist_ss_ToIds(ads_name ss, AcDbObjectIdArray& ids) { SSToIds(ss, ids); }

// Puts a backquote before each character the host's filter treats as special, so "A#1" becomes
// "A`#1". The backquote is in the list itself, and so is the comma, which would otherwise split
// the name into alternatives.
CString EscapeWildcards(CString name)
{
    CString escaped;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (_tcschr(_T("#@.*?~[]-,`"), name[i])) escaped += _T('`');
        escaped += name[i];
    }
    return escaped;
}

void collectLayerEntities(CString layerName, AcDbObjectIdArray& ids)
{
    // The cast is needed because a variadic call can't convert a CString. The escaped temporary
    // lives until the end of this statement, and acutBuildList copies the text.
    Chain filter(acutBuildList(8, static_cast<const ACHAR*>(EscapeWildcards(layerName)), 0));
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter.get(), ss) != RTNORM) return;
    SSToIds(ss, ids);
    acedSSFree(ss);
}

AcDbObjectIdArray SelectTypesOnLayer(const ACHAR* types, CString layerName)
{
    AcDbObjectIdArray ids;
    if (layerName.IsEmpty()) return ids;
    // Both groups must match. The types go in unescaped, so their commas separate alternatives,
    // while the layer name is escaped to match literally.
    Chain filter(acutBuildList(-4, _T("<and"), RTDXF0, types, 8, static_cast<const ACHAR*>(EscapeWildcards(layerName)),
                               -4, _T("and>"), 0));
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter.get(), ss) != RTNORM) return ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return ids;
}
