#pragma once
// Numerics shared by the curve entities: input checks, the on-curve tolerance, arc length by adaptive
// Gauss-Legendre quadrature, and a parameter search for closest points on curves without closed forms.
#include "db/AcadErrorStatus.h"
#include "ge/AcGeMatrix3d.h"

#include <functional>

namespace hostdb::curve {

// Coordinates beyond this are refused: squared distances and areas would lose every significant digit.
const double kHuge = 1.0e14;

bool usable(double v);
bool usable(const AcGePoint3d& p);
bool usable(const AcGeVector3d& v);
// A point counts as on a curve within this distance (the global tolerance, widened by the magnitude of the
// coordinates so that large survey coordinates keep their rounding).
double onCurveTol(double magnitude);
double magnitude(const AcGePoint3d& p);

// Integral of speed(t) over [a, b] (a <= b) to a relative accuracy of about 1e-12.
double arcLength(const std::function<double(double)>& speed, double a, double b);
// The t in [a, b] with arcLength(a, t) = dist, given the total; dist must lie in [0, total].
double paramAtLength(const std::function<double(double)>& speed, double a, double b, double dist, double total);
// The t in [a, b] minimising cost(t), searched on n samples and refined by golden section.
double minimise(const std::function<double(double)>& cost, double a, double b, int n);

// The x and y axes of an object coordinate system (the arbitrary-axis rule) and back.
void ocsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
// Angle of a world direction in the plane of normal, in [0, 2pi).
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& dir);
double normalizeAngle(double a);

// The closest-point query along a direction: the point of the curve nearest to the line through the
// given point along dir, found by minimising over the parameter range.
AcGePoint3d closestAlong(const std::function<AcGePoint3d(double)>& eval, double a, double b, int n,
                         const AcGePoint3d& given, const AcGeVector3d& dir);

}  // namespace hostdb::curve
