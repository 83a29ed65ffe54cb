#include "ge/AcGeBoundary2d.h"

#include "ge/cgal/CircleSegments.h"

#include <CGAL/Arr_consolidated_curve_data_traits_2.h>
#include <CGAL/Arr_walk_along_line_point_location.h>
#include <CGAL/Arrangement_2.h>

#include <algorithm>
#include <set>

namespace {

using namespace hostge::cgal;

typedef CGAL::Arr_consolidated_curve_data_traits_2<ArcTraits, int> DataTraits;
typedef CGAL::Arrangement_2<DataTraits> Arrangement;
typedef CGAL::Arr_walk_along_line_point_location<Arrangement> PointLocation;

}  // namespace

struct AcGeBoundaryFinder::Impl {
    Arrangement arr;
    std::unique_ptr<PointLocation> locator;
    // The curves go in relative to one of their own vertices, so exact results convert back to doubles
    // without losing the digits that far coordinates use up.
    AcGeVector2d origin;
    int count = 0;
    bool broken = false;

    // The loop along a boundary cycle of face f, leaving out edges with f on both sides (dangling ends).
    bool traceCcb(Arrangement::Ccb_halfedge_const_circulator first, Arrangement::Face_const_handle f,
                  AcGeBoundaryLoop& out) const
    {
        DataTraits traits;
        auto equal = traits.equal_2_object();
        LoopBuilder builder;
        std::set<int> tags;
        auto he = first;
        do {
            if (he->twin()->face() != f) {
                const DataTraits::X_monotone_curve_2& cv = he->curve();
                builder.add(cv, equal(cv.source(), he->source()->point()));
                for (auto d = cv.data().begin(); d != cv.data().end(); ++d) tags.insert(*d);
            }
        } while (++he != first);
        out.loop = builder.finish();
        out.tags.assign(tags.begin(), tags.end());
        return out.loop.numSegs() >= 2 && std::fabs(out.loop.signedArea()) > 0.0;
    }
};

AcGeBoundaryFinder::AcGeBoundaryFinder(const std::vector<AcGeBoundaryCurve>& curves) : m_impl(new Impl)
{
    std::vector<DataTraits::Curve_2> input;
    bool haveOrigin = false;
    for (const AcGeBoundaryCurve& c : curves) {
        AcGeBulgePolyline g = c.geometry;
        if (!g.isValid()) continue;
        if (!haveOrigin) {
            m_impl->origin = g.points[0].asVector();
            haveOrigin = true;
        }
        g.translate(-m_impl->origin);
        g.removeCoincident(0.0);
        bool used = false;
        for (int i = 0; i < g.numSegs(); ++i) {
            const AcGeBulgeSeg2d s = g.seg(i);
            if (s.p0 == s.p1) continue;
            input.push_back(DataTraits::Curve_2(toCurve(s), c.tag));
            used = true;
        }
        if (used) ++m_impl->count;
    }
    try {
        CGAL::insert(m_impl->arr, input.begin(), input.end());
        m_impl->locator.reset(new PointLocation(m_impl->arr));
    } catch (...) {
        // Checked builds report broken preconditions as exceptions; the finder then finds nothing.
        m_impl->broken = true;
    }
}

AcGeBoundaryFinder::~AcGeBoundaryFinder() = default;

int AcGeBoundaryFinder::curveCount() const { return m_impl->count; }

bool AcGeBoundaryFinder::find(const AcGePoint2d& pick, bool withIslands, AcGeBoundaryResult& result) const
{
    result = AcGeBoundaryResult();
    if (m_impl->broken || !m_impl->locator || !std::isfinite(pick.x) || !std::isfinite(pick.y)) return false;
    const AcGePoint2d local = pick - m_impl->origin;
    const DataTraits::Point_2 q{FT(local.x), FT(local.y)};
    const auto located = m_impl->locator->locate(q);
    const Arrangement::Face_const_handle* face = boost::get<Arrangement::Face_const_handle>(&located);
    if (!face || (*face)->is_unbounded() || !(*face)->has_outer_ccb()) return false;
    if (!m_impl->traceCcb((*face)->outer_ccb(), *face, result.outer)) return false;
    result.outer.loop.translate(m_impl->origin);
    if (withIslands) {
        for (auto hole = (*face)->inner_ccbs_begin(); hole != (*face)->inner_ccbs_end(); ++hole) {
            AcGeBoundaryLoop island;
            if (!m_impl->traceCcb(*hole, *face, island)) continue;
            island.loop.translate(m_impl->origin);
            result.islands.push_back(island);
        }
    }
    return true;
}
