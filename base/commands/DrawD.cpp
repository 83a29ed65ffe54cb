/*
 * Draws a lightweight polyline interactively, either through a jig or through a prompt loop shared
 * by DrawD1 and DrawDnew. The loop puts a one-vertex polyline into the drawing at once, then opens
 * and closes it for each answer. Vertices and the last point are kept in world coordinates, while
 * prompts work in user coordinates, hence the two converters. ORTHOMODE and SNAPANG are read at
 * the start and written back when the loop ends.
 */
#include "base/commands/DrawD.h"

#include "base/entities/PolylineJig.h"
#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"

namespace {

// Code 1 is the user coordinate system and 0 the world; the fourth argument 0 marks a point, not a
// displacement. If the conversion fails, the point passes through unchanged.
AcGePoint3d userToWorld(const ads_point p)
{
    resbuf from, to;
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 1;
    to.resval.rint = 0;
    ads_point w;
    if (acedTrans(p, &from, &to, 0, w) != RTNORM) return AcGePoint3d(p[X], p[Y], p[Z]);
    return AcGePoint3d(w[X], w[Y], w[Z]);
}

void worldToUser(const AcGePoint3d& p, ads_point out)
{
    resbuf from, to;
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 0;
    to.resval.rint = 1;
    const ads_point w = {p.x, p.y, p.z};
    if (acedTrans(w, &from, &to, 0, out) != RTNORM) {
        out[X] = p.x;
        out[Y] = p.y;
        out[Z] = p.z;
    }
}

// The loop of DrawD1 and DrawDnew from the polyline's first vertex on.
void segmentLoop(const AcGePoint3d& start, AcDbObjectId& id, int closeSwitch, const wchar_t* shortPrompt)
{
    auto* pline = new AcDbPolyline();
    pline->setDatabaseDefaults(acdbHostApplicationServices()->workingDatabase());
    pline->addVertexAt(0, AcGePoint2d(start.x, start.y), 0, 0, 0);
    AcDbObjectId plineId;
    // Until the add succeeds the polyline belongs to this function, so it is freed here and the
    // caller's id stays untouched.
    if (!AddEntToDb(pline, plineId)) {
        delete pline;
        return;
    }
    id = plineId;
    acutPrintf(_T("\n当前线宽(0.0)"));
    int orthoMode = 0;
    double snapAngle = 0;
    CAD_GetVarInt(_T("ORTHOMODE"), orthoMode);
    CAD_GetVarReal(_T("SNAPANG"), snapAngle);
    AcGePoint3d last = start;
    unsigned int count = 1;
    while (true) {
        // Closing is offered from the third vertex on, since two vertices enclose nothing.
        const bool canClose = count >= 3;
        acedInitGet(0, canClose ? _T("C U") : _T("U"));
        ads_point base, answer;
        worldToUser(last, base);
        const int rc = acedGetPoint(base, canClose ? _T("\n指定下一个点或 [回退(U)/闭合(C)]:") : shortPrompt, answer);
        ACHAR keyword[32] = {0};
        if (rc == RTKWORD) acedGetInput(keyword, 32);
        const CString kw = keyword;
        if (rc == RTNORM) {
            const AcGePoint3d p = userToWorld(answer);
            AcDbPolyline* pl = nullptr;
            // If the open fails, neither the count nor the last point changes, and the same prompt
            // comes again.
            if (acdbOpenObject(pl, plineId, AcDb::kForWrite) == Acad::eOk) {
                pl->addVertexAt(pl->numVerts(), AcGePoint2d(p.x, p.y), 0, 0, 0);
                pl->setWidthsAt(pl->numVerts() - 1, 0, 0);
                count = pl->numVerts();
                pl->close();
                last = p;
            }
        } else if (rc == RTKWORD && kw == _T("C")) {
            AcDbPolyline* pl = nullptr;
            if (acdbOpenObject(pl, plineId, AcDb::kForWrite) == Acad::eOk) {
                pl->setClosed(Adesk::kTrue);
                pl->close();
            }
            CAD_SetvarInt(_T("ORTHOMODE"), orthoMode);
            CAD_SetvarReal(_T("SNAPANG"), snapAngle);
            return;
        } else if (rc == RTKWORD && kw == _T("U")) {
            AcDbPolyline* pl = nullptr;
            // The first vertex cannot be undone: with 3 vertices, index 2 goes and the next
            // segment starts from index 1; with 1, the prompt just repeats.
            if (count >= 2 && acdbOpenObject(pl, plineId, AcDb::kForWrite) == Acad::eOk) {
                pl->removeVertexAt(pl->numVerts() - 1);
                count = pl->numVerts();
                pl->getPointAt(count - 1, last);
                pl->close();
                int ortho = 0;
                CAD_GetVarInt(_T("ORTHOMODE"), ortho);
                double angle = 0;
                // With ortho on, the axes follow the last segment left.
                if (ortho == 0)
                    CAD_SetvarReal(_T("SNAPANG"), snapAngle);
                else if (getLastSegmentAngle(plineId, angle))
                    CAD_SetvarReal(_T("SNAPANG"), angle);
            }
        } else {
            // Enter, Esc or a failed input finishes the path; keyword C closes it whatever the
            // switch says, but here the switch decides.
            if (closeSwitch && count >= 3) closePolylineIfPolygon(plineId);
            CAD_SetvarReal(_T("SNAPANG"), snapAngle);
            CAD_SetvarInt(_T("ORTHOMODE"), orthoMode);
            if (count <= 1) {
                DeleteEnt(plineId);
                id = AcDbObjectId::kNull;
            }
            return;
        }
    }
}

}  // namespace

void DrawD(AcDbObjectId& id, int close)
{
    AsdkCadPolylineJig jig;
    jig.doIt();
    id = jig.polylineId();
    if (!close) return;
    AcDbPolyline* pline = nullptr;
    // Without a polyline from the jig the open fails, and the id is returned as the jig gave it.
    if (acdbOpenObject(pline, id, AcDb::kForWrite) != Acad::eOk) return;
    if (pline->numVerts() > 2) {
        pline->setClosed(Adesk::kTrue);
    } else {
        pline->erase();
        id = AcDbObjectId::kNull;
    }
    pline->close();
}

void DrawD1(AcDbObjectId& id, int close)
{
    ads_point p;
    if (acedGetPoint(nullptr, _T("\n指定起点"), p) != RTNORM) return;
    segmentLoop(userToWorld(p), id, close, _T("\n指定下一个点或 [回退(U)]:"));
}

// The start is taken as world coordinates and is not converted, unlike the point picked in DrawD1.
void DrawDnew(AcGePoint3d start, AcDbObjectId& id, int close)
{
    segmentLoop(start, id, close, _T("\n指定下一个点或[回退(U)]:"));
}
