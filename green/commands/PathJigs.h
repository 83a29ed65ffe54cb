#pragma once
// The point input of bands drawn from a centre line. The polyline jig takes straight segments and three-point
// arcs with its own ortho mode (the continuation of the last segment or its perpendicular, whichever is
// nearer the cursor); the spline jig takes fit points. Both show the band while dragging and make its sides
// on Enter; the caller reads the ids and the width, which the user may have changed, afterwards.
#include "db/AcDbObjectId.h"
#include "ed/AcEdJig.h"
#include "ge/AcGePoint.h"
#include "green/plan/PathPreviews.h"

// The one intersection of the unbounded lines through p with direction u and through q with direction v.
bool IntersectLines(const AcGePoint3d& p, const AcGeVector3d& u, const AcGePoint3d& q, const AcGeVector3d& v,
                    AcGePoint3d& at);
// The two snap candidates of the cursor for the polyline's last segment: its foot on the continued last
// fixed segment and its projection on the perpendicular at the segment's end. With fewer than three
// vertices both are the point; false when the lines do not meet.
bool OrthoCandidates(const AcDbPolyline* centre, const AcGePoint3d& point, AcGePoint3d& first, AcGePoint3d& second);
// The polyline jig's own ortho switch: on when the module loads, kept between commands.
int& PathOrtho();

class PolylinePathJig : public AcEdJig {
public:
    PolylinePathJig(const AcGePoint3d& start, double width);
    ~PolylinePathJig() override { delete m_preview; }
    PolylinePathJig(const PolylinePathJig&) = delete;
    PolylinePathJig& operator=(const PolylinePathJig&) = delete;

    void Run();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override { return m_preview; }

    double Width() const { return m_width; }
    const AcDbObjectIdArray& Result() const { return m_result; }

private:
    AcGePoint3d m_current, m_previousSample, m_lastFixed, m_arcMiddle;
    bool m_started = false, m_arcArmed = false, m_arcPending = false;
    double m_bulge = 0.0, m_width;
    PathPreview* m_preview = nullptr;
    AcDbObjectIdArray m_result;
};

class SplinePathJig : public AcEdJig {
public:
    enum Mode { kSmoothPath = 0, kRevetment = 1 };
    SplinePathJig(const AcGePoint3d& start, double width, int mode);
    ~SplinePathJig() override { delete m_preview; }
    SplinePathJig(const SplinePathJig&) = delete;
    SplinePathJig& operator=(const SplinePathJig&) = delete;

    void Run();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override { return m_preview; }

    double Width() const { return m_width; }
    const AcDbObjectIdArray& Result() const { return m_result; }

private:
    AcGePoint3d m_current, m_start, m_lastFixed;
    bool m_started = false;
    int m_mode;
    double m_width;
    SplinePathPreview* m_preview = nullptr;
    AcDbObjectIdArray m_result;
};
