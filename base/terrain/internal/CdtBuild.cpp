#include "base/terrain/internal/CdtBuild.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/hilbert_sort.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

namespace dtm {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef Traits::Point_2 Point;
// A vertex's info is the input position of the segment end that gave its height, kSpot for a spot.
// Crossing constraints are refused (the insertion throws); a point or a constraint that merely
// meets a constraint, at a vertex or along it, is taken.
typedef CGAL::Triangulation_data_structure_2<CGAL::Triangulation_vertex_base_with_info_2<std::uint32_t, Traits>,
                                             CGAL::Constrained_triangulation_face_base_2<Traits>>
    Tds;
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, Tds,
                                                   CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;
typedef Cdt::Vertex_handle Vertex;

const std::uint32_t kSpot = UINT32_MAX;

Point toPoint(const Xyz& p) { return Point(p.x, p.y, p.z); }

// A plan position, equal exactly as the triangulation compares points.
struct PlanPosition {
    double x, y;
    bool operator==(const PlanPosition& o) const { return x == o.x && y == o.y; }
};

struct PlanPositionHash {
    std::size_t operator()(const PlanPosition& p) const
    {
        // -0.0 equals 0.0 and must hash alike.
        std::size_t hx = std::hash<double>()(p.x == 0.0 ? 0.0 : p.x), hy = std::hash<double>()(p.y == 0.0 ? 0.0 : p.y);
        return hx ^ (hy + 0x9e3779b97f4a7c15ULL + (hx << 6) + (hx >> 2));
    }
};
Xyz toXyz(const Point& p) { return {p.x(), p.y(), p.z()}; }

// Inserts a segment end; of ends at one plan position the first given keeps its height, over any
// spot's.
Vertex insertEnd(Cdt& cdt, const Xyz& end, std::uint32_t order, Cdt::Face_handle hint)
{
    std::size_t before = cdt.number_of_vertices();
    Point p = toPoint(end);
    Vertex v = cdt.insert(p, hint);
    if (cdt.number_of_vertices() > before || order < v->info()) {
        v->set_point(p);
        v->info() = order;
    }
    return v;
}

}  // namespace

void triangulate(const std::vector<Segment3>& segments, const std::vector<Xyz>& spots, BuildProgress& progress,
                 FaceSink& out)
{
    // The spot heights first in one spatially sorted pass, as CGAL's own range insertion does. Of
    // spots at one plan position the first given wins, which the sorted order cannot tell, so those
    // positions are settled from the input order afterwards.
    Cdt cdt;
    Cdt::Face_handle hint;
    {
        std::vector<Point> points;
        points.reserve(spots.size());
        for (const Xyz& p : spots) points.push_back(toPoint(p));
        CGAL::spatial_sort(points.begin(), points.end(), Traits());
        std::unordered_map<PlanPosition, Vertex, PlanPositionHash> repeated;
        for (const Point& p : points) {
            std::size_t before = cdt.number_of_vertices();
            Vertex v = cdt.insert(p, hint);
            hint = v->face();
            if (cdt.number_of_vertices() == before)
                repeated.emplace(PlanPosition{p.x(), p.y()}, v);
            else
                v->info() = kSpot;
        }
        for (std::size_t i = 0; i < spots.size() && !repeated.empty(); ++i) {
            auto first = repeated.find(PlanPosition{spots[i].x, spots[i].y});
            if (first != repeated.end()) {
                first->second->set_point(toPoint(spots[i]));
                repeated.erase(first);
            }
        }
    }

    // Then each segment, its ends and at once the constraint between them, in the order of their
    // mid points along a Hilbert curve so that each walk starts near; the ends' input positions
    // settle which height a shared position keeps.
    typedef std::pair<Kernel::Point_2, std::uint32_t> Numbered;
    std::vector<Numbered> order;
    order.reserve(segments.size());
    for (std::size_t j = 0; j < segments.size(); ++j) {
        const Segment3& s = segments[j];
        order.emplace_back(Kernel::Point_2(0.5 * s.start.x + 0.5 * s.end.x, 0.5 * s.start.y + 0.5 * s.end.y),
                           static_cast<std::uint32_t>(j));
    }
    if (!order.empty())  // the middle policy reads the first point for its box
        CGAL::hilbert_sort(order.begin(), order.end(),
                           CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Numbered>>(),
                           CGAL::Hilbert_sort_middle_policy());
    for (std::size_t n = 0; n < order.size(); ++n) {
        progress.element(n, order.size());
        std::uint32_t j = order[n].second;
        Vertex a = insertEnd(cdt, segments[j].start, 2 * j, hint);
        Vertex b = insertEnd(cdt, segments[j].end, 2 * j + 1, a->face());
        if (a != b) {
            try {
                cdt.insert_constraint(a, b);
            } catch (const Cdt::Intersection_of_constraints_exception&) {
                throw ConstraintsCross();
            }
        }
        hint = b->face();  // the constraint's insertion may have replaced the faces found before
    }

    out.reserve(cdt.number_of_faces());
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        out.face(toXyz(f->vertex(0)->point()), toXyz(f->vertex(1)->point()), toXyz(f->vertex(2)->point()));
}

}  // namespace dtm
