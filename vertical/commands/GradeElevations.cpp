// DPBG: design elevations at picked points, each a design spot height and a grade symbol. The elevation is
// typed, proposed from the design surface, or computed from a plane or surface through control points.
#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "ge/AcGePlane.h"
#include "base/terrain/CMyTin.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/commands/Commands.h"
#include "vertical/commands/DesignSurface.h"
#include "vertical/commands/GradeSymbol.h"

namespace {

using verticalmodule::Grade;

AcGePoint3d ToPoint(const ads_point p) { return AcGePoint3d(p[0], p[1], p[2]); }

// A real with its default shown by the prompt; false on cancel or error, Enter keeps the default.
bool GetReal(const CString& prompt, double& value)
{
    double typed = value;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNORM) value = typed;
    return rc == RTNORM || rc == RTNONE;
}

CString Formatted(const ACHAR* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// A control point: its plan position picked, its elevation typed; marked in the drawing.
bool GetControlPoint(int index, double defaultHeight, AcGePoint3d& point)
{
    CString prompt;
    prompt.Format(_T("\n指定控制点%d位置:"), index);
    ads_point picked;
    if (acedGetPoint(nullptr, prompt, picked) != RTNORM) return false;
    point = ToPoint(picked);
    dist_vert_highlight(point);
    double height = defaultHeight;
    prompt.Format(_T("\n指定控制点%d标高<%%0.2f>:"), index);
    if (!GetReal(Formatted(prompt, defaultHeight), height)) return false;
    point.z = height;
    return true;
}

// A direction from two picked points rising by the slope per unit of plan distance.
bool GetDirection(const ACHAR* startPrompt, const ACHAR* endPrompt, const ACHAR* slopePrompt, AcGeVector3d& axis)
{
    ads_point a, b;
    if (acedGetPoint(nullptr, startPrompt, a) != RTNORM) return false;
    if (acedGetPoint(a, endPrompt, b) != RTNORM) return false;
    double slope = 0.3;
    if (!GetReal(slopePrompt, slope)) return false;
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    axis = AcGeVector3d(dx, dy, std::hypot(dx, dy) * slope);
    return true;
}

// The plane through the origin spanned by u and v; false when they span none.
bool SpanPlane(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v, AcGePlane& plane)
{
    const AcGeVector3d normal = u.crossProduct(v);
    if (normal.length() < 1e-12) return false;
    plane.set(origin, normal);
    return true;
}

// Each plane input: 1 with the plane, 0 when the user stopped; -1 when the input spans no plane.
int OnePointTwoSlopes(AcGePlane& plane)
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    ads_point picked;
    if (acedGetPoint(nullptr, _T("\n指定控制点位置:"), picked) != RTNORM) return 0;
    origin = ToPoint(picked);
    dist_vert_highlight(origin);
    double height = 10.0;
    if (!GetReal(Formatted(_T("\n指定控制点标高<%0.2f>:"), 10.0), height)) return 0;
    origin.z = height;
    if (!GetDirection(_T("\n指定第一方向起点:"), _T("\n指定第一方向终点:"), _T("\n指定第一方向坡度(上坡为正)<0.3>:"),
                      u))
        return 0;
    if (!GetDirection(_T("\n指定第二方向起点:"), _T("\n指定第二方向终点:"), _T("\n指定第二方向坡度(上坡为正)<0.3>:"),
                      v))
        return 0;
    return SpanPlane(origin, u, v, plane) ? 1 : -1;
}

int TwoPointsOneSlope(AcGePlane& plane)
{
    AcGePoint3d p1, p2;
    AcGeVector3d u;
    if (!GetControlPoint(1, 10.0, p1) || !GetControlPoint(2, p1.z, p2)) return 0;
    if (!GetDirection(_T("\n指定第一方向起点:"), _T("\n指定第一方向终点:"), _T("\n指定第一方向坡度(上坡为正)<0.3>:"),
                      u))
        return 0;
    return SpanPlane(p1, u, p2 - p1, plane) ? 1 : -1;
}

int ThreePoints(AcGePlane& plane)
{
    AcGePoint3d p1, p2, p3;
    if (!GetControlPoint(1, 10.0, p1) || !GetControlPoint(2, p1.z, p2) || !GetControlPoint(3, p2.z, p3)) return 0;
    // Origin P2, u towards P1, v towards P3.
    return SpanPlane(p2, p1 - p2, p3 - p2, plane) ? 1 : -1;
}

CString SpotLayerName()
{
    CreateLayer(_T("土方"), _T("设计地形离散点"));
    LayerParam param;
    GetLayerParam(_T("土方"), _T("设计地形离散点"), param);
    return param.layerName;
}

// The spot height on the named layer and the grade symbol of one confirmed elevation.
void PlaceElevation(const AcGePoint3d& at, double value, const CString& layerName)
{
    const AcGePoint3d point(at.x, at.y, value);
    AcDbPoint* pPoint = new AcDbPoint(point);
    pPoint->setLayer(layerName);
    AcDbObjectId id;
    if (!AddEntToDb(pPoint, id)) delete pPoint;
    const verticalmodule::GradeSettings& settings = Grade();
    InsertGradeSymbol(point, settings.form, value, settings.decimals, settings.textHeight);
}

// Labels picked positions with the elevations of a proposal until anything but a point or a value.
template <typename Propose>
void LabelPositions(const CString& layerName, Propose propose)
{
    for (;;) {
        ads_point picked;
        if (acedGetPoint(nullptr, _T("\n指定标注位置:"), picked) != RTNORM) return;
        AcGePoint3d at = ToPoint(picked);
        double value = propose(at);
        if (!GetReal(Formatted(_T("\n标高值<%0.2f>:"), value), value)) return;
        PlaceElevation(at, value, layerName);
    }
}

void PlaneMode(int (*input)(AcGePlane&))
{
    const CString layerName = SpotLayerName();
    AcGePlane plane;
    const int got = input(plane);
    if (got == 0) return;
    double a = 0, b = 0, c = 0, d = 0;
    if (got > 0) plane.getCoefficients(a, b, c, d);
    if (std::fabs(c) < 1e-9) {
        acutPrintf(_T("\n没有符合要求的平面"));
        return;
    }
    acutPrintf(_T("\n当前平面方程:%0.3f*X+%0.3f*Y+%0.3f*Z+%0.3f=0"), a, b, c, d);
    LabelPositions(layerName, [=](const AcGePoint3d& at) { return -(a * at.x + b * at.y + d) / c; });
}

// Points every 5 units along the side, its elevation linear between the ends, then its end point unless the
// last sample lies on it.
void SampleSide(const AcGePoint3d& from, const AcGePoint3d& to, AcGePoint3dArray& samples)
{
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    for (double d = 0; d < length; d += 5) samples.append(from + (to - from) * (d / length));
    if (samples.isEmpty() || samples.last().distanceTo(to) > 0.001) samples.append(to);
}

// Whether the plan segments ab and cd cross, ends included.
bool SidesCross(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, const AcGePoint3d& d)
{
    auto side = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    if (a.distanceTo(b) < 1e-12 || c.distanceTo(d) < 1e-12) return false;
    return ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) && ((d3 <= 0 && d4 >= 0) || (d3 >= 0 && d4 <= 0)) &&
           !(d1 == 0 && d2 == 0);
}

void FourPoints()
{
    const CString layerName = SpotLayerName();
    AcGePoint3d p[4];
    for (int i = 0; i < 4; ++i)
        if (!GetControlPoint(i + 1, i == 0 ? 10.0 : p[i - 1].z, p[i])) return;
    // Sides picked crosswise are re-paired so that the surface spans between them.
    if (SidesCross(p[0], p[1], p[2], p[3])) std::swap(p[0], p[2]);
    AcGePoint3dArray samples;
    SampleSide(p[0], p[1], samples);
    SampleSide(p[2], p[3], samples);
    if (samples.length() < 3) {
        acutPrintf(_T("\n错误控制点间距太小"));
        return;
    }
    CMyTin tin(samples);
    tin.Create();
    LabelPositions(layerName, [&](const AcGePoint3d& at) { return HeightOnSurface(tin, samples, at); });
}

}  // namespace

void cmdGradeElevations()
{
    verticalmodule::GradeSettings& settings = Grade();
    ACHAR keyword[32] = {0};
    acedInitGet(0, _T("R T"));
    const int rc = acedGetKword(settings.form == 1 ? _T("\n选择标注形式 [圆形(R)/三角形(T)] <R>:")
                                                   : _T("\n选择标注形式 [圆形(R)/三角形(T)] <T>:"),
                                keyword, 32);
    if (rc == RTNORM) {
        if (CString(keyword) == _T("T")) settings.form = 0;
        if (CString(keyword) == _T("R")) settings.form = 1;
    } else if (rc != RTNONE) {
        return;
    }
    double proposal = 10.0;
    for (;;) {
        acedInitGet(0, _T("O T S F N H"));
        ads_point picked;
        const int input = acedGetPoint(
            nullptr, _T("\n指定标高点[一点坡度(O)/二点坡度(T)/三点面(S)/四点面(F)/精度(N)/字高(H)]:"), picked);
        if (input == RTKWORD) {
            acedGetInput(keyword, 32);
            const CString word(keyword);
            if (word == _T("O")) {
                PlaneMode(OnePointTwoSlopes);
            } else if (word == _T("T")) {
                PlaneMode(TwoPointsOneSlope);
            } else if (word == _T("S")) {
                PlaneMode(ThreePoints);
            } else if (word == _T("F")) {
                FourPoints();
            } else if (word == _T("N")) {
                CString prompt;
                prompt.Format(_T("\n输入精度<%d>:"), settings.decimals);
                // A negative count would make no format.
                acedInitGet(RSG_NONEG, nullptr);
                int decimals = settings.decimals;
                const int got = acedGetInt(prompt, &decimals);
                if (got == RTNORM)
                    settings.decimals = decimals;
                else if (got != RTNONE)
                    return;
            } else if (word == _T("H")) {
                CString format;
                format.Format(_T("\n输入字高<%%0.%df>"), settings.decimals);
                // A height of zero or less would make a symbol of no size.
                acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
                if (!GetReal(Formatted(format, settings.textHeight), settings.textHeight)) return;
            }
            continue;
        }
        if (input != RTNORM) return;
        AcGePoint3d at = ToPoint(picked);
        AcGePoint3dArray points;
        if (GetDesignSurfacePoints(points)) {
            HeightOnSurface(points, at);
            proposal = at.z;
        }
        if (!GetReal(Formatted(_T("\n标高值<%0.2f>:"), proposal), proposal)) return;
        AddDesignSpotHeight(AcGePoint3d(at.x, at.y, proposal));
        InsertGradeSymbol(AcGePoint3d(at.x, at.y, proposal), settings.form, proposal, settings.decimals,
                          settings.textHeight);
    }
}
