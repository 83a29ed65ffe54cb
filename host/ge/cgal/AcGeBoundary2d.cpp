#include "ge/AcGeBoundary2d.h"

#include "ge/cgal/CircleSegments.h"

#include <CGAL/Arr_consolidated_curve_data_traits_2.h>
#include <CGAL/Arrangement_2.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace hostge::cgal;

typedef CGAL::Arr_consolidated_curve_data_traits_2<ArcTraits, int> DataTraits;
typedef CGAL::Arrangement_2<DataTraits> Arrangement;

}  // namespace

struct AcGeBoundaryFinder::Impl {
    Arrangement arr;
    // The curves go in relative to one of their own vertices, so exact results convert back to doubles
    // without losing the digits that far coordinates use up.
    AcGeVector2d origin;
    int count = 0;
    bool broken = false;

    // The bounded faces in a uniform grid of their outer boundaries' boxes, each cell smallest box
    // first: a pick tests only the faces whose box holds it, so it costs the same on a large drawing as
    // on a small one (the walk along a line from the top crosses every curve above the pick).
    struct IndexedFace {
        Arrangement::Face_const_handle face;
        CGAL::Bbox_2 box;
        double boxArea = 0.0;
    };
    std::vector<IndexedFace> faces;
    std::vector<std::vector<int>> cells;
    CGAL::Bbox_2 extent;
    int columns = 0, rows = 0;

    void indexFaces()
    {
        for (auto f = arr.faces_begin(); f != arr.faces_end(); ++f) {
            if (f->is_unbounded() || !f->has_outer_ccb()) continue;
            IndexedFace entry;
            entry.face = f;
            bool first = true;
            auto he = f->outer_ccb();
            do {
                entry.box = first ? he->curve().bbox() : entry.box + he->curve().bbox();
                first = false;
            } while (++he != f->outer_ccb());
            // The boxes come from rounded coordinates: widen them so that they surely hold their faces.
            const double pad = 1e-9 * (std::max({std::fabs(entry.box.xmin()), std::fabs(entry.box.xmax()),
                                                 std::fabs(entry.box.ymin()), std::fabs(entry.box.ymax())}) +
                                       1.0);
            entry.box = CGAL::Bbox_2(entry.box.xmin() - pad, entry.box.ymin() - pad, entry.box.xmax() + pad,
                                     entry.box.ymax() + pad);
            entry.boxArea = (entry.box.xmax() - entry.box.xmin()) * (entry.box.ymax() - entry.box.ymin());
            extent = faces.empty() ? entry.box : extent + entry.box;
            faces.push_back(entry);
        }
        if (faces.empty()) return;
        columns = rows = std::max(1, std::min(1024, static_cast<int>(std::sqrt(double(faces.size())))));
        cells.assign(size_t(columns) * size_t(rows), std::vector<int>());
        for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
            const CGAL::Bbox_2& b = faces[size_t(i)].box;
            for (int r = row(b.ymin()); r <= row(b.ymax()); ++r)
                for (int c = column(b.xmin()); c <= column(b.xmax()); ++c) cells[size_t(r * columns + c)].push_back(i);
        }
        for (auto& cell : cells)
            std::stable_sort(cell.begin(), cell.end(),
                             [&](int a, int b) { return faces[size_t(a)].boxArea < faces[size_t(b)].boxArea; });
    }

    int column(double x) const
    {
        const double w = extent.xmax() - extent.xmin();
        const int c = w > 0 ? static_cast<int>((x - extent.xmin()) / w * columns) : 0;
        return std::clamp(c, 0, columns - 1);
    }
    int row(double y) const
    {
        const double h = extent.ymax() - extent.ymin();
        const int r = h > 0 ? static_cast<int>((y - extent.ymin()) / h * rows) : 0;
        return std::clamp(r, 0, rows - 1);
    }

    // Whether the point lies on a curve of the face: its own outline (dangling ends included), its
    // islands' outlines, an isolated point in it.
    bool onFaceCurve(Arrangement::Face_const_handle f, const DataTraits::Point_2& q) const
    {
        DataTraits traits;
        auto compareX = traits.compare_x_2_object();
        auto compareYAtX = traits.compare_y_at_x_2_object();
        auto equal = traits.equal_2_object();
        auto onCcb = [&](Arrangement::Ccb_halfedge_const_circulator first) {
            auto he = first;
            do {
                const DataTraits::X_monotone_curve_2& cv = he->curve();
                const auto& a = he->source()->point();
                const auto& b = he->target()->point();
                const CGAL::Comparison_result ca = compareX(q, a), cb = compareX(q, b);
                if (ca != cb || ca == CGAL::EQUAL)
                    if (compareYAtX(q, cv) == CGAL::EQUAL) return true;
            } while (++he != first);
            return false;
        };
        if (onCcb(f->outer_ccb())) return true;
        for (auto hole = f->inner_ccbs_begin(); hole != f->inner_ccbs_end(); ++hole)
            if (onCcb(*hole)) return true;
        for (auto v = f->isolated_vertices_begin(); v != f->isolated_vertices_end(); ++v)
            if (equal(v->point(), q)) return true;
        return false;
    }

    // The bounded face whose interior holds the point; false when the point lies in the unbounded face
    // or on a curve. Faces whose outer boundaries hold a point are nested, so the first one in order of
    // box size is the innermost.
    bool locate(const AcGePoint2d& local, const DataTraits::Point_2& q, Arrangement::Face_const_handle& out) const
    {
        if (faces.empty() || local.x < extent.xmin() || local.x > extent.xmax() || local.y < extent.ymin() ||
            local.y > extent.ymax())
            return false;
        for (int i : cells[size_t(row(local.y) * columns + column(local.x))]) {
            const IndexedFace& entry = faces[size_t(i)];
            if (local.x < entry.box.xmin() || local.x > entry.box.xmax() || local.y < entry.box.ymin() ||
                local.y > entry.box.ymax())
                continue;
            if (!arr.topology_traits()->is_in_face(&*entry.face, q, nullptr)) continue;
            if (onFaceCurve(entry.face, q)) return false;
            out = entry.face;
            return true;
        }
        return false;
    }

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
        m_impl->indexFaces();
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
    if (m_impl->broken || !std::isfinite(pick.x) || !std::isfinite(pick.y)) return false;
    const AcGePoint2d local = pick - m_impl->origin;
    const DataTraits::Point_2 q{FT(local.x), FT(local.y)};
    Arrangement::Face_const_handle face;
    if (!m_impl->locate(local, q, face)) return false;
    if (!m_impl->traceCcb(face->outer_ccb(), face, result.outer)) return false;
    result.outer.loop.translate(m_impl->origin);
    if (withIslands) {
        for (auto hole = face->inner_ccbs_begin(); hole != face->inner_ccbs_end(); ++hole) {
            AcGeBoundaryLoop island;
            if (!m_impl->traceCcb(*hole, face, island)) continue;
            island.loop.translate(m_impl->origin);
            result.islands.push_back(island);
        }
    }
    return true;
}
