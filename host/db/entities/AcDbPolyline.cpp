/*
 * Holds a planar polyline as a list of 2D vertices plus one normal and one elevation that place
 * them in the world. A vertex's bulge and widths describe the segment that starts at it, and a
 * negative width means that the polyline's constant width applies. Geometric queries go through a
 * BulgeCurve that curve() builds on demand and caches in m_curve. Editing methods call changing()
 * before they touch the data, which asserts write access and drops that cache; an edit without it
 * would leave queries answering for the old shape. The filers write and read the vertex list
 * itself, not the cached curve.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "db/entities/internal/BulgeCurve.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/PolylineForward.h"
#include "db/internal/HostClass.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <optional>

using namespace hostdb::curve;

ACDB_HOST_CLASS_MEMBERS(AcDbPolyline, AcDbCurve, ACRX_T("LWPOLYLINE"), ACDB_HOST_CONSTRUCTOR(AcDbPolyline));

AcDbPolyline::AcDbPolyline() = default;
// Only reserves room: numVerts() is still 0 afterwards, and vertices come in through
// addVertexAt().
AcDbPolyline::AcDbPolyline(unsigned int num_verts) { m_verts.reserve(num_verts); }
AcDbPolyline::~AcDbPolyline() = default;

unsigned int AcDbPolyline::numVerts() const
{
    assertReadEnabled();
    return unsigned(m_verts.size());
}

// Negative widths are accepted and mean "use the constant width". All four values are tested
// before changing(), so a refused vertex neither asks for write access nor drops the cached curve.
// The 2D point is lifted to z = 0 just to be tested.
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge, double startWidth,
                                            double endWidth)
{
    if (!usable(AcGePoint3d(pt.x, pt.y, 0)) || !usable(bulge) || !usable(startWidth) || !usable(endWidth))
        return Acad::eInvalidInput;
    changing();
    Vertex v;
    v.point = pt;
    v.bulge = bulge;
    v.startWidth = startWidth;
    v.endWidth = endWidth;
    // An index past the end appends, as the platform does.
    m_verts.insert(m_verts.begin() + std::min<size_t>(index, m_verts.size()), v);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int index)
{
    // Tested before changing() because erasing at or past the end is undefined, and a refused call
    // should cost nothing.
    if (!validIndex(index)) return Acad::eInvalidIndex;
    changing();
    m_verts.erase(m_verts.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint2d& pt) const
{
    assertReadEnabled();
    if (!validIndex(index)) return Acad::eInvalidIndex;
    pt = m_verts[index].point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int index, AcGePoint3d& pt) const
{
    assertReadEnabled();
    if (!validIndex(index)) return Acad::eInvalidIndex;
    // Only the plane is needed: building the whole curve here made a walk over the vertices quadratic.
    pt = BulgeCurve(AcGeBulgePolyline(), m_normal, m_elevation).toWorld(m_verts[index].point);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int index, const AcGePoint2d& pt)
{
    if (!validIndex(index)) return Acad::eInvalidIndex;
    if (!usable(AcGePoint3d(pt.x, pt.y, 0))) return Acad::eInvalidInput;
    changing();
    m_verts[index].point = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const
{
    assertReadEnabled();
    if (!validIndex(index)) return Acad::eInvalidIndex;
    bulge = m_verts[index].bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
    if (!validIndex(index)) return Acad::eInvalidIndex;
    if (!usable(bulge)) return Acad::eInvalidInput;
    changing();
    m_verts[index].bulge = bulge;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
    assertReadEnabled();
    if (!validIndex(index)) return Acad::eInvalidIndex;
    const Vertex& v = m_verts[index];
    // Resolves the stored value to the effective one: with a constant width of 2, stored widths of
    // -1 and 0.5 come back as 2 and 0.5.
    startWidth = v.startWidth < 0 ? m_constantWidth : v.startWidth;
    endWidth = v.endWidth < 0 ? m_constantWidth : v.endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
    if (!validIndex(index)) return Acad::eInvalidIndex;
    if (!usable(startWidth) || !usable(endWidth)) return Acad::eInvalidInput;
    changing();
    m_verts[index].startWidth = startWidth;
    m_verts[index].endWidth = endWidth;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartWidthAt(unsigned int index, double& startWidth) const
{
    double e;
    return getWidthsAt(index, startWidth, e);
}

Acad::ErrorStatus AcDbPolyline::getEndWidthAt(unsigned int index, double& endWidth) const
{
    double s;
    return getWidthsAt(index, s, endWidth);
}

// Succeeds only if each vertex's effective widths equal the constant, including the last vertex of
// an open polyline. On failure width is not written. An empty polyline reports its constant width.
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& width) const
{
    assertReadEnabled();
    for (const Vertex& v : m_verts) {
        const double s = v.startWidth < 0 ? m_constantWidth : v.startWidth;
        const double e = v.endWidth < 0 ? m_constantWidth : v.endWidth;
        if (s != m_constantWidth || e != m_constantWidth) return Acad::eInvalidInput;
    }
    width = m_constantWidth;
    return Acad::eOk;
}

// Gives the single width shared by all drawn segments, or 0.0 if they differ. The reference is the
// first vertex's start width, not the constant: an open polyline with constant 0 and vertex widths
// 2/2, 2/2, -1/-1 yields 2 here, while getConstantWidth() refuses it.
double AcDbPolyline::uniformWidth() const
{
    // Besides giving an answer, this keeps size() - 1 below from wrapping around on an empty list.
    if (m_verts.empty()) return m_constantWidth;
    const Vertex& f = m_verts.front();
    const double w = f.startWidth < 0 ? m_constantWidth : f.startWidth;
    // The last vertex of an open polyline starts no segment, so its widths are left out of the
    // comparison.
    const size_t segs = m_closed ? m_verts.size() : m_verts.size() - 1;
    for (size_t i = 0; i < segs; ++i) {
        const Vertex& v = m_verts[i];
        if ((v.startWidth < 0 ? m_constantWidth : v.startWidth) != w ||
            (v.endWidth < 0 ? m_constantWidth : v.endWidth) != w)
            return 0.0;
    }
    return w;
}

Acad::ErrorStatus AcDbPolyline::setConstantWidth(double width)
{
    if (!usable(width) || width < 0) return Acad::eInvalidInput;
    changing();
    m_constantWidth = width;
    // Clears the widths of individual vertices; otherwise they would keep overriding the new
    // constant.
    for (Vertex& v : m_verts) v.startWidth = v.endWidth = -1.0;
    return Acad::eOk;
}

// Classifies the segment that starts at index. The order of the tests matters: a lone vertex is a
// point even when closed, an index that starts no segment is empty, and equal end points are
// caught before an arc is built from them.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int index) const
{
    assertReadEnabled();
    const unsigned n = unsigned(m_verts.size());
    if (n == 1 && index == 0) return kPoint;
    if (index >= n || (!m_closed && index == n - 1)) return kEmpty;
    const Vertex& a = m_verts[index];
    // Wraps around for the closing segment: with 4 vertices, segment 3 runs from vertex 3 to
    // vertex 0.
    const Vertex& b = m_verts[(index + 1) % n];
    if (a.point.isEqualTo(b.point)) return kCoincident;
    return AcGeBulgeSeg2d(a.point, b.point, a.bulge).isArc() ? kArc : kLine;
}

Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int index, AcGePoint3d& start, AcGePoint3d& end) const
{
    const SegType t = segType(index);
    // Also serves as the index check, since segType() answers kEmpty for an index out of range.
    // Coincident ends pass and give two equal points.
    if (t != kLine && t != kCoincident) return Acad::eInvalidInput;
    const BulgeCurve& c = curve();
    start = c.toWorld(m_verts[index].point);
    end = c.toWorld(m_verts[(index + 1) % m_verts.size()].point);
    return Acad::eOk;
}

// The centre is returned in world coordinates, while the angles are measured in the polyline's own
// plane. They are ordered counter-clockwise whichever way the segment runs, and clockwise tells
// the real direction.
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int index, AcGePoint3d& center, double& radius, double& startAngle,
                                            double& endAngle, bool& clockwise) const
{
    if (segType(index) != kArc) return Acad::eInvalidInput;
    const AcGeBulgeSeg2d s(m_verts[index].point, m_verts[(index + 1) % m_verts.size()].point, m_verts[index].bulge);
    center = curve().toWorld(s.center());
    radius = s.radius();
    clockwise = s.sweep() < 0;
    // For an arc that starts at 90 degrees and sweeps -90, a0 is 90 and a1 is 0; the swap below
    // reports 0 to 90 with clockwise set, so the segment's first vertex lies at endAngle.
    const double a0 = s.startAngle(), a1 = s.startAngle() + s.sweep();
    startAngle = normalizeAngle(clockwise ? a1 : a0);
    endAngle = normalizeAngle(clockwise ? a0 : a1);
    return Acad::eOk;
}

// An exact test against zero over all vertices, including the last one of an open polyline
// although no segment starts there.
Adesk::Boolean AcDbPolyline::hasBulges() const
{
    assertReadEnabled();
    for (const Vertex& v : m_verts)
        if (v.bulge != 0.0) return true;
    return false;
}

Adesk::Boolean AcDbPolyline::hasWidth() const
{
    assertReadEnabled();
    if (m_constantWidth != 0.0) return true;
    // The constant is zero at this point, so a negative vertex width resolves to zero and only a
    // positive one counts.
    for (const Vertex& v : m_verts)
        if (v.startWidth > 0 || v.endWidth > 0) return true;
    return false;
}

Adesk::Boolean AcDbPolyline::isOnlyLines() const { return !hasBulges(); }

void AcDbPolyline::setClosed(Adesk::Boolean closed)
{
    changing();
    m_closed = closed;
}
void AcDbPolyline::setPlinegen(bool plinegen)
{
    changing();
    m_plinegen = plinegen;
}
double AcDbPolyline::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}
void AcDbPolyline::setElevation(double elev)
{
    changing();
    // There is no status to return, so an unusable elevation is silently ignored and the old one
    // stays.
    if (usable(elev)) m_elevation = elev;
}
double AcDbPolyline::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}
AcGeVector3d AcDbPolyline::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbPolyline::setThickness(double thickness)
{
    if (!usable(thickness)) return Acad::eInvalidInput;
    changing();
    m_thickness = thickness;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& normal)
{
    if (!usable(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    changing();
    m_normal = normal.normal();
    return Acad::eOk;
}

// With reuse the list is cut down but never extended: 5 vertices reset to 3 leaves 3, reset to 8
// leaves 5. Without it the list is emptied and numVerts only sets its capacity. Closed flag,
// widths, normal and elevation are not touched.
Acad::ErrorStatus AcDbPolyline::reset(Adesk::Boolean reuse, unsigned int numVerts)
{
    changing();
    if (reuse) {
        if (numVerts < m_verts.size()) m_verts.resize(numVerts);
    } else {
        m_verts.clear();
        m_verts.reserve(numVerts);
    }
    return Acad::eOk;
}

// Copies points and bulges in plane coordinates. Widths, normal and elevation are not part of the
// result.
AcGeBulgePolyline AcDbPolyline::bulgeGeometry() const
{
    assertReadEnabled();
    AcGeBulgePolyline pl;
    pl.closed = m_closed;
    for (const Vertex& v : m_verts) pl.append(v.point, v.bulge);
    return pl;
}

// Builds the cached curve on first use after a change. The reference stays good only until the
// cache is dropped, so a caller that goes on to edit must copy the curve or finish with it first.
const BulgeCurve& AcDbPolyline::curve() const
{
    if (!m_curve) m_curve = std::make_shared<const BulgeCurve>(bulgeGeometry(), m_normal, m_elevation);
    return *m_curve;
}

// Must come before the edit, with no call to curve() until the edit is complete; such a call would
// cache a half-changed shape that nothing drops afterwards.
void AcDbPolyline::changing()
{
    assertWriteEnabled();
    m_curve.reset();
}

// Overwrites points and bulges in place, up to the shorter of the two lists, so the vertex count
// and each vertex's widths stay as they are.
void AcDbPolyline::setGeometry(const AcGeBulgePolyline& pl)
{
    m_curve.reset();
    for (size_t i = 0; i < m_verts.size() && int(i) < pl.points.length(); ++i) {
        m_verts[i].point = pl.points[int(i)];
        m_verts[i].bulge = pl.bulgeAt(int(i));
    }
}

ACDB_FORWARD_BULGE_QUERIES(AcDbPolyline)

Acad::ErrorStatus AcDbPolyline::extend(double newParam)
{
    AcGeBulgePolyline out;
    Acad::ErrorStatus es = curve().extendToParam(newParam, out);
    if (es != Acad::eOk) return es;
    // The result is already complete in out, so the curve that produced it can be dropped now. A
    // failed extension returned earlier and left the polyline unchanged.
    changing();
    setGeometry(out);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    AcGeBulgePolyline out;
    Acad::ErrorStatus es = curve().extendToPoint(extendStart, toPoint, out);
    if (es != Acad::eOk) return es;
    changing();
    setGeometry(out);
    return Acad::eOk;
}

// Turns the direction around while keeping the shape. Bulges and widths belong to segments rather
// than points, so they need a different index mapping from the points.
Acad::ErrorStatus AcDbPolyline::reverseCurve()
{
    changing();
    const size_t n = m_verts.size();
    if (n < 2) return Acad::eOk;
    std::vector<Vertex> r(n);
    // Segment i (vertex i to i+1) becomes the segment that runs from vertex i+1 back to vertex i.
    const size_t segs = m_closed ? n : n - 1;
    // A closed polyline keeps vertex 0 first: four vertices become 0, 3, 2, 1. An open one is
    // simply turned round: 3, 2, 1, 0.
    for (size_t i = 0; i < n; ++i) r[i].point = m_verts[(m_closed ? n - i : n - 1 - i) % n].point;
    for (size_t j = 0; j < segs; ++j) {
        // With four closed vertices, new segment 0 runs from 0 to 3 and so takes original segment
        // 3. When open it runs from 3 to 2 and takes original segment 2.
        const size_t from = m_closed ? (n - 1 - j) % n : n - 2 - j;  // the original segment index
        // Travelled backwards, the same arc bends to the other side, hence the sign change; for
        // the same reason start and end widths trade places.
        r[j].bulge = -m_verts[from].bulge;
        r[j].startWidth = m_verts[from].endWidth;
        r[j].endWidth = m_verts[from].startWidth;
    }
    m_verts = r;
    return Acad::eOk;
}

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // Thickness extrudes along the normal; one width on every segment draws the polyline that wide.
    mode->subEntityTraits().setThickness(m_thickness);
    // The width goes only to a recorder. Segments of differing width yield 0 from uniformWidth().
    if (auto* rec = dynamic_cast<AcGiRecorder*>(mode)) rec->setWidth(uniformWidth());
    // Drawing keeps no curve of its own: after a regeneration every polyline of the drawing would hold a
    // second copy of its vertices.
    std::optional<BulgeCurve> drawn;
    const BulgeCurve& c = m_curve ? *m_curve : drawn.emplace(bulgeGeometry(), m_normal, m_elevation);
    const AcGeBulgePolyline& pl = c.geometry();
    // With straight segments only, the whole outline goes out as one polyline, its first point
    // repeated at the end if it is closed. With a bulge anywhere, the segments are emitted one by
    // one below.
    if (!hasBulges()) {
        std::vector<AcGePoint3d> pts;
        for (const AcGePoint2d& p : pl.points) pts.push_back(c.toWorld(p));
        if (m_closed && !pts.empty()) pts.push_back(pts.front());
        if (!pts.empty()) mode->geometry().polyline(Adesk::UInt32(pts.size()), pts.data(), &m_normal);
        return Adesk::kTrue;
    }
    for (int i = 0; i < pl.numSegs(); ++i) {
        const AcGeBulgeSeg2d s = pl.seg(i);
        if (s.isArc()) {
            // The unit vector from the centre to the segment's first point is where the arc
            // begins; the signed sweep then carries the direction of travel.
            const AcGeVector3d start = c.toWorld(s.p0 - s.center()).normal();
            mode->geometry().circularArc(c.toWorld(s.center()), s.radius(), m_normal, start, s.sweep());
        } else {
            const AcGePoint3d pts[2] = {c.toWorld(s.p0), c.toWorld(s.p1)};
            mode->geometry().polyline(2, pts, &m_normal, i);
        }
        // Asked after each segment so that a long polyline can stop partway through when
        // regeneration is cancelled.
        if (mode->regenAbort()) break;
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    // A copy, not a reference: changing() drops the cached curve, yet the loop below still needs
    // the old plane to take vertices to the world.
    const BulgeCurve before = curve();
    // Unequal scaling would turn circular arcs into ellipses, which a bulge cannot express.
    // Straight segments have no such limit. Both refusals come before changing(), so the polyline
    // is then left intact.
    if (hasBulges() && !xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    if (n.isZeroLength()) return Acad::eNotApplicable;
    changing();
    // A reflection reverses the turning sense of each arc, so a bulge of 1 has to become -1.
    const bool mirror = xform.det() < 0;
    const double scale = xform.scale();
    n = n.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    double elev = m_elevation;
    for (size_t i = 0; i < m_verts.size(); ++i) {
        AcGePoint3d w = before.toWorld(m_verts[i].point);
        w.transformBy(xform);
        const AcGePoint3d q = toPlane * w;
        m_verts[i].point.set(q.x, q.y);
        // All vertices share one elevation, so the first vertex's height over the new plane
        // supplies it.
        if (i == 0) elev = q.z;
        if (mirror) m_verts[i].bulge = -m_verts[i].bulge;
        // Only positive widths are scaled here. A negative one stands for the constant width,
        // which is scaled once after the loop.
        if (m_verts[i].startWidth > 0) m_verts[i].startWidth *= scale;
        if (m_verts[i].endWidth > 0) m_verts[i].endWidth *= scale;
    }
    // Without vertices the plane still has to move, so the old plane's origin stands in for the
    // first vertex.
    if (m_verts.empty()) {
        AcGePoint3d o = before.toWorld(AcGePoint2d::kOrigin);
        o.transformBy(xform);
        elev = (toPlane * o).z;
    }
    m_constantWidth *= scale;
    m_thickness *= scale;
    m_normal = n;
    m_elevation = elev;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // An empty polyline has no box, and the caller's extents are left as they came in.
    if (m_verts.empty()) return Acad::eInvalidExtents;
    extents.addExt(curve().extents());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    curve().explode(*this, m_thickness, entitySet);
    return Acad::eOk;
}

// Exchange format: vertex count, flags (1 closed, 128 linetype generation), constant width, elevation,
// thickness, then per vertex its point and, where set, widths and bulge.
Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbPolyline"));
    filer->writeInt32(AcDb::kDxfInt32, Adesk::Int32(m_verts.size()));
    // A closed polyline with linetype generation on writes 1 | 128 = 129.
    filer->writeInt16(AcDb::kDxfInt16, Adesk::Int16((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0)));
    filer->writeDouble(AcDb::DxfCode(43), m_constantWidth);
    if (m_elevation != 0.0) filer->writeDouble(AcDb::kDxfElevation, m_elevation);
    if (m_thickness != 0.0) filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    for (const Vertex& v : m_verts) {
        filer->writePoint2d(AcDb::kDxfXCoord, v.point);
        // When both widths are negative the codes are left out, which marks the vertex as having
        // no width of its own.
        if (v.startWidth >= 0 || v.endWidth >= 0) {
            filer->writeDouble(AcDb::DxfCode(40), std::max(v.startWidth, 0.0));
            filer->writeDouble(AcDb::DxfCode(41), std::max(v.endWidth, 0.0));
        }
        if (v.bulge != 0.0) filer->writeDouble(AcDb::DxfCode(42), v.bulge);
    }
    if (m_normal != AcGeVector3d::kZAxis) filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* filer)
{
    changing();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbPolyline"))) return Acad::eBadDxfSequence;
    m_verts.clear();
    resbuf rb;
    // Stays at -1 when the input has no code 90; the count check at the end is then skipped.
    Adesk::Int32 declared = -1;
    while (filer->readItem(&rb) == Acad::eOk) {
        // The next subclass marker ends this section. It is pushed back so that whoever reads next
        // still finds it.
        if (rb.restype == AcDb::kDxfSubclass) {
            filer->pushBackItem();
            break;
        }
        const double* p = rb.resval.rpoint;
        switch (rb.restype) {
            case 90:
                declared = rb.resval.rlong;
                // Room for the declared vertices (bounded: the count is the file's word, checked below).
                if (declared > 0) m_verts.reserve(size_t(std::min<Adesk::Int32>(declared, 4096)));
                break;
            case 70:
                m_closed = (rb.resval.rint & 1) != 0;
                m_plinegen = (rb.resval.rint & 128) != 0;
                break;
            case 43: m_constantWidth = rb.resval.rreal; break;
            case 38: m_elevation = rb.resval.rreal; break;
            case 39: m_thickness = rb.resval.rreal; break;
            case 10: {
                Vertex v;
                v.point.set(p[0], p[1]);
                m_verts.push_back(v);
                break;
            }
            case 40:
            case 41:
            case 42:
                // These codes carry no vertex index and apply to the latest point read, so one
                // that comes before any code 10 has nothing to attach to.
                if (m_verts.empty())
                    return filer->setError(Acad::eBadDxfSequence, ACRX_T("第一个顶点之前出现组码 %d"), int(rb.restype));
                if (rb.restype == 40) m_verts.back().startWidth = rb.resval.rreal;
                if (rb.restype == 41) m_verts.back().endWidth = rb.resval.rreal;
                if (rb.restype == 42) m_verts.back().bulge = rb.resval.rreal;
                break;
            case 210: m_normal.set(p[0], p[1], p[2]); break;
            default: break;
        }
    }
    // A declared count of 4 followed by only three points is an error, not a shorter polyline.
    if (declared >= 0 && declared != Adesk::Int32(m_verts.size()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("声明 %d 个顶点，实有 %d 个"), declared,
                               int(m_verts.size()));
    // A zero vector cannot be normalised, so it is replaced by the Z axis first.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    return Acad::eOk;
}

// The order here is the format: dwgInFields() reads the same values in the same sequence, with no
// codes to tell them apart. The count comes first because the reader needs it to know how many
// vertices follow. Widths are written raw, so negative ones survive the round trip.
Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(Adesk::Int32(m_verts.size()));
    filer->writeBool(m_closed);
    filer->writeBool(m_plinegen);
    filer->writeDouble(m_constantWidth);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    for (const Vertex& v : m_verts) {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* filer)
{
    changing();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    filer->readBool(&m_closed);
    filer->readBool(&m_plinegen);
    filer->readDouble(&m_constantWidth);
    filer->readDouble(&m_elevation);
    filer->readDouble(&m_thickness);
    filer->readVector3d(&m_normal);
    // If any read above failed, n may not be a real count, so the status is examined before n is
    // used.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Accepts 0 up to 2^26 = 67,108,864 vertices. No memory is reserved from n; the list grows
    // only as vertices are read.
    if (n < 0 || n > (1 << 26)) {
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    m_verts.clear();
    // Testing the filer's status on each pass ends the loop soon after the data runs out, even if
    // n promised far more.
    for (Adesk::Int32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        Vertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        m_verts.push_back(v);
    }
    return filer->filerStatus();
}
