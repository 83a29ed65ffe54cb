#pragma once
// The curve protocol every curve entity answers. The defaults answer eNotApplicable (isClosed/isPeriodic false)
// so a class implements what it supports; queries off the curve fail with a status, never an exception.
#include "db/AcDbEntity.h"

class AcGePlane;
class AcGeVector3d;
class AcDbSpline;

class AcDbCurve : public AcDbEntity {
public:
    ~AcDbCurve() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbCurve* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    virtual Adesk::Boolean isClosed() const { return false; }
    virtual Adesk::Boolean isPeriodic() const { return false; }

    virtual Acad::ErrorStatus getStartParam(double& param) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getEndParam(double& param) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const
    {
        return Acad::eNotApplicable;
    }
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const
    {
        return Acad::eNotApplicable;
    }
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
    {
        return Acad::eNotApplicable;
    }
    // The point forms find the point's parameter and answer the parameter form there.
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
    {
        double t;
        const Acad::ErrorStatus es = getParamAtPoint(point, t);
        return es != Acad::eOk ? es : getFirstDeriv(t, firstDeriv);
    }
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const
    {
        return Acad::eNotApplicable;
    }
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
    {
        double t;
        const Acad::ErrorStatus es = getParamAtPoint(point, t);
        return es != Acad::eOk ? es : getSecondDeriv(t, secDeriv);
    }
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = false) const
    {
        return Acad::eNotApplicable;
    }
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const
    {
        return Acad::eNotApplicable;
    }
    // The curve projected along projDir (the plane's normal for the ortho form) onto the plane, a new curve the
    // caller owns. Defaults for the host curves in db/geometry/AcDbCurveProjection.cpp.
    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                AcDbCurve*& projCrv) const;
    // Offset pieces (new curves the caller owns) appended to the array; the sign picks the side.
    // Defaults for the host curves (lines, arcs, circles, lightweight polylines) in db/geometry.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus extend(double newParam) { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
    {
        return Acad::eNotApplicable;
    }
    virtual Acad::ErrorStatus getArea(double& area) const { return Acad::eNotApplicable; }
    virtual Acad::ErrorStatus reverseCurve() { return Acad::eNotApplicable; }

protected:
    AcDbCurve();
};
