// K37_ZDBZZH, K37_SRBZZH and K37_DQBZZH: chainage labels along the joined centre line of a chainage
// definition, at every interval, at typed chainages and at picked points.
#include "vertical/commands/ChainageLabels.h"

#include <cmath>
#include <cwchar>
#include <memory>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/commands/ChainageLink.h"
#include "vertical/commands/Commands.h"
#include "vertical/commands/LabelText.h"
#include "vertical/core/ChainageLabel.h"
#include "vertical/core/ChainageText.h"
#include "vertical/core/ElevationText.h"
#include "vertical/core/PolylinePath.h"

void DrawTick(const AcGePoint3d& from, const AcGePoint3d& to, double width)
{
    AcDbPolyline* pTick = new AcDbPolyline();
    pTick->addVertexAt(0, AcGePoint2d(from.x, from.y));
    pTick->addVertexAt(1, AcGePoint2d(to.x, to.y));
    pTick->setConstantWidth(width);
    AcDbObjectId id;
    if (!AddEntToDb(pTick, id)) delete pTick;
}

namespace {

// More labels than this along one line would never finish drawing.
const double kMostLabels = 1e6;

double Number(const CString& text)
{
    double value = 0;
    ReadLeadingNumber(text, value);
    return value;
}

// What every label of one command run shares.
struct LabelInputs {
    verticalmodule::ChainageLabelSettings settings = verticalmodule::ChainageLabels();
    double scale = Number(g_Optbook.drawScale);
    // The interval as the C library reads it: text that is no number gives 0.
    double interval = std::wcstod(static_cast<const wchar_t*>(settings.intervalText), nullptr);
    double textHeight = 3.0 * scale;
    double TickLength() const { return (settings.placement == 0 ? 14 : 5) * scale; }
};

// One label at the point for the chainage; the normal angle chooses the side.
void DrawLabel(const LabelInputs& in, const AcGePoint3d& at, double normalAngle, double chainage, bool prefix)
{
    const verticalmodule::ChainageLabelSettings& s = in.settings;
    CString text;
    FormatChainage(text, chainage, in.interval, s.kilometre, s.decimals, s.padZeros, s.tailOnly, s.stripZeros);
    if (prefix) text = s.prefix + text;
    const ChainageLabelPlace place = PlaceChainageLabel(at, normalAngle, s.placement, in.TickLength());
    DrawTick(place.tickFrom, place.tickTo, 0.2 * in.scale);
    AcDbObjectId id;
    AddLabelText(place.textAt, text, id, in.textHeight, place.horizontal, place.vertical, place.rotation);
}

// The joined centre line of the definition on a picked piece, erased when the command ends.
class JoinedLine {
public:
    ~JoinedLine()
    {
        if (m_id.isNull()) return;
        AcDbObjectIdArray ids;
        ids.append(m_id);
        DeleteEnts(ids);
    }

    // The common start of the label commands; false (after its message) when there is nothing to label.
    bool Open()
    {
        AcDbObjectId picked;
        if (SelectEnt(picked, _T("\n选择道路或铁路中线:"), _T(""), _T("")) < 0 || picked.isNull()) return false;
        if (!m_record.GetFrom(picked)) {
            acutPrintf(_T("\n没有定义道路桩号:"));
            return false;
        }
        if (!GetLinkId(m_record.ids, m_record.id1, m_id)) {
            m_id = AcDbObjectId::kNull;
            acutPrintf(_T("\n在连接线路时出现错误"));
            return false;
        }
        double s0 = 0;
        if (!GetLinkStartDist(m_id, m_record.id1, m_record.real1, s0)) {
            acutPrintf(_T("\n计算错误"));
            return false;
        }
        m_startChainage = Increasing() ? m_record.real2 - s0 : m_record.real2 + s0;
        AcDbCurve* pLine = nullptr;
        if (acdbOpenObject(pLine, m_id, AcDb::kForRead) != Acad::eOk) return false;
        double endParam = 0;
        pLine->getEndParam(endParam);
        pLine->getDistAtParam(endParam, m_length);
        AcGePoint3dArray vertices;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(pLine, vertices, bulges);
        pLine->close();
        m_path = std::make_unique<PolylinePath>(vertices, bulges);
        return true;
    }

    bool Increasing() const { return m_record.int1 == 1; }
    double StartChainage() const { return m_startChainage; }
    double Length() const { return m_length; }
    double ChainageAt(double d) const { return Increasing() ? m_startChainage + d : m_startChainage - d; }
    AcDbObjectId Id() const { return m_id; }
    const AcDbObjectIdArray& Pieces() const { return m_record.ids; }

    // The point at the distance and the normal angle there; false when the line has no length.
    bool PointAt(double d, AcGePoint3d& at, double& normalAngle) const
    {
        AcGeVector3d direction;
        if (!m_path || !m_path->At(d, at, direction)) return false;
        normalAngle = NormalAngle(direction);
        return true;
    }

private:
    CRoadZhDict m_record;
    AcDbObjectId m_id;
    // The joined line read once: every label is a search over its vertex distances.
    std::unique_ptr<PolylinePath> m_path;
    double m_startChainage = 0, m_length = 0;
};

}  // namespace

// The point of the joined line nearest to the given one (no extension), its distance along the line, and
// whether the given point lies on the line.
int GetNearestOnLink(AcDbObjectId joinedId, AcGePoint3d& point, double& distance, int& onLine)
{
    AcDbCurve* pLine = nullptr;
    if (acdbOpenObject(pLine, joinedId, AcDb::kForRead) != Acad::eOk) return 0;
    AcGePoint3d nearest;
    const bool found = pLine->getClosestPointTo(point, nearest, false) == Acad::eOk &&
                       pLine->getDistAtPoint(nearest, distance) == Acad::eOk;
    pLine->close();
    if (!found) return 0;
    point.z = nearest.z;
    onLine = point.distanceTo(nearest) < 1e-6 ? 1 : 0;
    point = nearest;
    return 1;
}

void cmdChainageLabelsAlong()
{
    LabelInputs in;
    in.textHeight = Number(g_Optbook.textHeight) * in.scale;
    CLayer layer(_T("道路"), _T("道路标注"), 1);
    JoinedLine line;
    if (!line.Open()) return;
    const double I = in.interval, s0 = line.StartChainage(), length = line.Length();
    // An interval of 0 or less (or no number) would never end the labelling; an infinite one labels nothing.
    if (std::isinf(I)) {
        acutPrintf(_T("\n桩号间距\"%ls\"不是有效数值"), in.settings.intervalText.GetString());
        return;
    }
    if (!(I > 0)) {
        acutPrintf(_T("\n桩号间距必须大于0"));
        return;
    }
    if (length / I > kMostLabels) {
        acutPrintf(_T("\n标注数量过多"));
        return;
    }
    const double m = I * std::trunc(s0 / I);
    double first = m;
    if (line.Increasing() && s0 > 0) first = m + I;
    if (!line.Increasing() && s0 < 0) first = m - I;
    const double d0 = std::fabs(first - s0);
    double d = d0, chainage = first;
    AcGePoint3d at;
    double angle = 0;
    for (; d < length; d += I) {
        if (line.PointAt(d, at, angle)) DrawLabel(in, at, angle, chainage, true);
        chainage = line.Increasing() ? chainage + I : chainage - I;
    }
    if (std::fabs(d0) > 1e-4 && line.PointAt(0, at, angle)) DrawLabel(in, at, angle, s0, false);
    if (std::fabs(d - length - I) > 1e-5 && line.PointAt(length, at, angle))
        DrawLabel(in, at, angle, line.ChainageAt(length), false);
}

void cmdChainageLabelsTyped()
{
    const LabelInputs in;
    CLayer layer(_T("道路"), _T("道路标注"), 1);
    JoinedLine line;
    if (!line.Open()) return;
    const double low = line.Increasing() ? line.StartChainage() : line.StartChainage() - line.Length();
    const double high = line.Increasing() ? line.StartChainage() + line.Length() : line.StartChainage();
    double last = 0;
    for (;;) {
        CString prompt;
        prompt.Format(_T("\n输入标注桩号<%0.2f><%0.2f-%0.2f>:"), last, low, high);
        if (acedGetReal(prompt, &last) != RTNORM) return;
        if (last > high || last < low) {
            acutPrintf(_T("\n输入错误"));
            continue;
        }
        const double d = line.Increasing() ? last - line.StartChainage() : line.StartChainage() - last;
        AcGePoint3d at;
        double angle = 0;
        if (line.PointAt(d, at, angle)) DrawLabel(in, at, angle, last, true);
    }
}

namespace {

// OSMODE every snap and the chain's roads without green belts while the picks run; both given back.
class PickingState {
public:
    explicit PickingState(const AcDbObjectIdArray& roads) : m_roads(roads)
    {
        CAD_GetVarInt(_T("OSMODE"), m_osmode);
        CAD_SetvarInt(_T("OSMODE"), 16383);
        SaveRoadsGreenBelt(m_roads, m_belts);
        SetRoadsGreenBelt(m_roads, 0);
    }
    ~PickingState()
    {
        CAD_SetvarInt(_T("OSMODE"), m_osmode);
        RestoreRoadsGreenBelt(m_roads, m_belts);
    }

private:
    AcDbObjectIdArray m_roads;
    CArray<int, int> m_belts;
    int m_osmode = 0;
};

}  // namespace

void cmdChainageLabelsPicked()
{
    const LabelInputs in;
    CLayer layer(_T("道路"), _T("道路标注"), 1);
    JoinedLine line;
    if (!line.Open()) return;
    PickingState picking(line.Pieces());
    for (;;) {
        ads_point picked;
        if (acedGetPoint(nullptr, _T("\n指定标注位置:"), picked) != RTNORM) return;
        AcGePoint3d q(picked[0], picked[1], picked[2]);
        double dq = 0;
        int onLine = 0;
        if (!GetNearestOnLink(line.Id(), q, dq, onLine)) {
            acutPrintf(_T("\n点取错误"));
            continue;
        }
        AcGePoint3d leader = q;
        if (!onLine) {
            ads_point base = {q.x, q.y, q.z}, l;
            if (acedGetPoint(base, _T("\n指定引出位置:"), l) != RTNORM) return;
            leader = AcGePoint3d(l[0], l[1], l[2]);
        }
        AcGePoint3d at;
        double angle = 0;
        if (!line.PointAt(dq, at, angle)) continue;
        if (!onLine) {
            // Off the line the label stands upright at the leader point.
            angle = M_PI / 2;
            const double k = in.settings.placement == 1 ? in.TickLength() : in.TickLength() / 2;
            const AcGePoint3d end = at.y > leader.y ? leader + AcGeVector3d(0, k, 0) : leader - AcGeVector3d(0, k, 0);
            DrawTick(end, at, 0);
        }
        DrawLabel(in, leader, angle, line.ChainageAt(dq), true);
    }
}
