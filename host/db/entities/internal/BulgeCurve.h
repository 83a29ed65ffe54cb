#pragma once
// The curve protocol of bulged segments lying in a plane (the object coordinate system of a normal, at an
// elevation along it). The lightweight and the 2D polyline answer their curve queries through it.
#include "db/AcDbExtents.h"
#include "db/AcadErrorStatus.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "db/AcDbObjectId.h"

#include <memory>
#include <vector>

class AcDbEntity;
class AcGePlane;
class AcDbSpline;
class AcGeSegTree;

namespace hostdb::curve {

struct PlanChain;

class BulgeCurve {
public:
    BulgeCurve(const AcGeBulgePolyline& geometry, const AcGeVector3d& normal, double elevation);

    const AcGeBulgePolyline& geometry() const { return m_pl; }
    AcGePoint3d toWorld(const AcGePoint2d& p) const;
    AcGeVector3d toWorld(const AcGeVector2d& v) const;
    // The point in plane coordinates; false when it is not usable or (requireOnPlane) off the plane.
    bool toPlane(const AcGePoint3d& p, AcGePoint2d& q, bool requireOnPlane) const;
    double tolerance() const;

    Acad::ErrorStatus plane(AcGePlane& plane) const;
    double endParam() const { return m_pl.numSegs(); }
    Acad::ErrorStatus pointAtParam(double param, AcGePoint3d& point) const;
    Acad::ErrorStatus paramAtPoint(const AcGePoint3d& point, double& param) const;
    Acad::ErrorStatus distAtParam(double param, double& dist) const;
    Acad::ErrorStatus paramAtDist(double dist, double& param) const;
    Acad::ErrorStatus firstDeriv(double param, AcGeVector3d& d) const;
    Acad::ErrorStatus secondDeriv(double param, AcGeVector3d& d) const;
    Acad::ErrorStatus closestPoint(const AcGePoint3d& given, AcGePoint3d& result, bool extend) const;
    Acad::ErrorStatus closestPoint(const AcGePoint3d& given, const AcGeVector3d& dir, AcGePoint3d& result,
                                   bool extend) const;
    double area() const { return std::fabs(m_pl.signedArea()); }
    // The world extents: every vertex and the box of every arc, made on first use.
    const AcDbExtents& extents() const;
    // The plan chain the intersection service made of this curve's entity, kept (and gone) with the curve.
    std::shared_ptr<const PlanChain>& keptPlanChain() const { return m_planChain; }
    // A degree 1 spline through the vertices when every segment is straight, else a rational quadratic one.
    AcDbSpline* spline() const;

    // The first or last segment of an open curve lengthened to the parameter (below 0 or above the end) or to
    // a point on its supporting line or circle; the new geometry replaces the old one.
    Acad::ErrorStatus extendToParam(double newParam, AcGeBulgePolyline& out) const;
    Acad::ErrorStatus extendToPoint(bool atStart, const AcGePoint3d& toPoint, AcGeBulgePolyline& out) const;

    // Explode: a line or an arc per segment of non-zero length, in the curve's plane and with its normal,
    // the thickness given, and the properties of the entity exploded.
    void explode(const AcDbEntity& from, double thickness, AcDbVoidPtrArray& pieces) const;

private:
    bool segmentOf(double param, int& seg, double& t) const;
    // The segments' lengths summed from the start, one entry more than segments, made on first use (the sums
    // are those of a walk from the start, so answers by them equal the walk's).
    const std::vector<double>& lengthsFromStart() const;
    // The parameter of the nearest point in plane coordinates, as the walk over the segments answers it;
    // a long curve asks a tree of its segments' boxes, made on first use.
    double closestParam(const AcGePoint2d& q, double& distance) const;
    AcGeBulgePolyline m_pl;
    mutable std::vector<double> m_fromStart;
    mutable std::shared_ptr<const AcGeSegTree> m_tree;
    mutable std::shared_ptr<const PlanChain> m_planChain;
    mutable bool m_haveExtents = false;
    mutable AcDbExtents m_extents;
    mutable double m_tolerance = -1;
    AcGeVector3d m_normal;
    double m_elevation;
    AcGeMatrix3d m_toWorld;
    AcGeMatrix3d m_toPlane;
};

}  // namespace hostdb::curve
