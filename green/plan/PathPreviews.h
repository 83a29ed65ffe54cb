#pragma once
// Bands drawn from a centre line: while the user picks points a preview shows the band's two sides; when the
// input ends the same preview makes them. Every side is the host's offset of the centre line, computed with
// the line moved near the origin so that far site coordinates keep their precision.
#include "db/AcDbCurves.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolylines.h"

// The offset curves of an open entity at the distance, computed around the origin and moved back.
void OffsetCentred(AcDbEntity* entity, double distance, AcDbVoidPtrArray& curves);
// A polyline through the points every 2 (2000 in millimetre drawings) along the curve and its end point,
// all bulges 0, outside the drawing; made when null. The id form opens the curve for read.
void SampleCurveToPolyline(AcDbCurve* curve, AcDbPolyline*& polyline);
void SampleCurveToPolyline(AcDbObjectId curveId, AcDbPolyline*& polyline);

// Never in a database: the jigs draw it while dragging.
class PathPreviewBase : public AcDbEntity {
public:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Adesk::Boolean isPlanar() const override { return Adesk::kFalse; }
    Acad::ErrorStatus getPlane(AcGePlane&, AcDb::Planarity&) const override { return Acad::eNotApplicable; }
    void SetWidth(double width) { m_width = width; }

protected:
    explicit PathPreviewBase(double width) : m_width(width) {}
    virtual void Draw(AcGiWorldDraw* mode) = 0;
    double m_width;
};

class PathPreview : public PathPreviewBase {
public:
    // The centre line from the last fixed point to the cursor, both the start at first.
    PathPreview(const AcGePoint3d& start, double width);
    ~PathPreview() override;
    PathPreview(const PathPreview&) = delete;
    PathPreview& operator=(const PathPreview&) = delete;

    void AppendVertex(const AcGePoint3d& point, double bulge);
    void RemoveLastVertex();
    void SetLastVertex(const AcGePoint3d& point);
    AcDbPolyline* CentreLine() const { return m_centre; }
    // Without a context the sides are appended and their ids answered, the +width/2 side first.
    AcDbObjectIdArray BuildOutline(AcGiWorldDraw* mode);

protected:
    void Draw(AcGiWorldDraw* mode) override { BuildOutline(mode); }

private:
    AcDbPolyline* m_centre;
};

class SplinePathPreview : public PathPreviewBase {
public:
    // The fit points are the start and a point 0.1 to its right, the one that follows the cursor.
    SplinePathPreview(const AcGePoint3d& start, double width);
    ~SplinePathPreview() override;
    SplinePathPreview(const SplinePathPreview&) = delete;
    SplinePathPreview& operator=(const SplinePathPreview&) = delete;

    void AppendFitPoint(const AcGePoint3d& point);
    void RemoveLastFitPoint();
    // Refused (0) within 0.001 of any other fit point.
    int MoveLastFitPoint(const AcGePoint3d& point);
    AcDbSpline* Spline() const { return m_spline; }
    void ToggleSide() { m_side = !m_side; }
    int Side() const { return m_side; }
    // With trim set, making drops the fit point that follows the cursor.
    virtual AcDbObjectIdArray BuildOutline(AcGiWorldDraw* mode, bool trim) { return {}; }

protected:
    void Draw(AcGiWorldDraw* mode) override { BuildOutline(mode, false); }
    // The trimmed, centred clone, or null when fewer than minFit fit points remain or the first two coincide.
    AcDbSpline* CentredClone(AcGiWorldDraw* mode, bool trim, int minFit, AcGeVector3d& toCentre);

    AcDbSpline* m_spline;
    int m_side = 0;
};

class SmoothPathPreview : public SplinePathPreview {
public:
    using SplinePathPreview::SplinePathPreview;
    AcDbObjectIdArray BuildOutline(AcGiWorldDraw* mode, bool trim) override;
};

// One side is the stone edge, a polyline 0.4 × width wide: the +width/2 side with the side flag set, else the
// other. The preview draws it red.
class RevetmentPreview : public SplinePathPreview {
public:
    using SplinePathPreview::SplinePathPreview;
    AcDbObjectIdArray BuildOutline(AcGiWorldDraw* mode, bool trim) override;
};
