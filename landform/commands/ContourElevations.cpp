// Contours drawn by hand or made of existing curves: each gets its elevation in its own geometry and
// moves to the variant's contour layer. Rising elevations go to curves picked one by one or crossed by
// a fence in fence order; one elevation to a selection; whole sample layers move to the contour layer.
#include <algorithm>
#include <vector>

#include "base/commands/DrawD.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGePlane.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/commands/ContourCurves.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/SpotValues.h"
#include "landform/ui/SmallDialogs.h"

namespace {

// CDgxHeightSetDlg over the module's contour settings.
void EditContourSettings()
{
    // The scope is declared before the dialog, so it is in force while the dialog is built and
    // shown and ends only after the dialog is destroyed.
    landformmodule::ResourceScope resources;
    CDgxHeightSetDlg dialog;
    dialog.m_interval = g_contourInterval;
    dialog.m_first = g_firstContour;
    // Anything but OK leaves both globals as they were, because the dialog edits its own members.
    if (dialog.DoModal() != IDOK) return;
    g_contourInterval = dialog.m_interval;
    g_firstContour = dialog.m_first;
}

// A start point, the keyword S opening the contour settings and asking again; false for any other answer.
// The prompt is made anew after every change of the settings.
template <class PromptOf>
bool StartPoint(PromptOf promptOf, AcGePoint3d& start)
{
    for (;;) {
        // acedInitGet holds only for the next input call, so the keyword has to be set again on
        // each pass. S is the only keyword, so RTKWORD needs no acedGetInput to tell which one
        // came.
        acedInitGet(0, _T("S"));
        ads_point pt;
        const int rc = acedGetPoint(nullptr, promptOf(), pt);
        if (rc == RTKWORD) {
            EditContourSettings();
            continue;
        }
        if (rc != RTNORM) return false;
        start = AcGePoint3d(pt[X], pt[Y], pt[Z]);
        return true;
    }
}

// A real with its default; false on cancel.
bool AskReal(const ACHAR* prompt, double& value)
{
    // The answer goes into a local, so a cancelled prompt leaves the caller's value untouched, and
    // Enter (RTNONE) accepts that value as it stands.
    double answer = value;
    const int rc = acedGetReal(prompt, &answer);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    value = answer;
    return true;
}

// The typed open fails for anything that is not an AcDb2dPolyline, a lightweight polyline
// included, and the entity then stays as it was. The caller therefore converts the curve first.
void SetElevationOf2dPolyline(AcDbObjectId id, double z)
{
    AcDb2dPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return;
    pPline->setElevation(z);
    pPline->close();
}

// The smallest distance along the fence of the entity's crossings in plan; false when it does not cross.
bool NearestCrossing(const AcDbCurve* pFence, AcDbObjectId id, double& key)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3dArray points;
    // Intersecting in the XY plane lets curves lying at other elevations still count as crossed.
    // kOnBothOperands takes only crossings on the drawn parts, with neither curve extended. A
    // non-curve leaves the array empty, and so ends in false.
    if (AcDbCurve::cast(pEnt)) pFence->intersectWith(pEnt, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    pEnt->close();
    bool any = false;
    for (const AcGePoint3d& p : points) {
        AcGePoint3d onFence;
        double d = 0;
        // getDistAtPoint needs a point that lies on the curve, so the crossing is first brought
        // onto the fence. A crossing that fails either call is passed over and the others still
        // count.
        if (pFence->getClosestPointTo(p, onFence) != Acad::eOk || pFence->getDistAtPoint(onFence, d) != Acad::eOk)
            continue;
        // The test of any makes the first distance replace whatever the caller had in key.
        // Crossings at 12 and then 5 along the fence leave 5.
        if (!any || d < key) key = d;
        any = true;
    }
    return any;
}

// The curves the fence crosses, by their nearest crossing along it; equal distances keep selection order.
// Only entities in the fence's extents are tried.
AcDbObjectIdArray CurvesCrossedBy(AcDbObjectId fence)
{
    // GetEntExt hands back the maximum first and the minimum second; swapping them would turn the
    // rectangle inside out.
    AcGePoint3d maxPoint, minPoint;
    GetEntExt(fence, maxPoint, minPoint);
    // The corners run round the rectangle in order, because a crossing polygon must not intersect
    // itself.
    ads_point corners[4] = {{minPoint.x, minPoint.y, 0},
                            {maxPoint.x, minPoint.y, 0},
                            {maxPoint.x, maxPoint.y, 0},
                            {minPoint.x, maxPoint.y, 0}};
    resbuf* polygon =
        acutBuildList(RT3DPOINT, corners[0], RT3DPOINT, corners[1], RT3DPOINT, corners[2], RT3DPOINT, corners[3], 0);
    AcDbObjectIdArray candidates;
    ads_name ss;
    // The crossing polygon also returns entities that merely lie within the rectangle, so these
    // are only candidates, and NearestCrossing decides on each one.
    if (acedSSGet(_T("CP"), polygon, nullptr, nullptr, ss) == RTNORM) {
        SSToIds(ss, candidates);
        acedSSFree(ss);
    }
    acutRelRb(polygon);

    std::vector<std::pair<double, AcDbObjectId>> crossed;
    AcDbCurve* pFence = nullptr;
    if (acdbOpenObject(pFence, fence, AcDb::kForRead) != Acad::eOk) return AcDbObjectIdArray();
    // A lightweight polyline with fewer than two vertices has no segment to cross. For other curve
    // classes pLw is null and the test lets them through.
    const AcDbPolyline* pLw = AcDbPolyline::cast(pFence);
    if (!pLw || pLw->numVerts() >= 2) {
        for (const AcDbObjectId& id : candidates) {
            double key = 0;
            // The fence lies within its own extents, so it can turn up among the candidates and
            // has to be left out.
            if (id != fence && NearestCrossing(pFence, id, key)) crossed.emplace_back(key, id);
        }
    }
    pFence->close();
    // Only the distance is compared, so the sort must be stable for ties to keep their order:
    // distances 8, 3, 3 come out as second, third, first.
    std::stable_sort(crossed.begin(), crossed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    AcDbObjectIdArray ids;
    for (const auto& entry : crossed) ids.append(entry.second);
    return ids;
}

}  // namespace

// The first contour starts at the picked point and takes the first elevation unasked; for each
// later one the elevation is asked before drawing. With first 10 and interval 2 the second prompt
// offers 12; typing 20 there makes the third offer 22.
void DrawContoursByHand(int natural)
{
    AcGePoint3d start;
    if (!StartPoint([] { return _T("\n指定起点[设置(S)]:"); }, start)) return;
    const LandformLayers& layers = LayersOf(natural);
    CLayer layer(layers.group, layers.contour, 1);
    // Both settings are read only after StartPoint, since the keyword S may have changed them
    // there.
    const double interval = LeadingNumber(g_contourInterval);
    double elevation = LeadingNumber(g_firstContour);
    for (bool first = true;; first = false) {
        AcDbObjectId id;
        if (first) {
            DrawDnew(start, id, 0);
        } else {
            CString prompt;
            prompt.Format(_T("\n输入等高线高程(%0.1f):"), elevation);
            if (!AskReal(prompt, elevation)) break;
            DrawD1(id, 0);
        }
        // A null id means that nothing was drawn, and this ends the command.
        if (id.isNull()) break;
        // The conversion has to come first, because SetElevationOf2dPolyline opens nothing but a
        // 2D polyline.
        ChangePlineToFit2dPline(id);
        SetElevationOf2dPolyline(id, elevation);
        elevation += interval;
    }
}

void ConvertContoursOneByOne(int natural)
{
    const CString layerName = ContourLayer(natural);
    // These defaults belong to this command, not to the module's contour settings. The two prompts
    // spell them out as text, so a changed number must be changed there too.
    double interval = 2.0, elevation = 10.0;
    if (!AskReal(_T("\n输入等高距(2.0):"), interval)) return;
    if (!AskReal(_T("\n输入首条等高线高程(10):"), elevation)) return;
    int noCurves = 0;
    for (;;) {
        AcDbObjectId id;
        if (SelectEnt(id, _T("\n选择等高线:"), _T(""), _T("")) < 0) break;
        // Only a curve takes an elevation: a stray pick does not use one up.
        if (SetCurveElevation(id, elevation, layerName))
            elevation += interval;
        else
            ++noCurves;
    }
    ReportNoCurves(noCurves);
}

void ConvertContoursByFence(int natural)
{
    AcGePoint3d start;
    CString prompt;
    // The lambda returns a pointer into prompt, so the string is captured by reference and must
    // outlive the input call. Formatting on each call shows settings just changed through S.
    const auto promptOf = [&prompt] {
        prompt.Format(_T("\n指定栅栏线起点<等高距-%s  首条高程-%s>[设置(S)]:"),
                      static_cast<const ACHAR*>(g_contourInterval), static_cast<const ACHAR*>(g_firstContour));
        return static_cast<const ACHAR*>(prompt);
    };
    if (!StartPoint(promptOf, start)) return;
    double elevation = LeadingNumber(g_firstContour);
    const double interval = LeadingNumber(g_contourInterval);
    const CString layerName = ContourLayer(natural);
    AcDbObjectId fence;
    DrawDnew(start, fence, 0);
    if (fence.isNull()) return;
    dist_ent_highlight(fence);
    const AcDbObjectIdArray crossed = CurvesCrossedBy(fence);
    // An empty result does not return here, because the fence still has to be deleted at the end.
    if (crossed.isEmpty()) acutPrintf(_T("\n没有与之相交的线"));
    int noCurves = 0;
    // A refused curve uses up no elevation: with first 100 and interval 5, three crossed curves of
    // which the second is refused give 100 to the first and 105 to the third.
    for (const AcDbObjectId& id : crossed) {
        if (SetCurveElevation(id, elevation, layerName))
            elevation += interval;
        else
            ++noCurves;
    }
    ReportNoCurves(noCurves);
    DeleteEnt(fence);
}

void GiveContoursOneElevation(int natural)
{
    const CString layerName = ContourLayer(natural);
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择同一测量高度的等高线:"), _T("POLYLINE,ARC,CIRCLE,LINE,LWPOLYLINE,SPLINE,"),
                          CString(), ids))
        return;
    double elevation = 10.0;
    // The elevation is asked before any curve is touched, so a cancel here changes nothing.
    if (!AskReal(_T("\n输入自然标高(10m):"), elevation)) return;
    for (const AcDbObjectId& id : ids) SetCurveElevation(id, elevation, layerName);
}

// Works in two steps: the samples only supply layer names, then a second selection filtered by
// those names supplies the curves to move. Unlike the other commands here, it asks for no
// elevation.
void ContourLayersBySamples(int natural)
{
    const CString layerName = ContourLayer(natural);
    const ACHAR* types = _T("LINE,POLYLINE,LWPOLYLINE,CIRCLE,ARC,SPLINE");
    AcDbObjectIdArray samples;
    if (!SelectWithPrompt(_T("\n选择样线:"), types, CString(), samples) || samples.isEmpty()) return;
    std::vector<CString> names;
    for (const AcDbObjectId& id : samples) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) continue;
        ACHAR* name = pEnt->layer();
        // Each layer name is kept once, however many samples lie on it. The vector holds its own
        // CString copies, so the string from layer() can be freed right after.
        if (std::find(names.begin(), names.end(), CString(name)) == names.end()) names.push_back(name);
        acutDelString(name);
        pEnt->close();
    }
    // Two lists are built: the plain one is shown to the user, the escaped one goes into the
    // filter. Unescaped, a layer named A#1 would act as a pattern and also match A21.
    CString list, escaped;
    for (size_t i = 0; i < names.size(); ++i) {
        list += (i ? _T(",") : _T("")) + names[i];
        escaped += (i ? _T(",") : _T("")) + EscapeWildcards(names[i]);
    }
    if (list.IsEmpty()) {
        acutPrintf(_T("\n转换失败"));
        return;
    }
    acutPrintf(_T("\n选择在  \"%s\"  层上的直线,多段线,二维多段线,圆弧,圆"), static_cast<const ACHAR*>(list));
    // The commas in both strings separate alternatives, so an entity passes when its type is one
    // of the six and its layer is one of the sampled ones.
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, types, 8, static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    acedSetStatusBarProgressMeter(_T("正在转换等高线..."), 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        ChangeEntLayer(ids[i], layerName);
    }
    acedRestoreStatusBar();
}
