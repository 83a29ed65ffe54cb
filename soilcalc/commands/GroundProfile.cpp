// K37_TFPM: the natural and design ground along a drawn line, in a frame with elevation and distance axes
// and a legend; everything drawn is one group.
#include <algorithm>
#include <cmath>

#include "base/commands/DrawD.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/terrain/CMyTin.h"
#include "base/terrain/SpotHeights.h"
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/core/ProfileFrame.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"

namespace {

// Adds the profile's entities to the drawing and remembers the id of each one that got in, so that
// Group can bind them together at the end. A negative colour leaves an entity's colour as it is.
class Drawing {
public:
    // Takes over the entity: if it cannot be added it is deleted here and a null id comes back, so
    // callers must not use the pointer afterwards.
    AcDbObjectId Add(AcDbEntity* pEnt, int colour)
    {
        if (colour >= 0) pEnt->setColorIndex(static_cast<Adesk::UInt16>(colour));
        AcDbObjectId id;
        if (!AddEntToDb(pEnt, id)) {
            delete pEnt;
            return id;
        }
        m_ids.append(id);
        return id;
    }
    void Line(AcGePoint3d a, AcGePoint3d b, int colour)
    {
        AcDbLine* pLine = new AcDbLine(a, b);
        pLine->setDatabaseDefaults();
        Add(pLine, colour);
    }
    // Only x and y of the points are used; a width of 0 sets none.
    void Polyline(const AcGePoint3dArray& points, bool closed, double width, int colour)
    {
        AcDbPolyline* pPline = new AcDbPolyline();
        pPline->setDatabaseDefaults();
        for (int i = 0; i < points.length(); ++i)
            pPline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
        pPline->setClosed(closed);
        if (width > 0) pPline->setConstantWidth(width);
        Add(pPline, colour);
    }
    // AddAlignedText already places the text in the drawing, so it bypasses Add: the colour is
    // changed through the id, and the id is recorded here.
    void Text(AcGePoint3d at, const CString& text, AcDbTextHorzMode h, AcDbTextVertMode v, double height,
              double widthFactor, bool styled, int colour)
    {
        const AcDbObjectId id =
            AddAlignedText(at, text, h, v, height, 0, widthFactor, styled ? SuiteTextStyle() : AcDbObjectId::kNull);
        if (id.isNull()) return;
        if (colour >= 0) ChangeEntColor(id, colour);
        m_ids.append(id);
    }
    void Group() const
    {
        if (!m_ids.isEmpty()) makegroup(m_ids);
    }

private:
    AcDbObjectIdArray m_ids;
};

int LayerColour(const ACHAR* group, const ACHAR* key)
{
    LayerParam param;
    GetLayerParam(group, key, param);
    return param.colorIndex;
}

// A positive real with its default; false on cancel.
bool AskPositive(const ACHAR* prompt, double& value)
{
    // Zero and negative input is refused by the prompt itself, but Enter is still allowed and
    // comes back as RTNONE, which keeps the default.
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    double typed = value;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNORM) value = typed;
    return rc == RTNORM || rc == RTNONE;
}

// Heights at the same index in both lists belong to the same distance along the line. The extremes
// start inverted, so the first height replaces both.
struct Sampled {
    std::vector<double> natural, design;
    double lowest = 1e300, highest = -1e300;
};

// The triangulation answers first; where it gives no height, the spot heights are asked instead.
// Clearing z beforehand keeps the drawn line's own elevation out of the result.
double HeightAt(const CMyTin& tin, const AcGePoint3dArray& spots, AcGePoint3d p)
{
    p.z = 0;
    if (tin.Interpolate(p) != 1) GetPtHeightByArr(spots, p);
    return p.z;
}

}  // namespace

// Asks for the section line, samples both surfaces along it, checks the size of the axes, and only
// then asks for the place and draws. The section line is not passed to Drawing, so it stays
// outside the group.
void cmdGroundProfile()
{
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    const double h = UpdateLabelUnit();
    const int naturalColour = LayerColour(_T("地形"), _T("原始地形等高线"));
    const int designColour = LayerColour(_T("土方"), _T("设计等高线"));
    acutPrintf(_T("\n绘制剖面线"));
    AcDbObjectId line;
    DrawD(line, 0);
    if (line.isNull()) return;
    AcGePoint3dArray naturalSpots, designSpots;
    CollectElevationPoints(naturalSpots, designSpots);
    // A triangulation needs at least three points.
    if (naturalSpots.length() < 3) {
        acutPrintf(_T("\n离散点数不能小于3"));
        return;
    }
    CMyTin naturalTin(naturalSpots), designTin(designSpots);
    naturalTin.Create();
    designTin.Create();
    double step = 10, e = 10;
    if (!AskPositive(_T("\n输入截取步长(10):"), step) || !AskPositive(_T("\n输入放大比例(10):"), e)) return;

    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, line, AcDb::kForRead) != Acad::eOk) return;
    double endParam = 0, length = 0;
    // The distance at the end parameter is the length of the whole curve, arcs included.
    pCurve->getEndParam(endParam);
    pCurve->getDistAtParam(endParam, length);
    // The samples and the distance ticks are bounded before any is made.
    const double samples = length / step;
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(samples <= kMaxProfileTicks)) {
        pCurve->close();
        acutPrintf(_T("\n截取步长%g在长%g的剖面线上需%.0f个点,超过上限%d个"), step, length, samples, kMaxProfileTicks);
        return;
    }
    Sampled s;
    for (double d : ProfileDistances(length, step)) {
        AcGePoint3d p;
        // A distance the curve cannot resolve ends the sampling; the heights gathered so far are
        // still drawn.
        if (pCurve->getPointAtDist(d, p) != Acad::eOk) break;
        s.natural.push_back(HeightAt(naturalTin, naturalSpots, p));
        s.design.push_back(HeightAt(designTin, designSpots, p));
    }
    pCurve->close();
    // Both surfaces share one range, so their lines can be compared on the same elevation axis.
    for (const std::vector<double>* list : {&s.natural, &s.design})
        for (double z : *list) s.lowest = std::min(s.lowest, z), s.highest = std::max(s.highest, z);
    if (s.natural.empty()) return;
    const ProfileRange range = ProfileRange::Of(s.lowest, s.highest, e);
    const double ticks = range.top - range.bottom;
    // The elevation axis has one tick per unit of height, so the range itself is the tick count.
    // Below 1e15 a double still tells apart elevations one unit from each other, which the tick
    // loop relies on.
    if (!(ticks <= kMaxProfileTicks) || !(std::fabs(range.bottom) < 1e15)) {
        acutPrintf(_T("\n放大比例%g使标高轴需%.0f个刻度,超过上限%d个"), e, ticks, kMaxProfileTicks);
        return;
    }

    ads_point corner;
    if (acedGetPoint(nullptr, _T("\n输入剖面左下角位置:"), corner) != RTNORM) return;
    const double x0 = corner[X], y0 = corner[Y];
    // Heights are stretched by e while distances keep their scale: a range from 10 to 25 with e =
    // 10 makes a frame 150 high.
    const double top = y0 + (range.top - range.bottom) * e;
    Drawing drawing;
    AcGePoint3dArray frame;
    frame.append(AcGePoint3d(x0, y0, 0));
    frame.append(AcGePoint3d(x0 + length, y0, 0));
    frame.append(AcGePoint3d(x0 + length, top, 0));
    frame.append(AcGePoint3d(x0, top, 0));
    drawing.Polyline(frame, true, 2.0, 2);
    for (int kind = 0; kind < 2; ++kind) {
        const std::vector<double>& heights = kind == 0 ? s.natural : s.design;
        AcGePoint3dArray points;
        // The cap keeps a last sample at the frame's right edge: with step 10 and length 95, index
        // 10 would fall at 100 and is drawn at 95. A height of 12.5 over a bottom of 10 with e =
        // 10 lies 25 above the base line.
        for (size_t i = 0; i < heights.size(); ++i)
            points.append(AcGePoint3d(x0 + std::min(i * step, length), y0 + (heights[i] - range.bottom) * e, 0));
        drawing.Polyline(points, false, 0, kind == 0 ? naturalColour : designColour);
    }
    CString label;
    int i = 0;
    // One tick per unit of elevation, longer at every fifth and labelled at every tenth. The loop
    // stops short of the top, so the upper edge gets no tick.
    for (; range.bottom + i < range.top; ++i) {
        const double E = range.bottom + i, y = y0 + i * e;
        drawing.Line(AcGePoint3d(x0, y, 0), AcGePoint3d(x0 - (i % 5 == 0 ? 3 : 2), y, 0), 2);
        if (i % 10 != 0) continue;
        label.Format(_T("%0.2f"), E);
        drawing.Text(AcGePoint3d(x0 - 4, y, 0), label, kTextRight, kTextVertMid, h, 0.8, false, 4);
    }
    i = 0;
    // D is computed afresh from the index rather than summed, so rounding errors do not build up
    // along the axis. With length 100 and step 10 the ticks run from 0 to 90.
    for (double D = 0; D < length; D = ++i * step) {
        drawing.Line(AcGePoint3d(x0 + D, y0, 0), AcGePoint3d(x0 + D, y0 - (i % 5 == 0 ? 3 : 2), 0), 2);
        if (i % 10 != 0) continue;
        label.Format(_T("%0.2f"), D);
        drawing.Text(AcGePoint3d(x0 + D, y0 - 4, 0), label, kTextCenter, kTextVertMid, h, 0.8, false, 4);
    }
    // Legend lines sit 4.5 and 8 above the frame in the colours of their surfaces, with the text
    // starting 5 to the right of each.
    for (int kind = 0; kind < 2; ++kind) {
        const double y = top + (kind == 0 ? 4.5 : 8);
        const int colour = kind == 0 ? naturalColour : designColour;
        drawing.Line(AcGePoint3d(x0, y, 0), AcGePoint3d(x0 + 20, y, 0), colour);
        drawing.Text(AcGePoint3d(x0 + 25, y, 0), kind == 0 ? _T("自然地表面线") : _T("设计地表面线"), kTextLeft,
                     kTextVertMid, h, 0, true, colour);
    }
    drawing.Group();
}
