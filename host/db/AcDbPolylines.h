#pragma once
// Polylines: the lightweight polyline (vertices with bulges and widths in its own plane), the 2D polyline and
// the 3D polyline with their vertex entities. A polyline's parameter is the vertex index plus the fraction of
// the segment that starts there (by length on a straight segment, by swept angle on an arc), so vertex i sits
// at parameter i. The last segment of a closed polyline runs from the last vertex back to the first.
#include "db/AcDbCurve.h"
#include "ge/AcGePoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class AcGeBulgePolyline;
namespace hostdb::curve {
class BulgeCurve;
}

// The curve queries every polyline class answers (declared once here for the three classes).
#define ACDB_POLYLINE_CURVE_QUERIES                                                                                    \
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;                           \
    Acad::ErrorStatus getStartParam(double& param) const override;                                                     \
    Acad::ErrorStatus getEndParam(double& param) const override;                                                       \
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;                                                \
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;                                                  \
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;                                \
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;                         \
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;                                       \
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;                                       \
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;                           \
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;                                  \
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;                            \
    using AcDbCurve::getFirstDeriv;                                                                                    \
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;                             \
    using AcDbCurve::getSecondDeriv;                                                                                   \
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,                      \
                                        Adesk::Boolean extend = false) const override;                                 \
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,                  \
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;      \
    Acad::ErrorStatus getArea(double& area) const override;                                                            \
    Acad::ErrorStatus extend(double newParam) override;                                                                \
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;                         \
    Acad::ErrorStatus reverseCurve() override;                                                                         \
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override

// Derivatives at a vertex are those of the segment starting there (the last segment's at the end). With
// extend, the closest point of an open polyline may lie on its first segment continued backwards or its last
// continued forwards (a line as a ray, an arc as its full circle). getArea answers the area enclosed as if
// closed, positive whatever the direction.

// The lightweight polyline. Widths of -1 in addVertexAt mean "no own width" (the constant width applies).
class AcDbPolyline : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbPolyline* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };
    AcDbPolyline();
    explicit AcDbPolyline(unsigned int num_verts);
    ~AcDbPolyline() override;

    unsigned int numVerts() const;
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
    // The world position of the vertex.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    // A vertex without its own widths answers the constant width.
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    Acad::ErrorStatus getStartWidthAt(unsigned int index, double& startWidth) const;
    Acad::ErrorStatus getEndWidthAt(unsigned int index, double& endWidth) const;
    // Fails (eInvalidInput) when the vertices carry different widths.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    // Sets the width of every segment.
    Acad::ErrorStatus setConstantWidth(double width);
    // The kind of segment index (the last one of an open polyline is kEmpty).
    SegType segType(unsigned int index) const;
    // A segment as world geometry: a straight one as its two ends, an arc as centre, radius, start and end
    // angles (in the polyline's plane, counter-clockwise) and whether it runs clockwise.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGePoint3d& start, AcGePoint3d& end) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGePoint3d& center, double& radius, double& startAngle,
                                  double& endAngle, bool& clockwise) const;
    Adesk::Boolean hasBulges() const;
    Adesk::Boolean hasWidth() const;
    Adesk::Boolean isOnlyLines() const;
    void setClosed(Adesk::Boolean closed);
    bool hasPlinegen() const { return m_plinegen; }
    void setPlinegen(bool plinegen);
    double elevation() const;
    void setElevation(double elev);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // Drops the vertices from numVerts on (reuse) or all of them.
    Acad::ErrorStatus reset(Adesk::Boolean reuse, unsigned int numVerts);

    Adesk::Boolean isClosed() const override { return m_closed; }
    Adesk::Boolean isPlanar() const override { return true; }
    ACDB_POLYLINE_CURVE_QUERIES;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Lines and arcs, one per segment of non-zero length, with the polyline's properties.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: the geometry in the polyline's plane.
    AcGeBulgePolyline bulgeGeometry() const;
    // Host-internal: the curve queries answer from one curve made on first use and kept until the polyline
    // changes (the geometry services keep what they make of it there too).
    const hostdb::curve::BulgeCurve& curve() const;

private:
    struct Vertex {
        AcGePoint2d point;
        double bulge = 0.0;
        double startWidth = -1.0;
        double endWidth = -1.0;
    };
    bool validIndex(unsigned int index) const { return index < m_verts.size(); }
    // Every change starts here (the write check), and the kept curve goes.
    void changing();
    void setGeometry(const AcGeBulgePolyline& pl);
    // The width every segment has, 0 when they differ.
    double uniformWidth() const;
    mutable std::shared_ptr<const hostdb::curve::BulgeCurve> m_curve;
    std::vector<Vertex> m_verts;
    bool m_closed = false;
    bool m_plinegen = false;
    double m_constantWidth = 0.0;
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace AcDb

// The common part of the vertices of the heavy polylines.
class AcDbVertex : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbVertex* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    ~AcDbVertex() override;

protected:
    AcDbVertex();
};

// A vertex of a 2D polyline: position in the polyline's plane (z = elevation), bulge and widths.
class AcDb2dVertex : public AcDbVertex {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb2dVertex* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb2dVertex();
    AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
                 double tangent = 0.0);
    ~AcDb2dVertex() override;

    AcDb::Vertex2dType vertexType() const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);
    double bulge() const;
    Acad::ErrorStatus setBulge(double newVal);
    double startWidth() const;
    Acad::ErrorStatus setStartWidth(double newVal);
    double endWidth() const;
    Acad::ErrorStatus setEndWidth(double newVal);
    bool isTangentUsed() const;
    double tangent() const;
    Acad::ErrorStatus setTangent(double newVal);
    Acad::ErrorStatus useTangent();
    Acad::ErrorStatus ignoreTangent();

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    friend class AcDb2dPolyline;
    struct Fields;
    AcGePoint3d m_position;
    double m_startWidth = 0.0;
    double m_endWidth = 0.0;
    double m_bulge = 0.0;
    Adesk::Int16 m_flags = 0;  // 1 extra vertex by curve fitting, 2 tangent defined, 8 spline vertex, 16 frame
    double m_tangent = 0.0;
};

// A vertex of a 3D polyline: a point in world coordinates.
class AcDb3dPolylineVertex : public AcDbVertex {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb3dPolylineVertex* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb3dPolylineVertex();
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
    ~AcDb3dPolylineVertex() override;

    AcDb::Vertex3dType vertexType() const;
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& pt);

    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    friend class AcDb3dPolyline;
    struct Fields;
    AcGePoint3d m_position;
    Adesk::Int16 m_flags = 32;
};

// The end marker of a polyline's vertices or a block reference's attributes in the exchange format.
class AcDbSequenceEnd : public AcDbEntity {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSequenceEnd* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDbSequenceEnd();
    ~AcDbSequenceEnd() override;
};

// Walks the sub-entities (vertices, attributes) an entity holds, in order.
class AcDbObjectIterator {
public:
    explicit AcDbObjectIterator(std::vector<AcDbEntity*> entities) : m_entities(std::move(entities)) {}
    bool done() const { return m_pos < 0 || m_pos >= int(m_entities.size()); }
    void step(bool backwards = false, bool skipDeleted = true) { m_pos += backwards ? -1 : 1; }
    void start(bool atEnd = false) { m_pos = atEnd ? int(m_entities.size()) - 1 : 0; }
    // The sub-entity the iterator stands on; it belongs to its owner (open and close the owner, not it).
    AcDbEntity* entity() const { return done() ? nullptr : m_entities[m_pos]; }
    // Sub-entities have no ids of their own here (see AcDbHeavyPolylineBase).
    AcDbObjectId objectId() const { return AcDbObjectId::kNull; }

private:
    std::vector<AcDbEntity*> m_entities;
    int m_pos = 0;
};

// Common part of the heavy polylines. The polyline owns its vertex objects: they are filed with it and
// reached through vertexIterator()->entity(), and a change to a vertex is a change to the polyline (open the
// polyline for write first).
class AcDbHeavyPolylineBase : public AcDbCurve {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbHeavyPolylineBase* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    ~AcDbHeavyPolylineBase() override;

    AcDbObjectIterator* vertexIterator() const;
    int numVertices() const { return int(m_vertices.size()); }
    Adesk::Boolean isClosed() const override { return (m_flags & 1) != 0; }
    Adesk::Boolean isPlanar() const override { return true; }

    // Host-internal (the exchange format files the vertices as entities of their own after the polyline).
    std::vector<AcDbEntity*> subEntities() const
    {
        return std::vector<AcDbEntity*>(m_vertices.begin(), m_vertices.end());
    }
    virtual Acad::ErrorStatus adoptSubEntity(AcDbEntity* entity) = 0;

protected:
    AcDbHeavyPolylineBase();
    AcDbHeavyPolylineBase(const AcDbHeavyPolylineBase&) = delete;
    // Takes ownership of the vertex (index -1 appends); a null vertex is refused.
    Acad::ErrorStatus takeVertex(AcDbVertex* vertex, int index = -1);
    void clearVertices();
    // The vertices' own filing, after the polyline's fields.
    Acad::ErrorStatus dwgOutVertices(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInVertices(AcDbDwgFiler* filer, AcRxClass* vertexClass);
    std::vector<AcDbVertex*> m_vertices;
    Adesk::Int16 m_flags = 0;
};

// The 2D (heavy) polyline: vertices with bulges and widths in its plane.
class AcDb2dPolyline : public AcDbHeavyPolylineBase {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb2dPolyline* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb2dPolyline();
    AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                   Adesk::Boolean closed = false, double defStartWidth = 0.0, double defEndWidth = 0.0,
                   const AcGeDoubleArray* bulges = nullptr);
    ~AcDb2dPolyline() override;

    AcDb::Poly2dType polyType() const;
    // A spline type makes the vertices the spline's frame and adds the spline vertices generated from them
    // (SPLINESEGS 8 per frame segment); the fit-curve type fits arcs through the vertices (curveFit); the
    // simple type drops generated vertices and frames again (after a curve fit the segments are straight).
    Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
    // Two arcs between each pair of vertices, smooth at every vertex: the tangent at a vertex is its own
    // when it uses one, else parallel to the line from the vertex before to the one after (at an open
    // end, the direction that makes the end segment one arc); the arcs meet at a generated vertex.
    Acad::ErrorStatus curveFit();
    // The spline of the polyline's own spline type (cubic when it has none), or of the type given with
    // that many vertices per frame segment.
    Acad::ErrorStatus splineFit();
    Acad::ErrorStatus splineFit(AcDb::Poly2dType splineType, Adesk::Int16 splineSegs);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    double elevation() const;
    Acad::ErrorStatus setElevation(double elev);
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    Acad::ErrorStatus getDefaultWidths(double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setDefaultWidths(double startWidth, double endWidth);
    // The polyline takes the vertex (delete it no more); outVertexId stays null.
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& outVertexId, AcDb2dVertex* vertex);
    Acad::ErrorStatus insertVertexAt(int index, AcDb2dVertex* newVertex);
    // The world position of a vertex (its position's x and y lie in the polyline's plane).
    AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

    ACDB_POLYLINE_CURVE_QUERIES;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus adoptSubEntity(AcDbEntity* entity) override;

    // Host-internal: the geometry in the polyline's plane (spline-frame vertices left out).
    AcGeBulgePolyline bulgeGeometry() const;

private:
    std::vector<AcDb2dVertex*> curveVertices() const;
    // The curve of the vertices, kept between queries while the polyline is not written: every change to
    // it or its vertices passes a write of the polyline, which its database counts.
    const hostdb::curve::BulgeCurve& curve() const;
    // The frame vertices (or all, before a first fit) followed by the spline's vertices of the degree.
    void fitSpline(int degree, int segments);
    // Back to the frame's vertices as plain ones (generated curve-fit vertices go too).
    void dropSpline();
    void fitCurve();
    double m_elevation = 0.0;
    double m_thickness = 0.0;
    double m_defStartWidth = 0.0;
    double m_defEndWidth = 0.0;
    Adesk::Int16 m_curveType = 0;  // the smoothing kind: 0 none, 5 quadratic, 6 cubic
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    mutable std::shared_ptr<const hostdb::curve::BulgeCurve> m_curve;
    mutable std::uint32_t m_curveWrites = 0;  // the database's count of the polyline's writes when kept
    mutable bool m_curveKept = false;
};

// The 3D polyline: straight segments between world points.
class AcDb3dPolyline : public AcDbHeavyPolylineBase {
public:
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDb3dPolyline* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    AcDb3dPolyline();
    AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed = false);
    ~AcDb3dPolyline() override;

    AcDb::Poly3dType polyType() const;
    Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
    Acad::ErrorStatus makeClosed();
    Acad::ErrorStatus makeOpen();
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus appendVertex(AcDbObjectId& outVertexId, AcDb3dPolylineVertex* vertex);
    Acad::ErrorStatus insertVertexAt(int index, AcDb3dPolylineVertex* newVertex);
    // The positions of the curve's vertices in order (spline-frame vertices left out).
    AcGePoint3dArray positions() const;

    Adesk::Boolean isPlanar() const override;
    ACDB_POLYLINE_CURVE_QUERIES;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus adoptSubEntity(AcDbEntity* entity) override;

private:
    std::vector<AcDb3dPolylineVertex*> curveVertices() const;
    Adesk::Int16 m_curveType = 0;
};
