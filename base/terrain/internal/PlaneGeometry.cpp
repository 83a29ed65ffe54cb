#include "base/terrain/internal/PlaneGeometry.h"

#include <cmath>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/intersections.h>

namespace dtm {
namespace {

typedef CGAL::Exact_predicates_inexact_constructions_kernel Kernel;

Kernel::Point_3 point3(const Xyz& p) { return Kernel::Point_3(p.x, p.y, p.z); }
Kernel::Point_2 point2(const Xyz& p) { return Kernel::Point_2(p.x, p.y); }

}  // namespace

double planeHeightAt(const Xyz& v0, const Xyz& v1, const Xyz& v2, double x, double y, double z)
{
    // Coordinates that are not finite numbers would break the exact predicates; no single point.
    for (double value : {v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, v2.x, v2.y, v2.z, x, y})
        if (!std::isfinite(value)) return v0.z;
    if (!std::isfinite(z)) z = 0.0;  // only places the vertical line
    Kernel::Plane_3 plane(point3(v0), point3(v1), point3(v2));
    Kernel::Line_3 vertical(Kernel::Point_3(x, y, z), Kernel::Point_3(x, y, z + 10.0));
    if (!plane.is_degenerate()) {
        auto hit = CGAL::intersection(plane, vertical);
        if (hit) {
            if (const Kernel::Point_3* p = boost::get<Kernel::Point_3>(&*hit)) return p->z();
        }
    }
    return v0.z;
}

bool planTriangleContains(const Xyz& v0, const Xyz& v1, const Xyz& v2, double x, double y)
{
    // Not-a-number and infinite coordinates would break the exact predicates; they cover nothing.
    for (double value : {v0.x, v0.y, v1.x, v1.y, v2.x, v2.y, x, y})
        if (!std::isfinite(value)) return false;
    Kernel::Triangle_2 triangle(point2(v0), point2(v1), point2(v2));
    if (triangle.is_degenerate()) return false;
    return triangle.bounded_side(Kernel::Point_2(x, y)) != CGAL::ON_UNBOUNDED_SIDE;
}

}  // namespace dtm
