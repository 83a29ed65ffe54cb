// AcDb3dSolid as vertical prisms: the prism of an extrusion, subtraction by recording cut prisms, the volume
// slab by slab over the plan regions (scaled by the frame), and the prisms and their frame in the drawing file.
#include <algorithm>
#include <cmath>

#include "db/AcDb3dSolid.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// The world plan of a loop in the plane of the normal ±Z at the elevation.
AcGeBulgePolyline worldLoop(const AcDbRegion::Loop& loop, const AcGeMatrix3d& toWorld, double elevation, bool flip)
{
    AcGeBulgePolyline g;
    g.closed = true;
    for (int i = 0; i < loop.vertices.length(); ++i) {
        const AcGePoint3d p = toWorld * AcGePoint3d(loop.vertices[i].x, loop.vertices[i].y, elevation);
        const double b = i < loop.bulges.length() ? loop.bulges[i] : 0.0;
        g.append(AcGePoint2d(p.x, p.y), flip ? -b : b);
    }
    return g;
}

// The loops of a region in another frame: points moved, bulges turned over for a mirror.
AcGeRegion2d movedPlan(const AcGeRegion2d& plan, const AcGeMatrix3d& m, bool mirror)
{
    auto move = [&](const AcGeBulgePolyline& g) {
        AcGeBulgePolyline out;
        out.closed = true;
        for (int i = 0; i < g.numVerts(); ++i) {
            const AcGePoint3d p = m * AcGePoint3d(g.points[i].x, g.points[i].y, 0);
            out.append(AcGePoint2d(p.x, p.y), mirror ? -g.bulgeAt(i) : g.bulgeAt(i));
        }
        return out;
    };
    std::vector<AcGeRegionFace2d> faces;
    for (const AcGeRegionFace2d& f : plan.faces()) {
        AcGeRegionFace2d moved{move(f.outer), {}};
        for (const AcGeBulgePolyline& h : f.holes) moved.holes.push_back(move(h));
        faces.push_back(moved);
    }
    AcGeRegion2d out;
    out.setFaces(faces);
    return out;
}

const Adesk::Int32 kMaxFiled = 1 << 20;

// The face seen from the other side, with the same edges hidden: a quadrilateral 0 3 2 1, a triangle (its
// third corner repeated) 0 2 1 1.
AcDb3dSolid::Face turnedOver(const AcDb3dSolid::Face& f)
{
    const bool triangle = f.corners[2].isEqualTo(f.corners[3]);
    const int order[2][4] = {{0, 3, 2, 1}, {0, 2, 1, 1}};
    // Edge k of the turned face is the old edge from[k].
    const int from[2][4] = {{3, 2, 1, 0}, {3, 1, 2, 0}};
    AcDb3dSolid::Face t;
    for (int k = 0; k < 4; ++k) {
        t.corners[k] = f.corners[order[triangle][k]];
        if (f.hidden & (1 << from[triangle][k])) t.hidden = Adesk::Int16(t.hidden | (1 << k));
    }
    return t;
}

// Whether the matrix maps vertical prisms onto vertical prisms: a plan similarity (turn, move, uniform
// scale, mirror) with z scaled on its own.
bool KeepsPrisms(const AcGeMatrix3d& m, bool& mirror)
{
    const AcGeVector3d u = m * AcGeVector3d::kXAxis, v = m * AcGeVector3d::kYAxis, w = m * AcGeVector3d::kZAxis;
    const double tol = 1e-9 * std::max(1.0, u.length());
    mirror = u.x * v.y - u.y * v.x < 0;
    return std::fabs(u.z) <= tol && std::fabs(v.z) <= tol && std::fabs(w.x) <= tol && std::fabs(w.y) <= tol &&
           std::fabs(u.length() - v.length()) <= tol && std::fabs(u.dotProduct(v)) <= tol && w.z != 0;
}

}  // namespace

void AcDb3dSolid::setPrismOf(const AcDbRegion* region, double height)
{
    m_prisms.clear();
    const AcGeVector3d n = region->normal();
    if (!n.isParallelTo(AcGeVector3d::kZAxis)) return;
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
    const bool flip = n.z < 0;
    // Outer loops united, then the holes cut, as the region has them.
    AcGeRegion2d plan, holes;
    for (const AcDbRegion::Loop& l : region->loops()) {
        AcGeRegion2d one;
        const AcGeBulgePolyline g(l.vertices, l.bulges, true);
        if (AcGeRegion2d::fromLoop(worldLoop(l, toWorld, region->elevation(), flip), one) != AcGeRegion2d::kOk) return;
        (g.signedArea() >= 0 ? plan : holes).booleanOper(AcGeRegion2d::kUnite, one);
    }
    if (plan.booleanOper(AcGeRegion2d::kSubtract, holes) != AcGeRegion2d::kOk || plan.isEmpty()) return;
    const double za = (toWorld * AcGePoint3d(0, 0, region->elevation())).z;
    const double zb = (toWorld * AcGePoint3d(0, 0, region->elevation() + height)).z;
    m_prisms.push_back(Prism{plan, std::min(za, zb), std::max(za, zb), false});
    m_prismFrame = AcGeMatrix3d();
}

const std::vector<AcDb3dSolid::Prism>& AcDb3dSolid::prisms() const
{
    assertReadEnabled();
    return m_prisms;
}

const AcGeMatrix3d& AcDb3dSolid::prismFrame() const
{
    assertReadEnabled();
    return m_prismFrame;
}

Acad::ErrorStatus AcDb3dSolid::booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid)
{
    if (solid == nullptr || solid == this) return Acad::eInvalidInput;
    if (operation != AcDb::kBoolSubtract) return Acad::eNotApplicable;
    assertWriteEnabled();
    if (m_prisms.empty() || solid->m_prisms.empty()) return Acad::eNotApplicable;
    for (const Prism& p : solid->m_prisms)
        if (p.cut) return Acad::eNotApplicable;
    // The tool's prisms in this solid's frame.
    const AcGeMatrix3d rel = m_prismFrame.inverse() * solid->m_prismFrame;
    const bool same = rel.isEqualTo(AcGeMatrix3d());
    bool mirror = false;
    if (!same && !KeepsPrisms(rel, mirror)) return Acad::eNotApplicable;
    solid->assertWriteEnabled();
    for (Prism p : solid->m_prisms) {
        p.cut = true;
        if (!same) {
            p.plan = movedPlan(p.plan, rel, mirror);
            const double za = (rel * AcGePoint3d(0, 0, p.z0)).z, zb = (rel * AcGePoint3d(0, 0, p.z1)).z;
            p.z0 = std::min(za, zb);
            p.z1 = std::max(za, zb);
        }
        m_prisms.push_back(p);
    }
    // The opening's faces bound the void: they face into it.
    for (const Face& f : solid->m_faces) m_faces.push_back(turnedOver(f));
    solid->m_prisms.clear();
    solid->m_faces.clear();
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getMassProp(double& volume, AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_faces.empty()) return Acad::eInvalidInput;
    extents = AcDbExtents();
    for (const Face& f : m_faces)
        for (const AcGePoint3d& p : f.corners) extents.addPoint(p);
    volume = 0;
    if (m_prisms.empty()) {
        // The faces enclose it: the divergence theorem over their triangles (a repeated corner adds nothing).
        for (const Face& f : m_faces)
            for (int k = 1; k < 3; ++k) {
                const AcGeVector3d a = f.corners[0].asVector(), b = f.corners[k].asVector(),
                                   c = f.corners[k + 1].asVector();
                volume += a.dotProduct(b.crossProduct(c)) / 6;
            }
        volume = std::fabs(volume);
        return Acad::eOk;
    }
    // Between two successive prism ends every prism is all in or all out: the plan of the slab is the
    // prisms applied in their order, its area times the slab's height.
    std::vector<double> zs;
    for (const Prism& p : m_prisms) zs.insert(zs.end(), {p.z0, p.z1});
    std::sort(zs.begin(), zs.end());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    for (size_t i = 0; i + 1 < zs.size(); ++i) {
        AcGeRegion2d slab;
        for (const Prism& p : m_prisms) {
            if (p.z0 > zs[i] || p.z1 < zs[i + 1]) continue;
            if (slab.booleanOper(p.cut ? AcGeRegion2d::kSubtract : AcGeRegion2d::kUnite, p.plan) != AcGeRegion2d::kOk)
                return Acad::eGeneralModelingFailure;
        }
        volume += slab.area() * (zs[i + 1] - zs[i]);
    }
    volume *= std::fabs(m_prismFrame.det());
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::writePrisms(AcDbDwgFiler* filer) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) filer->writeDouble(m_prismFrame.entry[r][c]);
    filer->writeInt32(Adesk::Int32(m_prisms.size()));
    auto writeLoop = [filer](const AcGeBulgePolyline& g) {
        filer->writeInt32(g.numVerts());
        for (int i = 0; i < g.numVerts(); ++i) {
            filer->writePoint2d(g.points[i]);
            filer->writeDouble(g.bulgeAt(i));
        }
    };
    for (const Prism& p : m_prisms) {
        filer->writeDouble(p.z0);
        filer->writeDouble(p.z1);
        filer->writeBool(p.cut);
        filer->writeInt32(Adesk::Int32(p.plan.faces().size()));
        for (const AcGeRegionFace2d& f : p.plan.faces()) {
            filer->writeInt32(Adesk::Int32(f.holes.size()));
            writeLoop(f.outer);
            for (const AcGeBulgePolyline& h : f.holes) writeLoop(h);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dSolid::readPrisms(AcDbDwgFiler* filer)
{
    auto count = [filer]() {
        Adesk::Int32 n = -1;
        filer->readInt32(&n);
        if (filer->filerStatus() == Acad::eOk && (n < 0 || n > kMaxFiled)) filer->setFilerStatus(Acad::eInvalidInput);
        return filer->filerStatus() == Acad::eOk ? n : 0;
    };
    auto readLoop = [&](AcGeBulgePolyline& g) {
        g.closed = true;
        const Adesk::Int32 n = count();
        for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
            AcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            filer->readDouble(&b);
            g.append(p, b);
        }
    };
    AcGeMatrix3d frame;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) filer->readDouble(&frame.entry[r][c]);
    std::vector<Prism> prisms;
    const Adesk::Int32 n = count();
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Prism p;
        filer->readDouble(&p.z0);
        filer->readDouble(&p.z1);
        filer->readBool(&p.cut);
        std::vector<AcGeRegionFace2d> faces;
        const Adesk::Int32 nf = count();
        for (Adesk::Int32 f = 0; f < nf && filer->filerStatus() == Acad::eOk; ++f) {
            AcGeRegionFace2d face;
            const Adesk::Int32 holes = count();
            readLoop(face.outer);
            for (Adesk::Int32 h = 0; h < holes && filer->filerStatus() == Acad::eOk; ++h) {
                face.holes.emplace_back();
                readLoop(face.holes.back());
            }
            faces.push_back(face);
        }
        p.plan.setFaces(faces);
        prisms.push_back(p);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_prisms = prisms;
    m_prismFrame = frame;
    return Acad::eOk;
}
