// The natural ground made visible: the triangle net as closed 3D polylines, terrain surfaces of 3DFACEs
// from the triangles or a grid with an elevation exaggeration, the exaggeration changed, flat shading.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/spots/SpotSelection.h"
#include "landform/commands/SurfaceScale.h"
#include "landform/core/SpotIndex.h"
#include "landform/core/SpotValues.h"
#include "landform/core/StepCount.h"
#include "landform/ui/DxqmDlg.h"
#include "base/terrain/CMyTin.h"

namespace {

// The natural spot heights; false (said) with fewer than 3.
bool NaturalSpots(AcGePoint3dArray& spots, double& minimum, double& maximum)
{
    const LandformLayers& layers = LayersOf(1);
    if (CollectSpotHeights(LayerNameOf(layers.group, layers.spot), spots, minimum, maximum)) return true;
    acutPrintf(_T("\n离散点数不能小于3"));
    return false;
}

AcDbObjectIdArray SurfaceFaces()
{
    AcDbObjectIdArray ids;
    // The layer filter of a selection set is a wildcard pattern, so a layer name holding a
    // character such as # or * has to be escaped or it would match other layers as well.
    const CString escaped = EscapeWildcards(LayerNameOf(_T("地形"), _T("地表三维模型")));
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, _T("3DFACE"), 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    // Mode X searches the whole drawing without asking the user. A 3DFACE belongs to the surface
    // by its layer alone, so one put there by other means is found and scaled too. When nothing
    // matches, the list stays empty.
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        // AutoCAD allows only a limited number of open selection sets, so the set is freed once
        // its ids are copied; a failed search leaves none to free.
        acedSSFree(ss);
    }
    acutRelRb(filter);
    return ids;
}

// The stored factor; 1 for a drawing without one, or with one that is not above 0.
double StoredFactor()
{
    double factor = 1.0;
    // Callers divide by this result, so zero, a negative value and NaN are all replaced; the
    // negated comparison is what catches NaN.
    if (!ReadSurfaceScale(factor) || !(factor > 0)) factor = 1.0;
    return factor;
}

// Multiplies the height of each corner by the ratio and keeps x and y, so heights stretch from
// elevation 0: at ratio 1.5 a corner at 30 moves to 45. The ratio is new factor over old, as the
// faces already carry the old one. A null meter text means no progress bar.
void ScaleFaces(const AcDbObjectIdArray& faces, double ratio, const ACHAR* meter)
{
    if (meter) acedSetStatusBarProgressMeter(meter, 0, faces.length());
    for (int i = 0; i < faces.length(); ++i) {
        if (meter) acedSetStatusBarProgressMeterPos(i);
        AcDbFace* pFace = nullptr;
        if (acdbOpenObject(pFace, faces[i], AcDb::kForWrite) != Acad::eOk) continue;
        // All four corners are scaled, including the fourth one of a triangular face, which
        // repeats the first and must stay on it.
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d p;
            pFace->getVertexAt(k, p);
            pFace->setVertexAt(k, AcGePoint3d(p.x, p.y, p.z * ratio));
        }
        pFace->close();
    }
    if (meter) acedRestoreStatusBar();
}

AcDbObjectId AddFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d)
{
    AcDbFace* pFace = new AcDbFace(a, b, c, d);
    pFace->setDatabaseDefaults();
    AcDbObjectId id;
    // Until the database accepts the face it belongs to this function, hence the delete on
    // failure. Callers get a null id then and leave the face out of the group.
    if (!AddEntToDb(pFace, id)) {
        delete pFace;
        return AcDbObjectId::kNull;
    }
    return id;
}

// One anonymous group of the faces, joined in one call (a surface can have millions).
void GroupFaces(const AcDbObjectIdArray& faces)
{
    AcDbDictionary* pGroups = nullptr;
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    // The dictionary is opened by the last test, so this return has nothing to close; the later
    // returns must close it.
    if (faces.isEmpty() || !pDb || pDb->getGroupDictionary(pGroups, AcDb::kForWrite) != Acad::eOk) return;
    AcDbGroup* pGroup = new AcDbGroup(_T(""), true);
    AcDbObjectId groupId;
    // Success hands the group to the dictionary, after which it may only be closed; on failure it
    // is still owned here and is deleted.
    if (pGroups->setAt(_T("*.*"), pGroup, groupId) != Acad::eOk) {
        delete pGroup;
        pGroups->close();
        return;
    }
    pGroup->append(faces);
    pGroup->close();
    pGroups->close();
}

// The height of a plan point on the net, or from the nearest spots around it outside the net.
double HeightAt(const CMyTin& tin, const SpotIndex& spots, double x, double y)
{
    AcGePoint3d p(x, y, 0);
    if (tin.Interpolate(p) != 1) spots.HeightAt(p);
    return p.z;
}

}  // namespace

// Draws each triangle as its own closed polyline, so an edge shared by two triangles is drawn
// twice. The heights are the spots' own: the stored exaggeration is not applied, and the net lies
// on the surface only at factor 1.
void DrawTriangleNet()
{
    AcGePoint3dArray spots;
    double minimum = 0, maximum = 0;
    if (!NaturalSpots(spots, minimum, maximum)) return;
    CMyTin tin(spots);
    tin.Create();
    AcGePoint3dArray corners;
    for (int i = 0; i < tin.GetSize(); ++i) {
        if (!tin.GetTriangle(i, corners) || corners.length() != 3) continue;
        AcDb3dPolyline* pPline = new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, Adesk::kTrue);
        pPline->setDatabaseDefaults();
        AcDbObjectId id;
        if (!AddEntToDb(pPline, id)) delete pPline;
    }
}

void DrawTerrainSurface()
{
    // Declared outside the block so that the choices outlive the dialog; the dialog and then the
    // resource scope end before any work on the drawing begins.
    DxqmFields fields;
    {
        landformmodule::ResourceScope resources;
        CDxqmDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        fields = dialog.m_fields;
    }
    const double s = LeadingNumber(fields.scale);
    AcGePoint3dArray spots;
    double minimum = 0, maximum = 0;
    if (!NaturalSpots(spots, minimum, maximum)) return;
    // Reading the first spot relies on NaturalSpots having returned false for too small a set.
    double minX = spots[0].x, maxX = minX, minY = spots[0].y, maxY = minY;
    for (const AcGePoint3d& p : spots) {
        minX = std::fmin(minX, p.x), maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y), maxY = std::fmax(maxY, p.y);
    }
    const double a = LeadingNumber(fields.horizontal), b = LeadingNumber(fields.vertical);
    // The grid is refused before anything changes when it would have more cells than the bound.
    CString refusal;
    if (fields.type != 1 && !WithinStepBound((StepsBetween(minX, maxX, a) + 1) * (StepsBetween(minY, maxY, b) + 1),
                                             _T("横距和纵距"), std::min(a, b), refusal)) {
        acutPrintf(_T("\n%s"), refusal.GetString());
        return;
    }
    // One stored factor describes every face: the faces already there are brought to the new scale.
    const AcDbObjectIdArray older = SurfaceFaces();
    // The old faces are collected before new ones are added, and the old factor is read before it
    // is overwritten. With 2 stored and 3 chosen, the old faces are scaled by 1.5, so a spot
    // height of 10 drawn at 20 moves to 30, where the new faces put it too.
    const double previous = StoredFactor();
    if (!older.isEmpty() && previous != s) ScaleFaces(older, s / previous, nullptr);
    WriteSurfaceScale(s);
    CMyTin tin(spots);
    tin.Create();

    AcDbObjectIdArray faces;
    if (fields.type == 1) {
        acedSetStatusBarProgressMeter(_T("正在构建三维地形"), 0, tin.GetSize());
        AcGePoint3dArray c;
        for (int i = 0; i < tin.GetSize(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            if (!tin.GetTriangle(i, c) || c.length() != 3) continue;
            for (int k = 0; k < 3; ++k) c[k].z *= s;
            // A 3DFACE has four corners, so the first is given again to make a triangle.
            const AcDbObjectId id = AddFace(c[0], c[1], c[2], c[0]);
            if (!id.isNull()) faces.append(id);
        }
        acedRestoreStatusBar();
    } else {
        const SpotIndex index(spots);
        // The cells' corner lines as the stepping reaches them; each corner height is found once.
        std::vector<double> xs, ys;
        // With minX 0, maxX 25 and a step of 10 the lines are 0, 10 and 20, and the closing line
        // added below is 30. The last cells thus reach past the spots, where HeightAt falls back
        // on the spot index. If all spots share one x or one y, that direction has no lines and no
        // face is drawn.
        for (double x = minX; x < maxX; x += a) xs.push_back(x);
        for (double y = minY; y < maxY; y += b) ys.push_back(y);
        if (!xs.empty()) xs.push_back(xs.back() + a);
        if (!ys.empty()) ys.push_back(ys.back() + b);
        std::vector<AcGePoint3d> corners;
        corners.reserve(xs.size() * ys.size());
        for (double x : xs)
            for (double y : ys) corners.emplace_back(x, y, HeightAt(tin, index, x, y) * s);
        // The corners are stored one x line after another, n to a line. With n = 4, cell i = 1, j
        // = 2 takes corners 6, 7, 11 and 10, which run round the cell without crossing.
        // Neighbouring cells reuse the same points, so they meet without gaps. The loops test i +
        // 1 because subtracting 1 from an empty unsigned size would wrap.
        const size_t n = ys.size();
        for (size_t i = 0; i + 1 < xs.size(); ++i)
            for (size_t j = 0; j + 1 < n; ++j) {
                const AcDbObjectId id = AddFace(corners[i * n + j], corners[i * n + j + 1],
                                                corners[(i + 1) * n + j + 1], corners[(i + 1) * n + j]);
                if (!id.isNull()) faces.append(id);
            }
    }
    GroupFaces(faces);
}

void cmdChangeSurfaceScale()
{
    const AcDbObjectIdArray faces = SurfaceFaces();
    if (faces.length() < 3) {
        acutPrintf(_T("\n没有生成地形曲面"));
        return;
    }
    const double previous = StoredFactor();
    double factor = previous;
    for (;;) {
        CString prompt;
        prompt.Format(_T("\n输入高程放大倍数<%0.1f>:"), previous);
        // Preset with the stored factor, so pressing Enter (RTNONE) keeps it, while any other
        // result cancels before the drawing is touched.
        double answer = previous;
        const int rc = acedGetReal(prompt, &answer);
        if (rc != RTNORM && rc != RTNONE) return;
        if (rc == RTNORM) factor = answer;
        // A factor of 0 would flatten the surface beyond recovery, since later changes only
        // multiply the heights and divide by the stored factor.
        if (factor > 0 && std::isfinite(factor)) break;
        acutPrintf(_T("\n放大倍数必须大于0"));
        // Drops the refused value, so that Enter at the next prompt accepts the stored factor.
        factor = previous;
    }
    WriteSurfaceScale(factor);
    // The faces already carry the previous factor, so only the quotient is applied: going from 2
    // to 5 multiplies by 2.5.
    ScaleFaces(faces, factor / previous, _T("\n正在修改曲.."));
    acedCommand(RTSTR, _T("ZOOM"), RTSTR, _T("e"), RTSTR, _T(" "), 0);
}

void cmdFlatShading() { acedCommand(RTSTR, _T("SHADEMODE"), RTSTR, _T("f"), RTSTR, _T(""), 0); }
