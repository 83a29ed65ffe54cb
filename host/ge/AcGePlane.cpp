/*
 * Builds planes and answers distance, projection and coplanarity queries; the constructors that
 * take arguments go through set(), which keeps the normal at unit length, so signed distances are
 * true lengths.
 */
#include "ge/AcGePlane.h"

#include <cmath>

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis);

AcGePlane::AcGePlane(const AcGePoint3d& uPnt, const AcGePoint3d& origin, const AcGePoint3d& vPnt)
{
    set(origin, (uPnt - origin).crossProduct(vPnt - origin));
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    m_origin = origin;
    // Collinear points reach here as a zero cross product, and the z axis then stands in.
    m_normal = normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
    return *this;
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = m_normal.x;
    b = m_normal.y;
    c = m_normal.z;
    d = -m_normal.dotProduct(m_origin.asVector());
}

double AcGePlane::distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }

bool AcGePlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

bool AcGePlane::project(const AcGePoint3d& p, const AcGeVector3d& dir, AcGePoint3d& result) const
{
    const double den = dir.dotProduct(m_normal);
    // Relative to the length of dir, so its scale does not matter; a zero dir also fails, and
    // result stays untouched.
    if (std::fabs(den) <= 1e-12 * dir.length()) return false;
    result = p - dir * (signedDistanceTo(p) / den);
    return true;
}

bool AcGePlane::isCoplanarTo(const AcGePlane& other, const AcGeTol& tol) const
{
    // Opposite normals count as parallel too.
    return m_normal.isParallelTo(other.m_normal, tol) && isOn(other.m_origin, tol);
}
