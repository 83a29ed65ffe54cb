#include "terrain/internal/CdtBuild.h"

#include <utility>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Projection_traits_xy_3.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

namespace dtm {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;
typedef CGAL::Projection_traits_xy_3<Kernel> Traits;
typedef Traits::Point_2 Point;
// A vertex remembers the position, in the build's input order, of the point that gave its height.
typedef CGAL::Triangulation_vertex_base_with_info_2<std::size_t, Traits> VertexBase;
typedef CGAL::Constrained_triangulation_face_base_2<Traits> FaceBase;
typedef CGAL::Triangulation_data_structure_2<VertexBase, FaceBase> Tds;
// Crossing constraints are refused (the insertion throws); a point or a constraint that merely
// meets a constraint, at a vertex or along it, is taken.
typedef CGAL::Constrained_Delaunay_triangulation_2<Traits, Tds, CGAL::No_constraint_intersection_requiring_constructions_tag>
    Cdt;
typedef Cdt::Vertex_handle Vertex;

Point toPoint(const Xyz& p) { return Point(p.x, p.y, p.z); }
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
        if (through != to)
            pieces.push_back({through, to});
    }
    return false;
}

// Removes a vertex that no constraint touches; false when one does.
bool removeLoose(Cdt& cdt, Vertex v)
{
    if (v == Vertex())
        return true;
    if (cdt.are_there_incident_constraints(v))
        return false;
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
    if (v.start != v.end)
        cdt.insert_constraint(v.start, v.end);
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
            if (v.start != v.end)
                accepted.insert_constraint(v.start, v.end);
            kept.push_back(s);
            continue;
        }
        // An end that split an accepted constraint cannot simply be removed: start again from
        // the accepted segments (rare: it needs an end exactly on an earlier break line).
        if (!removeLoose(accepted, v.newEnd ? v.end : Vertex()) ||
            !removeLoose(accepted, v.newStart ? v.start : Vertex())) {
            accepted = Cdt();
            for (const Segment3& k : kept)
                insertSegment(accepted, k);
        }
    }
    segments.swap(kept);
}

void triangulate(const std::vector<Segment3>& segments, const std::vector<Xyz>& spots,
                 BuildProgress& progress, FaceSink& out)
{
    // Every point with its position in the order that decides which height a plan position keeps.
    typedef std::pair<Point, std::size_t> Numbered;
    std::vector<Numbered> points;
    points.reserve(2 * segments.size() + spots.size());
    for (const Segment3& s : segments) {
        points.emplace_back(toPoint(s.start), points.size());
        points.emplace_back(toPoint(s.end), points.size());
    }
    for (const Xyz& p : spots)
        points.emplace_back(toPoint(p), points.size());

    // Spatially sorted insertion with hints; a point landing on an existing vertex gives that
    // vertex its height only when it comes earlier in the input order.
    typedef CGAL::Spatial_sort_traits_adapter_2<Traits, CGAL::First_of_pair_property_map<Numbered>> SortTraits;
    CGAL::spatial_sort(points.begin(), points.end(), SortTraits());

    Cdt cdt;
    std::vector<Vertex> ends(2 * segments.size());
    Cdt::Face_handle hint;
    for (const Numbered& p : points) {
        std::size_t before = cdt.number_of_vertices();
        Vertex v = cdt.insert(p.first, hint);
        if (cdt.number_of_vertices() > before) {
            v->info() = p.second;
        } else if (p.second < v->info()) {
            v->set_point(p.first);
            v->info() = p.second;
        }
        hint = v->face();
        if (p.second < ends.size())
            ends[p.second] = v;
    }
    points = std::vector<Numbered>();

    for (std::size_t j = 0; j < segments.size(); ++j) {
        progress.element(j, segments.size());
        Vertex a = ends[2 * j], b = ends[2 * j + 1];
        if (a == b)
            continue;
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
