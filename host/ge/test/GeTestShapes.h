#pragma once
// Small builders for the geometry tables: polylines written as {x, y, bulge} rows.
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGeConstants.h"

#include <initializer_list>

struct GeVertex {
    double x, y, bulge;
};

inline AcGeBulgePolyline makePolyline(std::initializer_list<GeVertex> rows, bool closed)
{
    AcGeBulgePolyline pl;
    for (const GeVertex& v : rows) pl.append(AcGePoint2d(v.x, v.y), v.bulge);
    pl.closed = closed;
    return pl;
}

// Axis-aligned rectangle, counter-clockwise from its lower left corner.
inline AcGeBulgePolyline makeRect(double x0, double y0, double x1, double y1)
{
    return makePolyline({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, true);
}

// Circle as two counter-clockwise half arcs starting at its rightmost point.
inline AcGeBulgePolyline makeCircle(double cx, double cy, double r)
{
    return makePolyline({{cx + r, cy, 1.0}, {cx - r, cy, 1.0}}, true);
}

