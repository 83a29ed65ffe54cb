// The schematic cross sections of RDSYHDM: a surface line from one road edge to the other (flat, crowned or
// sloped to one side), ticks away from the road-surface side, and hook or stepped ends.
#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "vertical/commands/Commands.h"
#include "vertical/core/ElevationText.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/ui/DrawSyHdmDlg.h"

namespace {

AcDbObjectId Polyline(const std::vector<AcGePoint3d>& points, double width)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    for (size_t i = 0; i < points.size(); ++i)
        pPline->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(points[i].x, points[i].y));
    pPline->setConstantWidth(width);
    AcDbObjectId id;
    if (!AddEntToDb(pPline, id)) delete pPline;
    return id;
}

// The one entity selected at the point; null (after the message) unless there is exactly one.
AcDbObjectId EdgeAt(const ads_point at)
{
    ads_name ss;
    AcDbObjectIdArray ids;
    if (acedSSGet(nullptr, at, nullptr, nullptr, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    if (ids.length() != 1) {
        acutPrintf(_T("\n没有选中道路边线"));
        return AcDbObjectId::kNull;
    }
    return ids[0];
}

// The points of an end stroke: from the start, each step added in turn.
std::vector<AcGePoint3d> Stroke(const AcGePoint3d& start, const std::vector<AcGeVector3d>& steps)
{
    std::vector<AcGePoint3d> points = {start};
    for (const AcGeVector3d& step : steps) points.push_back(points.back() + step);
    return points;
}

// OSMODE with every snap for the run; the user's value back on every way out.
class AllSnaps {
public:
    AllSnaps()
    {
        CAD_GetVarInt(_T("OSMODE"), m_osmode);
        CAD_SetvarInt(_T("OSMODE"), 16383);
    }
    ~AllSnaps() { CAD_SetvarInt(_T("OSMODE"), m_osmode); }
    AllSnaps(const AllSnaps&) = delete;
    AllSnaps& operator=(const AllSnaps&) = delete;

private:
    int m_osmode = 0;
};

// One section; false when the loop ends (cancel or a failure, after its message).
bool DrawOneSection(int type, double s)
{
    ads_point a, other, c;
    if (acedGetPoint(nullptr, _T("\n点取路边线:"), a) != RTNORM) return false;
    if (EdgeAt(a).isNull()) return false;
    if (acedGetPoint(nullptr, _T("\n点取另一边线:"), other) != RTNORM) return false;
    const AcDbObjectId secondEdge = EdgeAt(other);
    if (secondEdge.isNull()) return false;
    if (acedGetPoint(nullptr, _T("\n路面方向:"), c) != RTNORM) return false;
    const AcGePoint3d A(a[0], a[1], 0), C(c[0], c[1], 0);
    AcGePoint3d B;
    AcDbPolyline* pEdge = nullptr;
    bool found = false;
    if (acdbOpenObject(pEdge, secondEdge, AcDb::kForRead) == Acad::eOk) {
        found = pEdge->getClosestPointTo(AcGePoint3d(a[0], a[1], a[2]), B, false) == Acad::eOk;
        pEdge->close();
    }
    if (!found) {
        acutPrintf(_T("\n找垂点时失败"));
        return false;
    }
    B.z = 0;
    const AcGeVector3d ab = B - A;
    if (ab.length() < 1e-12) {
        acutPrintf(_T("\n在判断断面方向时失败"));
        return false;
    }
    // The foot of C on the line AB tells the side of the road surface.
    const AcGeVector3d along = ab.normal();
    const AcGePoint3d foot = A + along * (C - A).dotProduct(along);
    const AcGeVector3d fc = C - foot;
    const double turn = std::atan2(along.x * fc.y - along.y * fc.x, along.dotProduct(fc));
    const bool left = std::fabs(turn - M_PI / 2) < 0.00001;
    const AcGeVector3d up = left ? AcGeVector3d(-along.y, along.x, 0) : AcGeVector3d(along.y, -along.x, 0);
    const double width = ab.length();
    const AcGePoint3d M = A + ab * 0.5 + up * (width / 4);
    const AcGePoint3d T = B + up * (width * std::tan(20 * M_PI / 180));
    std::vector<AcGePoint3d> surface = {A};
    if (type >= 3 && type <= 5)
        surface.insert(surface.end(), {M, B});
    else if (type >= 6)
        surface.push_back(T);
    else
        surface.push_back(B);
    // Ticks every s along the surface line, 1.8 s long away from the road-surface side.
    double length = 0;
    for (size_t i = 1; i < surface.size(); ++i) length += surface[i].distanceTo(surface[i - 1]);
    double d = s;
    size_t segment = 1;
    double before = 0;
    for (; d < length; d += s) {
        while (segment + 1 < surface.size() && d > before + surface[segment].distanceTo(surface[segment - 1])) {
            before += surface[segment].distanceTo(surface[segment - 1]);
            ++segment;
        }
        const AcGeVector3d dir = (surface[segment] - surface[segment - 1]).normal();
        const AcGePoint3d p = surface[segment - 1] + dir * (d - before);
        Polyline({p, p - up * (1.8 * s)}, 0);
    }
    Polyline(surface, 0.7 * s);
    if (type == 1 || type == 4 || type == 7) {
        const AcGePoint3d far = type == 7 ? T : B;
        Polyline(Stroke(A, {up * (2.5 * s), -along * (5 * s)}), 0.7 * s);
        Polyline(Stroke(far, {up * (2.5 * s), along * (5 * s)}), 0.7 * s);
    } else if (type == 2 || type == 5) {
        for (const double sign : {-1.0, 1.0}) {
            const AcGeVector3d out = along * sign;
            Polyline(Stroke(sign < 0 ? A : B, {up * (1.8 * s), out * (1.6 * s), -up * (1.8 * s), out * (2.2 * s),
                                               up * (2.2 * s), out * (5 * s)}),
                     0.7 * s);
        }
    }
    return true;
}

}  // namespace

void DrawSchematicSection(int type)
{
    CLayer layer(_T("道路"), _T("道路横断面"), 1);
    double s = 0;
    ReadLeadingNumber(g_Optbook.drawScale, s);
    const AllSnaps snaps;
    while (DrawOneSection(type, s)) {
    }
}

void cmdSchematicSections()
{
    verticalmodule::ResourceScope resources;
    CDrawSyHdmDlg dialog(DrawSchematicSection);
    dialog.DoModal();
}
