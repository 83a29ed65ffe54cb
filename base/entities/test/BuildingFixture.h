#pragma once
// Buildings on rectangular outlines in the working drawing, for the entity and drawing tests.
#include "base/entities/DistBuilding.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbPolylines.h"

// A closed rectangle, counter-clockwise from (x0, y0).
inline AcDbPolyline* Rectangle(double x0, double y0, double width, double height)
{
    auto* pline = new AcDbPolyline();
    const AcGePoint2d corners[] = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + height}, {x0, y0 + height}};
    for (unsigned int i = 0; i < 4; ++i) pline->addVertexAt(i, corners[i]);
    pline->setClosed(Adesk::kTrue);
    return pline;
}

// A building of defaults on the rectangle, not in a database.
inline DistBuilding* Building(double x0, double y0, double width, double height)
{
    auto* building = new DistBuilding();
    AcDbPolyline* outline = Rectangle(x0, y0, width, height);
    building->set(outline);
    delete outline;
    return building;
}
