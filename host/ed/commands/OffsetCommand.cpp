// OFFSET: a curve's offsets (getOffsetCurves) on the side of the curve the given point lies on, at the
// distance or through the point; a polyline's copy keeps its widths.
#include <algorithm>
#include <cmath>

#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/SysVars.h"
#include "ge/AcGePlane.h"

namespace hosted {

namespace {

// The sign of the distance whose offsets lie on the point's side. Offsets of a positive distance run to the
// right of the curve's direction seen from its normal, so a point left of the curve's nearest stretch asks
// for a negative one; for a closed curve that does not cross itself, left or right of the nearest stretch is
// inside or outside.
double sideOf(const AcDbCurve* curve, const AcGePoint3d& p)
{
    AcGePoint3d q;
    double t = 0;
    AcGeVector3d tangent;
    if (curve->getClosestPointTo(p, q) != Acad::eOk || curve->getParamAtPoint(q, t) != Acad::eOk ||
        curve->getFirstDeriv(t, tangent) != Acad::eOk)
        return 1.0;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    AcGePlane plane;
    AcDb::Planarity planarity;
    if (curve->getPlane(plane, planarity) == Acad::eOk && planarity == AcDb::kPlanar) up = plane.normal();
    // Splines and 3D polylines offset about their plane's normal turned to face +Z.
    if ((AcDbSpline::cast(curve) || AcDb3dPolyline::cast(curve)) && up.z < 0) up = -up;
    const AcGeVector3d towards(p.x - q.x, p.y - q.y, 0.0);
    return up.dotProduct(tangent.crossProduct(towards)) > 0 ? -1.0 : 1.0;
}

// The source segment nearest the point.
unsigned int nearestSegment(const AcDbPolyline* source, const AcGePoint3d& p)
{
    AcGePoint3d q;
    double t = 0;
    if (source->getClosestPointTo(p, q) == Acad::eOk) source->getParamAtPoint(q, t);
    const unsigned int segs = source->isClosed() ? source->numVerts() : source->numVerts() - 1;
    return std::min(static_cast<unsigned int>(std::max(t, 0.0)), segs - 1);
}

// The copy takes the source's constant width, or each of its segments the widths of the source segment
// nearest its middle (the segment it was made from).
void carryWidths(const AcDbPolyline* source, AcDbPolyline* copy)
{
    copy->setPlinegen(source->hasPlinegen());
    double constant = 0;
    if (source->getConstantWidth(constant) == Acad::eOk) {
        copy->setConstantWidth(constant);
        return;
    }
    if (source->numVerts() < 2 || copy->numVerts() < 2) return;
    const unsigned int segs = copy->isClosed() ? copy->numVerts() : copy->numVerts() - 1;
    for (unsigned int i = 0; i < segs; ++i) {
        AcGePoint3d mid;
        copy->getPointAtParam(i + 0.5, mid);
        double start = 0, end = 0;
        source->getWidthsAt(nearestSegment(source, mid), start, end);
        copy->setWidthsAt(i, start, end);
    }
}

void offsetCommand()
{
    SysVars& vars = SysVars::instance();
    double last = vars.real(L"OFFSETDIST");
    std::wstring prompt = L"\n指定偏移距离或 [通过(T)] <" + (last < 0 ? std::wstring(L"通过") : number(last)) + L">: ";
    Answer d = askDist(prompt.c_str(), nullptr, L"Through", RSG_NONEG | RSG_NOZERO);
    if (d.kind == Answer::kCancel) return;
    bool through = d.is(L"Through") || (d.kind == Answer::kEnter && last < 0);
    double dist = d.kind == Answer::kValue ? d.number : last;
    vars.setReal(L"OFFSETDIST", through ? -1.0 : dist);
    while (true) {
        AcDbObjectId id;
        AcGePoint3d picked;
        Pick rc = pickEntity(L"\n选择要偏移的对象，或 [退出(E)] <退出>: ", id, picked, L"Exit");
        if (rc == Pick::kMissed) continue;
        if (rc != Pick::kPicked) return;
        Answer side =
            askPoint(through ? L"\n指定通过点: " : L"\n指定要偏移的那一侧上的点，或 [退出(E)] <退出>: ", L"Exit");
        if (side.kind != Answer::kValue) return;
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbCurve* curve = AcDbCurve::cast(ent);
        if (!curve) {
            ent->close();
            Editor::instance().print(L"\n无法偏移该对象。");
            continue;
        }
        double amount = dist;
        if (through) {
            AcGePoint3d q;
            amount = curve->getClosestPointTo(side.point, q) == Acad::eOk
                         ? std::hypot(q.x - side.point.x, q.y - side.point.y)
                         : 0;
        }
        AcDbVoidPtrArray made;
        curve->getOffsetCurves(sideOf(curve, side.point) * amount, made);
        if (const AcDbPolyline* source = AcDbPolyline::cast(curve))
            for (int i = 0; i < made.length(); ++i)
                if (AcDbPolyline* copy = AcDbPolyline::cast(static_cast<AcRxObject*>(made[i])))
                    carryWidths(source, copy);
        ent->close();
        // Nothing on that side (a circle shrunk past its centre): nothing is made.
        if (made.isEmpty()) Editor::instance().print(L"\n无法偏移该对象。");
        for (int i = 0; i < made.length(); ++i) appendAsIs(static_cast<AcDbEntity*>(made[i]));
    }
}

const HostCommand kOffset(L"OFFSET", offsetCommand);

}  // namespace

}  // namespace hosted
