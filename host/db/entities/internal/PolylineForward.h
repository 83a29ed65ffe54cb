#pragma once
// The curve queries of a polyline class answered by its BulgeCurve (the class provides curve()).
#define ACDB_FORWARD_BULGE_QUERIES(CLASS)                                                                              \
    Acad::ErrorStatus CLASS::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const                              \
    {                                                                                                                  \
        planarity = AcDb::kPlanar;                                                                                     \
        return curve().plane(plane);                                                                                   \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getStartParam(double& param) const                                                        \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        param = 0.0;                                                                                                   \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getEndParam(double& param) const                                                          \
    {                                                                                                                  \
        param = curve().endParam();                                                                                    \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getStartPoint(AcGePoint3d& point) const { return curve().pointAtParam(0.0, point); }      \
    Acad::ErrorStatus CLASS::getEndPoint(AcGePoint3d& point) const                                                     \
    {                                                                                                                  \
        const hostdb::curve::BulgeCurve& c = curve();                                                                  \
        return c.pointAtParam(c.endParam(), point);                                                                    \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getPointAtParam(double param, AcGePoint3d& point) const                                   \
    {                                                                                                                  \
        return curve().pointAtParam(param, point);                                                                     \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getParamAtPoint(const AcGePoint3d& point, double& param) const                            \
    {                                                                                                                  \
        return curve().paramAtPoint(point, param);                                                                     \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getDistAtParam(double param, double& dist) const                                          \
    {                                                                                                                  \
        return curve().distAtParam(param, dist);                                                                       \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getParamAtDist(double dist, double& param) const                                          \
    {                                                                                                                  \
        return curve().paramAtDist(dist, param);                                                                       \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getDistAtPoint(const AcGePoint3d& point, double& dist) const                              \
    {                                                                                                                  \
        const hostdb::curve::BulgeCurve& c = curve();                                                                  \
        double t;                                                                                                      \
        Acad::ErrorStatus es = c.paramAtPoint(point, t);                                                               \
        return es != Acad::eOk ? es : c.distAtParam(t, dist);                                                          \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getPointAtDist(double dist, AcGePoint3d& point) const                                     \
    {                                                                                                                  \
        const hostdb::curve::BulgeCurve& c = curve();                                                                  \
        double t;                                                                                                      \
        Acad::ErrorStatus es = c.paramAtDist(dist, t);                                                                 \
        return es != Acad::eOk ? es : c.pointAtParam(t, point);                                                        \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const                               \
    {                                                                                                                  \
        return curve().firstDeriv(param, firstDeriv);                                                                  \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getSecondDeriv(double param, AcGeVector3d& secDeriv) const                                \
    {                                                                                                                  \
        return curve().secondDeriv(param, secDeriv);                                                                   \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,               \
                                               Adesk::Boolean extend) const                                            \
    {                                                                                                                  \
        return curve().closestPoint(givenPoint, pointOnCurve, extend);                                                 \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,           \
                                               AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const                 \
    {                                                                                                                  \
        return curve().closestPoint(givenPoint, direction, pointOnCurve, extend);                                      \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getArea(double& area) const                                                               \
    {                                                                                                                  \
        area = curve().area();                                                                                         \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS::getSpline(AcDbSpline*& spline) const                                                      \
    {                                                                                                                  \
        spline = curve().spline();                                                                                     \
        return spline ? Acad::eOk : Acad::eDegenerateGeometry;                                                         \
    }
