/*
 * Declares seven concrete curve entities that store their defining values and work out the rest on
 * request. Callers use the virtual queries of AcDbCurve: getParamAtPoint turns a point into a
 * parameter, and other queries turn a parameter into a position, distance or derivative, so the
 * methods of one class must agree on what its parameter means. Whatever a class does not override,
 * such as offsetting, projecting, splitting or the end of a ray, falls back to the AcDbCurve
 * default. The filing pairs carry the stored values to and from files, and acdbProxyInstancesOf
 * uses the same DWG pair when a live object has to become a proxy.
 */
#pragma once
// The host's simple curve entities: line, circle, arc, ellipse, spline, ray and construction line. Each answers
// the curve protocol of AcDbCurve; parameters follow the platform: a line's parameter is the distance from its
// start, a circle's and an arc's the angle in their plane, an ellipse's the eccentric angle, a spline's its knot
// value. A query at a point off the curve, beyond its ends or with non-finite or huge input fails with a status.
#include "db/AcDbCurve.h"
#include "ge/AcGePoint.h"

#include <string>

// Only the two end points define the curve; length, direction and parameters are derived from
// them. A line from (0,0,0) to (3,4,0) has parameters 0 to 5, and parameter 2.5 is the point
// (1.5,2,0). When both ends coincide there is no direction to derive.
class AcDbLine : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbLine* cast(const AcRxObject* inPtr);
    // Reports the class of the actual object even through a base pointer. acdbProxyInstancesOf
    // uses the answer to decide whether an object derives from the class being unloaded, so each
    // entity needs its own override; an inherited one would report the parent class.
    AcRxClass* isA() const override;
    // Registers the class with the runtime class system. It has to run before desc, cast or isA
    // can give a usable class descriptor.
    static void rxInit();
    AcDbLine();
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
    ~AcDbLine() override;

    AcGePoint3d startPoint() const;
    // Parameters count from the start point, so a parameter obtained before this call no longer
    // marks the same position after it. Moving only the end point along the line keeps the earlier
    // ones meaningful.
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& pt);
    AcGePoint3d endPoint() const;
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& pt);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

    Adesk::Boolean isPlanar() const override { return true; }
    // A line lies in infinitely many planes, so the plane returned is one choice among them and
    // the planarity output should be read along with it.
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    // Overriding this overload alone would hide the base's point form from callers holding an
    // AcDbLine; the using declaration that follows makes it visible again. That form calls
    // getParamAtPoint first, so a point off the line returns its error and never reaches this
    // method.
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    // Because the parameter is a distance, the first derivative is the unit direction and the
    // second is the zero vector all along the line.
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getSecondDeriv;
    // With extend false the answer stays between the ends; with true it may lie beyond them. For a
    // line from (0,0,0) to (10,0,0) and the given point (12,3,0), that is (10,0,0) against
    // (12,0,0).
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    // The parameter may lie outside the present range, since that is what lengthens the line. If
    // the start moves, parameters are counted from the new start: a line of length 10 extended to
    // -5 has its old start at parameter 5.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // Exchanging the ends keeps the same points but mirrors the parameters: on a line of length
    // 10, what was parameter 2 becomes parameter 8.
    Acad::ErrorStatus reverseCurve() override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    // The indices refer to positions in the list that subGetGripPoints produces, so the order of
    // the points there and the handling here have to change together. Otherwise a drag would move
    // the wrong point.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    // Its indices follow the list from subGetStretchPoints, not the grip list, even where the two
    // hold some of the same points.
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    // The DWG form has no field tags, so dwgInFields must read the same values in the same order.
    // proxyFor also calls this method, with the object opened for read; a status other than eOk
    // makes it return null, and the object is then left as it is instead of becoming a proxy.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // Only declared here. As a nested type its definition can reach the private members without a
    // public accessor for each.
    struct Fields;
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    // Extrusion distance along m_normal, with 0 for a plain line. Neither value affects length,
    // parameters or distances along the line.
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

// Centre, normal and radius define the curve, and its parameter is an angle in radians. Start and
// end are the same point, one full turn apart in parameter. Neither form of extend is overridden,
// so both answer eNotApplicable: a closed curve has no end to lengthen.
class AcDbCircle : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbCircle* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbCircle();
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    ~AcDbCircle() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& pt);
    double radius() const;
    Acad::ErrorStatus setRadius(double r);
    AcGeVector3d normal() const;
    // The normal also fixes the direction from which angles are counted, so changing it moves the
    // start point and the meaning of every parameter, not just the tilt of the plane.
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    double circumference() const;

    Adesk::Boolean isClosed() const override { return true; }
    Adesk::Boolean isPeriodic() const override { return true; }
    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    // Distance along a circle is radius times angle: with radius 2, parameter pi/2 lies at
    // distance 3.1416. getParamAtDist is the inverse and needs a radius above zero, as every angle
    // of a zero circle has distance 0.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    // For a circle this vector points from the curve point to the centre and its length is the
    // radius, whereas the first derivative is tangent with that same length.
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getSecondDeriv;
    // A point on the axis through the centre is equally far from the whole circle, so no single
    // nearest point exists for it. The extend flag has nothing to add on a closed curve.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;
    // A polynomial spline cannot follow a circle exactly; only a rational one can, with weights
    // other than 1. A quarter circle as one quadratic piece, for example, has a middle weight of
    // cos(pi/4), about 0.7071.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    // A transform that scales the plane unequally turns a circle into an ellipse, which one
    // centre, normal and radius cannot hold.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_center;
    // Zero until a constructor, a setter or the filing code gives a value, so a
    // default-constructed circle is a mere point.
    double m_radius = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_thickness = 0.0;
};

// An arc runs counter-clockwise about its normal from the start angle to the end angle, both measured in
// its plane from the arbitrary-axis x direction; its parameters are those angles (end above start).
class AcDbArc : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbArc* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbArc();
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle, double endAngle);
    ~AcDbArc() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& pt);
    double radius() const;
    Acad::ErrorStatus setRadius(double r);
    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);
    AcGeVector3d normal() const;
    // Both angles are counted from the arbitrary-axis x direction, which depends on the normal, so
    // the same stored angles mean other points under another normal. For normal (0,0,1) angle 0
    // points along (1,0,0), for (0,0,-1) along (-1,0,0), and for (1,0,0) along (0,1,0).
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    double thickness() const;
    Acad::ErrorStatus setThickness(double t);
    // The swept angle, in (0, 2pi].
    double totalAngle() const;
    // Takes the sweep from totalAngle because subtracting the angles fails when the arc crosses
    // angle 0. With radius 2, start 3pi/2 and end pi/2, the subtraction gives -pi, while the
    // counter-clockwise sweep is pi and the length 2pi, about 6.283.
    double length() const { return radius() * totalAngle(); }

    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    // Lies above the start parameter even when the arc crosses angle 0, so a caller can step from
    // start to end without wrapping. An arc from 3pi/2 to pi/2 ends at parameter 5pi/2.
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // The angle has to be brought into the arc's own parameter range, not merely into 0 to 2pi. On
    // an arc running from 3pi/2 to 5pi/2, the point at angle 0 has parameter 2pi.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    // The area between the arc and its chord.
    Acad::ErrorStatus getArea(double& area) const override;
    // Whatever end moves, the sweep has to stay within (0, 2pi], since centre, radius and two
    // angles cannot describe more than one turn.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // An arc runs counter-clockwise about its normal, so swapping the angles would select the
    // remaining part of the circle instead of the same points backwards. The reversed arc needs
    // the opposite normal and re-measured angles: 0 to pi/2 about (0,0,1) corresponds to pi/2 to
    // pi about (0,0,-1).
    Acad::ErrorStatus reverseCurve() override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    // Transforming centre and normal is not enough: the x direction derived from the new normal
    // may differ from the transformed old one, so the angles have to be expressed anew. Unequal
    // scaling in the plane would give an elliptical arc, which these fields cannot hold.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_center;
    double m_radius = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_thickness = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};

// An ellipse or elliptical arc: centre, major axis (a vector from the centre, its length the major radius),
// radius ratio minor/major in (0, 1], and the start and end parameters (eccentric angles, 0 and 2pi for a full
// ellipse). A point is center + major*cos(t) + minor*sin(t), the minor axis being normal x major.
class AcDbEllipse : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbEllipse* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbEllipse();
    // Left at their defaults, the last two arguments span one whole turn and give a full ellipse.
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    ~AcDbEllipse() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& pt);
    AcGeVector3d normal() const;
    // Normal and major axis have no setters of their own because they must stay perpendicular;
    // both are changed together through set.
    AcGeVector3d majorAxis() const;
    AcGeVector3d minorAxis() const;
    double radiusRatio() const;
    // Changes the minor axis only, as the major radius is the length of the major axis vector.
    // With major axis (4,0,0), a ratio of 0.5 gives a minor radius of 2.
    Acad::ErrorStatus setRadiusRatio(double ratio);
    // Refused when the axis is not perpendicular to the normal, zero, or the ratio is outside (0, 1].
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                          double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    // An eccentric angle, which differs from the geometric angle of startAngle except on the axes
    // or at ratio 1. With radii 4 and 2, parameter pi/4 is the point (2.83,1.41) from the centre,
    // seen at about 26.6 degrees and not 45.
    double startParam() const { return m_startParam; }
    double endParam() const { return m_endParam; }
    Acad::ErrorStatus setStartParam(double param);
    Acad::ErrorStatus setEndParam(double param);
    // Angles measured from the major axis (the platform's start/end "angle" of an ellipse).
    double startAngle() const;
    double endAngle() const;
    // Decides both isClosed and isPeriodic, so changing the start or end parameter can change
    // those answers as well.
    bool isFull() const;

    Adesk::Boolean isClosed() const override { return isFull(); }
    Adesk::Boolean isPeriodic() const override { return isFull(); }
    Adesk::Boolean isPlanar() const override { return true; }
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    // Unlike on a circle, distance is not proportional to the parameter: an ellipse's arc length
    // is an elliptic integral with no elementary formula, and getParamAtDist has to invert it. The
    // two must use matching precision for a round trip to return the same parameter.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    // A full ellipse: pi a b; an elliptical arc: the area between it and its chord.
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus reverseCurve() override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    // The image of an ellipse under an affine transform is again an ellipse, but the transformed
    // axes need not stay perpendicular under unequal scaling. The major axis and ratio must then
    // be found anew, and the parameters adjusted to them.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    // Expects an eccentric angle and returns no status, so checking it is up to the callers. With
    // centre (1,1,0), major axis (4,0,0), ratio 0.5 and normal Z, t = pi/2 gives (1,3,0).
    AcGePoint3d evaluate(double t) const;
    AcGePoint3d m_center;
    AcGeVector3d m_majorAxis = AcGeVector3d::kXAxis;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    // Together with the default X major axis and the full parameter range, 1.0 makes the initial
    // shape a unit circle.
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = 6.28318530717958647692;
};

namespace AcDb {
// type() picks the value solely by whether fit points are stored, so a fitted spline changes kind
// once its fit points are gone.
enum SplineType { kFitPoints = 0, kControlPoints = 1 };
}

// A NURBS curve: degree, control points, knots, weights (rational when any differs from 1), closed and
// periodic flags, and the fit data it was made from (fit points, tolerance, end tangents) when it has one.
// Its parameters are knot values from the first usable knot to the last.
class AcDbSpline : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSpline* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbSpline();
    // Through the fit points (a cubic, chord-length parameterised; zero tangents mean natural ends).
    AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    // The order is the degree plus one, so the default 4 means a cubic. A nonzero tangent fixes
    // the direction in which the curve leaves or reaches its end.
    AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
               int order = 4, double fitTolerance = 0.0);
    AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
               const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
               double controlPtTol = 0.0, double knotTol = 0.0);
    ~AcDbSpline() override;

    // Whether the constructor or the last set... call produced a valid curve.
    bool isNull() const;
    int degree() const;
    Adesk::Boolean isRational() const;
    AcDb::SplineType type() const { return hasFitData() ? AcDb::kFitPoints : AcDb::kControlPoints; }
    int numControlPoints() const;
    Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
    // Stored fit points describe the curve only while the control points are the ones computed
    // from them, so a direct edit here and the fit data cannot simply stand side by side.
    Acad::ErrorStatus setControlPointAt(int index, const AcGePoint3d& point);
    // A non-rational spline keeps no weights, so there is nothing to index; each control point
    // then counts with weight 1.
    double weightAt(int index) const;
    Acad::ErrorStatus setWeightAt(int index, double weight);
    Acad::ErrorStatus getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                   Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                   AcGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
    // The arrays must match in size: in the usual NURBS form there are as many knots as control
    // points plus degree plus one, in non-decreasing order. A cubic with 4 control points takes 8
    // knots.
    Acad::ErrorStatus setNurbsData(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                                   const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                                   const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);

    // Fit data: present on splines made from fit points; editing it recomputes the curve.
    bool hasFitData() const { return m_fitPoints.length() > 0; }
    int numFitPoints() const { return m_fitPoints.length(); }
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus insertFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus removeFitPointAt(int index);
    // Zero tangents are meaningful, standing for natural ends, so tangentsExist tells the caller
    // whether the two vectors hold real directions.
    Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                 Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                 AcGeVector3d& endTangent) const;
    Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                 const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
    // With the fit points removed, hasFitData turns false and type() answers kControlPoints; the
    // curve itself is carried by the control points and knots.
    Acad::ErrorStatus purgeFitData();
    double fitTolerance() const { return m_fitTolerance; }

    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override { return m_periodic; }
    // The one class here whose planarity depends on its data, as control points may leave a common
    // plane. getPlane and getArea are meaningful only when this holds.
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    // Not the last knot by position in general, but the end of the usable range. With degree 3 and
    // knots 0,0,0,0,1,2,2,2,2 the parameters run from 0 to 2.
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    // The area enclosed by the curve and the chord between its ends (planar splines only).
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    // An affine transform can be applied to the control points while knots and weights stay as
    // they are. Fit points and end tangents have to follow, or a later fit edit would recompute
    // the curve in its old place.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    // Chord-length parameters follow the spacing of the fit points: for (0,0,0), (3,4,0) and
    // (3,10,0) the chords are 5 and 6, so the two spans stand in the ratio 5 to 6.
    bool fitCurve();
    // Points along the curve close enough for lengths, areas and starting guesses.
    void sample(AcGePoint3dArray& points, AcGeDoubleArray& params) const;
    // The derivative outputs are optional, so a caller that needs only the position leaves the
    // pointers null.
    AcGePoint3d evaluate(double t, AcGeVector3d* d1 = nullptr, AcGeVector3d* d2 = nullptr) const;
    int m_degree = 3;
    bool m_closed = false;
    bool m_periodic = false;
    AcGePoint3dArray m_controlPoints;
    AcGeDoubleArray m_knots;
    AcGeDoubleArray m_weights;  // empty when not rational
    double m_controlPtTol = 0.0;
    double m_knotTol = 0.0;
    AcGePoint3dArray m_fitPoints;
    double m_fitTolerance = 0.0;
    AcGeVector3d m_startTangent;
    AcGeVector3d m_endTangent;
};

// A half-infinite line from its base point in its direction; parameter = distance from the base point.
class AcDbRay : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbRay* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbRay();
    ~AcDbRay() override;

    AcGePoint3d basePoint() const;
    void setBasePoint(const AcGePoint3d& pt);
    AcGeVector3d unitDir() const;
    void setUnitDir(const AcGeVector3d& dir);
    AcGePoint3d secondPoint() const;
    // Only a base point and a direction are stored, so the second point survives merely as a
    // direction from the base: with base (0,0,0) and second point (0,5,0), the 5 is lost. Set the
    // base point first, because the direction is taken relative to it.
    void setSecondPoint(const AcGePoint3d& pt);

    Adesk::Boolean isPlanar() const override { return true; }
    // A ray has a start but no end, so getEndParam and getEndPoint are not overridden and answer
    // eNotApplicable.
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // A point on the supporting line but behind the base would need a negative parameter and so is
    // not on the ray.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    // Without extend, a point behind the base is nearest to the base itself: for base (0,0,0),
    // direction X and the point (-5,2,0) the answer is (0,0,0), with extend (-5,0,0).
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_base;
    // Must have length 1 for the parameter to equal the distance; with (0,2,0), parameter 3 would
    // lie 6 units from the base.
    AcGeVector3d m_dir = AcGeVector3d::kXAxis;
};

// An infinite construction line through its base point; parameter = signed distance from the base point.
class AcDbXline : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbXline* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbXline();
    ~AcDbXline() override;

    AcGePoint3d basePoint() const;
    void setBasePoint(const AcGePoint3d& pt);
    AcGeVector3d unitDir() const;
    // Returns no status, so the caller can learn which direction is in force only by reading
    // unitDir.
    void setUnitDir(const AcGeVector3d& dir);
    AcGePoint3d secondPoint() const;
    void setSecondPoint(const AcGePoint3d& pt);

    Adesk::Boolean isPlanar() const override { return true; }
    // The line has no ends, so any finite parameter, negative ones included, marks a point on it.
    // The start, end and distance queries are left to the base and answer eNotApplicable.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    // The sign tells the side of the base point: with base (1,0,0) and direction X, the point
    // (-2,0,0) has parameter -3, where a ray with the same values would not contain it.
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    // The nearest point is the foot of the perpendicular wherever it falls, so extend makes no
    // difference on a line without ends.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // No finite box can enclose an infinite line, so this answer cannot be treated like the
    // extents of a bounded curve.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    struct Fields;
    AcGePoint3d m_base;
    // Unit length, as for a ray. Reversing it leaves the same set of points but negates every
    // parameter.
    AcGeVector3d m_dir = AcGeVector3d::kXAxis;
};
