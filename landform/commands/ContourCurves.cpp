/*
 * Reads and writes the height of a contour whatever kind of curve it is. Both directions try the
 * entity against one curve class after another and use the property that holds the height in that
 * class. Writing flattens the whole curve and then moves it to the given layer, while reading
 * takes one representative height. A curve class added to one direction therefore has to be added
 * to the other. The entities are opened and closed within each call, so callers only hold ids.
 */
#include "landform/commands/ContourCurves.h"

#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "base/layer/LayerParam.h"
#include "landform/module/LandformModule.h"

namespace {

AcGePoint3d AtZ(const AcGePoint3d& p, double z) { return AcGePoint3d(p.x, p.y, z); }

// The elevation given to the curve's own geometry; false for an entity that is no curve.
bool SetElevationOf(AcDbEntity* pEnt, double z)
{
    if (AcDbPolyline* pLw = AcDbPolyline::cast(pEnt)) {
        pLw->setElevation(z);
    } else if (AcDbLine* pLine = AcDbLine::cast(pEnt)) {
        // Both ends get the same height, so a sloping line becomes level: ends at 3 and 7 set to
        // 12 both lie at 12.
        pLine->setStartPoint(AtZ(pLine->startPoint(), z));
        pLine->setEndPoint(AtZ(pLine->endPoint(), z));
    } else if (AcDbArc* pArc = AcDbArc::cast(pEnt)) {
        pArc->setCenter(AtZ(pArc->center(), z));
    } else if (AcDbCircle* pCircle = AcDbCircle::cast(pEnt)) {
        pCircle->setCenter(AtZ(pCircle->center(), z));
    } else if (AcDbEllipse* pEllipse = AcDbEllipse::cast(pEnt)) {
        pEllipse->setCenter(AtZ(pEllipse->center(), z));
    } else if (AcDb2dPolyline* p2d = AcDb2dPolyline::cast(pEnt)) {
        p2d->setElevation(z);
    } else if (AcDbSpline* pSpline = AcDbSpline::cast(pEnt)) {
        AcGePoint3d p;
        // A spline with fit data is shaped by its fit points, so those are moved instead of the
        // control points. A point that cannot be read stays where it was.
        if (pSpline->hasFitData()) {
            for (int i = 0; i < pSpline->numFitPoints(); ++i)
                if (pSpline->getFitPointAt(i, p) == Acad::eOk) pSpline->setFitPointAt(i, AtZ(p, z));
        } else {
            // Without fit data the control points carry the shape: all of them get the elevation.
            for (int i = 0; i < pSpline->numControlPoints(); ++i)
                if (pSpline->getControlPointAt(i, p) == Acad::eOk) pSpline->setControlPointAt(i, AtZ(p, z));
        }
    } else if (AcDb3dPolyline* p3d = AcDb3dPolyline::cast(pEnt)) {
        AcDbObjectIterator* it = p3d->vertexIterator();
        for (it->start(); !it->done(); it->step())
            if (AcDb3dPolylineVertex* pVert = AcDb3dPolylineVertex::cast(it->entity()))
                pVert->setPosition(AtZ(pVert->position(), z));
        // The iterator belongs to the caller and has to be deleted here.
        delete it;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int SetCurveElevation(AcDbObjectId id, double z, const CString& layerName)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForWrite) != Acad::eOk) return 0;
    const bool curve = SetElevationOf(pEnt, z);
    // An entity that is no contour keeps its layer too: it would lie among the contours without a height.
    if (curve) pEnt->setLayer(layerName);
    // Closed whether or not the elevation was taken, because an entity left open for write refuses
    // later opens.
    pEnt->close();
    return curve ? 1 : 0;
}

// Both outputs are written only after the entity has been opened, so callers set them beforehand;
// EditContours starts with a height of 10.
void GetCurveElevation(AcDbObjectId id, CString& layerName, double& z)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return;
    ACHAR* name = pEnt->layer();
    layerName = name;
    // layer() hands out an allocated string that the caller must free, which is done once the
    // CString holds its copy.
    acutDelString(name);
    AcGePoint3d p;
    if (AcDbPolyline* pLw = AcDbPolyline::cast(pEnt)) {
        z = pLw->elevation();
    } else if (AcDb2dPolyline* p2d = AcDb2dPolyline::cast(pEnt)) {
        z = p2d->elevation();
    } else if (AcDbLine* pLine = AcDbLine::cast(pEnt)) {
        // The middle between the ends, whichever is higher: 3 and 7 give 3 + 4 / 2 = 5.
        z = pLine->startPoint().z + (pLine->endPoint().z - pLine->startPoint().z) / 2;
    } else if (AcDbArc* pArc = AcDbArc::cast(pEnt)) {
        z = pArc->center().z;
    } else if (AcDbCircle* pCircle = AcDbCircle::cast(pEnt)) {
        z = pCircle->center().z;
    } else if (AcDbEllipse* pEllipse = AcDbEllipse::cast(pEnt)) {
        z = pEllipse->center().z;
    } else if (AcDbSpline* pSpline = AcDbSpline::cast(pEnt)) {
        if (pSpline->hasFitData() ? pSpline->getFitPointAt(0, p) == Acad::eOk
                                  : pSpline->getControlPointAt(0, p) == Acad::eOk)
            z = p.z;
    } else if (AcDb3dPolyline* p3d = AcDb3dPolyline::cast(pEnt)) {
        AcDbObjectIterator* it = p3d->vertexIterator();
        // Each vertex overwrites z, so heights 1, 2 and 4 give 4.
        for (it->start(); !it->done(); it->step())
            if (AcDb3dPolylineVertex* pVert = AcDb3dPolylineVertex::cast(it->entity())) z = pVert->position().z;
        delete it;
    }
    pEnt->close();
}

void ReportNoCurves(int count)
{
    if (count > 0) acutPrintf(_T("\n%d个对象不是曲线,未作改动"), count);
}

CString ContourLayer(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    // The layer is made before its name is handed out, because setLayer does not accept a name
    // that the drawing's layer table lacks.
    CreateLayer(layers.group, layers.contour);
    return LayerNameOf(layers.group, layers.contour);
}
