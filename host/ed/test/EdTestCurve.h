#pragma once
// A custom straight curve as plug-ins define theirs (the road model forwards the same calls to its
// path): parameters are distances from the start; it splits at points, extends at either end and has
// a grip at each end. The host's editing commands are tested on it.
#include "db/AcDbCurve.h"

class EdTestCurve : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(EdTestCurve);
    EdTestCurve() = default;
    EdTestCurve(const AcGePoint3d& s, const AcGePoint3d& e) : m_start(s), m_end(e) {}
    AcGePoint3d start() const
    {
        assertReadEnabled();
        return m_start;
    }
    AcGePoint3d end() const
    {
        assertReadEnabled();
        return m_end;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& grips, AcDbIntArray& modes,
                                       AcDbIntArray& ids) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

    Acad::ErrorStatus getStartParam(double& p) const override;
    Acad::ErrorStatus getEndParam(double& p) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& p) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& p) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& p) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& p, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<AcGePoint3d>& points, AcDbVoidPtrArray& pieces) const override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // With another test curve: the crossing of the two lines, bounded as the mode says.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect mode, AcArray<AcGePoint3d>& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

private:
    AcGePoint3d m_start, m_end;
};

// Registers the class once per process.
void registerEdTestCurve();
