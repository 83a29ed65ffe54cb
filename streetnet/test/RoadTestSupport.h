#pragma once
// base started in the test process with the road classes registered, and small builders of paths and roads.
#include <initializer_list>
#include <string>
#include <vector>

#include "streetnet/test/RoadOracle.h"
#include "streetnet/network/RoadLinks.h"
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
// A default road on the path, appended to model space.
AcDbObjectId Road(std::initializer_list<Vert> verts);
// The road's links and radii (all null and 0 when it cannot be opened).
RoadEnds EndsOf(AcDbObjectId id);
void SetEnds(AcDbObjectId id, const RoadEnds& ends);
// The road opens (it was not erased).
bool Alive(AcDbObjectId id);
// The vertices of the road's path, "x,y x,y …" (to six decimals), or "gone".
std::string PathOf(AcDbObjectId id);
// The y of every vertex of the polyline (for edges of a path along the x axis).
bool AllAtY(const AcDbPolyline* pPline, double y, double tol = 1e-9);

// Deletes the entities of the array (pieces handed out by a road or a bay) and empties it.
void DeleteEntities(AcDbVoidPtrArray& items);
// The edge type ("类型") of every entity of the array, 0 for one without.
std::vector<int> EdgeTypes(const AcDbVoidPtrArray& items);

// The cached pieces of a road's last drawing, owned here.
struct Pieces {
    explicit Pieces(const Zph_Road* pRoad);
    Pieces() = default;
    ~Pieces() { DeleteEntities(items); }
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    std::vector<int> types() const { return EdgeTypes(items); }
    bool has(int type) const;
    // The first piece of the type, as a polyline (null when there is none).
    const AcDbPolyline* first(int type) const;
    AcDbVoidPtrArray items;
};
