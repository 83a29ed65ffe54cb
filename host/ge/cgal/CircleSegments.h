#pragma once
// Conversions between bulged segments and CGAL's exact circle segments, shared by the region and
// boundary code. Doubles convert to rationals exactly; an arc becomes the circle through its two ends
// and its midpoint, so its ends lie exactly on its circle. Only this folder includes CGAL.
#include "ge/AcGeBulgePolyline.h"

#include <CGAL/Arr_circle_segment_traits_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>

namespace hostge::cgal {

typedef CGAL::Exact_predicates_exact_constructions_kernel Kernel;
typedef Kernel::FT FT;
typedef Kernel::Point_2 RatPoint;
typedef CGAL::Arr_circle_segment_traits_2<Kernel> ArcTraits;
typedef ArcTraits::Curve_2 Curve;
typedef ArcTraits::X_monotone_curve_2 XCurve;
typedef ArcTraits::Point_2 ArcPoint;

Curve toCurve(const AcGeBulgeSeg2d& s);
AcGePoint2d toPoint(const ArcPoint& p);

// Collects x-monotone pieces run in boundary order into a bulged loop: consecutive pieces of one
// circle merge into one arc (up to a half turn, so a bulge stays at most 1), collinear lines into one.
class LoopBuilder {
public:
    void add(const XCurve& cv, bool forward);
    // The closed loop; empty when fewer than two segments were collected.
    AcGeBulgePolyline finish();

private:
    AcGeBulgePolyline m_pl;
    bool m_prevArc = false, m_prevLine = false;
    AcGePoint2d m_prevCenter;
    double m_prevRadius = 0.0, m_prevSweep = 0.0;
    AcGePoint2d m_firstCenter;
    double m_firstRadius = 0.0, m_firstSweep = 0.0;
};

// Whether the loop can bound a region: closed, finite, some area, no self-crossing.
bool isUsableLoop(const AcGeBulgePolyline& loop);

}  // namespace hostge::cgal
