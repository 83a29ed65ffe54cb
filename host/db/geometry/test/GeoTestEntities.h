#pragma once
// Custom entities for the geometry tests: they are known only through what they draw.
#include "db/AcDbCurves.h"
#include "db/AcDbEntity.h"
#include "gi/AcGiWorldDraw.h"

#include <vector>

// Draws one polyline (or a polygon when closed) through its points.
class GeoDrawnPath : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(GeoDrawnPath);
    GeoDrawnPath() = default;
    GeoDrawnPath(std::vector<AcGePoint3d> pts, bool closed) : m_pts(std::move(pts)), m_closed(closed) {}
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    std::vector<AcGePoint3d> m_pts;
    bool m_closed = false;
};

// Draws a circle, or an arc when the sweep is below a full turn (counter-clockwise from +x).
class GeoDrawnArc : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(GeoDrawnArc);
    GeoDrawnArc() = default;
    GeoDrawnArc(const AcGePoint3d& c, double r, double sweep) : m_c(c), m_r(r), m_sweep(sweep) {}
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    AcGePoint3d m_c;
    double m_r = 1.0, m_sweep = 0.0;
};

// A street: a line (its centre line, as a curve) that draws its two edges, half the width to each side.
class GeoStreet : public AcDbLine {
public:
    ACRX_DECLARE_MEMBERS(GeoStreet);
    GeoStreet() = default;
    GeoStreet(const AcGePoint3d& a, const AcGePoint3d& b, double width) : AcDbLine(a, b), m_width(width) {}
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;

private:
    double m_width = 1.0;
};

void registerGeoTestClasses();
