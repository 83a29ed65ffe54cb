// The block positions of a drawing gathered once per command, and the blocks standing on a section line.
#include <algorithm>
#include <cmath>
#include <vector>

#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"

namespace {

// The distance in drawing units within which a block stands on a line. It also pads the search
// and, times ten, sets the smallest bucket size.
const double kOnLine = 0.001;
const double kFarOut = 1e9;  // in buckets: keys stay far inside their halves of the key

}  // namespace

// Starts from scratch on every call. ids and positions are parallel, and the buckets and strays
// hold indices into them; each index ends up either in one bucket or among the strays.
void SampleIndex::Build()
{
    ids.removeAll();
    positions.clear();
    m_buckets.clear();
    m_strays.clear();
    SelectAll(_T("INSERT"), ids);
    positions.reserve(ids.length());
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (int i = 0; i < ids.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        // A block that cannot be opened keeps this far-out position, so the arrays stay parallel
        // and its index goes to the strays.
        AcGePoint3d at(1e300, 1e300, 0);
        if (acdbOpenObject(pRef, ids[i], AcDb::kForRead) == Acad::eOk) {
            at = pRef->position();
            pRef->close();
        }
        positions.push_back(at);
        // Such positions stay out of the extents, as a single one would stretch the buckets until
        // they held all the others.
        if (std::fabs(at.x) > 1e15 || std::fabs(at.y) > 1e15) continue;
        lo[0] = std::min(lo[0], at.x), hi[0] = std::max(hi[0], at.x);
        lo[1] = std::min(lo[1], at.y), hi[1] = std::max(hi[1], at.y);
    }
    // lo above hi means that no block had a usable position, so there are no extents to size
    // buckets from.
    if (positions.empty() || lo[0] > hi[0]) {
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) m_strays.push_back(i);
        return;
    }
    // About one block per bucket, for blocks spread over an area or along a line.
    const double w = hi[0] - lo[0], h = hi[1] - lo[1], n = static_cast<double>(positions.size());
    // 100 blocks over 200 × 50 give max(10, 2, 0.01) = 10; the same number in a row 200 long and 0
    // high gives max(0, 2, 0.01) = 2. The last term keeps the size above zero when all blocks
    // share one point.
    m_cell = std::max({std::sqrt(w * h / n), std::max(w, h) / n, 10 * kOnLine});
    for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
        const double kx = std::floor(positions[i].x / m_cell), ky = std::floor(positions[i].y / m_cell);
        // Written as a negation so that NaN also fails it; the casts below are undefined for
        // values outside the integer range.
        if (!(std::fabs(kx) < kFarOut && std::fabs(ky) < kFarOut)) {
            m_strays.push_back(i);
            continue;
        }
        m_buckets[Key(static_cast<long long>(kx), static_cast<long long>(ky))].push_back(i);
    }
}

// Returns the indices of blocks that may lie near the segment, strays included, in ascending
// order. The result holds candidates, so the caller still has to measure them.
std::vector<int> SampleIndex::Near(const AcGePoint3d& a, const AcGePoint3d& b, double pad) const
{
    std::vector<int> found = m_strays;
    const double length = AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
    // Samples lie at most half a bucket apart, so together with the neighbouring buckets they
    // leave no gap along the segment: length 95 with buckets of 10 gives 19 steps of 5.
    const double steps = std::ceil(length / (m_cell / 2));
    // A segment crossing more buckets than there are blocks is no quicker walked than all blocks tried.
    if (!(steps <= static_cast<double>(positions.size())) || pad > m_cell) {
        // The strays are among all the positions, so keeping them would list them twice.
        found.clear();
        for (int i = 0; i < static_cast<int>(positions.size()); ++i) found.push_back(i);
        return found;
    }
    std::vector<long long> keys;
    const int count = static_cast<int>(steps);
    for (int s = 0; s <= count; ++s) {
        // A segment without length in plan gets one sample at its start instead of a division by
        // zero.
        const double t = count > 0 ? static_cast<double>(s) / count : 0;
        const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
        const double kx = std::floor(x / m_cell), ky = std::floor(y / m_cell);
        if (!(std::fabs(kx) < kFarOut && std::fabs(ky) < kFarOut)) continue;
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
                keys.push_back(Key(static_cast<long long>(kx) + dx, static_cast<long long>(ky) + dy));
    }
    // Neighbouring samples share most of their buckets; without this their blocks would be
    // returned several times.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (long long key : keys) {
        auto it = m_buckets.find(key);
        if (it != m_buckets.end()) found.insert(found.end(), it->second.begin(), it->second.end());
    }
    // Back to index order, on which the order of blocks at equal distances depends in
    // GetdmbgdByDmx.
    std::sort(found.begin(), found.end());
    return found;
}

// Appends the blocks standing on the curve and their distances from its start, in parallel and by
// ascending distance; 0 with both lists unchanged when there are none. Closeness is measured in
// space, so a block's elevation must match the curve's too.
int GetdmbgdByDmx(AcDbObjectId line, const SampleIndex& index, AcDbObjectIdArray& blocks, AcGeDoubleArray& distances)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, line, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbExtents box;
    // Without extents the box test below is skipped and each candidate is measured.
    const bool bounded = pCurve->getGeomExtents(box) == Acad::eOk;
    std::vector<int> candidates;
    // The bucket walk follows a straight segment, so other curves have to try every block.
    if (AcDbLine* pLine = AcDbLine::cast(pCurve)) {
        candidates = index.Near(pLine->startPoint(), pLine->endPoint(), kOnLine);
    } else {
        for (int i = 0; i < index.ids.length(); ++i) candidates.push_back(i);
    }
    struct Found {
        AcDbObjectId id;
        double distance;
    };
    std::vector<Found> found;
    for (int i : candidates) {
        const AcGePoint3d at = index.positions[i];
        // Only points within the line's extents can stand on it.
        if (bounded && (at.x < box.minPoint().x - kOnLine || at.x > box.maxPoint().x + kOnLine ||
                        at.y < box.minPoint().y - kOnLine || at.y > box.maxPoint().y + kOnLine))
            continue;
        AcGePoint3d closest;
        if (pCurve->getClosestPointTo(at, closest) != Acad::eOk || closest.distanceTo(at) >= kOnLine) continue;
        double distance = 0;
        if (pCurve->getDistAtPoint(closest, distance) != Acad::eOk) {
            acutPrintf(_T("\n在函数GetdmbgdByDmx中发现错误"));
            continue;
        }
        found.push_back({index.ids[i], distance});
    }
    pCurve->close();
    // Stable, so blocks at the same distance stay in drawing order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.distance < b.distance; });
    for (const Found& f : found) {
        blocks.append(f.id);
        distances.append(f.distance);
    }
    return found.empty() ? 0 : 1;
}

// Builds an index for this one line, which opens every block reference of the drawing; for several
// lines, build one index and use the overload above.
int GetdmbgdByDmx(AcDbObjectId line, AcDbObjectIdArray& blocks, AcGeDoubleArray& distances)
{
    SampleIndex index;
    index.Build();
    return GetdmbgdByDmx(line, index, blocks, distances);
}
