/*
 * Test entities that show themselves by drawing a path, an arc or the two edges of a street, with
 * their registration as runtime classes. A caller runs registerGeoTestClasses() before it relies
 * on casts or on the drawing of these entities by host code.
 */
#include "db/geometry/test/GeoTestEntities.h"

ACRX_DXF_DEFINE_MEMBERS(GeoDrawnPath, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, GEODRAWNPATH, GeoTests)
ACRX_DXF_DEFINE_MEMBERS(GeoDrawnArc, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, GEODRAWNARC, GeoTests)
ACRX_DXF_DEFINE_MEMBERS(GeoStreet, AcDbLine, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, GEOSTREET, GeoTests)

Adesk::Boolean GeoDrawnPath::subWorldDraw(AcGiWorldDraw* wd)
{
    const Adesk::UInt32 n = static_cast<Adesk::UInt32>(m_pts.size());
    // polygon() draws the side from the last point back to the first itself, so m_pts need not
    // repeat the start.
    if (m_closed)
        wd->geometry().polygon(n, m_pts.data());
    else
        wd->geometry().polyline(n, m_pts.data());
    return Adesk::kTrue;
}

Adesk::Boolean GeoDrawnArc::subWorldDraw(AcGiWorldDraw* wd)
{
    // A full turn is drawn as a circle, which has no start or end; smaller sweeps start at the x
    // axis.
    if (m_sweep >= 6.283185307179586)
        wd->geometry().circle(m_c, m_r, AcGeVector3d::kZAxis);
    else
        wd->geometry().circularArc(m_c, m_r, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, m_sweep);
    return Adesk::kTrue;
}

Adesk::Boolean GeoStreet::subWorldDraw(AcGiWorldDraw* wd)
{
    const AcGePoint3d a = startPoint(), b = endPoint();
    // Half the width, square to the line in plan. A line along +x with width 2 gives (0, -1, 0),
    // so the edges lie at y - 1 and y + 1.
    const AcGeVector3d side = (b - a).normal().crossProduct(AcGeVector3d::kZAxis) * (m_width / 2);
    for (double s : {1.0, -1.0}) {
        const AcGePoint3d edge[2] = {a + side * s, b + side * s};
        wd->geometry().polyline(2, edge);
    }
    return Adesk::kTrue;
}

void registerGeoTestClasses()
{
    // The static initializer runs once however often tests call this. The classes are initialized
    // before the hierarchy is built, so that it includes them.
    static const bool once = [] {
        GeoDrawnPath::rxInit();
        GeoDrawnArc::rxInit();
        GeoStreet::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)once;
}
