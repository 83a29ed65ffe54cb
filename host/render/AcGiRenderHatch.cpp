#include "render/AcGiRenderHatch.h"

#include "db/AcDbHatch.h"

#include <algorithm>
#include <cmath>

namespace {

using Ring = std::vector<AcGePoint2d>;

// Even-odd point-in-ring test.
bool contains(const Ring& ring, const AcGePoint2d& p)
{
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const AcGePoint2d &a = ring[i], &b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
    }
    return in;
}

// Where the line through o along d crosses the rings, as distances along d from o, sorted. A vertex on the line
// counts on the side above it only, so a line through a corner crosses once or not at all.
std::vector<double> crossings(const std::vector<Ring>& rings, const AcGePoint2d& o, const AcGeVector2d& d,
                              const AcGeVector2d& n)
{
    std::vector<double> at;
    for (const Ring& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const AcGeVector2d a = ring[j] - o, b = ring[i] - o;
            const double da = a.dotProduct(n), db = b.dotProduct(n);
            if ((da > 0) == (db > 0)) continue;
            at.push_back((a + (b - a) * (da / (da - db))).dotProduct(d));
        }
    std::sort(at.begin(), at.end());
    return at;
}

// The dashes of one run [u0, u1] of a line whose pattern starts at 0; a run holding more repeats than a picture
// can show is drawn continuous.
void addDashes(std::vector<AcGiHatchSegment>& out, const AcGePoint2d& o, const AcGeVector2d& d, double u0, double u1,
               const std::vector<double>& dashes)
{
    double period = 0;
    for (double dash : dashes) period += std::fabs(dash);
    if (dashes.empty() || !(period > 0) || (u1 - u0) / period > 10000) {
        out.push_back({o + d * u0, o + d * u1});
        return;
    }
    for (double at = std::floor(u0 / period) * period; at < u1;) {
        for (double dash : dashes) {
            const double from = std::max(at, u0), to = std::min(at + dash, u1);
            if (dash >= 0 && from <= to) out.push_back({o + d * from, o + d * to});
            at += std::fabs(dash);
        }
    }
}

}  // namespace

std::vector<std::vector<AcGePoint2d>> acgiHatchFilledRings(const std::vector<std::vector<AcGePoint2d>>& loops,
                                                           int style)
{
    // An island's depth is the number of loops around it.
    std::vector<Ring> rings;
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].size() < 3) continue;
        int depth = 0;
        for (size_t j = 0; j < loops.size(); ++j)
            if (j != i && loops[j].size() >= 3 && contains(loops[j], loops[i].front())) ++depth;
        if (style == AcDbHatch::kIgnore && depth > 0) continue;
        if (style == AcDbHatch::kOuter && depth > 1) continue;
        rings.push_back(loops[i]);
    }
    return rings;
}

std::vector<AcGiHatchSegment> acgiHatchPatternSegments(const std::vector<std::vector<AcGePoint2d>>& loops, int style,
                                                       const std::vector<AcGiHatchPatternLine>& pattern)
{
    std::vector<AcGiHatchSegment> out;
    std::vector<Ring> rings = acgiHatchFilledRings(loops, style);
    for (Ring& r : rings)
        if (r.front().isEqualTo(r.back())) r.pop_back();
    if (rings.empty()) return out;
    for (const AcGiHatchPatternLine& line : pattern) {
        const AcGeVector2d d(std::cos(line.angle), std::sin(line.angle)), n(-d.y, d.x);
        // Lines k = ..., -1, 0, 1, ... run through base + k * offset; the offset turned to point along n.
        AcGeVector2d offset = line.offset;
        if (offset.dotProduct(n) < 0) offset = -offset;
        const double spacing = offset.dotProduct(n);
        if (!std::isfinite(spacing) || !std::isfinite(line.base.x) || !std::isfinite(line.base.y)) continue;
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const Ring& r : rings)
            for (const AcGePoint2d& p : r) {
                lo = std::min(lo, (p - line.base).dotProduct(n));
                hi = std::max(hi, (p - line.base).dotProduct(n));
            }
        if (!(spacing > 0) || (hi - lo) / spacing > kAcGiMaxHatchLines) continue;
        for (double k = std::ceil(lo / spacing); k * spacing <= hi; ++k) {
            const AcGePoint2d o = line.base + offset * k;
            const std::vector<double> at = crossings(rings, o, d, n);
            for (size_t i = 0; i + 1 < at.size(); i += 2)
                if (at[i] < at[i + 1]) addDashes(out, o, d, at[i], at[i + 1], line.dashes);
        }
    }
    return out;
}
