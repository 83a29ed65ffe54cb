/*
 * Holds a flat or bent face as four corner points and a bit mask of hidden edges, where edge i
 * runs from corner i to the next and edge 3 returns to corner 0. A triangle is stored with its
 * third corner repeated. Drawing walks the edges and leaves out hidden and zero-length ones, while
 * transforms and extents work on the corners alone. The field table at the end ties the same five
 * members to their group codes for filing.
 */
#include "db/AcDbExtents.h"
#include "db/AcDbSimpleEntities.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbFace, AcDbEntity, ACRX_T("3DFACE"), ACDB_HOST_CONSTRUCTOR(AcDbFace));

AcDbFace::AcDbFace() = default;
// The mask stores hidden edges although the arguments say visible, so 0 means that all four show.
// Hiding edges 1 and 3 gives 2 | 8 = 10.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3,
                   Adesk::Boolean e0vis, Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : m_p0(pt0), m_p1(pt1), m_p2(pt2), m_p3(pt3),
      m_invisible(Adesk::Int16((e0vis ? 0 : 1) | (e1vis ? 0 : 2) | (e2vis ? 0 : 4) | (e3vis ? 0 : 8)))
{}
// Repeating pt2 makes edge 2 run from a point to itself, and subWorldDraw() skips it.
AcDbFace::AcDbFace(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, Adesk::Boolean e0vis,
                   Adesk::Boolean e1vis, Adesk::Boolean e2vis, Adesk::Boolean e3vis)
    : AcDbFace(pt0, pt1, pt2, pt2, e0vis, e1vis, e2vis, e3vis)
{}
AcDbFace::~AcDbFace() = default;

Acad::ErrorStatus AcDbFace::getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (index > 3) return Acad::eInvalidIndex;
    const AcGePoint3d* p[4] = {&m_p0, &m_p1, &m_p2, &m_p3};
    point = *p[index];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point)
{
    // Index and point are checked before assertWriteEnabled(), so a rejected call leaves the face
    // unchanged.
    if (index > 3) return Acad::eInvalidIndex;
    if (!usable(point)) return Acad::eInvalidInput;
    assertWriteEnabled();
    AcGePoint3d* p[4] = {&m_p0, &m_p1, &m_p2, &m_p3};
    *p[index] = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::isEdgeVisibleAt(Adesk::UInt16 index, Adesk::Boolean& visible) const
{
    assertReadEnabled();
    if (index > 3) return Acad::eInvalidIndex;
    // With mask 10, index 1 tests bit 2, which is set, so that edge is hidden; index 0 tests bit 1
    // and is visible.
    visible = (m_invisible & (1 << index)) == 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeVisibleAt(Adesk::UInt16 index)
{
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_invisible &= Adesk::Int16(~(1 << index));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::makeEdgeInvisibleAt(Adesk::UInt16 index)
{
    if (index > 3) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_invisible |= Adesk::Int16(1 << index);
    return Acad::eOk;
}

// The visible edges, each as a line of its own.
Adesk::Boolean AcDbFace::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGePoint3d p[4] = {m_p0, m_p1, m_p2, m_p3};
    for (int i = 0; i < 4; ++i) {
        if (m_invisible & (1 << i)) continue;
        // The modulo closes the outline: for i = 3 the edge runs from p[3] to p[0].
        const AcGePoint3d e[2] = {p[i], p[(i + 1) % 4]};
        if (e[0].isEqualTo(e[1])) continue;
        // The edge index goes along as the subentity marker, so a picked line can be traced back
        // to its edge.
        mode->geometry().polyline(2, e, nullptr, i);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbFace::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d* p : {&m_p0, &m_p1, &m_p2, &m_p3}) p->transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbFace::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The corners count even where their edges are hidden.
    for (const AcGePoint3d* p : {&m_p0, &m_p1, &m_p2, &m_p3}) extents.addPoint(*p);
    return Acad::eOk;
}

// Being nested in the class, this struct can name its private members. The table is built on first
// use and then shared by all faces.
struct AcDbFace::Fields {
    static const hostdb::fields::Subclass<AcDbFace>& table()
    {
        static const hostdb::fields::Subclass<AcDbFace> t{ACRX_T("AcDbFace"),
                                                          {{10, &AcDbFace::m_p0},
                                                           {11, &AcDbFace::m_p1},
                                                           {12, &AcDbFace::m_p2},
                                                           {13, &AcDbFace::m_p3},
                                                           {70, &AcDbFace::m_invisible}}};
        return t;
    }
};

ACDB_TABLE_FILING(AcDbFace, AcDbEntity)
