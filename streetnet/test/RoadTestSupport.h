#pragma once
// base started in the test process with the road classes registered, and small builders of paths and roads.
#include <initializer_list>

#include "base/testing/BaseSession.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbEntity;
class AcDbPolyline;
class Zph_Road;

class RoadSession : public BaseSession {
protected:
    void SetUp() override;
};

struct Vert {
    double x, y, bulge = 0.0;
};

// A lightweight polyline in no drawing.
AcDbPolyline* MakePline(std::initializer_list<Vert> verts, bool closed = false);
// A default road on the path (the path is copied and deleted).
Zph_Road* MakeRoad(std::initializer_list<Vert> verts, bool closed = false);
// Appends the entity to model space and closes it.
AcDbObjectId Append(AcDbEntity* pEnt);
// The y of every vertex of the polyline (for edges of a path along the x axis).
bool AllAtY(const AcDbPolyline* pPline, double y, double tol = 1e-9);
