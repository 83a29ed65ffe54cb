// The default explode of entities the host does not define (plug-in entities without an explode of
// their own): the entity is drawn for explode and every primitive becomes a host entity with the
// traits it was drawn with: lines, lightweight polylines (flat ones; others give their segments as
// lines), circles, arcs and texts. Host classes that do not explode keep answering eNotApplicable.
#include "db/AcDbCurves.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "gi/hostonly/AcGiRecorder.h"

#include <cmath>
#include <string>

namespace {

void applyTraits(AcDbEntity* e, const AcGiRecordedTraits& t)
{
    if (AcGiTrueColor::isByIndex(t.trueColor)) {
        e->setColorIndex(t.color);
    } else {
        AcCmColor c;
        c.setRGB(t.trueColor & 0xFFFFFF);
        e->setColor(c);
    }
    if (!t.layerId.isNull()) e->setLayer(t.layerId);
    if (!t.lineTypeId.isNull()) e->setLinetype(t.lineTypeId);
    e->setLineWeight(static_cast<AcDb::LineWeight>(t.lineWeight));
    e->setLinetypeScale(t.lineTypeScale);
}

bool flat(const AcGePoint3dArray& pts)
{
    for (const AcGePoint3d& p : pts)
        if (p.z != pts[0].z) return false;
    return true;
}

// Angle of a world direction in the plane of the normal (its arbitrary-axis system).
double planeAngle(const AcGeVector3d& normal, const AcGeVector3d& v)
{
    const AcGeVector3d x = AcGeMatrix3d::arbitraryXAxis(normal);
    const AcGeVector3d y = normal.normal().crossProduct(x);
    return std::atan2(v.dotProduct(y), v.dotProduct(x));
}

void explodePrimitive(const AcGiPrimitive& p, AcDbVoidPtrArray& out)
{
    std::vector<AcDbEntity*> made;
    switch (p.kind) {
        case AcGiPrimitive::kPolyline:
        case AcGiPrimitive::kPolygon: {
            const bool closed = p.kind == AcGiPrimitive::kPolygon;
            if (p.points.length() < 2) return;
            if (p.points.length() == 2 && !closed) {
                made.push_back(new AcDbLine(p.points[0], p.points[1]));
            } else if (flat(p.points)) {
                AcDbPolyline* pl = new AcDbPolyline();
                for (int i = 0; i < p.points.length(); ++i)
                    pl->addVertexAt(i, AcGePoint2d(p.points[i].x, p.points[i].y));
                pl->setElevation(p.points[0].z);
                pl->setClosed(closed);
                made.push_back(pl);
            } else {
                const int n = p.points.length();
                for (int i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
                    made.push_back(new AcDbLine(p.points[i], p.points[(i + 1) % n]));
            }
            break;
        }
        case AcGiPrimitive::kCircle: made.push_back(new AcDbCircle(p.center, p.normal, p.radius)); break;
        case AcGiPrimitive::kArc: {
            const double a = planeAngle(p.normal, p.startVector);
            const double b = a + p.sweep;
            made.push_back(new AcDbArc(p.center, p.normal, p.radius, std::min(a, b), std::max(a, b)));
            break;
        }
        case AcGiPrimitive::kText: {
            AcDbText* t = new AcDbText(p.points[0], p.text.c_str());
            t->setHeight(p.height);
            t->setWidthFactor(p.widthFactor);
            t->setOblique(p.oblique);
            t->setNormal(p.normal);
            t->setRotation(planeAngle(p.normal, p.direction));
            made.push_back(t);
            break;
        }
        default: return;
    }
    for (AcDbEntity* e : made) {
        applyTraits(e, p.traits);
        out.append(e);
    }
}

}  // namespace

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    if (std::wstring(isA()->name()).rfind(L"AcDb", 0) == 0) return Acad::eNotApplicable;
    AcGiRecorder rec(kAcGiForExplode, database());
    rec.drawTop(const_cast<AcDbEntity*>(this));
    if (rec.primitives().empty()) return Acad::eNotApplicable;
    for (const AcGiPrimitive& p : rec.primitives()) explodePrimitive(p, entitySet);
    return Acad::eOk;
}
