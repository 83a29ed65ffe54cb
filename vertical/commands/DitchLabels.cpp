// K37_PSGBZ and K37_PSGPDBZ: ditch-bottom elevations on a leader with a shelf, and ditch slopes along the
// ditch, at points on ditch centre lines (those with the ditch record).
#include <cmath>
#include <vector>

#include "base/curve/PointGeometry.h"
#include "base/curve/VertsAndBulges.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "vertical/commands/Commands.h"
#include "vertical/core/ElevationText.h"
#include "vertical/core/VertexDistances.h"

// The first entity selected at the point that carries the ditch record; null when none does.
void FindDitchCentreLine(const AcGePoint3d& point, AcDbObjectId& id)
{
    ads_point at = {point.x, point.y, point.z};
    ads_name ss;
    if (acedSSGet(nullptr, at, nullptr, nullptr, ss) != RTNORM) {
        acutPrintf(_T("\n选择错误"));
        return;
    }
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    for (int i = 0; i < ids.length(); ++i) {
        CPsgBxData record;
        if (record.GetFrom(ids[i]) == 1) {
            id = ids[i];
            return;
        }
    }
}

namespace {

double Number(const CString& text)
{
    double value = 0;
    ReadLeadingNumber(text, value);
    return value;
}

// What both label commands share: the text style, the scale, the text height, and OSMODE with every snap
// on for the run, the user's value back on every way out.
class LabelRun {
public:
    LabelRun() : scale(Number(g_Optbook.drawScale)), height(Number(g_Optbook.textHeight) * scale)
    {
        GetTextStyleId(_T("宋体"), style);
        CAD_GetVarInt(_T("OSMODE"), m_osmode);
        CAD_SetvarInt(_T("OSMODE"), 16383);
    }
    ~LabelRun() { CAD_SetvarInt(_T("OSMODE"), m_osmode); }
    LabelRun(const LabelRun&) = delete;
    LabelRun& operator=(const LabelRun&) = delete;

    AcDbObjectId Text(const AcGePoint3d& at, const CString& text, int vertical, double rotation) const
    {
        AcDbText* pText = new AcDbText(at, text);
        pText->setHeight(height);
        pText->setHorizontalMode(kTextCenter);
        pText->setVerticalMode(static_cast<AcDbTextVertMode>(vertical));
        pText->setAlignmentPoint(at);
        pText->setRotation(rotation);
        if (!style.isNull()) pText->setTextStyle(style);
        AcDbObjectId id;
        if (!AddEntToDb(pText, id)) delete pText;
        return id;
    }

    AcDbObjectId style;
    const double scale, height;

private:
    int m_osmode = 0;
};

AcDbObjectId Line(const AcGePoint3d& from, const AcGePoint3d& to)
{
    AcDbLine* pLine = new AcDbLine(from, to);
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) delete pLine;
    return id;
}

// The ditch under the point, or the message and null.
AcDbObjectId DitchAt(const AcGePoint3d& point)
{
    AcDbObjectId id;
    FindDitchCentreLine(point, id);
    if (id.isNull()) acutPrintf(_T("\n没有选中排水沟中线"));
    return id;
}

// The direction of travel along the ditch at the point, as an angle in [0, 2π); false without a segment
// there. A point off the line is measured at its closest point on it.
bool DitchDirection(AcDbObjectId ditchId, const AcGePoint3d& point, bool& ended, double& angle)
{
    ended = true;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, ditchId, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(pPline, vertices, bulges);
    if (vertices.length() < 2 || bulges.length() < vertices.length()) {
        pPline->close();
        return false;
    }
    double endParam = 0, total = 0, d = 0;
    pPline->getEndParam(endParam);
    pPline->getDistAtParam(endParam, total);
    const std::vector<double> r = VertexDistances(pPline, vertices.length(), total);
    AcGePoint3d closest;
    const bool measured = pPline->getClosestPointTo(point, closest, false) == Acad::eOk &&
                          pPline->getDistAtPoint(closest, d) == Acad::eOk;
    pPline->close();
    ended = false;
    const int k = measured ? SegmentAtDistance(r, d) : -1;
    if (k < 0) return false;
    const double b = bulges[k];
    AcGeVector3d travel;
    if (std::fabs(b) < 0.0001) {
        travel = vertices[k + 1] - vertices[k];
    } else {
        AcGePoint3d centre;
        GetArcCenter(vertices[k], vertices[k + 1], b, centre);
        AcGeVector3d radial = point - centre;
        if (b > 0) radial = -radial;
        travel = AcGeVector3d(radial.y, -radial.x, 0);
    }
    angle = std::atan2(travel.y, travel.x);
    if (angle < 0) angle += 2 * M_PI;
    return true;
}

}  // namespace

void cmdDitchBottomLabels()
{
    const LabelRun run;
    for (;;) {
        ads_point picked, leader;
        if (acedGetPoint(nullptr, _T("\n指定标注位置:"), picked) != RTNORM) return;
        const AcGePoint3d p(picked[0], picked[1], picked[2]);
        if (DitchAt(p).isNull()) return;
        if (acedGetPoint(picked, _T("\n指定引出线位置:"), leader) != RTNORM) return;
        const AcGePoint3d q(leader[0], leader[1], leader[2]);
        AcDbObjectIdArray label;
        label.append(Line(p, q));
        label.append(Line(q, q + AcGeVector3d(20 * run.scale, 0, 0)));
        double elevation = 0;
        const int rc = acedGetReal(_T("\n输入沟底标高<0.00>:"), &elevation);
        if (rc != RTNORM && rc != RTNONE) {
            for (int i = 0; i < label.length(); ++i) DeleteEnt(label[i]);
            return;
        }
        CString text;
        text.Format(_T("%0.2f"), elevation);
        label.append(run.Text(AcGePoint3d(q.x + 10 * run.scale, q.y + run.height, q.z), text, kTextVertMid, 0));
        makegroup(label);
    }
}

void cmdDitchSlopeLabels()
{
    const LabelRun run;
    double slope = 0;
    for (;;) {
        ads_point picked;
        if (acedGetPoint(nullptr, _T("\n指定标注位置:"), picked) != RTNORM) return;
        const AcGePoint3d p(picked[0], picked[1], picked[2]);
        const AcDbObjectId ditchId = DitchAt(p);
        if (ditchId.isNull()) return;
        bool ended = false;
        double angle = 0;
        const bool segment = DitchDirection(ditchId, p, ended, angle);
        if (ended) return;
        const int rc = acedGetReal(_T("\n输入坡度<0.00%>:"), &slope);
        if (rc != RTNORM && rc != RTNONE) return;
        if (!segment) continue;
        CString text;
        text.Format(_T("%0.2f%%"), slope);
        run.Text(p, text, kTextBottom, angle);
    }
}
