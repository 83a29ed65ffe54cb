/*
 * Turns closed outlines into terraces, works out their cut and fill, and sets up scarp and step
 * boundaries. A terrace's design height is kept as its polyline's elevation: cmdTerraceBoundary
 * writes it, offering the mean spot height as default, and cmdTerraceVolumes reads it back. The
 * means come from the spot points that PointInRegion finds inside an outline. The scarp command
 * stands apart and keeps its settings in a record on the boundary.
 */
#include "soilcalc/commands/Terraces.h"

#include <cmath>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/PointGeometry.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/DyDkDlg.h"

namespace {

const double kTolerance = 1e-10;

CString SpotLayer()
{
    LayerParam param;
    GetLayerParam(_T("地形"), _T("原始地形离散点"), param);
    return param.layerName;
}

// The outline the user gives for a terrace: found around a point, drawn, or selected; whether the command
// made it. Null after the message.
AcDbObjectId TakeTerraceOutline(bool& created)
{
    created = true;
    acedInitGet(0, _T("D S"));
    ads_point p;
    const int rc = acedGetPoint(nullptr, _T("\n指定闭合区域内一点[绘制(D)/选择(S)]:"), p);
    AcDbObjectId id;
    if (rc == RTNORM) {
        if (!GetEntByPoint(AcGePoint3d(p[X], p[Y], p[Z]), id) || id.isNull()) {
            acutPrintf(_T("\n没有找到封闭区域:"));
            return AcDbObjectId::kNull;
        }
        return id;
    }
    if (rc != RTKWORD) return AcDbObjectId::kNull;
    ACHAR keyword[32] = {0};
    acedGetInput(keyword, 32);
    if (CString(keyword) == _T("D")) {
        DrawD(id, 1);
        if (id.isNull()) return id;
        if (!IsClosedCurve(id)) {
            acutPrintf(_T("\n请绘制封闭区域:"));
            // The open curve was drawn by this command, so it is taken out again; a selected curve
            // that is open is left alone below.
            DeleteEnt(id);
            return AcDbObjectId::kNull;
        }
        return id;
    }
    // A selected outline is the user's own: the caller erases an outline on cancel only while
    // created is true.
    created = false;
    ads_name name;
    if (acedEntSel(_T("\n选择闭合多段线:"), name, p) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk)
        return AcDbObjectId::kNull;
    if (!IsClosedCurve(id)) {
        acutPrintf(_T("\n请选择封闭区域:"));
        return AcDbObjectId::kNull;
    }
    return id;
}

}  // namespace

// Returns 1 strictly inside and 0 otherwise, also for a point on the outline, a polyline not
// flagged closed or with fewer than three vertices, or one that does not open.
int PointInRegion(AcDbObjectId outline, AcGePoint3d point)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, outline, AcDb::kForRead) != Acad::eOk) return 0;
    int inside = 0;
    AcDbExtents box;
    if (pPline->isClosed() && pPline->numVerts() >= 3 && pPline->getGeomExtents(box) == Acad::eOk &&
        point.x >= box.minPoint().x && point.x <= box.maxPoint().x && point.y >= box.minPoint().y &&
        point.y <= box.maxPoint().y) {
        // Raised to the polyline's plane: a spot's own z would count in the distance to the
        // outline and keep the ray from meeting it.
        const AcGePoint3d lifted(point.x, point.y, pPline->elevation());
        AcGePoint3d closest;
        const bool onOutline =
            pPline->getClosestPointTo(lifted, closest) == Acad::eOk && closest.distanceTo(lifted) <= kTolerance;
        if (!onOutline) {
            // A ray upwards: only the crossings on the ray itself count.
            AcDbLine ray(lifted, AcGePoint3d(lifted.x, box.maxPoint().y + 1, lifted.z));
            AcGePoint3dArray crossings;
            pPline->intersectWith(&ray, AcDb::kOnBothOperands, crossings);
            int count = 0;
            for (int i = 0; i < crossings.length(); ++i)
                if (std::fabs(crossings[i].x - lifted.x) <= kTolerance && crossings[i].y >= lifted.y - kTolerance)
                    ++count;
            // The ray ends 1 above the extents and so outside, which makes an odd count mean
            // inside: in a square from 0 to 10, point (5,5) has the one crossing (5,10).
            inside = count % 2;
        }
    }
    pPline->close();
    return inside;
}

// Averages the z of the spots inside: 10, 12 and 14 give 12. Without any spot it returns 0 and
// leaves mean untouched, so callers must look at the result first.
int MeanSpotHeightIn(AcDbObjectId outline, double& mean)
{
    AcDbObjectIdArray spots;
    SelectOnLayer(_T("POINT"), SpotLayer(), spots);
    AcDbExtents box;
    AcDbEntity* pOutline = nullptr;
    // Stays false when the extents cannot be had; each spot then takes the inside test, which
    // opens the outline anew every time.
    bool bounded = false;
    if (acdbOpenAcDbEntity(pOutline, outline, AcDb::kForRead) == Acad::eOk) {
        bounded = pOutline->getGeomExtents(box) == Acad::eOk;
        pOutline->close();
    }
    double sum = 0;
    int count = 0;
    for (int i = 0; i < spots.length(); ++i) {
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, spots[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = pPoint->position();
        pPoint->close();
        // Spots outside the outline's extents are passed over before the inside test.
        if (bounded &&
            (at.x < box.minPoint().x || at.x > box.maxPoint().x || at.y < box.minPoint().y || at.y > box.maxPoint().y))
            continue;
        if (!PointInRegion(outline, at)) continue;
        sum += at.z;
        ++count;
    }
    if (count == 0) return 0;
    mean = sum / count;
    return 1;
}

// Both values count only when 1 is returned; a terrace without spots fails here as well as one
// whose area cannot be measured.
int TerraceStats(AcDbObjectId outline, double& mean, double& area)
{
    if (!MeanSpotHeightIn(outline, mean)) return 0;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, outline, AcDb::kForRead) != Acad::eOk) return 0;
    const bool measured = pPline->getArea(area) == Acad::eOk;
    pPline->close();
    return measured ? 1 : 0;
}

void HighlightEntity(AcDbObjectId id, int flag)
{
    if (flag)
        dist_ent_highlight(id);
    else
        dist_ent_unhighlight(id);
}

void cmdTerraceBoundary()
{
    CreateLayer(_T("土方"), _T("梯田边界"));
    bool created = true;
    const AcDbObjectId outline = TakeTerraceOutline(created);
    if (outline.isNull()) return;
    double mean = 0;
    if (!MeanSpotHeightIn(outline, mean)) {
        acutPrintf(_T("\n该区域内没有离散点:"));
        return;
    }
    ChangeEntLayer(outline, EarthworkLayer(_T("梯田边界")));
    ChangeEntColor(outline, 256);
    HighlightEntity(outline, 1);
    CString prompt;
    prompt.Format(_T("\n输入该区域设计高程<%0.2f>:"), mean);
    double height = mean;
    const int rc = acedGetReal(prompt, &height);
    // Before the cancel test, so that the highlight goes on either path.
    HighlightEntity(outline, 0);
    if (rc != RTNORM && rc != RTNONE) {
        if (created) DeleteEnt(outline);
        return;
    }
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, outline, AcDb::kForWrite) != Acad::eOk) return;
    pPline->setElevation(height);
    pPline->close();
}

void cmdTerraceVolumes()
{
    AcDbObjectIdArray terraces;
    SelectOnLayer(_T("LWPOLYLINE"), EarthworkLayer(_T("梯田边界")), terraces);
    if (terraces.isEmpty()) {
        acutPrintf(_T("\n没有找到梯田边界:"));
        return;
    }
    // Index i stands for the same terrace in areas, means and terraces. A first pass gathers them
    // all, since each volume below needs the overall mean M; one failure ends the command before
    // any text is placed.
    std::vector<double> areas(terraces.length()), means(terraces.length());
    double weighted = 0, total = 0;
    for (int i = 0; i < terraces.length(); ++i) {
        if (!TerraceStats(terraces[i], means[i], areas[i])) {
            acutPrintf(_T("\n计算错误"));
            return;
        }
        weighted += means[i] * areas[i];
        total += areas[i];
    }
    // Weighted by area: means 10 and 20 on areas 100 and 300 give (1000 + 6000) / 400 = 17.5. A
    // total of 0 gives 0 instead of a division by zero.
    const double M = total > 0 ? weighted / total : 0;
    acutPrintf(_T("\n整个区域的平均标高为%0.2f"), M);
    AcDbObjectId style;
    GetTextStyleId(_T("宋体"), style);
    double fill = 0, cut = 0;
    for (int i = 0; i < terraces.length(); ++i) {
        AcDbPolyline* pPline = nullptr;
        if (acdbOpenObject(pPline, terraces[i], AcDb::kForRead) != Acad::eOk) continue;
        const double elevation = pPline->elevation();
        AcDbExtents box;
        pPline->getGeomExtents(box);
        pPline->close();
        // Measured from M, not from the terrace's own mean: elevation 16 on area 100 with M 17.5
        // gives -150, which goes to cut. Cut is thus summed and printed as a negative number.
        const double V = (elevation - M) * areas[i];
        (V > 0 ? fill : cut) += V;
        CString text;
        text.Format(_T("%0.2f"), V);
        const AcGePoint3d centre = box.minPoint() + (box.maxPoint() - box.minPoint()) / 2;
        AddAlignedText(AcGePoint3d(centre.x, centre.y, 0), text, kTextCenter, kTextVertMid, 3.0, 0, 0.8, style);
    }
    acutPrintf(_T("\n填方%0.2f,挖方%0.2f"), fill, cut);
}

void cmdScarpBoundary()
{
    AcDbObjectId boundary;
    ads_name name;
    ads_point p;
    if (acedEntSel(_T("\n选择多段线"), name, p) != RTNORM || acdbGetObjectId(boundary, name) != Acad::eOk) return;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, boundary, AcDb::kForRead) != Acad::eOk) return;
    ACHAR* layerName = pPline->layer();
    const CString layer = layerName;
    // The string from layer() is the caller's to free, which is done once CString has its copy.
    acutDelString(layerName);
    const int vertices = static_cast<int>(pPline->numVerts());
    pPline->close();
    ScarpSettings settings;
    settings.boundary = boundary;
    settings.vertices = vertices;
    // The layer gives the type to start with; a stored record is read after it.
    settings.type = layer.CompareNoCase(EarthworkLayer(_T("陡坎边界"))) == 0 ? 0 : 1;
    CDouKanDict record;
    if (record.GetFrom(boundary)) settings.Read(record);
    // A cancelled dialog ends here, before layer, entity or record are touched.
    if (!RunScarpDialog(settings)) return;
    CreateLayer(_T("土方"), settings.type == 0 ? _T("陡坎边界") : _T("台阶边界"));
    ChangeEntLayer(boundary, EarthworkLayer(settings.type == 0 ? _T("陡坎边界") : _T("台阶边界")));
    int side = 1;
    getPtPosOfCur(boundary, settings.direction, side);
    settings.Write(record, side);
    record.SetTo(boundary);
}
