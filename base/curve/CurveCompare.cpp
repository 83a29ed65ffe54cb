#include "base/curve/CurveCompare.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"

namespace {

const double kSameTol = 0.001;

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool ReadMeasures(AcDbObjectId id, double& area, double& length)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, id, AcDb::kForRead) != Acad::eOk) return false;
    area = 0;
    pCurve->getArea(area);
    double endParam = 0;
    length = 0;
    pCurve->getEndParam(endParam);
    pCurve->getDistAtParam(endParam, length);
    pCurve->close();
    return true;
}

}  // namespace

int JudgeCureIsSame(AcDbObjectId id1, AcDbObjectId id2)
{
    double area1 = 0, area2 = 0, length1 = 0, length2 = 0;
    if (!ReadMeasures(id1, area1, length1) || !ReadMeasures(id2, area2, length2)) return 0;
    const bool firstShorter = length1 <= length2;
    AcDbObjectId shortId = firstShorter ? id1 : id2, longId = firstShorter ? id2 : id1;
    AcGePoint3dArray sp, tp;
    AcGeDoubleArray sb, tb;
    GetEntVertPntsAndBlgs(shortId, sp, sb);
    GetEntVertPntsAndBlgs(longId, tp, tb);
    const bool shortClosed = sp.length() > 0 && sp.first().distanceTo(sp.last()) < kSameTol;
    const bool longClosed = tp.length() > 0 && tp.first().distanceTo(tp.last()) < kSameTol;
    for (int i = 0; i < sp.length(); ++i) {
        AcDbCurve* pLong = nullptr;
        if (acdbOpenObject(pLong, longId, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d closest;
        Acad::ErrorStatus es = pLong->getClosestPointTo(sp[i], closest, true);
        pLong->close();
        if (es == Acad::eOk && PlanDistance(sp[i], closest) > kSameTol) return 0;
    }
    if (shortClosed && longClosed && std::fabs(area1 - area2) > kSameTol) return 0;
    return 1;
}

namespace {

struct CurveLists {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    bool closed = false;
    int ring = 0;  // vertices compared: all of an open curve, all but the repeated one of a closed curve
    double minX = 0, minY = 0;
};

CurveLists ReadLists(AcDbObjectId id)
{
    CurveLists c;
    GetEntVertPntsAndBlgs(id, c.points, c.bulges);
    const int n = c.points.length();
    c.closed = n > 1 && PlanDistance(c.points.first(), c.points.last()) < kSameTol;
    c.ring = c.closed ? n - 1 : n;
    for (int i = 0; i < c.ring; ++i) {
        c.minX = i == 0 ? c.points[i].x : std::min(c.minX, c.points[i].x);
        c.minY = i == 0 ? c.points[i].y : std::min(c.minY, c.points[i].y);
    }
    return c;
}

bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return PlanDistance(a, b) <= kSameTol; }
bool NearBulge(double a, double b) { return std::fabs(a - b) <= kSameTol; }

// The same run of vertices and bulges: t's vertex map(i) stands for s's vertex i; forward t's segment
// seg(i) runs with s's segment i, backwards against it (negated bulge).
template <typename Map, typename Seg>
bool Matches(const CurveLists& s, const CurveLists& t, bool backwards, Map map, Seg seg)
{
    const int segments = s.closed ? s.ring : s.ring - 1;
    for (int i = 0; i < s.ring; ++i)
        if (!Near(s.points[i], t.points[map(i)])) return false;
    for (int i = 0; i < segments; ++i)
        if (!NearBulge(s.bulges[i], backwards ? -t.bulges[seg(i)] : t.bulges[seg(i)])) return false;
    return true;
}

bool SameVertices(const CurveLists& s, const CurveLists& t)
{
    if (s.closed != t.closed || s.ring != t.ring || s.ring == 0) return false;
    const int n = s.ring;
    if (!s.closed)
        return Matches(
                   s, t, false, [](int i) { return i; }, [](int i) { return i; }) ||
               Matches(
                   s, t, true, [n](int i) { return n - 1 - i; }, [n](int i) { return n - 2 - i; });
    for (int r = 0; r < n; ++r) {
        if (!Near(s.points[0], t.points[r])) continue;
        if (Matches(
                s, t, false, [n, r](int i) { return (i + r) % n; }, [n, r](int i) { return (i + r) % n; }) ||
            Matches(
                s, t, true, [n, r](int i) { return ((r - i) % n + n) % n; },
                [n, r](int i) { return ((r - i - 1) % n + n) % n; }))
            return true;
    }
    return false;
}

// Curves whose lowest vertex coordinates fall in neighbouring cells; duplicates lie within the tolerance,
// far less than a cell, so a duplicate is always in one of the nine cells around a curve's own.
class CellIndex {
public:
    static constexpr double kCell = 1.0;
    void add(const CurveLists& c, int index) { m_cells[key(cell(c.minX), cell(c.minY))].push_back(index); }
    template <typename Fn>
    bool any(const CurveLists& c, Fn fn) const
    {
        const int64_t cx = cell(c.minX), cy = cell(c.minY);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it == m_cells.end()) continue;
                for (int k : it->second)
                    if (fn(k)) return true;
            }
        return false;
    }

private:
    static int64_t cell(double v) { return int64_t(std::floor(v / kCell)); }
    static uint64_t key(int64_t x, int64_t y) { return uint64_t(x) * 0x9E3779B97F4A7C15ull ^ uint64_t(y); }
    std::unordered_map<uint64_t, std::vector<int>> m_cells;
};

}  // namespace

int XcCxFun(AcDbObjectIdArray& ids)
{
    if (ids.length() <= 1) return 0;
    SortCurvesByLength(ids);
    std::vector<CurveLists> lists;
    CellIndex index;
    for (int i = 0; i < ids.length(); ++i) {
        lists.push_back(ReadLists(ids[i]));
        index.add(lists.back(), i);
    }
    // A curve goes when any later curve of the sorted list is its duplicate; later curves are never erased
    // before it is compared, so testing against the whole list gives the same set as the pass in order.
    AcDbObjectIdArray survivors;
    int erased = 0;
    for (int j = 0; j < ids.length(); ++j) {
        bool duplicate = index.any(lists[j], [&](int k) { return k > j && SameVertices(lists[j], lists[k]); });
        if (duplicate && DeleteEnt(ids[j])) {
            ++erased;
            continue;
        }
        survivors.append(ids[j]);
    }
    ids = survivors;
    return erased;
}
