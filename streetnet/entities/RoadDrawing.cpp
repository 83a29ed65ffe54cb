/*
 * Emits polylines as display primitives and judges the outcome of failed opens. KeepsBayId first
 * weighs the status it was given and opens the object itself only when that does not settle the
 * matter.
 */
#include "streetnet/entities/RoadDrawing.h"

#include <cmath>

#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "gi/AcGiWorldDraw.h"

// Straight runs go out as one polyline primitive each, arcs as three-point arcs.
void DrawPline(AcGiWorldDraw* mode, const AcDbPolyline* pPline)
{
    const unsigned int n = pPline->numVerts();
    if (n < 2) return;
    const unsigned int segments = pPline->isClosed() ? n : n - 1;
    AcGePoint3dArray run;
    auto flush = [&] {
        if (run.length() >= 2) mode->geometry().polyline(Adesk::UInt32(run.length()), run.asArrayPtr());
        run.removeAll();
    };
    for (unsigned int i = 0; i < segments; ++i) {
        AcGePoint3d a, b, mid;
        pPline->getPointAtParam(double(i), a);
        pPline->getPointAtParam(double(i + 1), b);
        if (pPline->segType(i) == AcDbPolyline::kArc) {
            // The waiting run goes out before the arc and leaves the list empty, so the next
            // straight segment begins with its own first point. Line, line, arc, line gives a
            // three-point polyline, the arc and a two-point polyline.
            flush();
            pPline->getPointAtParam(i + 0.5, mid);
            mode->geometry().circularArc(a, mid, b);
            continue;
        }
        if (run.isEmpty()) run.append(a);
        run.append(b);
    }
    flush();
}

bool OpenElsewhere(Acad::ErrorStatus es)
{
    return es == Acad::eWasOpenForWrite || es == Acad::eWasOpenForNotify || es == Acad::eAtMaxReaders ||
           es == Acad::eWasOpenForUndo;
}

bool KeepsBayId(AcDbObjectId id, Acad::ErrorStatus es)
{
    if (es == Acad::eOk || OpenElsewhere(es)) return true;
    AcDbObject* pObj = nullptr;
    // Opened without a class, because a proxy is not of the bay's class and would fail a typed
    // open; an erased object fails here too and is dropped.
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool proxy = AcDbProxyEntity::cast(pObj) != nullptr;
    pObj->close();
    return proxy;
}
