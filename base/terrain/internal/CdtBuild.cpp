#include "terrain/internal/CdtBuild.h"

#include <functional>
#include <unordered_map>
#include <utility>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

namespace dtm {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef Traits::Point_2 Point;
// Crossing constraints are refused (the insertion throws); a point or a constraint that merely
// meets a constraint, at a vertex or along it, is taken.
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, CGAL::Default,
                                                   CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;
typedef Cdt::Vertex_handle Vertex;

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

// Whether inserting the constraint a-b would fail, found without changing the triangulation: the
// insertion's own walk, piece by piece through the vertices that lie on the segment.
bool wouldReject(Cdt& cdt, Vertex a, Vertex b)
{
    std::vector<std::pair<Vertex, Vertex>> pieces{{a, b}};
    while (!pieces.empty()) {
        auto [from, to] = pieces.back();
        pieces.pop_back();
        Vertex through;
        Cdt::Face_handle face;
        int edge = 0;
        if (!cdt.includes_edge(from, to, through, face, edge)) {
            Cdt::List_faces faces;
            Cdt::List_edges left, right;
            try {
                cdt.find_intersected_faces(from, to, faces, left, right, through);
            } catch (const Cdt::Intersection_of_constraints_exception&) {
                return true;
            }
        }
        if (through != to) pieces.push_back({through, to});
    }
    return false;
}

// Removes a vertex that no constraint touches; false when one does.
bool removeLoose(Cdt& cdt, Vertex v)
{
    if (v == Vertex()) return true;
    if (cdt.are_there_incident_constraints(v)) return false;
    cdt.remove(v);
    return true;
}

struct Inserted {
    Vertex start, end;
    bool newStart, newEnd;
};

Inserted insertEnds(Cdt& cdt, const Segment3& s)
{
    Inserted r;
    std::size_t before = cdt.number_of_vertices();
    r.start = cdt.insert(toPoint(s.start));
    r.newStart = cdt.number_of_vertices() > before;
    r.end = cdt.insert(toPoint(s.end), r.start->face());
    r.newEnd = cdt.number_of_vertices() > before + (r.newStart ? 1 : 0);
    return r;
}

void insertSegment(Cdt& cdt, const Segment3& s)
{
    Inserted v = insertEnds(cdt, s);
    if (v.start != v.end) cdt.insert_constraint(v.start, v.end);
}

}  // namespace

void dropCrossingSegments(std::vector<Segment3>& segments, BuildProgress& progress)
{
    // One triangulation of the accepted segments; a rejected segment is tested without changing
    // it, so only its new end vertices have to go again.
    Cdt accepted;
    std::vector<Segment3> kept;
    kept.reserve(segments.size());
    for (std::size_t j = 0; j < segments.size(); ++j) {
        progress.element(j, segments.size());
        const Segment3& s = segments[j];
        Inserted v = insertEnds(accepted, s);
        if (v.start == v.end || !wouldReject(accepted, v.start, v.end)) {
            if (v.start != v.end) accepted.insert_constraint(v.start, v.end);
            kept.push_back(s);
            continue;
        }
        // An end that split an accepted constraint cannot simply be removed: start again from
        // the accepted segments (rare: it needs an end exactly on an earlier break line).
        if (!removeLoose(accepted, v.newEnd ? v.end : Vertex()) ||
            !removeLoose(accepted, v.newStart ? v.start : Vertex())) {
            accepted = Cdt();
            for (const Segment3& k : kept) insertSegment(accepted, k);
        }
    }
    segments.swap(kept);
}

void triangulate(const std::vector<Segment3>& segments, const std::vector<Xyz>& spots, BuildProgress& progress,
                 FaceSink& out)
{
    Cdt cdt;
    // The break-line ends first, spatially sorted; of ends at one plan position the first given
    // keeps its height.
    std::vector<std::pair<Point, std::size_t>> numbered;
    numbered.reserve(2 * segments.size());
    for (const Segment3& s : segments) {
        numbered.emplace_back(toPoint(s.start), numbered.size());
        numbered.emplace_back(toPoint(s.end), numbered.size());
    }
    typedef CGAL::Spatial_sort_traits_adapter_2<Traits, CGAL::First_of_pair_property_map<std::pair<Point, std::size_t>>>
        SortNumbered;
    CGAL::spatial_sort(numbered.begin(), numbered.end(), SortNumbered());
    std::vector<Vertex> ends(numbered.size());
    std::unordered_map<const void*, std::size_t> endOrder;  // end vertex -> position of its point
    Cdt::Face_handle hint;
    for (const auto& [point, index] : numbered) {
        std::size_t before = cdt.number_of_vertices();
        Vertex v = cdt.insert(point, hint);
        hint = v->face();
        ends[index] = v;
        auto known = endOrder.find(&*v);
        if (cdt.number_of_vertices() > before) {
            endOrder[&*v] = index;
        } else if (known != endOrder.end() && index < known->second) {
            v->set_point(point);
            known->second = index;
        }
    }

    // Then the spot heights in one spatially sorted pass, as CGAL's own range insertion does. A
    // spot on an end keeps nothing; of spots at one plan position the first given wins, which the
    // sorted order cannot tell, so those positions are settled from the input order afterwards.
    std::vector<Point> points;
    points.reserve(spots.size());
    for (const Xyz& p : spots) points.push_back(toPoint(p));
    CGAL::spatial_sort(points.begin(), points.end(), Traits());
    std::unordered_map<PlanPosition, Vertex, PlanPositionHash> repeated;
    for (const Point& p : points) {
        std::size_t before = cdt.number_of_vertices();
        Vertex v = cdt.insert(p, hint);
        hint = v->face();
        if (cdt.number_of_vertices() == before && endOrder.count(&*v) == 0)
            repeated.emplace(PlanPosition{p.x(), p.y()}, v);
    }
    points = std::vector<Point>();
    for (std::size_t i = 0; i < spots.size() && !repeated.empty(); ++i) {
        auto first = repeated.find(PlanPosition{spots[i].x, spots[i].y});
        if (first != repeated.end()) {
            first->second->set_point(toPoint(spots[i]));
            repeated.erase(first);
        }
    }

    for (std::size_t j = 0; j < segments.size(); ++j) {
        progress.element(j, segments.size());
        Vertex a = ends[2 * j], b = ends[2 * j + 1];
        if (a == b) continue;
        try {
            cdt.insert_constraint(a, b);
        } catch (const Cdt::Intersection_of_constraints_exception&) {
            throw ConstraintsCross();
        }
    }

    out.reserve(cdt.number_of_faces());
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f)
        out.face(toXyz(f->vertex(0)->point()), toXyz(f->vertex(1)->point()), toXyz(f->vertex(2)->point()));
}

}  // namespace dtm
