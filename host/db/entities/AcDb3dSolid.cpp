/*
 * Turns a region into a solid by extrusion and keeps the result in two forms: flat faces in
 * m_faces, with arcs cut into chords, and prisms in m_prisms that keep the arcs and are placed by
 * m_prismFrame. Drawing, extents and explosion read the faces alone, while a transform has to
 * update both the faces and the frame so that the two forms agree. A solid can have faces without
 * prisms, for instance when the region's normal is not parallel to Z. The DWG methods file the
 * faces first and then the prisms, and reading must follow the order of writing.
 */
#include "db/AcDb3dSolid.h"

#include <cmath>
#include <set>
#include <utility>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSimpleEntities.h"
#include "db/entities/internal/ModelerGeometry.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGeConstants.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeTriangulate2d.h"
#include "gi/AcGiWorldDraw.h"

ACDB_HOST_CLASS_MEMBERS(AcDb3dSolid, AcDbEntity, ACRX_T("3DSOLID"), ACDB_HOST_CONSTRUCTOR(AcDb3dSolid));

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::~AcDb3dSolid() = default;

namespace {

// Stands where an older record has its face count. dwgInFields accepts counts from 0 to 1 << 24,
// so -2 cannot be mistaken for one.
const Adesk::Int32 kPrismRecord = -2;

// A loop as a polygon: arcs become chords of at most 10 degrees.
std::vector<AcGePoint2d> polygonOf(const AcDbRegion::Loop& loop)
{
    std::vector<AcGePoint2d> points;
    const AcGeBulgePolyline g(loop.vertices, loop.bulges, true);
    for (int i = 0; i < g.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = g.seg(i);
        // Only the start is stored, because the end of a segment is the start of the next one and
        // the loop is closed.
        points.push_back(s.p0);
        if (!s.isArc()) continue;
        // A sweep of 95 degrees gives ceil(9.5) = 10 chords, so 9 points follow the start. The
        // minimum of 2 gives even a shallow arc a middle point, so a loop of one arc and its chord
        // still has the three points that extrude asks for.
        const int n = std::max(2, int(std::ceil(std::fabs(s.sweep()) / (AcGe::kPi / 18))));
        for (int k = 1; k < n; ++k) points.push_back(s.pointAt(double(k) / n));
    }
    return points;
}

typedef std::pair<std::pair<double, double>, std::pair<double, double>> Edge;

// The smaller end goes first, so an edge has the same key whichever way it is walked: (1,0)-(0,0)
// and (0,0)-(1,0) agree. Coordinates are compared exactly, without a tolerance.
Edge edgeKey(const AcGePoint2d& a, const AcGePoint2d& b)
{
    auto pa = std::make_pair(a.x, a.y), pb = std::make_pair(b.x, b.y);
    return pa < pb ? Edge(pa, pb) : Edge(pb, pa);
}

}  // namespace

Acad::ErrorStatus AcDb3dSolid::extrude(const AcDbRegion* region, double height, double taperAngle)
{
    // The isfinite test also turns away NaN, which the comparison with 0 lets through.
    if (region == nullptr || height == 0 || !std::isfinite(height)) return Acad::eInvalidInput;
    if (taperAngle != 0) return Acad::eNotApplicable;
    std::vector<std::vector<AcGePoint2d>> loops;
    std::set<Edge> boundary;
    for (const AcDbRegion::Loop& l : region->loops()) {
        std::vector<AcGePoint2d> polygon = polygonOf(l);
        // A degenerate loop is dropped without an error; the call fails only if no loop is left.
        if (polygon.size() < 3) continue;
        for (size_t i = 0; i < polygon.size(); ++i)
            boundary.insert(edgeKey(polygon[i], polygon[(i + 1) % polygon.size()]));
        loops.push_back(polygon);
    }
    if (loops.empty()) return Acad::eInvalidInput;
    const std::vector<std::array<AcGePoint2d, 3>> caps = acgeTriangulateLoops(loops);
    if (caps.empty()) return Acad::eInvalidInput;
    // The checks that can refuse the input are all above this line, so a refused call leaves the
    // solid as it was.
    assertWriteEnabled();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(region->normal());
    const double z0 = region->elevation(), z1 = z0 + height;
    auto world = [&](const AcGePoint2d& p, double z) { return toWorld * AcGePoint3d(p.x, p.y, z); };
    std::vector<Face> faces;
    // A triangle repeats its third corner: its edges are 0 (corner 0 to 1), 1 (1 to 2) and 3 (back to 0).
    auto triangleHidden = [](bool h0, bool h1, bool h2) {
        // Edge 2 of a triangle has no length, so its bit 4 is not used. Hiding the first and last
        // edges gives 1 | 8 = 9.
        return Adesk::Int16((h0 ? 1 : 0) | (h1 ? 2 : 0) | (h2 ? 8 : 0));
    };
    for (const auto& t : caps) {
        bool inner[3];
        // An edge that lies on no loop comes from the triangulation and is hidden. A square cut
        // into two triangles hides just the diagonal they share.
        for (int k = 0; k < 3; ++k) inner[k] = !boundary.count(edgeKey(t[k], t[(k + 1) % 3]));
        Face top, bottom;
        for (int k = 0; k < 3; ++k) top.corners[k] = world(t[k], z1);
        top.corners[3] = top.corners[2];
        top.hidden = triangleHidden(inner[0], inner[1], inner[2]);
        // The bottom faces the other way: t2, t1, t0, so its edges are the top's edges 1, 0 and 2.
        bottom.corners[0] = world(t[2], z0);
        bottom.corners[1] = world(t[1], z0);
        bottom.corners[2] = world(t[0], z0);
        bottom.corners[3] = bottom.corners[2];
        bottom.hidden = triangleHidden(inner[1], inner[0], inner[2]);
        faces.push_back(top);
        faces.push_back(bottom);
    }
    for (const auto& polygon : loops) {
        for (size_t i = 0; i < polygon.size(); ++i) {
            const AcGePoint2d& a = polygon[i];
            const AcGePoint2d& b = polygon[(i + 1) % polygon.size()];
            if (a.isEqualTo(b)) continue;
            Face side;
            // The side runs from a to b at z0 and back at z1. With a positive height it faces
            // outwards on a counterclockwise loop and into the hole on a clockwise one.
            side.corners[0] = world(a, z0);
            side.corners[1] = world(b, z0);
            side.corners[2] = world(b, z1);
            side.corners[3] = world(a, z1);
            faces.push_back(side);
        }
    }
    m_faces = faces;
    // This drops the earlier prisms first and may record none, yet the extrusion still succeeds.
    // booleanOper then refuses the solid, and getMassProp takes the volume from the faces.
    setPrismOf(region, height);
    return Acad::eOk;
}

const std::vector<AcDb3dSolid::Face>& AcDb3dSolid::faces() const
{
    assertReadEnabled();
    return m_faces;
}

bool AcDb3dSolid::isNull() const
{
    assertReadEnabled();
    // This also holds for a solid that booleanOper has subtracted from another one, since that
    // call empties the tool.
    return m_faces.empty();
}

Adesk::Boolean AcDb3dSolid::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    for (const Face& f : m_faces) {
        for (int i = 0; i < 4; ++i) {
            if (f.hidden & (1 << i)) continue;
            const AcGePoint3d e[2] = {f.corners[i], f.corners[(i + 1) % 4]};
            // Skips edge 2 of a triangle, whose two ends are the repeated corner.
            if (e[0].isEqualTo(e[1])) continue;
            mode->geometry().polyline(2, e, nullptr, -1);
        }
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dSolid::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (Face& f : m_faces)
        for (AcGePoint3d& p : f.corners) p.transformBy(xform);
    // The prisms stay in their own frame, where they are vertical, and the frame collects the
    // transforms. The new one goes on the left because it applies after those already there.
    m_prismFrame = xform * m_prismFrame;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_faces.empty()) return Acad::eInvalidExtents;
    // The points are added to what extents already holds; nothing is reset here.
    for (const Face& f : m_faces)
        for (const AcGePoint3d& p : f.corners) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    for (const Face& f : m_faces) {
        // AcDbFace takes visibility flags, so each hidden bit is inverted: a mask of 9 gives
        // false, true, true, false.
        AcDbFace* face = new AcDbFace(f.corners[0], f.corners[1], f.corners[2], f.corners[3], !(f.hidden & 1),
                                      !(f.hidden & 2), !(f.hidden & 4), !(f.hidden & 8));
        face->setPropertiesFrom(this);
        entitySet.append(face);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // A negative count marks the record that has the prisms after the faces (older records: faces only).
    filer->writeInt32(kPrismRecord);
    filer->writeInt32(Adesk::Int32(m_faces.size()));
    for (const Face& f : m_faces) {
        for (const AcGePoint3d& p : f.corners) filer->writePoint3d(p);
        filer->writeInt16(f.hidden);
    }
    return writePrisms(filer);
}

Acad::ErrorStatus AcDb3dSolid::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    const bool withPrisms = n == kPrismRecord;
    if (withPrisms) filer->readInt32(&n);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Bounds the count before the loop trusts it, and marks the filer as failed too, so that later
    // checks of its status see the error.
    if (n < 0 || n > (1 << 24)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    std::vector<Face> faces;
    for (int i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Face f;
        for (AcGePoint3d& p : f.corners) filer->readPoint3d(&p);
        filer->readInt16(&f.hidden);
        faces.push_back(f);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // An older record ends after its faces, so prisms from an earlier state must not stay beside
    // the new faces.
    m_prisms.clear();
    if (withPrisms && readPrisms(filer) != Acad::eOk) return filer->filerStatus();
    m_faces = faces;
    return Acad::eOk;
}

// The exchange format carries a solid as solid-modeller data, which the host does not write: a DXF file
// gets the solid's faces as 3DFACE records instead (db/dxf), and this text form holds the version alone.
Acad::ErrorStatus AcDb3dSolid::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    return hostdb::modeler::writeGroups(filer);
}

Acad::ErrorStatus AcDb3dSolid::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // Only the filer is passed on, so this call brings in no faces or prisms.
    return hostdb::modeler::skipGroups(filer);
}
