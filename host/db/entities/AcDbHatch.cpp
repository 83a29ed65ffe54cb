/*
 * Keeps a hatch as a plane (normal and elevation), a pattern and a list of boundary loops given in
 * that plane's 2D coordinates. A loop is either a polyline with bulges or a list of edges, and the
 * kPolyline bit of its type says which; readers and filers branch on it. Loops come in from
 * points, edges or database curves, and are then measured, drawn, transformed and filed from the
 * same list. Pattern lines are stored with angle and scale already applied, so changes to either
 * must be carried into them, except for user-defined patterns, whose lines are worked out on
 * demand.
 */
#include "db/AcDbHatch.h"
#include "db/geometry/AcDbCurveChains.h"
#include "db/geometry/AcDbHatchPatterns.h"

#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/HatchLoopGeometry.h"
#include "db/internal/DbImpl.h"
#include "db/internal/RbFiling.h"
#include "db/internal/HostClass.h"
#include "ge/AcGeBulgePolyline.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <cwctype>

using namespace hostdb::curve;
using namespace hostdb::hatch;

ACDB_HOST_CLASS_MEMBERS(AcDbHatch, AcDbEntity, ACRX_T("HATCH"), ACDB_HOST_CONSTRUCTOR(AcDbHatch));

// All fields count, also those the edge's type does not use: two equal line edges with different
// radius values compare as different. Plain numbers are compared without tolerance.
bool AcDbHatchEdge::operator==(const AcDbHatchEdge& o) const
{
    return type == o.type && start == o.start && end == o.end && center == o.center && majorAxis == o.majorAxis &&
           radius == o.radius && ratio == o.ratio && startAngle == o.startAngle && endAngle == o.endAngle &&
           ccw == o.ccw && degree == o.degree && rational == o.rational && periodic == o.periodic && knots == o.knots &&
           controlPoints == o.controlPoints && weights == o.weights && fitPoints == o.fitPoints &&
           startTangent == o.startTangent && endTangent == o.endTangent;
}

AcDbHatch::AcDbHatch() = default;
AcDbHatch::~AcDbHatch() = default;

AcGeVector3d AcDbHatch::normal() const
{
    assertReadEnabled();
    return m_normal;
}
double AcDbHatch::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}
AcDbHatch::HatchPatternType AcDbHatch::patternType() const
{
    assertReadEnabled();
    return HatchPatternType(m_patternType);
}
// The pointer refers to the hatch's own string. The caller must not free it, and it holds only
// until the pattern name changes.
const ACHAR* AcDbHatch::patternName() const
{
    assertReadEnabled();
    return m_patternName.c_str();
}
double AcDbHatch::patternAngle() const
{
    assertReadEnabled();
    return m_patternAngle;
}
double AcDbHatch::patternScale() const
{
    assertReadEnabled();
    return m_patternScale;
}
double AcDbHatch::patternSpace() const
{
    assertReadEnabled();
    return m_patternSpace;
}
bool AcDbHatch::patternDouble() const
{
    assertReadEnabled();
    return m_patternDouble;
}
AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const
{
    assertReadEnabled();
    return HatchStyle(m_style);
}
bool AcDbHatch::associative() const
{
    assertReadEnabled();
    return m_associative;
}
int AcDbHatch::numLoops() const
{
    assertReadEnabled();
    return int(m_loops.size());
}

// Solid fill is not stored as a flag but read from the pattern name, whatever its case: "Solid"
// becomes "SOLID" and matches. Setting the name is therefore what makes a hatch solid.
bool AcDbHatch::isSolidFill() const
{
    assertReadEnabled();
    std::wstring up;
    for (wchar_t c : m_patternName) up += wchar_t(std::towupper(c));
    return up == L"SOLID";
}

// Stored at unit length, which appendJoinedLoop() relies on when it looks at z alone. Loop points
// are plane coordinates and stay as they are, so the hatch turns with its new plane.
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
    if (!usable(normal) || normal.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

// The elevation is the distance of the plane from the world origin along the normal.
Acad::ErrorStatus AcDbHatch::setElevation(double elevation)
{
    if (!usable(elevation)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType patType, const ACHAR* patName)
{
    // The range test relies on kUserDefined being the lowest and kCustomDefined the highest of the
    // pattern types.
    if (patName == nullptr || *patName == 0 || patType < kUserDefined || patType > kCustomDefined)
        return Acad::eInvalidInput;
    // Only predefined names are looked up here; a custom name is accepted as given.
    if (patType == kPreDefined && !acdbIsPredefinedHatchPattern(patName)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Lines of another pattern must go before the new name is set, or fillMissingPatternLines()
    // would find them and keep them. Setting the same type and name again keeps the present lines,
    // including those that came from a file.
    if (patType != m_patternType || m_patternName != patName) m_patternLines.clear();
    m_patternType = Adesk::Int16(patType);
    m_patternName = patName;
    fillMissingPatternLines();
    return Acad::eOk;
}

// Builds the stored lines where a named pattern has none yet. User-defined patterns get theirs
// from patternLines(), a solid fill has none, and lines already present win over the ones looked
// up by name. Type, name, angle and scale must be set before the call, as the lines are made from
// them.
void AcDbHatch::fillMissingPatternLines()
{
    if (m_patternType == kUserDefined || !m_patternLines.empty() || isSolidFill()) return;
    m_patternLines = acdbHatchPatternLines(m_patternName, m_patternAngle, m_patternScale);
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle)
{
    if (!usable(angle)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The stored lines already contain the old angle, so they are turned by the difference. Going
    // from 0.5 to 0.8 radians moves a line at 1.0 to 1.3; its base point and offset turn with it,
    // which keeps the pattern rigid.
    const double turn = angle - m_patternAngle;
    for (PatternLine& l : m_patternLines) {
        l.angle += turn;
        l.base.rotateBy(turn);
        l.offset.rotateBy(turn);
    }
    m_patternAngle = angle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale)
{
    if (!usable(scale) || !(scale > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The stored lines already contain the old scale, so the ratio is applied and not the new
    // scale itself. From 2 to 5 the factor is 2.5, and a dash of 0.5 becomes 1.25. Angles do not
    // change with scale.
    const double factor = scale / m_patternScale;
    for (PatternLine& l : m_patternLines) {
        l.base.set(l.base.x * factor, l.base.y * factor);
        l.offset *= factor;
        for (double& d : l.dashes) d *= factor;
    }
    m_patternScale = scale;
    return Acad::eOk;
}

// Gives the lines in force, by value: the stored ones for a named pattern, or a freshly made set
// for a user-defined one. That is why setPatternSpace() and setPatternDouble() have no stored
// lines to update.
std::vector<AcDbHatch::PatternLine> AcDbHatch::patternLines() const
{
    if (m_patternType != kUserDefined) return m_patternLines;
    // Continuous lines at the angle, the spacing apart; a crossing set at right angles.
    std::vector<PatternLine> lines;
    for (int k = 0; k < (m_patternDouble ? 2 : 1); ++k) {
        PatternLine l;
        l.angle = m_patternAngle + k * AcGe::kHalfPi;
        // The offset stands at right angles to the line and is as long as the spacing. With angle
        // 0 and spacing 2 it is (0, 2); the crossing line at 90 degrees gets (-2, 0).
        l.offset.set(-std::sin(l.angle) * m_patternSpace, std::cos(l.angle) * m_patternSpace);
        lines.push_back(l);
    }
    return lines;
}

int AcDbHatch::numPatternDefinitions() const
{
    assertReadEnabled();
    return isSolidFill() ? 0 : int(patternLines().size());
}

Acad::ErrorStatus AcDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY,
                                                    double& offsetX, double& offsetY, AcGeDoubleArray& dashes) const
{
    assertReadEnabled();
    // A solid fill gives an empty list, so that every index fails, in step with
    // numPatternDefinitions(). The outputs are not touched on a bad index.
    const std::vector<PatternLine> lines = isSolidFill() ? std::vector<PatternLine>() : patternLines();
    if (index < 0 || index >= int(lines.size())) return Acad::eInvalidIndex;
    const PatternLine& l = lines[size_t(index)];
    angle = l.angle;
    baseX = l.base.x;
    baseY = l.base.y;
    offsetX = l.offset.x;
    offsetY = l.offset.y;
    dashes = l.dashes;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternSpace(double space)
{
    if (!usable(space) || !(space > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_patternSpace = space;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setPatternDouble(bool isDouble)
{
    assertWriteEnabled();
    m_patternDouble = isDouble;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style)
{
    if (style < kNormal || style > kIgnore) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_style = Adesk::Int16(style);
    return Acad::eOk;
}

// Changes the flag alone, not the source ids held by the loops. The appendLoop() calls that take
// objects record their ids only while the flag is set, so set it before adding them.
Acad::ErrorStatus AcDbHatch::setAssociative(bool isAssociative)
{
    assertWriteEnabled();
    m_associative = isAssociative;
    return Acad::eOk;
}

// A bad index gives 0, which is also what a loop type without any bits looks like; check the index
// against numLoops() where that matters.
Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const
{
    assertReadEnabled();
    return validIndex(loopIndex) ? m_loops[loopIndex].type : 0;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
    return insertLoopAt(int(m_loops.size()), loopType, vertices, bulges);
}

Acad::ErrorStatus AcDbHatch::insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                          const AcGeDoubleArray& bulges)
{
    // An index equal to the number of loops is allowed and appends, which is how appendLoop() uses
    // this method.
    if (loopIndex < 0 || loopIndex > int(m_loops.size())) return Acad::eInvalidIndex;
    // Two vertices are enough, since arcs can enclose an area between them: two bulges of 1 make a
    // full circle.
    if (vertices.length() < 2) return Acad::eInvalidInput;
    for (const AcGePoint2d& p : vertices)
        if (!usable(p.x) || !usable(p.y)) return Acad::eInvalidInput;
    for (double b : bulges)
        if (!usable(b)) return Acad::eInvalidInput;
    assertWriteEnabled();
    Loop loop;
    // The bit is set whatever the caller passed, because it decides whether vertices or edges are
    // read later on.
    loop.type = loopType | kPolyline;
    loop.vertices = vertices;
    loop.bulges = bulges;
    // Each vertex has the bulge of the segment that starts there, so both arrays must have the
    // same length.
    loop.bulges.setLogicalLength(vertices.length());
    // A last vertex repeating the first closes the loop already.
    if (vertices.length() > 2 && vertices.first().isEqualTo(vertices.last())) {
        // Vertex and bulge go together: the last bulge belonged to the zero-length segment back to
        // the start. A square given with 5 points is stored with 4. The test for more than two
        // vertices keeps a pair of equal points from shrinking to one.
        loop.vertices.removeLast();
        loop.bulges.removeLast();
    }
    m_loops.insert(m_loops.begin() + loopIndex, loop);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const std::vector<AcDbHatchEdge>& edges)
{
    if (edges.empty()) return Acad::eInvalidInput;
    assertWriteEnabled();
    Loop loop;
    // The polyline bit is cleared even if the caller set it; with it, getLoopAt() and the DXF
    // output would look at the empty vertex list instead of these edges.
    loop.type = loopType & ~kPolyline;
    loop.edges = edges;
    m_loops.push_back(loop);
    return Acad::eOk;
}

// Several curves that meet end to end (lines, arcs, open polylines) make one polyline loop; the hatch
// must lie flat, as their joining is done in plan.
Acad::ErrorStatus AcDbHatch::appendJoinedLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds)
{
    // Accepts a unit normal along plus or minus z: for z = -1 the inner absolute value is 1 and
    // the difference 0. A tilted plane is refused.
    if (std::fabs(std::fabs(m_normal.z) - 1.0) >= 1e-12) return Acad::eNotApplicable;
    std::vector<AcDbCurveChain> chains;
    for (const AcDbObjectId& id : dbObjIds) {
        AcDbCurve* cv = AcDbCurve::cast(acdbObjectOf(id));
        if (cv == nullptr) return Acad::eInvalidInput;
        // Each source is open for read just for its turn of the loop; what is needed from it is
        // copied into chains before it is released.
        AcDbObjectAccess::ScopedRead read(cv);
        std::vector<AcDbCurveChain> own;
        // A closed curve has no free ends to join, so it is refused here. One unsuitable object
        // fails the whole call, and the hatch is not changed before insertLoopAt().
        if (cv->isClosed() || !acdbCurveChains(cv, own)) return Acad::eInvalidInput;
        chains.insert(chains.end(), own.begin(), own.end());
    }
    AcGeBulgePolyline loop;
    if (!acdbSingleLoop(chains, loop)) return Acad::eInvalidInput;
    if (m_normal.z < 0) {
        // Seen from below, x runs the other way and so do the arcs.
        for (AcGePoint2d& p : loop.points) p.x = -p.x;
        for (double& b : loop.bulges) b = -b;
    }
    loop.bulges.setLogicalLength(loop.numVerts());
    // Goes through the same checks and the same removal of a repeated last point as a loop given
    // by coordinates. Inserting at the end makes m_loops.back() the new loop, so the ids below
    // land on the right one.
    const Acad::ErrorStatus es = insertLoopAt(int(m_loops.size()), loopType, loop.points, loop.bulges);
    if (es == Acad::eOk && m_associative) m_loops.back().assocIds = dbObjIds;
    return es;
}

// Sends the sources one of two ways. Several objects, or a single open polyline, are joined end to
// end; any other single entity is converted by curveLoop() as a boundary of its own. An empty list
// is refused.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds)
{
    if (dbObjIds.length() > 1) return appendJoinedLoop(loopType, dbObjIds);
    if (dbObjIds.length() != 1) return Acad::eInvalidInput;
    AcDbEntity* ent = AcDbEntity::cast(acdbObjectOf(dbObjIds[0]));
    if (ent == nullptr) return Acad::eNullObjectPointer;
    AcDbObjectAccess::ScopedRead read(ent);
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent); pl && !pl->isClosed()) {
        // An open polyline whose ends meet bounds a loop as curves joined end to end do.
        return appendJoinedLoop(loopType, dbObjIds);
    }
    Loop loop;
    // The conversion fills a local loop, so a failure returns its status with the hatch unchanged.
    const Acad::ErrorStatus es = curveLoop(ent, m_normal, loopType, loop);
    if (es != Acad::eOk) return es;
    // A single vertex bounds nothing. Zero vertices pass, because an edge loop keeps its geometry
    // in edges and leaves this list empty.
    if (loop.vertices.length() == 1) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    if (m_associative) loop.assocIds = dbObjIds;
    m_loops.push_back(loop);
    return Acad::eOk;
}

// Later loops move down by one index, so when removing several, go from the highest index to the
// lowest.
Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex)
{
    if (!validIndex(loopIndex)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_loops.erase(m_loops.begin() + loopIndex);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
    assertReadEnabled();
    if (!validIndex(loopIndex)) return Acad::eInvalidIndex;
    const Loop& loop = m_loops[loopIndex];
    // The type is set before the polyline test, so a caller that gets eInvalidInput can still see
    // what the loop is and ask for its edges instead.
    loopType = loop.type;
    if (!(loop.type & kPolyline)) return Acad::eInvalidInput;
    vertices = loop.vertices;
    bulges = loop.bulges;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, std::vector<AcDbHatchEdge>& edges) const
{
    assertReadEnabled();
    if (!validIndex(loopIndex)) return Acad::eInvalidIndex;
    const Loop& loop = m_loops[loopIndex];
    loopType = loop.type;
    // This overload serves both kinds of loop: a polyline is converted into edges for the caller,
    // while the stored loop stays a polyline.
    edges = loop.type & kPolyline ? polylineEdges(loop) : loop.edges;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const
{
    assertReadEnabled();
    if (!validIndex(loopIndex)) return Acad::eInvalidIndex;
    dbObjIds = m_loops[loopIndex].assocIds;
    return Acad::eOk;
}

// The result is emptied first and then filled in loop order. An object that bounds two loops
// appears twice.
Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& dbObjIds) const
{
    assertReadEnabled();
    dbObjIds.setLogicalLength(0);
    for (const Loop& l : m_loops) dbObjIds.append(l.assocIds);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setAssocObjIdsAt(int loopIndex, const AcDbObjectIdArray& dbObjIds)
{
    if (!validIndex(loopIndex)) return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_loops[loopIndex].assocIds = dbObjIds;
    return Acad::eOk;
}

// Clears the ids of all loops but leaves the associative flag as it was.
Acad::ErrorStatus AcDbHatch::removeAssocObjIds()
{
    assertWriteEnabled();
    for (Loop& l : m_loops) l.assocIds.setLogicalLength(0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::setSeedPoints(const AcGePoint2dArray& seeds)
{
    assertWriteEnabled();
    m_seeds = seeds;
    return Acad::eOk;
}

// Checks the loops without storing anything, so read access is enough. There must be at least one
// loop, and the outline of each needs two or more points with usable coordinates; the first loop
// that fails decides the status.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool)
{
    assertReadEnabled();
    if (m_loops.empty()) return Acad::eInvalidInput;
    for (const Loop& l : m_loops) {
        const AcGePoint2dArray pts = outline(l);
        if (pts.length() < 2) return Acad::eDegenerateGeometry;
        for (const AcGePoint2d& p : pts)
            if (!usable(p.x) || !usable(p.y)) return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const
{
    assertReadEnabled();
    if (m_loops.empty()) return Acad::eInvalidInput;
    // The largest loop is the boundary, the others islands cut out of it.
    double largest = 0, total = 0;
    for (const Loop& l : m_loops) {
        // The sign depends on the direction in which a loop was drawn, so it is dropped; the
        // helper returns twice the area, hence the half.
        const double a = std::fabs(doubleSignedArea(l)) / 2;
        largest = std::max(largest, a);
        total += a;
    }
    // total - largest is the sum of the islands. Loops of 100, 10 and 5 give a total of 115, so
    // the area is 100 - 15 = 85. With a single loop the bracket is 0.
    area = largest - (total - largest);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // The plane's origin is the point (0, 0, elevation) of the hatch's own coordinates, taken to
    // the world.
    plane.set(AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(0, 0, m_elevation), m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    const bool solid = isSolidFill();
    // The fill type belongs to the drawing context and not to the hatch, so it is remembered here
    // and put back after the loops; otherwise what is drawn next would come out filled.
    const AcGiFillType before = mode->subEntityTraits().fillType();
    if (solid) mode->subEntityTraits().setFillType(kAcGiFillAlways);
    for (const Loop& l : m_loops) {
        const AcGePoint2dArray pts = outline(l);
        std::vector<AcGePoint3d> w;
        for (const AcGePoint2d& p : pts) w.push_back(toWorld * AcGePoint3d(p.x, p.y, m_elevation));
        // An outline with fewer than two points is skipped, and the remaining loops are still
        // drawn.
        if (w.size() < 2) continue;
        if (solid) {
            mode->geometry().polygon(Adesk::UInt32(w.size()), w.data());
        } else {
            // A polyline is drawn open, so the first point is repeated to close it; a polygon
            // closes by itself.
            w.push_back(w.front());
            mode->geometry().polyline(Adesk::UInt32(w.size()), w.data(), &m_normal);
        }
    }
    if (solid) mode->subEntityTraits().setFillType(before);
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbHatch::subTransformBy(const AcGeMatrix3d& xform)
{
    // Arcs hold one radius and the pattern one scale, so a transform that stretches directions
    // differently could not be expressed and is refused before anything changes.
    if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
    AcGeVector3d n = m_normal;
    n.transformBy(xform);
    assertWriteEnabled();
    // Must be taken while m_normal is still the old one; the new normal is stored only after all
    // points have been moved.
    const AcGeMatrix3d oldToWorld = AcGeMatrix3d::planeToWorld(m_normal);
    // The transform may have scaled the vector, so it is brought back to unit length before the
    // new plane is built from it.
    n = n.normal();
    const AcGeMatrix3d newToPlane = AcGeMatrix3d::worldToPlane(n);
    // move() overwrites m_elevation with each point, so the old value is kept apart. Reading the
    // member instead would lift the second point from a height already transformed.
    const double elevation = m_elevation;
    // Each 2D point goes to the world, through the transform and into the new plane.
    auto move = [&](AcGePoint2d& p) {
        AcGePoint3d w = oldToWorld * AcGePoint3d(p.x, p.y, elevation);
        w.transformBy(xform);
        const AcGePoint3d q = newToPlane * w;
        p.set(q.x, q.y);
        m_elevation = q.z;
    };
    // A vector is moved as the difference of two moved points, so any translation cancels out and
    // just rotation, mirroring and scale remain.
    auto moveVec = [&](AcGeVector2d& v) {
        AcGePoint2d o(0, 0), e(v.x, v.y);
        move(o);
        move(e);
        v = e - o;
    };
    // A negative determinant means a mirror. Both plane frames are right-handed, so the mirror
    // shows in the 2D coordinates and reverses the sense of arcs there: bulges change sign and ccw
    // flips.
    const bool mirror = xform.det() < 0;
    const double s = xform.scale();
    for (Loop& l : m_loops) {
        for (AcGePoint2d& p : l.vertices) move(p);
        if (mirror)
            for (double& b : l.bulges) b = -b;
        for (AcDbHatchEdge& e : l.edges) {
            switch (e.type) {
                case AcDbHatchEdge::kLine:
                    move(e.start);
                    move(e.end);
                    break;
                case AcDbHatchEdge::kCirArc: {
                    // Angles follow the arc's start direction through the transform.
                    AcGePoint2d c = e.center,
                                a = e.center + AcGeVector2d(std::cos(e.startAngle), std::sin(e.startAngle));
                    move(c);
                    move(a);
                    // The unit point in the start direction shows how far that direction has
                    // turned. For a quarter turn of an arc starting at 0, a - c points to 90
                    // degrees, so rot is 90 degrees and is added to both ends.
                    const double rot = (a - c).angle() - e.startAngle;
                    e.center = c;
                    e.radius *= s;
                    e.startAngle += rot;
                    e.endAngle += rot;
                    if (mirror) e.ccw = !e.ccw;
                    break;
                }
                // The angles of an elliptical edge are counted from its major axis, so moving the
                // axis carries them along. The ratio of the axes does not change under uniform
                // scale.
                case AcDbHatchEdge::kEllArc:
                    move(e.center);
                    moveVec(e.majorAxis);
                    if (mirror) e.ccw = !e.ccw;
                    break;
                // Knots and weights are unaffected by such a transform. Control and fit points
                // move as points, whereas the tangents are directions and must not pick up the
                // translation.
                case AcDbHatchEdge::kSpline:
                    for (AcGePoint2d& p : e.controlPoints) move(p);
                    for (AcGePoint2d& p : e.fitPoints) move(p);
                    moveVec(e.startTangent);
                    moveVec(e.endTangent);
                    break;
            }
        }
    }
    for (AcGePoint2d& p : m_seeds) move(p);
    // Without loops or seeds nothing has called move(), so the elevation would still be the old
    // one. Moving the plane's origin is done for that side effect; raising an empty hatch by 5
    // along its normal adds 5 here.
    if (m_loops.empty() && m_seeds.isEmpty()) {
        AcGePoint2d o(0, 0);
        move(o);
    }
    m_normal = n;
    // The stored lines contain the scale, so both must be multiplied together; otherwise the ratio
    // in setPatternScale() would later be wrong.
    m_patternScale *= s;
    for (PatternLine& l : m_patternLines) {
        l.base.set(l.base.x * s, l.base.y * s);
        l.offset *= s;
        for (double& d : l.dashes) d *= s;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Without loops there is nothing to measure: the caller's extents stay as they were and the
    // status says so.
    if (m_loops.empty()) return Acad::eInvalidExtents;
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(m_normal);
    for (const Loop& l : m_loops)
        for (const AcGePoint2d& p : outline(l)) extents.addPoint(toWorld * AcGePoint3d(p.x, p.y, m_elevation));
    return Acad::eOk;
}

namespace {
// Writes every field whatever the edge type, so all edges share one layout. Each list is preceded
// by its count. dwgInEdge() reads in exactly this order, so a change here must be made there as
// well.
void dwgOutEdge(AcDbDwgFiler* f, const AcDbHatchEdge& e)
{
    f->writeInt16(Adesk::Int16(e.type));
    f->writePoint2d(e.start);
    f->writePoint2d(e.end);
    f->writePoint2d(e.center);
    f->writeVector2d(e.majorAxis);
    f->writeDouble(e.radius);
    f->writeDouble(e.ratio);
    f->writeDouble(e.startAngle);
    f->writeDouble(e.endAngle);
    f->writeBool(e.ccw);
    f->writeInt16(Adesk::Int16(e.degree));
    f->writeBool(e.rational);
    f->writeBool(e.periodic);
    f->writeInt32(e.knots.length());
    for (double k : e.knots) f->writeDouble(k);
    f->writeInt32(e.controlPoints.length());
    for (const AcGePoint2d& p : e.controlPoints) f->writePoint2d(p);
    f->writeInt32(e.weights.length());
    for (double w : e.weights) f->writeDouble(w);
    f->writeInt32(e.fitPoints.length());
    for (const AcGePoint2d& p : e.fitPoints) f->writePoint2d(p);
    f->writeVector2d(e.startTangent);
    f->writeVector2d(e.endTangent);
}

// Counts read from a file are checked before anything is allocated for them.
bool readCount(AcDbDwgFiler* f, Adesk::Int32& n)
{
    f->readInt32(&n);
    if (f->filerStatus() != Acad::eOk) return false;
    // The limit is 16,777,216. A count outside the range also marks the filer as failed, because
    // callers answer a false result by returning filerStatus(), which would otherwise still be
    // eOk.
    if (n < 0 || n > (1 << 24)) {
        f->setFilerStatus(Acad::eInvalidInput);
        return false;
    }
    return true;
}

bool dwgInEdge(AcDbDwgFiler* f, AcDbHatchEdge& e)
{
    // The filer reads 16-bit values while the edge keeps an enum and a degree of another type, so
    // both pass through locals.
    Adesk::Int16 type = 1, degree = 3;
    f->readInt16(&type);
    e.type = AcDbHatchEdge::Type(type);
    f->readPoint2d(&e.start);
    f->readPoint2d(&e.end);
    f->readPoint2d(&e.center);
    f->readVector2d(&e.majorAxis);
    f->readDouble(&e.radius);
    f->readDouble(&e.ratio);
    f->readDouble(&e.startAngle);
    f->readDouble(&e.endAngle);
    f->readBool(&e.ccw);
    f->readInt16(&degree);
    e.degree = degree;
    f->readBool(&e.rational);
    f->readBool(&e.periodic);
    Adesk::Int32 n = 0;
    // The same n serves the four lists in turn, in the order knots, control points, weights, fit
    // points.
    if (!readCount(f, n)) return false;
    for (int i = 0; i < n; ++i) {
        double k = 0;
        f->readDouble(&k);
        e.knots.append(k);
    }
    if (!readCount(f, n)) return false;
    for (int i = 0; i < n; ++i) {
        AcGePoint2d p;
        f->readPoint2d(&p);
        e.controlPoints.append(p);
    }
    if (!readCount(f, n)) return false;
    for (int i = 0; i < n; ++i) {
        double w = 0;
        f->readDouble(&w);
        e.weights.append(w);
    }
    if (!readCount(f, n)) return false;
    for (int i = 0; i < n; ++i) {
        AcGePoint2d p;
        f->readPoint2d(&p);
        e.fitPoints.append(p);
    }
    f->readVector2d(&e.startTangent);
    f->readVector2d(&e.endTangent);
    // The fields between the counts are not checked one by one; a failure among them shows in the
    // filer's status here.
    return f->filerStatus() == Acad::eOk;
}
}  // namespace

// The order of these writes is the file layout, with no codes to tell fields apart, so
// dwgInFields() has to match it step by step.
Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    filer->writeInt16(m_patternType);
    filer->writeString(m_patternName.c_str());
    filer->writeDouble(m_patternAngle);
    filer->writeDouble(m_patternScale);
    filer->writeDouble(m_patternSpace);
    filer->writeBool(m_patternDouble);
    filer->writeInt16(m_style);
    filer->writeBool(m_associative);
    filer->writeInt32(Adesk::Int32(m_loops.size()));
    for (const Loop& l : m_loops) {
        filer->writeInt32(l.type);
        filer->writeInt32(l.vertices.length());
        for (int i = 0; i < l.vertices.length(); ++i) {
            filer->writePoint2d(l.vertices[i]);
            // The bulges have no count of their own: one is written per vertex, with 0 where the
            // array is shorter, since the reader expects a pair each time.
            filer->writeDouble(i < l.bulges.length() ? l.bulges[i] : 0.0);
        }
        // Vertices and edges are both written for all loops; the list a loop does not use is filed
        // with count 0.
        filer->writeInt32(Adesk::Int32(l.edges.size()));
        for (const AcDbHatchEdge& e : l.edges) dwgOutEdge(filer, e);
        filer->writeInt32(l.assocIds.length());
        // A soft pointer refers to the boundary object without owning it.
        for (const AcDbObjectId& id : l.assocIds) filer->writeSoftPointerId(AcDbSoftPointerId(id));
    }
    filer->writeInt32(m_seeds.length());
    for (const AcGePoint2d& p : m_seeds) filer->writePoint2d(p);
    // The pattern lines a file gave last, so that hatches filed before they were kept still read.
    filer->writeInt32(Adesk::Int32(m_patternLines.size()));
    for (const PatternLine& l : m_patternLines) {
        filer->writeDouble(l.angle);
        filer->writePoint2d(l.base);
        filer->writeVector2d(l.offset);
        filer->writeInt32(l.dashes.length());
        for (double d : l.dashes) filer->writeDouble(d);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readVector3d(&m_normal);
    filer->readDouble(&m_elevation);
    filer->readInt16(&m_patternType);
    filer->readString(m_patternName);
    filer->readDouble(&m_patternAngle);
    filer->readDouble(&m_patternScale);
    filer->readDouble(&m_patternSpace);
    filer->readBool(&m_patternDouble);
    filer->readInt16(&m_style);
    filer->readBool(&m_associative);
    Adesk::Int32 nLoops = 0;
    if (!readCount(filer, nLoops)) return filer->filerStatus();
    // Loops are gathered in a local and stored at the end, so a read that breaks off leaves the
    // loops the hatch had. The plane and pattern fields above are read straight into the members.
    std::vector<Loop> loops;
    for (int li = 0; li < nLoops; ++li) {
        Loop l;
        Adesk::Int32 n = 0;
        filer->readInt32(&l.type);
        if (!readCount(filer, n)) return filer->filerStatus();
        for (int i = 0; i < n; ++i) {
            AcGePoint2d p;
            double b = 0;
            filer->readPoint2d(&p);
            filer->readDouble(&b);
            l.vertices.append(p);
            l.bulges.append(b);
        }
        if (!readCount(filer, n)) return filer->filerStatus();
        for (int i = 0; i < n; ++i) {
            AcDbHatchEdge e;
            if (!dwgInEdge(filer, e)) return filer->filerStatus();
            l.edges.push_back(e);
        }
        if (!readCount(filer, n)) return filer->filerStatus();
        for (int i = 0; i < n; ++i) {
            AcDbSoftPointerId id;
            filer->readSoftPointerId(&id);
            l.assocIds.append(id);
        }
        loops.push_back(l);
    }
    Adesk::Int32 nSeeds = 0;
    if (!readCount(filer, nSeeds)) return filer->filerStatus();
    // The object may already hold seeds when it is read again, so they are cleared before the new
    // ones are appended.
    m_seeds.setLogicalLength(0);
    for (int i = 0; i < nSeeds; ++i) {
        AcGePoint2d p;
        filer->readPoint2d(&p);
        m_seeds.append(p);
    }
    std::vector<PatternLine> lines;
    const auto* memory = dynamic_cast<const AcDbDwgMemoryFiler*>(filer);
    Adesk::Int32 nLines = 0;
    // Data in a memory filer may end without the pattern line count. It is asked first whether an
    // integer comes next, and if not, the count stays 0 and nothing is read. Other filers go
    // straight to readCount().
    if ((memory == nullptr || memory->peekKind() == AcDbDwgMemoryFiler::kInt32) && !readCount(filer, nLines))
        return filer->filerStatus();
    for (int i = 0; i < nLines; ++i) {
        PatternLine l;
        Adesk::Int32 nDashes = 0;
        filer->readDouble(&l.angle);
        filer->readPoint2d(&l.base);
        filer->readVector2d(&l.offset);
        if (!readCount(filer, nDashes)) return filer->filerStatus();
        for (int k = 0; k < nDashes; ++k) {
            double d = 0.0;
            filer->readDouble(&d);
            l.dashes.append(d);
        }
        lines.push_back(l);
    }
    // The lines must be in place before fillMissingPatternLines() runs, so that it builds a set
    // from name, angle and scale only where none was read.
    m_patternLines = lines;
    m_loops = loops;
    fillMissingPatternLines();
    return filer->filerStatus();
}

// Exchange format: plane, pattern name, solid flag, associativity, the loops (polyline loops with their
// vertices and bulges, edge loops edge by edge), their source objects, style, pattern type and parameters,
// seed points.
Acad::ErrorStatus AcDbHatch::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    auto code = [](int c) { return AcDb::DxfCode(c); };
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbHatch"));
    // Only z carries information here: it is the elevation, and the reader takes back just that.
    filer->writePoint3d(code(10), AcGePoint3d(0, 0, m_elevation));
    filer->writeVector3d(code(210), m_normal);
    filer->writeString(code(2), m_patternName.c_str());
    const bool solid = isSolidFill();
    filer->writeInt16(code(70), solid ? 1 : 0);
    filer->writeInt16(code(71), m_associative ? 1 : 0);
    filer->writeInt32(code(91), Adesk::Int32(m_loops.size()));
    for (const Loop& l : m_loops) {
        filer->writeInt32(code(92), l.type);
        if (l.type & kPolyline) {
            // Group 72 announces whether bulges follow. A loop of straight segments writes 0 and
            // no group 42, which dxfInFields() relies on when it decides whether to look for them.
            bool bulged = false;
            for (double b : l.bulges) bulged = bulged || b != 0.0;
            filer->writeInt16(code(72), bulged ? 1 : 0);
            filer->writeInt16(code(73), 1);
            filer->writeInt32(code(93), l.vertices.length());
            for (int i = 0; i < l.vertices.length(); ++i) {
                filer->writePoint2d(code(10), l.vertices[i]);
                if (bulged) filer->writeDouble(code(42), i < l.bulges.length() ? l.bulges[i] : 0.0);
            }
        } else {
            filer->writeInt32(code(93), Adesk::Int32(l.edges.size()));
            for (const AcDbHatchEdge& e : l.edges) {
                filer->writeInt16(code(72), Adesk::Int16(e.type));
                switch (e.type) {
                    case AcDbHatchEdge::kLine:
                        filer->writePoint2d(code(10), e.start);
                        filer->writePoint2d(code(11), e.end);
                        break;
                    case AcDbHatchEdge::kCirArc:
                        filer->writePoint2d(code(10), e.center);
                        filer->writeDouble(code(40), e.radius);
                        // Angles are radians in memory and degrees in the file; the reader
                        // multiplies by pi / 180 to get back.
                        filer->writeDouble(code(50), e.startAngle * 180 / AcGe::kPi);
                        filer->writeDouble(code(51), e.endAngle * 180 / AcGe::kPi);
                        filer->writeInt16(code(73), e.ccw ? 1 : 0);
                        break;
                    case AcDbHatchEdge::kEllArc:
                        filer->writePoint2d(code(10), e.center);
                        filer->writePoint2d(code(11), AcGePoint2d(e.majorAxis.x, e.majorAxis.y));
                        filer->writeDouble(code(40), e.ratio);
                        filer->writeDouble(code(50), e.startAngle * 180 / AcGe::kPi);
                        filer->writeDouble(code(51), e.endAngle * 180 / AcGe::kPi);
                        filer->writeInt16(code(73), e.ccw ? 1 : 0);
                        break;
                    case AcDbHatchEdge::kSpline:
                        filer->writeInt32(code(94), e.degree);
                        filer->writeInt16(code(73), e.rational ? 1 : 0);
                        filer->writeInt16(code(74), e.periodic ? 1 : 0);
                        // Both counts come before either list, and the reader takes them in the
                        // same order.
                        filer->writeInt32(code(95), e.knots.length());
                        filer->writeInt32(code(96), e.controlPoints.length());
                        for (double k : e.knots) filer->writeDouble(code(40), k);
                        for (int i = 0; i < e.controlPoints.length(); ++i) {
                            filer->writePoint2d(code(10), e.controlPoints[i]);
                            // A rational spline writes a weight with each control point, and 1
                            // where the list is too short.
                            if (e.rational) filer->writeDouble(code(42), i < e.weights.length() ? e.weights[i] : 1.0);
                        }
                        filer->writeInt32(code(97), e.fitPoints.length());
                        for (const AcGePoint2d& p : e.fitPoints) filer->writePoint2d(code(11), p);
                        // The tangents are written only together with fit points; the reader
                        // demands them under the same condition.
                        if (e.fitPoints.length()) {
                            filer->writePoint2d(code(12), AcGePoint2d(e.startTangent.x, e.startTangent.y));
                            filer->writePoint2d(code(13), AcGePoint2d(e.endTangent.x, e.endTangent.y));
                        }
                        break;
                }
            }
        }
        filer->writeInt32(code(97), l.assocIds.length());
        for (const AcDbObjectId& id : l.assocIds) filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    }
    filer->writeInt16(code(75), m_style);
    filer->writeInt16(code(76), m_patternType);
    // A solid fill has no angle, scale or lines to write, so the whole pattern group is left out.
    if (!solid) {
        filer->writeDouble(code(52), m_patternAngle * 180 / AcGe::kPi);
        // A user-defined pattern's group 41 is its spacing.
        filer->writeDouble(code(41), m_patternType == kUserDefined ? m_patternSpace : m_patternScale);
        filer->writeInt16(code(77), m_patternDouble ? 1 : 0);
        // For a user-defined pattern these are the computed lines, so the file carries explicit
        // lines for it too; on reading they are dropped and worked out again.
        const std::vector<PatternLine> lines = patternLines();
        filer->writeInt16(code(78), Adesk::Int16(lines.size()));
        for (const PatternLine& l : lines) {
            filer->writeDouble(code(53), l.angle * 180 / AcGe::kPi);
            filer->writeDouble(code(43), l.base.x);
            filer->writeDouble(code(44), l.base.y);
            filer->writeDouble(code(45), l.offset.x);
            filer->writeDouble(code(46), l.offset.y);
            filer->writeInt16(code(79), Adesk::Int16(l.dashes.length()));
            for (double d : l.dashes) filer->writeDouble(code(49), d);
        }
    }
    filer->writeInt32(code(98), m_seeds.length());
    for (const AcGePoint2d& p : m_seeds) filer->writePoint2d(code(10), p);
    return filer->filerStatus();
}

namespace {
// Sequential reading of the hatch groups: each expect* takes the next item if it has the code.
struct HatchReader {
    AcDbDxfFiler* f;
    resbuf rb;
    // Once false it stays false: next() then returns at once without reading, so a run of calls
    // can be made and checked at the end.
    bool ok = true;
    // For optional groups. An item with another code is pushed back for the next call and is no
    // error; a failed read ends the whole sequence. After true, the value is in rb.
    bool next(int code)
    {
        if (!ok) return false;
        if (f->readItem(&rb) != Acad::eOk) return ok = false;
        if (rb.restype != code) {
            f->pushBackItem();
            return false;
        }
        return true;
    }
    bool expect(int code)
    {
        if (next(code)) return true;
        // Reported only while ok still holds, so a failed read is not covered by a second message.
        // The item was pushed back, but rb still has its code for the text.
        if (ok) f->setError(Acad::eBadDxfSequence, ACRX_T("填充: 应为组码 %d，实为 %d"), code, int(rb.restype));
        return ok = false;
    }
    double real(int code) { return expect(code) ? rb.resval.rreal : 0.0; }
    int integer(int code)
    {
        if (!expect(code)) return 0;
        // The code decides which member of the result union was filled; reading the other one
        // would give a wrong number.
        return acutValueKind(code) == AdsValueKind::kLong ? int(rb.resval.rlong) : rb.resval.rint;
    }
    AcGePoint2d point(int code)
    {
        return expect(code) ? AcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]) : AcGePoint2d();
    }
    int count(int code)
    {
        const int n = integer(code);
        // Same limit as for DWG counts. On failure the result is 0, so a loop running up to it
        // does not start.
        if (ok && (n < 0 || n > (1 << 24))) {
            f->setError(Acad::eBadDxfSequence, ACRX_T("填充: 个数 %d (组码 %d) 不可能"), n, code);
            ok = false;
        }
        return ok ? n : 0;
    }
};
}  // namespace

Acad::ErrorStatus AcDbHatch::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbHatch"))) return Acad::eBadDxfSequence;
    // The reader is set up with the filer alone; rb starts zeroed and ok true.
    HatchReader r{filer};
    const double deg = AcGe::kPi / 180;
    if (r.next(10)) m_elevation = r.rb.resval.rpoint[2];
    if (r.next(210)) m_normal.set(r.rb.resval.rpoint[0], r.rb.resval.rpoint[1], r.rb.resval.rpoint[2]);
    if (r.expect(2)) m_patternName = r.rb.resval.rstring ? r.rb.resval.rstring : L"";
    // The solid flag is read to get past it. What counts is the pattern name just read, as
    // isSolidFill() looks at nothing else.
    r.integer(70);
    m_associative = r.integer(71) != 0;
    std::vector<Loop> loops;
    const int nLoops = r.count(91);
    // Testing r.ok in this and the inner loops stops them at the first error, however large the
    // count was.
    for (int li = 0; li < nLoops && r.ok; ++li) {
        Loop l;
        l.type = r.integer(92);
        if (l.type & kPolyline) {
            const bool bulged = r.integer(72) != 0;
            r.integer(73);
            const int n = r.count(93);
            for (int i = 0; i < n && r.ok; ++i) {
                l.vertices.append(r.point(10));
                // Group 42 is looked for only if the loop announced bulges, and a vertex without
                // one gets 0, so both arrays grow together.
                l.bulges.append(bulged && r.next(42) ? r.rb.resval.rreal : 0.0);
            }
        } else {
            const int n = r.count(93);
            for (int i = 0; i < n && r.ok; ++i) {
                AcDbHatchEdge e;
                e.type = AcDbHatchEdge::Type(r.integer(72));
                switch (e.type) {
                    case AcDbHatchEdge::kLine:
                        e.start = r.point(10);
                        e.end = r.point(11);
                        break;
                    case AcDbHatchEdge::kCirArc:
                        e.center = r.point(10);
                        e.radius = r.real(40);
                        e.startAngle = r.real(50) * deg;
                        e.endAngle = r.real(51) * deg;
                        e.ccw = r.integer(73) != 0;
                        break;
                    case AcDbHatchEdge::kEllArc: {
                        e.center = r.point(10);
                        const AcGePoint2d m = r.point(11);
                        e.majorAxis.set(m.x, m.y);
                        e.ratio = r.real(40);
                        e.startAngle = r.real(50) * deg;
                        e.endAngle = r.real(51) * deg;
                        e.ccw = r.integer(73) != 0;
                        break;
                    }
                    case AcDbHatchEdge::kSpline: {
                        e.degree = r.integer(94);
                        e.rational = r.integer(73) != 0;
                        e.periodic = r.integer(74) != 0;
                        const int nk = r.count(95), nc = r.count(96);
                        for (int k = 0; k < nk && r.ok; ++k) e.knots.append(r.real(40));
                        for (int k = 0; k < nc && r.ok; ++k) {
                            e.controlPoints.append(r.point(10));
                            // Weights are optional: the item is taken if it is one, and otherwise
                            // left for the next control point or the fit count.
                            if (r.next(42)) e.weights.append(r.rb.resval.rreal);
                        }
                        if (r.next(97)) {
                            const int nf = r.rb.resval.rlong;
                            if (nf < 0 || nf > (1 << 24)) r.ok = false;
                            for (int k = 0; k < nf && r.ok; ++k) e.fitPoints.append(r.point(11));
                            if (nf > 0) {
                                const AcGePoint2d a = r.point(12), b = r.point(13);
                                e.startTangent.set(a.x, a.y);
                                e.endTangent.set(b.x, b.y);
                            }
                        }
                        break;
                    }
                    default:
                        filer->setError(Acad::eInvalidDxfCode, ACRX_T("填充: 未知的边界类型 %d"), int(e.type));
                        r.ok = false;
                }
                l.edges.push_back(e);
            }
        }
        const int nIds = r.count(97);
        for (int i = 0; i < nIds && r.ok; ++i)
            if (r.expect(330)) l.assocIds.append(acdbRbObjectId(&r.rb));
        loops.push_back(l);
    }
    // Leaves before m_loops is assigned. If the filer itself reports no error, a bad sequence is
    // returned, so a failure cannot pass as success.
    if (!r.ok) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eBadDxfSequence;
    // The rest is optional in files from elsewhere; take what is there. A pattern line starts with its angle
    // (53) and ends with its dashes (49).
    std::vector<PatternLine> lines;
    while (filer->readItem(&r.rb) == Acad::eOk) {
        // Found anew for each item, because adding a line may move the vector's storage. It is
        // null until a group 53 has come, and line values before that are ignored.
        PatternLine* line = lines.empty() ? nullptr : &lines.back();
        switch (r.rb.restype) {
            case 75: m_style = r.rb.resval.rint; break;
            case 76: m_patternType = r.rb.resval.rint; break;
            case 52: m_patternAngle = r.rb.resval.rreal * deg; break;
            // Which member is set depends on the type known so far, so 76 has to come before 41,
            // as dxfOutFields() writes them. After a user-defined type, 41 = 2.5 becomes the
            // spacing; after another type it becomes the scale.
            case 41: (m_patternType == kUserDefined ? m_patternSpace : m_patternScale) = r.rb.resval.rreal; break;
            case 77: m_patternDouble = r.rb.resval.rint != 0; break;
            // The loops have been read by now, so a group 10 at this point is a seed point.
            case 10: m_seeds.append(AcGePoint2d(r.rb.resval.rpoint[0], r.rb.resval.rpoint[1])); break;
            case 53:
                lines.emplace_back();
                lines.back().angle = r.rb.resval.rreal * deg;
                break;
            case 43:
                if (line) line->base.x = r.rb.resval.rreal;
                break;
            case 44:
                if (line) line->base.y = r.rb.resval.rreal;
                break;
            case 45:
                if (line) line->offset.x = r.rb.resval.rreal;
                break;
            case 46:
                if (line) line->offset.y = r.rb.resval.rreal;
                break;
            case 49:
                if (line) line->dashes.append(r.rb.resval.rreal);
                break;
            default: break;
        }
    }
    // Lines of a user-defined pattern are not kept, as patternLines() derives them from angle and
    // spacing. For other patterns an empty list is filled from the name, which needs the angle and
    // scale read above.
    m_patternLines = m_patternType == kUserDefined ? std::vector<PatternLine>() : lines;
    fillMissingPatternLines();
    // A zero normal has no direction to normalise, so it is replaced by the z axis first; other
    // lengths are brought to 1.
    if (m_normal.isZeroLength()) m_normal = AcGeVector3d::kZAxis;
    m_normal.normalize();
    m_loops = loops;
    return Acad::eOk;
}
