/*
 * Finds the meeting point of two infinite lines with cross products, leaving the output point
 * untouched when it returns false.
 */
#include "ge/AcGeLine2d.h"

#include <cmath>

bool AcGeLine2d::intersectWith(const AcGeLine2d& other, AcGePoint2d& point, const AcGeTol& tol) const
{
    const double l1 = m_direction.length(), l2 = other.m_direction.length();
    if (l1 <= tol.equalVector() || l2 <= tol.equalVector()) return false;
    // Parallel when the sine of the angle between the directions vanishes.
    const double cross = m_direction.crossProduct(other.m_direction);
    if (std::fabs(cross) <= tol.equalVector() * l1 * l2) return false;
    // Crossing with the other direction cancels the unknown along that line; t counts lengths of
    // m_direction.
    const double t = (other.m_point - m_point).crossProduct(other.m_direction) / cross;
    point = m_point + m_direction * t;
    return true;
}
