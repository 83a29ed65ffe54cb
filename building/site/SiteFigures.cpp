/*
 * Measures building and greenery areas in the drawing and draws framed table cells. Both sums
 * fetch candidates through SelectWholeDrawing and open them for read one at a time; buildings
 * count wherever they stand, greenery only if one test point of the entity lies in the boundary.
 * The cells share no state with the sums and go straight into the database.
 */
#include "building/site/SiteFigures.h"

#include <cmath>
#include <cstdlib>

#include "base/curve/PtInRegion.h"
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "building/core/TableText.h"
#include "building/site/Selections.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

// Adds onto the areas b already holds and, with unit conversion on, scales the whole result, so b
// must not come in with areas already in square metres. averageFloors keeps its old value when no
// floors were found.
void SumBuildingFigures(BuildingFigures& b)
{
    AcDbObjectIdArray ids;
    SelectWholeDrawing(_T("VX_BUILDING"), CString(), ids);
    double floors = 0;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<DistBuilding> building(ids[i], AcDb::kForRead);
        if (building.openStatus() != Acad::eOk) continue;
        double floorArea = 0, footprint = 0;
        Adesk::UInt16 n = 0;
        ACHAR* type = nullptr;
        building->getJzArea(floorArea);
        building->getZdArea(footprint);
        building->getLayerNum(n);
        building->getBldType(type);
        floors += n;
        const bool residential = type && CString(type) == _T("住宅");
        // The type string is this function's to free, after the comparison above has read it.
        std::free(type);
        (residential ? b.residentialFloorArea : b.otherFloorArea) += floorArea;
        (residential ? b.residentialFootprint : b.otherFootprint) += footprint;
        b.totalFloorArea += floorArea;
        b.totalFootprint += footprint;
    }
    // Every selected id counts, also one that did not open.
    if (floors > 0 && ids.length() > 0) b.averageFloors = floors / ids.length();
    // From square millimetres to square metres: 250,000,000 becomes 250. The floor average is no
    // area and stays out of the list.
    if (g_Optbook.unitConversion) {
        for (double* v : {&b.totalFloorArea, &b.residentialFloorArea, &b.otherFloorArea, &b.totalFootprint,
                          &b.residentialFootprint, &b.otherFootprint})
            *v /= 1000000.0;
    }
}

void SumGreeneryArea(AcDbObjectId boundaryId, double& area)
{
    area = 0;
    LayerParam hedge, lawn, green, flower, bamboo, shrub, tree, wood;
    GetLayerParam(_T("绿化"), _T("绿篱"), hedge);
    GetLayerParam(_T("绿化"), _T("草坪"), lawn);
    GetLayerParam(_T("绿化"), _T("平面绿化"), green);
    GetLayerParam(_T("绿化"), _T("花"), flower);
    GetLayerParam(_T("绿化"), _T("竹"), bamboo);
    GetLayerParam(_T("绿化"), _T("灌木"), shrub);
    GetLayerParam(_T("图库中心"), _T("平面树"), tree);
    GetLayerParam(_T("绿化"), _T("树林"), wood);
    GetLayerParam(_T("绿化"), _T("灌木"), shrub);
    for (const LayerParam* p : {&hedge, &lawn, &green, &tree, &flower, &bamboo, &shrub, &wood}) {
        // SelectWholeDrawing takes an empty name as any layer, so without this skip an unset layer
        // would count the polylines and circles of the whole drawing.
        if (p->layerName.IsEmpty()) continue;
        for (const ACHAR* type : {_T("LWPOLYLINE"), _T("CIRCLE")}) {
            AcDbObjectIdArray ids;
            SelectWholeDrawing(type, p->layerName, ids);
            for (int i = 0; i < ids.length(); ++i) {
                AcDbObjectPointer<AcDbCurve> curve(ids[i], AcDb::kForRead);
                if (curve.openStatus() != Acad::eOk) continue;
                double a = 0;
                AcGePoint3d start;
                curve->getArea(a);
                curve->getStartPoint(start);
                curve.close();
                // A curve counts whole or not at all: one that starts inside and crosses the
                // boundary adds its full area.
                if (a > 0.001 && PtInEntity(start, boundaryId)) area += a;
            }
        }
    }
    // The same rule as above: with an empty layer name every block in the drawing would pass for a
    // tree.
    if (tree.layerName.IsEmpty()) return;
    AcDbObjectIdArray trees;
    SelectWholeDrawing(_T("INSERT"), tree.layerName, trees);
    const double pi = 4 * std::atan(1.0);
    for (int i = 0; i < trees.length(); ++i) {
        AcGePoint3d maxPoint, minPoint;
        if (!GetEntExt(trees[i], maxPoint, minPoint) || !PtInEntity(minPoint, boundaryId)) continue;
        // Only the x extent matters: a block from x = 1000 to x = 5000 gives radius 2000 and adds
        // about 12,566,371 square units.
        const double radius = (maxPoint.x - minPoint.x) / 2;
        area += pi * radius * radius;
    }
}

void DrawTableCell(AcGePoint3d topLeft, double w, double h, CString text, double textHeight, AcDbObjectId style)
{
    const double x = topLeft.x, y = topLeft.y;
    const int star = text.Find(_T('*'));
    if (star < 0) {
        AddCellText(AcGePoint3d(x + w / 2, y - h / 2, 0), text, textHeight, style);
    } else {
        // Y grows upwards, so the lines sit a quarter and three quarters down: with y = 100 and h
        // = 8 at 98 and 94. A second "*" stays in the lower text.
        AddCellText(AcGePoint3d(x + w / 2, y - h / 4, 0), text.Left(star), textHeight, style);
        AddCellText(AcGePoint3d(x + w / 2, y - 3 * h / 4, 0), text.Mid(star + 1), textHeight, style);
    }
    AcDbPolyline* pFrame = new AcDbPolyline();
    pFrame->setDatabaseDefaults();
    pFrame->addVertexAt(0, AcGePoint2d(x, y));
    pFrame->addVertexAt(1, AcGePoint2d(x + w, y));
    pFrame->addVertexAt(2, AcGePoint2d(x + w, y - h));
    pFrame->addVertexAt(3, AcGePoint2d(x, y - h));
    pFrame->setClosed(true);
    AcDbObjectId id;
    if (!AddEntToDb(pFrame, id)) delete pFrame;
}
