/*
 * Fills a set of closed point loops with triangles. The loop edges go into a constrained Delaunay
 * triangulation, which covers the whole convex hull, and an even-odd test at each centroid then
 * keeps the triangles inside, so holes need no particular direction.
 */
#include "ge/AcGeTriangulate2d.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
// This tag lets constraints cross: the crossing point is constructed, with rounding, and becomes a
// vertex.
typedef CGAL::Exact_predicates_tag Itag;
typedef CGAL::Constrained_Delaunay_triangulation_2<K, CGAL::Default, Itag> Cdt;

// Even-odd test against every loop.
bool inside(const std::vector<std::vector<AcGePoint2d>>& loops, double x, double y)
{
    bool in = false;
    for (const auto& loop : loops) {
        // Starting j at the last vertex includes the closing edge.
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const AcGePoint2d& a = loop[i];
            const AcGePoint2d& b = loop[j];
            // The half-open comparison counts a vertex at height y once and rules out horizontal
            // edges, so the division never meets zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    }
    return in;
}

}  // namespace

std::vector<std::array<AcGePoint2d, 3>> acgeTriangulateLoops(const std::vector<std::vector<AcGePoint2d>>& loops)
{
    Cdt cdt;
    std::vector<std::vector<AcGePoint2d>> used;
    for (const auto& loop : loops) {
        if (loop.size() < 3) continue;
        used.push_back(loop);
        for (size_t i = 0; i < loop.size(); ++i) {
            const AcGePoint2d& a = loop[i];
            const AcGePoint2d& b = loop[(i + 1) % loop.size()];
            // Coincident neighbours form no edge to constrain.
            if (!a.isEqualTo(b)) cdt.insert_constraint(K::Point_2(a.x, a.y), K::Point_2(b.x, b.y));
        }
    }
    std::vector<std::array<AcGePoint2d, 3>> triangles;
    // Constrained edges bound every triangle, so each lies wholly inside or outside: its centroid decides.
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        std::array<AcGePoint2d, 3> t;
        for (int k = 0; k < 3; ++k) t[k] = AcGePoint2d(f->vertex(k)->point().x(), f->vertex(k)->point().y());
        double cx = (t[0].x + t[1].x + t[2].x) / 3, cy = (t[0].y + t[1].y + t[2].y) / 3;
        if (inside(used, cx, cy)) triangles.push_back(t);
    }
    return triangles;
}
