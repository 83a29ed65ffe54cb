/*
 * Puts roofs over a picked building outline. The flat roof command checks the outline's record,
 * reads three dialog fields and hands them to BuildFlatRoof. The sloped one takes a ridge line, a
 * height and an eave width, caps a closed ridge with triangles, then lifts the ridge points and
 * joins every eave edge to them. The slopes need an offset copy of the outline, which lives in the
 * drawing only until its vertices have been used.
 */
#include "building/commands/Roofs.h"

#include "base/commands/DrawD.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/ui/RoofDialogs.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "symbolchooser/roof/RoofBuilder.h"
#include "sys/Crt.h"

namespace {

// A triangle is passed by repeating its first corner as the fourth. The face belongs to the
// database once it is added; if adding fails it is still owned here and deleted.
void AddFace(const AcGePoint3d& c1, const AcGePoint3d& c2, const AcGePoint3d& c3, const AcGePoint3d& c4)
{
    AcDbFace* pFace = new AcDbFace(c1, c2, c3, c4, true, true, true, true);
    pFace->setDatabaseDefaults();
    pFace->setColorIndex(8);
    AcDbObjectId id;
    if (!AddEntToDb(pFace, id)) delete pFace;
}

}  // namespace

void NearestPoint(AcGePoint3d point, const std::vector<AcGePoint3d>& points, AcGePoint3d& nearest)
{
    // A negative value means no distance has been taken yet, so the first point is accepted
    // whatever its distance. The distance includes z, but the sloped roof command gives its ridge
    // points one height, so there the plan distance decides.
    double best = -1;
    for (const AcGePoint3d& q : points) {
        const double d = q.distanceTo(point);
        if (best < 0 || d < best) {
            best = d;
            nearest = q;
        }
    }
}

// The lower corners lie on the eave line at the outline's top, the upper ones are ridge points
// taken with their own z, so the ridge must already be at its final height.
void BuildSlopedRoofFaces(AcDbObjectId outlineId, const std::vector<AcGePoint3d>& ridge, const CString& layer,
                          double eave)
{
    if (ridge.empty()) return;
    double top = 0, maxZ = 0;
    {
        // The block closes the outline before the calls below, which reach it again through its
        // id.
        AcDbObjectPointer<AcDbPolyline> outline(outlineId, AcDb::kForRead);
        if (outline.openStatus() != Acad::eOk) return;
        // An outline at elevation 0 with thickness 9 puts the eave at z = 9.
        top = outline->elevation() + outline->thickness();
        AcDbExtents extents;
        if (outline->getGeomExtents(extents) == Acad::eOk) maxZ = extents.maxPoint().z;
    }
    int winding = 0;
    if (polyWindingNumber(outlineId, winding) != 1) {
        acutPrintf(_T("\n在判断多义线方向时出错"));
        return;
    }
    const AcDbObjectId eaveId = OffsetOutline(outlineId, eave, _T("%0.6f"), 5, maxZ);
    if (eaveId.isNull()) {
        acutPrintf(_T("\n在往内偏移实体时失败"));
        return;
    }
    AcGePoint3dArray q, e;
    AcGeDoubleArray qBulges, eBulges;
    GetEntVertPntsAndBlgs(outlineId, q, qBulges);
    GetEntVertPntsAndBlgs(eaveId, e, eBulges);
    if (e.length() < 2) return;
    // Each eave vertex pairs with the outline vertex of its index: counts that differ pair nothing.
    if (e.length() != q.length()) {
        acutPrintf(_T("\n挑檐线与建筑轮廓线顶点数不一致"));
        DeleteEnt(eaveId);
        return;
    }
    // A run of n points gives n - 1 planes: five points, the last repeating the first, give the
    // four sides of a rectangle.
    for (int i = 0; i + 1 < e.length(); ++i) {
        AcGePoint3d a, b;
        // Both ends may find the same ridge point, as at a gable or hip end; the plane then
        // narrows to a triangle.
        NearestPoint(q[i], ridge, a);
        NearestPoint(q[i + 1], ridge, b);
        const AcGePoint3d c1(e[i].x, e[i].y, top), c2(e[i + 1].x, e[i + 1].y, top);
        AcGePoint3dArray corners;
        corners.append(c1);
        corners.append(c2);
        // The far ridge point comes before the near one so that the corners run round the plane;
        // swapped, the border would cross itself.
        corners.append(b);
        corners.append(a);
        AcDb3dPolyline* pBorder = new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, true);
        pBorder->setDatabaseDefaults();
        pBorder->setColorIndex(8);
        // An empty layer name leaves the border on the layer its defaults gave it.
        if (!layer.IsEmpty()) pBorder->setLayer(layer);
        AcDbObjectId id;
        if (!AddEntToDb(pBorder, id)) delete pBorder;
        AddFace(c1, c2, b, a);
    }
    DeleteEnt(eaveId);
}

void cmdFlatRoof()
{
    CLayer current(_T("三维"), _T("三维屋顶"), 1);
    CreateLayer(_T("小区"), _T("三维屋顶"));
    LayerParam roofLayer;
    GetLayerParam(_T("小区"), _T("三维屋顶"), roofLayer);
    AcDbObjectId id;
    if (SelectEnt(id, _T("\n选择建筑轮廓线"), _T(""), _T("")) < 0) return;
    CJzData record;
    if (!record.GetFrom(id)) {
        acutPrintf(_T("\n选择的不是建筑物"));
        return;
    }
    // Declared before the dialog, so it is destroyed after it.
    buildingmodule::ResourceScope resources;
    CDrawPwdDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    double thickness = 0, eave = 0, parapet = 0;
    // The first field that cannot be read ends the command before anything is built.
    if (!ReadFiniteField(dialog.m_thickness, L"板厚", thickness) ||
        !ReadFiniteField(dialog.m_eave, L"挑檐宽度", eave) || !ReadFiniteField(dialog.m_parapet, L"女儿墙高", parapet))
        return;
    BuildFlatRoof(id, thickness, eave, parapet, roofLayer.layerName);
}

void cmdSlopedRoof()
{
    CLayer current(_T("小区"), _T("三维屋顶"), 1);
    AcDbObjectId outlineId;
    if (SelectEnt(outlineId, _T("\n选择建筑物轮廓线:"), _T(""), _T("")) != RTNORM) return;
    double top = 0;
    {
        AcDbObjectPointer<AcDbPolyline> outline(outlineId, AcDb::kForRead);
        if (outline.openStatus() != Acad::eOk) {
            acutPrintf(_T("\n建筑物必须是封闭的PLINE线"));
            return;
        }
        top = outline->elevation() + outline->thickness();
    }
    dist_ent_highlight(outlineId);
    ACHAR answer[64] = {0};
    // Only a bare Enter goes on; any typed text or a cancel ends the command.
    if (acedGetString(0, _T("\n建筑物边界是否正确<回车继续>..."), answer, 64) != RTNORM || answer[0] != 0) return;
    dist_ent_unhighlight(outlineId);
    // The keyword lets acedEntSel return RTKWORD for A, which leads to drawing the ridge instead
    // of picking it.
    acedInitGet(0, _T("A"));
    ads_name picked;
    ads_point at;
    AcDbObjectId ridgeId;
    const int pick = acedEntSel(_T("\n选择屋脊线(Pline,line)[绘线(A)]:"), picked, at);
    if (pick == RTKWORD) {
        ACHAR keyword[16] = {0};
        acedGetInput(keyword, 16);
        if (CString(keyword).CompareNoCase(_T("A")) != 0) return;
        DrawD(ridgeId, 0);
    } else if (pick == RTNORM) {
        acdbGetObjectId(ridgeId, picked);
    }
    // Covers a miss or cancel in the pick as well as a drawing step that left no entity.
    if (ridgeId.isNull()) return;
    double height = top + 2, eave = 1.0;
    CString prompt;
    prompt.Format(_T("\n屋脊线高度<%0.3f>(m):"), height);
    int rc = acedGetReal(prompt, &height);
    if (rc != RTNORM && rc != RTNONE) return;
    // Enter returns RTNONE, and the default is set again so that it does not depend on what the
    // call left in the variable. With the top at 9 the ridge goes to 11.
    if (rc == RTNONE) height = top + 2;
    rc = acedGetReal(_T("\n挑檐宽度<1.0>(m):"), &eave);
    if (rc != RTNORM && rc != RTNONE) return;
    if (rc == RTNONE) eave = 1.0;
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(ridgeId, vertices, bulges);
    if (vertices.isEmpty()) return;
    std::vector<AcGePoint3d> ridge(vertices.begin(), vertices.end());
    // Ends within 1e-4 of each other mark a closed ridge, which needs a flat top; an open one has
    // only slopes.
    if (ridge.front().distanceTo(ridge.back()) < 1e-4) {
        std::vector<CSjx> triangles;
        TriangulateRoof(ridge, triangles);
        for (CSjx& t : triangles) {
            // The triangles were cut from the ridge before it was lifted, so their corners get the
            // height here.
            t.p1.z = t.p2.z = t.p3.z = height;
            AddFace(t.p1, t.p2, t.p3, t.p1);
        }
    }
    for (AcGePoint3d& p : ridge) p.z = height;
    BuildSlopedRoofFaces(outlineId, ridge, CString(), eave);
}
