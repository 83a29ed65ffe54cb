// Work on contours already drawn: new elevations picked one by one (the linked label follows) or
// contours deleted with their labels, elevation labels at mid-length, and spot heights measured out
// along every contour.
#include <cmath>

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/commands/ContourCurves.h"
#include "landform/spots/LabelTexts.h"
#include "landform/spots/SpotHeights.h"
#include "landform/spots/SpotSelection.h"
#include "landform/core/SpotValues.h"
#include "landform/core/StepCount.h"

namespace {

// The format receives exactly one double, so it must contain a single floating-point conversion;
// %0.2f turns 12.5 into 12.50.
CString Formatted(const CString& format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// The contour's label text, null when none is linked.
AcDbObjectId LinkedLabel(AcDbObjectId contour)
{
    // Reads back the link that LabelContours stored on the contour. A contour without one yields
    // null, which DeleteContours tests before erasing.
    CDgxDict link;
    return link.GetFrom(contour) ? link.id1 : AcDbObjectId::kNull;
}

// Erases every selected curve on the contour layer with the label it links.
void DeleteContours(const CString& layerName)
{
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    // The ids are copied out first so that the selection set can be freed at once; the host has
    // only a limited number of them.
    acedSSFree(ss);
    for (const AcDbObjectId& id : ids) {
        AcDbCurve* pCurve = nullptr;
        // Opening as AcDbCurve also fails for entities of other kinds, so texts or blocks caught
        // in the selection are skipped here.
        if (acdbOpenObject(pCurve, id, AcDb::kForRead) != Acad::eOk) continue;
        ACHAR* name = pCurve->layer();
        const bool contour = layerName == name;
        acutDelString(name);
        // Closed before the erasing below, which needs write access that an entity still open for
        // read would refuse.
        pCurve->close();
        if (!contour) continue;
        // A label left behind would show the height of a contour that is gone.
        const AcDbObjectId label = LinkedLabel(id);
        if (!label.isNull()) DeleteEnt(label);
        // The contour goes last, because the link to its label is stored on it and had to be read
        // first.
        DeleteEnt(id);
    }
}

// The label's rotation: along the direction or 0, never reading upside down.
double UprightRotation(const AcGeVector3d& direction, int along)
{
    if (!along) return 0;
    double r = std::atan2(direction.y, direction.x);
    // Brings the angle into the range from 0 to a full turn, so that one comparison finds the
    // left-pointing directions. A direction at 135 degrees is turned to -45, one at -60 becomes
    // 300 and stays, and exactly 90 stays because the bounds are strict.
    if (r < 0) r += 2 * AcGe::kPi;
    if (r > AcGe::kPi / 2 && r < 3 * AcGe::kPi / 2) r -= AcGe::kPi;
    return r;
}

}  // namespace

void EditContours(int natural)
{
    const CString format = DrawingLabelFormat();
    const CString layerName = ContourLayer(natural);
    for (;;) {
        double elevation = 10.0;
        // Keywords hold for the next prompt only, so they are set again on every pass.
        acedInitGet(0, _T("D"));
        ads_name name;
        ads_point pt;
        const int rc = acedEntSel(_T("\n选择等高线[删除(D)]:"), name, pt);
        if (rc == RTKWORD) {
            DeleteContours(layerName);
            return;
        }
        // Enter or a pick that hits nothing ends the command, whereas a pick on another layer
        // merely asks again.
        if (rc != RTNORM) return;
        AcDbObjectId id;
        if (acdbGetObjectId(id, name) != Acad::eOk || id.isNull()) return;
        CString layer;
        GetCurveElevation(id, layer, elevation);
        if (layer != layerName) continue;
        dist_ent_highlight(id);
        CString prompt;
        prompt.Format(_T("\n输入高程<%0.2f>"), elevation);
        // Enter returns RTNONE and keeps the full current height, not the two decimals shown in
        // the prompt: 12.345 stays 12.345. Any other answer that is no number leaves the command,
        // and the highlight has to be removed on that way out too.
        double answer = elevation;
        const int asked = acedGetReal(prompt, &answer);
        if (asked != RTNORM && asked != RTNONE) {
            dist_ent_unhighlight(id);
            return;
        }
        if (asked == RTNORM) elevation = answer;
        // This runs after a plain Enter as well, so a line sloping from 3 to 7 and accepted at 5
        // becomes level at 5.
        SetCurveElevation(id, elevation, layerName);
        dist_ent_unhighlight(id);
        RewriteText(LinkedLabel(id), Formatted(format, elevation));
    }
}

void LabelContoursAsked(int natural)
{
    acedInitGet(0, _T("L P"));
    ACHAR keyword[32] = {0};
    const int rc = acedGetKword(g_labelAlong ? _T("\n选择标注方式[沿线方向(L)/水平方向(P)]<L>:")
                                             : _T("\n选择标注方式[沿线方向(L)/水平方向(P)]<P>:"),
                                keyword);
    // Enter keeps g_labelAlong, which the prompt shows as the default, and a typed choice is
    // stored there for the next call. Anything else, such as a cancel, stops before labelling.
    if (rc == RTNORM)
        g_labelAlong = CString(keyword) == _T("L") ? 1 : 0;
    else if (rc != RTNONE)
        return;
    // LabelContours takes the opposite flag: along the line is 1 here but horizontal 0 there.
    LabelContours(natural, g_labelAlong ? 0 : 1);
}

void LabelContours(int natural, int horizontal)
{
    AlignedText label;
    GetTextStyleId(_T("宋体"), label.style);
    const CString format = DrawingLabelFormat();
    label.height = UpdateLabelSize();
    label.horizontal = kTextCenter;
    label.vertical = kTextVertMid;
    const LandformLayers& layers = LayersOf(natural);
    const CString layerName = LayerNameOf(layers.group, layers.contour);
    CLayer current(layers.group, layers.contourLabel, 1);

    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择要标注的等高线:"), _T("LINE,ARC,CIRCLE,LWPOLYLINE,POLYLINE,SPLINE,ELLIPSE"),
                          layerName, ids)) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    for (const AcDbObjectId& id : ids) {
        AcDbCurve* pCurve = nullptr;
        if (acdbOpenObject(pCurve, id, AcDb::kForRead) != Acad::eOk) continue;
        double endParam = 0, length = 0, param = 0;
        AcGeVector3d direction;
        // Each step needs the one before it: the end parameter gives the full length, half of that
        // gives the label's point, and the parameter at that point gives the direction. A contour
        // 80 long is labelled at 40. The first failure stops the chain and the contour gets no
        // label.
        const bool ok = pCurve->getEndParam(endParam) == Acad::eOk &&
                        pCurve->getDistAtParam(endParam, length) == Acad::eOk &&
                        pCurve->getPointAtDist(length / 2, label.at) == Acad::eOk &&
                        pCurve->getParamAtPoint(label.at, param) == Acad::eOk &&
                        pCurve->getFirstDeriv(param, direction) == Acad::eOk;
        // Closed before the result is tested, so a failed measurement leaves nothing open, and
        // before the link is written to the same contour.
        pCurve->close();
        if (!ok) continue;
        // The text shows the curve's height at the label itself, which on a 3D polyline may differ
        // from the last vertex that GetCurveElevation reads.
        label.text = Formatted(format, label.at.z);
        label.rotation = UprightRotation(direction, !horizontal);
        const AcDbObjectId text = AddAlignedText(label);
        if (text.isNull()) continue;
        CDgxDict link;
        link.id1 = text;
        // With this link EditContours can update the label and DeleteContours can remove it.
        link.SetTo(id);
    }
}

void SampleContours(int natural)
{
    const LandformLayers& layers = LayersOf(natural);
    const CString layerName = LayerNameOf(layers.group, layers.contour);
    CLayer current(layers.group, layers.spot, 1);
    // The filter treats the layer name as a wildcard pattern, so special characters in it must be
    // escaped to match only that layer.
    const CString escaped = EscapeWildcards(layerName);
    resbuf* filter = acutBuildList(-4, _T("<and"), RTDXF0, _T("LINE,LWPOLYLINE,SPLINE,ARC,CIRCLE,SPLINE,POLYLINE"), 8,
                                   static_cast<const ACHAR*>(escaped), -4, _T("and>"), 0);
    ads_name ss;
    // X searches the whole drawing without asking the user.
    const int found = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    AcDbObjectIdArray ids;
    if (found == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    if (ids.isEmpty()) {
        acutPrintf(_T("\n没有等高线"));
        return;
    }
    // The spacing goes to MEASURE as its text: one whose text is no positive length, or that would place more
    // points along the contours than the bound, is asked again.
    double total = 0;
    for (int i = 0; i < ids.length(); ++i) {
        double length = 0;
        // A curve whose length cannot be measured adds nothing to the total.
        if (GetCurveLength(ids[i], length)) total += length;
    }
    CString spacing;
    for (;;) {
        double answer = 10.0;
        const int rc = acedGetReal(_T("\n输入离散间距(10):"), &answer);
        if (rc != RTNORM && rc != RTNONE) return;
        // The check uses the rounded text that MEASURE will receive, not the typed number: 12.34
        // is checked as 12.3, and 0.04 becomes 0.0 and is asked again.
        spacing.Format(_T("%0.1f"), answer);
        const double value = LeadingNumber(spacing);
        // Written as a negation so that a value that is not a number is refused too.
        if (!(value > 0)) {
            acutPrintf(_T("\n离散间距必须大于0"));
            continue;
        }
        CString refusal;
        // The bound applies to all contours together: a total length of 500 at a spacing of 10
        // makes about 50 points.
        if (WithinStepBound(StepsBetween(0, total, value), _T("离散间距"), value, refusal)) break;
        acutPrintf(_T("\n%s"), refusal.GetString());
    }
    acedSetStatusBarProgressMeter(_T("\n正在处理，请稍候..."), 0, ids.length());
    for (int i = 0; i < ids.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        ads_name name;
        if (acdbGetAdsName(name, ids[i]) != Acad::eOk) continue;
        // MEASURE places its points on the curve, so they take the contour's height, and puts them
        // on the current layer.
        acedCommand(RTSTR, _T("MEASURE"), RTENAME, name, RTSTR, static_cast<const ACHAR*>(spacing), 0);
    }
    acedRestoreStatusBar();
}
