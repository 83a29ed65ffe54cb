/*
 * Draws two water features. A revetment is a centre polyline offset by half the width to both
 * sides, one of them given a constant width; the centre is rebuilt from a picked curve, while a
 * picked start point hands the drawing over to an interactive jig. A pond starts as a drawn curve
 * whose vertices are read back before it is erased and replaced by a cubic spline polyline. The
 * revetment width lives in g_width between runs and is brought to the drawing's unit before the
 * command first uses it.
 */
#include "green/commands/WaterEdges.h"

#include "base/commands/DrawD.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "green/commands/PathJigs.h"
#include "green/plan/PathPreviews.h"
#include "green/core/GreenLayers.h"
#include "green/core/UnitTexts.h"
#include "sys/CString.h"

namespace {

// The revetment's width between runs, in the unit of the drawing.
double g_width = 2.5;
// 1 while g_width is in metres, 0 while it is in millimetres. AdjustLength changes flag and value
// together: 2.5 becomes 2500 once, and the flag keeps the next run from multiplying again.
int g_widthFlag = 1;

// Takes over the curves: each one ends in the drawing or is deleted, so the caller must not use
// the array's pointers afterwards.
void AppendSide(AcDbVoidPtrArray& curves, double wideWidth, AcDbObjectIdArray& ids)
{
    for (int i = 0; i < curves.length(); ++i) {
        auto* curve = static_cast<AcDbEntity*>(curves[i]);
        // Only a lightweight polyline takes the constant width here; another kind of curve is
        // still added, but thin.
        if (wideWidth > 0)
            if (auto* pline = AcDbPolyline::cast(curve)) pline->setConstantWidth(wideWidth);
        curve->setDatabaseDefaults();
        AcDbObjectId id;
        if (AddEntToDb(curve, id))
            ids.append(id);
        else
            delete curve;
    }
}

// Along a picked curve: its vertices, or points every 2 along a spline; the curve is replaced by the band,
// whose wide side the user may swap, and stays when no band could be made.
void RevetmentAlong(AcDbObjectId curveId)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(curveId, points, bulges);
    AcDbPolyline* centre = nullptr;
    if (points.length() > 0)
        DrawPolyline(points, bulges, centre);
    else
        SampleCurveToPolyline(curveId, centre);
    if (centre == nullptr) return;
    AcDbObjectIdArray made = AppendRevetment(centre, g_width, true);
    // The picked curve goes only once its band stands.
    if (made.isEmpty()) {
        delete centre;
        acutPrintf(_T("\n宽度%g不能沿此线绘制"), g_width);
        return;
    }
    // The centre was built separately and is owned here, so erasing the picked curve leaves it
    // usable for the swapped band.
    DeleteEnt(curveId);
    acedInitGet(0, _T("Y N"));
    ACHAR answer[8] = {0};
    // Enter, N and a cancelled prompt all keep the band as first drawn.
    if (acedGetKword(_T("\n是否反转[Y/N]<N>:"), answer, 8) == RTNORM && (answer[0] == 'Y' || answer[0] == 'y')) {
        dist_ent_del(made);
        AppendRevetment(centre, g_width, false);
    }
    delete centre;
}

}  // namespace

AcDbObjectIdArray AppendRevetment(AcDbPolyline* centre, double width, bool plusWide)
{
    AcDbVoidPtrArray plus, minus;
    OffsetCentred(centre, width / 2, plus);
    OffsetCentred(centre, -width / 2, minus);
    AcDbObjectIdArray ids;
    // With a width of 2.5 the sides lie 1.25 from the centre and the wide one gets a constant
    // width of 1.0. Plus goes first because the order of the returned ids depends on it.
    AppendSide(plus, plusWide ? 0.4 * width : 0.0, ids);
    AppendSide(minus, plusWide ? 0.0 : 0.4 * width, ids);
    return ids;
}

void cmdRevetment()
{
    AdjustLength(g_widthFlag, g_Optbook.unitConversion != 0, g_width);
    CLayer layer(greenlayers::kGroup, greenlayers::kRevetment, 1);
    while (true) {
        acedInitGet(0, _T("W S"));
        ads_point start;
        const int rc = acedGetPoint(nullptr, _T("\n指定起点[设置宽度(W)/选择(S)]:"), start);
        if (rc == RTKWORD) {
            ACHAR keyword[32] = {0};
            acedGetInput(keyword, 32);
            if (keyword[0] == 'W') {
                CString prompt;
                prompt.Format(_T("\n输入小路宽度<%0.2f>:"), g_width);
                double width = g_width;
                const int answer = acedGetDist(nullptr, prompt, &width);
                if (answer == RTNORM) g_width = width;
                // Enter keeps the old width and asks for the point again; a cancel ends the whole
                // command.
                if (answer != RTNORM && answer != RTNONE) return;
                continue;
            }
            AcDbObjectId curve;
            if (SelectEnt(curve, _T("\n选择曲线:"), _T("LINE,ARC,POLYLINE,LWPOLYLINE,SPLINE"), _T("")) != RTNORM)
                return;
            RevetmentAlong(curve);
            continue;
        }
        if (rc != RTNORM) return;
        SplinePathJig jig(AcGePoint3d(start[X], start[Y], start[Z]), g_width, SplinePathJig::kRevetment);
        jig.Run();
        // The width is read back from the jig so that the next run starts with the one last used
        // there.
        g_width = jig.Width();
        return;
    }
}

void cmdPond()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kPond, 1);
    while (true) {
        AcDbObjectId drawn;
        DrawD(drawn, 0);
        if (drawn.isNull()) return;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(drawn, points, bulges);
        DeleteEnt(drawn);
        bool closed = false;
        // A last vertex within 0.001 of the first means a closed outline. It is dropped and the
        // closed flag set instead, since a doubled vertex would remain in the spline frame; its
        // bulge goes too, so that both lists stay equally long.
        if (points.length() > 1 && points.first().distanceTo(points.last()) < 0.001) {
            points.removeLast();
            bulges.removeLast();
            closed = true;
        }
        auto* pond = new AcDb2dPolyline(AcDb::k2dCubicSplinePoly, points, 0.0, closed, 0.0, 0.0, &bulges);
        pond->setDatabaseDefaults();
        AcDbObjectId id;
        if (!AddEntToDb(pond, id)) delete pond;
    }
}
