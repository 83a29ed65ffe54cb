#pragma once
// The path of a new analysis line drawn point by point as a fit-point spline. AsdkSplineJig runs the
// point loop over a preview line of the AsdkSpline family; AsdkFxxLine, the analysis-line preview, shows
// the future line's outer edges while dragging and adds the real AsdkCurveText when the user finishes.
// Neither preview class is registered or ever in a database.
#include "db/AcDbCurves.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdJig.h"

class AsdkSpline : public AcDbEntity {
public:
    // The spline's fit points are the point and one 0.1 to its right (the rubber band).
    AsdkSpline(const AcGePoint3d& start, double width);
    ~AsdkSpline() override;
    AsdkSpline(const AsdkSpline&) = delete;
    AsdkSpline& operator=(const AsdkSpline&) = delete;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }
    Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }
    // With a context, draws the preview; without one (finish), makes the entities and answers their ids.
    virtual AcDbObjectIdArray makeEntities(AcGiWorldDraw* mode, int finish);

    void appendFitPoint(const AcGePoint3d& point);
    void removeLastFitPoint();
    // Refused (0, nothing changed) within 0.001 of any other fit point.
    int moveLastFitPoint(const AcGePoint3d& point);
    void setWidth(double width) { m_width = width; }
    const AcDbSpline* spline() const { return m_spline; }

protected:
    AcDbSpline* m_spline = nullptr;
    double m_width;
};

class AsdkFxxLine : public AsdkSpline {
public:
    using AsdkSpline::AsdkSpline;
    AcDbObjectIdArray makeEntities(AcGiWorldDraw* mode, int finish) override;
};

class AsdkSplineJig : public AcEdJig {
public:
    AsdkSplineJig(const AcGePoint3d& start, double width);
    ~AsdkSplineJig() override;
    AsdkSplineJig(const AsdkSplineJig&) = delete;
    AsdkSplineJig& operator=(const AsdkSplineJig&) = delete;

    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override { return m_preview; }

    // The point loop; afterwards ids() holds what was made.
    void doIt();
    const AcDbObjectIdArray& ids() const { return m_ids; }

private:
    AcGePoint3d m_current, m_first, m_previous;
    int m_pointFlag = 0;
    double m_width;
    AcDbObjectIdArray m_ids;
    AsdkFxxLine* m_preview = nullptr;
};
