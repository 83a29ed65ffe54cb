// The drawing basics: LINE, PLINE (arcs and widths), CIRCLE, ARC, POINT, TEXT, RECTANG.
#include <cmath>

#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Editor.h"
#include "ed/internal/SysVars.h"

namespace hosted {

namespace {

using AcGe::kPi;

// Takes back a segment that LINE has already added; does nothing when the entity cannot be opened.
void eraseEntity(const AcDbObjectId& id)
{
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk) return;
    ent->erase();
    ent->close();
}

// Each segment is drawn as soon as its end is given, as the host does.
void lineCommand()
{
    Answer first = askPoint(L"\n指定第一个点: ");
    if (first.kind != Answer::kValue) return;
    // There is always one more point than there are lines: line i runs from point i to point i +
    // 1. Undo removes one of each to keep this so.
    std::vector<AcGePoint3d> points = {first.point};
    std::vector<AcDbObjectId> lines;
    while (true) {
        // Closing needs two segments, since with one the closing line would only retrace it. The
        // keyword list changes with the prompt, so Close is not offered before then.
        bool canClose = lines.size() >= 2;
        Answer next = askPoint(canClose ? L"\n指定下一点或 [闭合(C)/放弃(U)]: " : L"\n指定下一点或 [放弃(U)]: ",
                               canClose ? L"Close Undo" : L"Undo", &points.back());
        if (next.kind == Answer::kValue) {
            lines.push_back(addToCurrentSpace(new AcDbLine(points.back(), next.point)));
            points.push_back(next.point);
        } else if (next.is(L"Undo")) {
            // The first point cannot be undone; the prompt just comes again.
            if (lines.empty()) continue;
            eraseEntity(lines.back());
            lines.pop_back();
            points.pop_back();
        } else if (next.is(L"Close")) {
            lines.push_back(addToCurrentSpace(new AcDbLine(points.back(), points.front())));
            return;
        } else {
            // Enter and cancel both end here, and the segments drawn so far stay.
            return;
        }
    }
}

// Bulge and widths describe the segment that leaves this vertex, so those of the last vertex
// matter only when the polyline is closed. The bulge is the tangent of a quarter of the arc's
// included angle: 0 for a straight line, 1 for a half circle, positive for counter-clockwise.
struct PlineVertex {
    AcGePoint3d point;
    double bulge = 0, startWidth = 0, endWidth = 0;
};

// The angle lies between -pi and pi and ignores z; for two equal points it is 0.
double directionAngle(const AcGePoint3d& a, const AcGePoint3d& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// Tangent direction at the end of the last segment (east when there is none yet).
double endTangent(const std::vector<PlineVertex>& v)
{
    if (v.size() < 2) return 0.0;
    const PlineVertex& a = v[v.size() - 2];
    double chord = directionAngle(a.point, v.back().point);
    // An arc ends turned from its chord by half the included angle, which is twice atan(bulge). A
    // half circle with bulge 1 over an eastward chord therefore ends heading north.
    return chord + 2 * std::atan(a.bulge);
}

// The bulge of the arc that leaves the last vertex along the current tangent and ends at the point.
double tangentBulge(const std::vector<PlineVertex>& v, const AcGePoint3d& end)
{
    // The angle between tangent and chord is half the included angle. It is brought into -pi to pi
    // below so that the arc turns to the nearer side.
    double d = directionAngle(v.back().point, end) - endTangent(v);
    while (d <= -kPi) d += 2 * kPi;
    while (d > kPi) d -= 2 * kPi;
    // Half of d is a quarter of the included angle. With the tangent pointing east and the end due
    // north, d is 90 degrees, the arc a half circle and the bulge 1.
    return std::tan(d / 2);
}

double bulgeThrough(const AcGePoint3d& a, const AcGePoint3d& m, const AcGePoint3d& b)
{
    // The bulge of the arc from a through m to b: tan of a quarter of the included angle.
    double a1 = directionAngle(m, a), a2 = directionAngle(m, b);
    // The angle at m between the directions to a and b. By the inscribed angle theorem the arc
    // spans twice what it lacks to 180 degrees: a right angle at m means a half circle, and 180
    // degrees means a straight line with bulge 0.
    double inscribed = a2 - a1;
    while (inscribed <= -kPi) inscribed += 2 * kPi;
    while (inscribed > kPi) inscribed -= 2 * kPi;
    double included = 2 * (kPi - std::fabs(inscribed));
    // The sign of the cross product tells which way the path turns at m. From (0,0) through (1,-1)
    // to (2,0) it is 2, so the arc is counter-clockwise and its bulge is +1.
    double turn = (m.x - a.x) * (b.y - m.y) - (m.y - a.y) * (b.x - m.x);  // left turn: counter-clockwise
    return (turn > 0 ? 1.0 : -1.0) * std::tan(included / 4);
}

// Widths are handed back in full, so half widths are doubled: 0.5 gives 1. Enter keeps the present
// start width, and at the second prompt it makes the end equal to the start. After a cancel the
// start may already have changed.
bool askWidths(double& start, double& end, bool half)
{
    Answer s = askDist(half ? L"\n指定起点半宽: " : L"\n指定起点宽度: ", nullptr, L"", RSG_NONEG);
    if (s.kind == Answer::kCancel) return false;
    if (s.kind == Answer::kValue) start = half ? 2 * s.number : s.number;
    Answer e = askDist(half ? L"\n指定端点半宽: " : L"\n指定端点宽度: ", nullptr, L"", RSG_NONEG);
    if (e.kind == Answer::kCancel) return false;
    end = e.kind == Answer::kValue ? (half ? 2 * e.number : e.number) : start;
    return true;
}

// Collects the vertices first and creates the polyline once at the end, so nothing is in the
// drawing while the prompts run.
void plineCommand()
{
    Answer first = askPoint(L"\n指定起点: ");
    if (first.kind != Answer::kValue) return;
    double width = SysVars::instance().real(L"PLINEWID"), endWidth = width;
    Editor::instance().print(L"\n当前线宽为 " + number(width));
    std::vector<PlineVertex> v = {{first.point, 0, width, width}};
    bool arcMode = false, closed = false;
    while (true) {
        Answer a =
            arcMode ? askPoint(L"\n指定圆弧的端点或 [角度(A)/闭合(CL)/半宽(H)/直线(L)/第二个点(S)/放弃(U)/宽度(W)]: ",
                               L"Angle CLose Halfwidth Line Second Undo Width", &v.back().point)
                    : askPoint(L"\n指定下一个点或 [圆弧(A)/闭合(C)/半宽(H)/长度(L)/放弃(U)/宽度(W)]: ",
                               L"Arc Close Halfwidth Length Undo Width", &v.back().point);
        // This reference points into v, and push_back may move the vector's storage. Each branch
        // must finish with it before adding a vertex.
        PlineVertex& last = v.back();
        if (a.kind == Answer::kValue) {
            if (arcMode) {
                // Has to come before push_back, because tangentBulge takes the last vertex as the
                // start of the new arc.
                last.bulge = tangentBulge(v, a.point);
            }
            last.startWidth = width;
            last.endWidth = endWidth;
            v.push_back({a.point, 0, endWidth, endWidth});
            // A taper applies to one segment only: after going from 0 to 2, the next segment is 2
            // wide throughout.
            width = endWidth;
            continue;
        }
        // Enter and cancel both stop the input but keep the vertices given so far.
        if (a.kind != Answer::kKeyword) break;
        const std::wstring& k = a.keyword;
        if (k == L"Arc") {
            arcMode = true;
        } else if (k == L"Line") {
            arcMode = false;
        } else if (k == L"Close" || k == L"CLose") {
            // With a single vertex there is nothing to close, and the prompt is repeated.
            if (v.size() >= 2) {
                // The closing segment leaves the last vertex, so its bulge is stored there; the
                // first point is not added again.
                if (arcMode) last.bulge = tangentBulge(v, v.front().point);
                closed = true;
                break;
            }
        } else if (k == L"Width" || k == L"Halfwidth") {
            // Cancelling a width prompt drops the whole polyline, unlike a cancel at the main
            // prompt.
            if (!askWidths(width, endWidth, k == L"Halfwidth")) return;
        } else if (k == L"Length") {
            Answer len = askDist(L"\n指定直线的长度: ", &last.point);
            if (len.kind != Answer::kValue) continue;
            // The line carries on in the direction of the last segment, or along the end tangent
            // of an arc. With only the start point given it runs east.
            double dir = endTangent(v);
            v.push_back(
                {AcGePoint3d(last.point.x + len.number * std::cos(dir), last.point.y + len.number * std::sin(dir), 0),
                 0, endWidth, endWidth});
        } else if (k == L"Second") {
            Answer mid = askPoint(L"\n指定圆弧上的第二个点: ", L"", &last.point);
            if (mid.kind != Answer::kValue) continue;
            Answer end = askPoint(L"\n指定圆弧的端点: ", L"", &mid.point);
            if (end.kind != Answer::kValue) continue;
            last.bulge = bulgeThrough(last.point, mid.point, end.point);
            last.startWidth = width;
            last.endWidth = endWidth;
            v.push_back({end.point, 0, endWidth, endWidth});
        } else if (k == L"Angle") {
            Answer inc = askAngle(L"\n指定夹角: ", nullptr);
            if (inc.kind != Answer::kValue) continue;
            Answer end = askPoint(L"\n指定圆弧的端点: ", L"", &last.point);
            if (end.kind != Answer::kValue) continue;
            // An angle above 180 degrees is taken as clockwise: 270 becomes -90, which gives a
            // bulge of about -0.41.
            double included = inc.number > kPi ? inc.number - 2 * kPi : inc.number;
            last.bulge = std::tan(included / 4);
            v.push_back({end.point, 0, endWidth, endWidth});
        } else if (k == L"Undo") {
            // The start point stays. The vertex that becomes last loses its bulge, because the arc
            // it described is gone; arc mode and the current widths stay as they are.
            if (v.size() > 1) v.pop_back();
            v.back().bulge = 0;
        }
    }
    if (v.size() < 2) return;
    auto* pl = new AcDbPolyline(static_cast<unsigned int>(v.size()));
    for (size_t i = 0; i < v.size(); ++i)
        pl->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(v[i].point.x, v[i].point.y), v[i].bulge,
                        v[i].startWidth, v[i].endWidth);
    pl->setClosed(closed);
    addToCurrentSpace(pl);
}

bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center, double& r)
{
    // Four times the signed area of the triangle, hence zero when the points lie on one line or
    // two coincide. The centre formulas divide by it. Points (1,0), (0,1) and (-1,0) give 4,
    // centre (0,0) and radius 1. On false, center and r keep their old values.
    double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return false;
    double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    center = AcGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                         (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, 0);
    r = center.distanceTo(a);
    return true;
}

void circleCommand()
{
    Answer c = askPoint(L"\n指定圆的圆心或 [三点(3P)/两点(2P)]: ", L"3P 2P");
    AcGePoint3d center;
    double radius = 0;
    if (c.is(L"2P")) {
        Answer a = askPoint(L"\n指定圆直径的第一个端点: ");
        if (a.kind != Answer::kValue) return;
        Answer b = askPoint(L"\n指定圆直径的第二个端点: ", L"", &a.point);
        if (b.kind != Answer::kValue) return;
        center = AcGePoint3d((a.point.x + b.point.x) / 2, (a.point.y + b.point.y) / 2, (a.point.z + b.point.z) / 2);
        radius = a.point.distanceTo(b.point) / 2;
    } else if (c.is(L"3P")) {
        Answer a = askPoint(L"\n指定圆上的第一个点: ");
        if (a.kind != Answer::kValue) return;
        Answer b = askPoint(L"\n指定圆上的第二个点: ");
        if (b.kind != Answer::kValue) return;
        Answer d = askPoint(L"\n指定圆上的第三个点: ");
        if (d.kind != Answer::kValue) return;
        if (!circleThrough(a.point, b.point, d.point, center, radius)) {
            Editor::instance().print(L"\n*无效* 三点共线。");
            return;
        }
    } else if (c.kind == Answer::kValue) {
        center = c.point;
        Answer r = askDist(L"\n指定圆的半径或 [直径(D)]: ", &center, L"Diameter", RSG_NOZERO | RSG_NONEG);
        if (r.is(L"Diameter")) {
            r = askDist(L"\n指定圆的直径: ", &center, L"", RSG_NOZERO | RSG_NONEG);
            if (r.kind != Answer::kValue) return;
            // Halved in place so that the code below handles a radius either way.
            r.number /= 2;
        }
        if (r.kind != Answer::kValue) return;
        radius = r.number;
    } else {
        return;
    }
    // Two equal diameter points end up here with radius 0, and no circle is made.
    if (radius <= 0) return;
    // Stored only once a radius is known to be usable, so an abandoned command leaves the variable
    // alone.
    SysVars::instance().setReal(L"CIRCLERAD", radius);
    addToCurrentSpace(new AcDbCircle(center, AcGeVector3d(0, 0, 1), radius));
}

// Both ways of input come down to a centre, a radius and two angles, and the arc always runs
// counter-clockwise from a0 to a1.
void arcCommand()
{
    Answer s = askPoint(L"\n指定圆弧的起点或 [圆心(C)]: ", L"Center");
    AcGePoint3d center, start, end;
    double radius = 0, a0 = 0, a1 = 0;
    if (s.is(L"Center")) {
        Answer c = askPoint(L"\n指定圆弧的圆心: ");
        if (c.kind != Answer::kValue) return;
        Answer st = askPoint(L"\n指定圆弧的起点: ", L"", &c.point);
        if (st.kind != Answer::kValue) return;
        Answer en = askPoint(L"\n指定圆弧的端点: ", L"", &c.point);
        if (en.kind != Answer::kValue) return;
        center = c.point;
        // The start point alone sets the radius; the end point gives only a direction and need not
        // lie on the arc.
        radius = center.distanceTo(st.point);
        a0 = directionAngle(center, st.point);
        a1 = directionAngle(center, en.point);
    } else if (s.kind == Answer::kValue) {
        Answer m = askPoint(L"\n指定圆弧的第二个点: ", L"", &s.point);
        if (m.kind != Answer::kValue) return;
        Answer e = askPoint(L"\n指定圆弧的端点: ", L"", &m.point);
        if (e.kind != Answer::kValue) return;
        if (!circleThrough(s.point, m.point, e.point, center, radius)) {
            Editor::instance().print(L"\n*无效* 三点共线。");
            return;
        }
        a0 = directionAngle(center, s.point);
        a1 = directionAngle(center, e.point);
        double am = directionAngle(center, m.point);
        // The counter-clockwise sweep from one angle to another, never negative.
        auto ccw = [](double from, double to) {
            double d = to - from;
            while (d < 0) d += 2 * kPi;
            return d;
        };
        // With the start at 0, the end at 90 and m at 180 degrees, m is not reached before the
        // end. The swap makes the arc run from 90 on through 180 to 0.
        if (ccw(a0, am) > ccw(a0, a1)) std::swap(a0, a1);  // the arc runs clockwise through m
    } else {
        return;
    }
    if (radius <= 0) return;
    // directionAngle can be negative; this turns -90 degrees into 270. The end may still be
    // smaller than the start when the arc crosses the zero direction.
    if (a0 < 0) a0 += 2 * kPi;
    if (a1 < 0) a1 += 2 * kPi;
    addToCurrentSpace(new AcDbArc(center, radius, a0, a1));
}

void pointCommand()
{
    Answer p = askPoint(L"\n指定点: ");
    if (p.kind == Answer::kValue) addToCurrentSpace(new AcDbPoint(p.point));
}

void textCommand()
{
    SysVars& vars = SysVars::instance();
    Answer p = askPoint(L"\n指定文字的起点: ");
    if (p.kind != Answer::kValue) return;
    double height = vars.real(L"TEXTSIZE");
    Answer h = askDist((L"\n指定高度 <" + number(height) + L">: ").c_str(), &p.point, L"", RSG_NOZERO | RSG_NONEG);
    if (h.kind == Answer::kCancel || h.kind == Answer::kKeyword) return;
    // Enter keeps the TEXTSIZE value shown in the prompt.
    if (h.kind == Answer::kValue) height = h.number;
    // Kept as the default for the next TEXT, even if the rotation prompt is then cancelled.
    vars.setReal(L"TEXTSIZE", height);
    Answer r = askAngle(L"\n指定文字的旋转角度 <0>: ", &p.point);
    if (r.kind == Answer::kCancel || r.kind == Answer::kKeyword) return;
    double rotation = r.kind == Answer::kValue ? r.number : 0.0;
    AcGePoint3d at = p.point;
    // Each further line goes one line spacing below the one before, until an empty answer.
    while (true) {
        auto text = askString(L"\n输入文字: ", true);
        if (!text || text->empty()) return;
        // Each line is an entity of its own, so lines already entered stay when the input ends.
        auto* t = new AcDbText(at, text->c_str(), AcDbObjectId::kNull, height, rotation);
        addToCurrentSpace(t);
        double step = height * 5.0 / 3.0;
        at = AcGePoint3d(at.x + step * std::sin(rotation), at.y - step * std::cos(rotation), at.z);
    }
}

void rectangCommand()
{
    Answer a = askPoint(L"\n指定第一个角点: ");
    if (a.kind != Answer::kValue) return;
    Answer b = askPoint(L"\n指定另一个角点: ", L"", &a.point);
    if (b.kind != Answer::kValue) return;
    // Sorting the coordinates lets the two corners be picked in any order.
    double x0 = std::min(a.point.x, b.point.x), x1 = std::max(a.point.x, b.point.x);
    double y0 = std::min(a.point.y, b.point.y), y1 = std::max(a.point.y, b.point.y);
    auto* pl = new AcDbPolyline(4);
    // Counter-clockwise from the lower left; the closed flag supplies the fourth side, so the
    // first corner is not repeated.
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned int i = 0; i < 4; ++i) pl->addVertexAt(i, corners[i]);
    pl->setClosed(true);
    addToCurrentSpace(pl);
}

const HostCommand kLine(L"LINE", lineCommand);
const HostCommand kPline(L"PLINE", plineCommand);
const HostCommand kCircle(L"CIRCLE", circleCommand);
const HostCommand kArc(L"ARC", arcCommand);
const HostCommand kPoint(L"POINT", pointCommand);
const HostCommand kText(L"TEXT", textCommand);
const HostCommand kRectang(L"RECTANG", rectangCommand);

}  // namespace

}  // namespace hosted
