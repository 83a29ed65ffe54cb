/*
 * Builds roads for the in-process tests and reads them back in forms that are easy to compare. The
 * builders turn vertex lists into polylines, polylines into roads, and append those to the
 * session's database; from then on tests hold only ids. The readers open a road by id, copy out
 * what is asked and close it again, so nothing stays open between two assertions. SetUp must run
 * first, since it registers the entity classes.
 */
#include "streetnet/test/RoadTestSupport.h"

#include "sys/CString.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/entity/EntityOps.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbOpen.h"
#include "streetnet/entities/VORoadLbk.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"

// optbook's label decimals are bound by the plug-in; the in-process tests answer its default.
extern "C" void GetBzWs(int& decimals) { decimals = 3; }
// So is symbolchooser's library chooser; in process it chooses nothing.
extern "C" int GetSltRcdNameAndPath(CString, CString, CString, CString&, CString&) { return 0; }

void RoadSession::SetUp()
{
    BaseSession::SetUp();
    Zph_Road::rxInit();
    VOVOCarGang::rxInit();
    VOZph_Coord::rxInit();
    VORoadName::rxInit();
    VORoadLbk::rxInit();
    // Runs after all the rxInit calls, because the new classes take their place in the runtime
    // class tree only here.
    acrxBuildClassHierarchy();
}

// The caller owns the result until it is appended to a database.
AcDbPolyline* MakePline(std::initializer_list<Vert> verts, bool closed)
{
    AcDbPolyline* pPline = new AcDbPolyline();
    unsigned int i = 0;
    for (const Vert& v : verts) pPline->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    pPline->setClosed(closed);
    return pPline;
}

Zph_Road* MakeRoad(std::initializer_list<Vert> verts, bool closed)
{
    Zph_Road* pRoad = new Zph_Road();
    AcDbPolyline* pPath = MakePline(verts, closed);
    pRoad->set(pPath);
    // The road has its own copy of the path by now, so the temporary one can go.
    delete pPath;
    return pRoad;
}

// A failed append marks the test as failed but lets it run on with the returned id.
AcDbObjectId Append(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pEnt, id), 1);
    return id;
}

AcDbObjectId Road(std::initializer_list<Vert> verts) { return Append(MakeRoad(verts)); }

// A road that can't be opened gives a default RoadEnds, so check Alive where that matters.
RoadEnds EndsOf(AcDbObjectId id)
{
    RoadEnds e;
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
    if (road.openStatus() == Acad::eOk) ReadRoadEnds(road.object(), e);
    return e;
}

void SetEnds(AcDbObjectId id, const RoadEnds& ends)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) WriteRoadEnds(road.object(), ends);
}

// False for an erased road and also for an id of another class.
bool Alive(AcDbObjectId id)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
    return road.openStatus() == Acad::eOk;
}

std::string PathOf(AcDbObjectId id)
{
    AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
    if (road.openStatus() != Acad::eOk) return "gone";
    AcDbPolyline path;
    road->getPathLine(path);
    std::string text;
    for (unsigned int i = 0; i < path.numVerts(); ++i) {
        AcGePoint2d p;
        path.getPointAt(i, p);
        char one[64];
        // Rounding to six decimals makes a leftover such as 1e-9 print as 0.
        std::snprintf(one, sizeof one, "%s%g,%g", i ? " " : "", std::round(p.x * 1e6) / 1e6,
                      std::round(p.y * 1e6) / 1e6);
        text += one;
    }
    return text;
}

bool AllAtY(const AcDbPolyline* pPline, double y, double tol)
{
    // An empty or missing line fails, so a piece that was never drawn can't pass.
    if (pPline == nullptr || pPline->numVerts() == 0) return false;
    for (unsigned int i = 0; i < pPline->numVerts(); ++i) {
        AcGePoint2d pt;
        pPline->getPointAt(i, pt);
        if (std::fabs(pt.y - y) > tol) return false;
    }
    return true;
}

// The list is emptied so that no dangling pointers remain in it.
void DeleteEntities(AcDbVoidPtrArray& items)
{
    for (int i = 0; i < items.length(); ++i) delete static_cast<AcDbEntity*>(items[i]);
    items.removeAll();
}

std::vector<int> EdgeTypes(const AcDbVoidPtrArray& items)
{
    std::vector<int> types;
    for (int i = 0; i < items.length(); ++i) {
        int type = 0;
        GetBxType(static_cast<AcDbEntity*>(items[i]), type);
        types.push_back(type);
    }
    return types;
}

Pieces::Pieces(const Zph_Road* pRoad) { pRoad->GetAllBxCurve(items); }

bool Pieces::has(int type) const
{
    const std::vector<int> t = types();
    return std::find(t.begin(), t.end(), type) != t.end();
}

// The result still belongs to items; it is null if no piece has the type or the first such piece
// isn't a polyline.
const AcDbPolyline* Pieces::first(int type) const
{
    const std::vector<int> t = types();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i] == type) return AcDbPolyline::cast(static_cast<AcRxObject*>(items[int(i)]));
    return nullptr;
}
