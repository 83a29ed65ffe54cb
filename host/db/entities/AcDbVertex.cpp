/*
 * Implements the vertices of 2D and 3D polylines and the entity that ends their sequence. Each
 * concrete vertex class describes its stored members once in a field table, and its four DWG and
 * DXF methods run the base class first and then hand that table to shared field routines. In DXF a
 * common vertex marker stands between the two levels, so reading and writing have to treat it in
 * the same order. One flags member holds the vertex kind and, for 2D vertices, whether the tangent
 * is used.
 */
#include "db/AcDbPolylines.h"
#include "db/entities/internal/CurveMath.h"
#include "db/entities/internal/FieldTable.h"
#include "db/internal/HostClass.h"

using namespace hostdb::curve;

// The common base is registered without a constructor, unlike the classes below. Its DXF name
// VERTEX is shared by both concrete vertex classes, so the name alone does not tell them apart.
ACDB_HOST_CLASS_MEMBERS(AcDbVertex, AcDbEntity, ACRX_T("VERTEX"), nullptr);
ACDB_HOST_CLASS_MEMBERS(AcDb2dVertex, AcDbVertex, ACRX_T("VERTEX"), ACDB_HOST_CONSTRUCTOR(AcDb2dVertex));
ACDB_HOST_CLASS_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, ACRX_T("VERTEX"),
                        ACDB_HOST_CONSTRUCTOR(AcDb3dPolylineVertex));
ACDB_HOST_CLASS_MEMBERS(AcDbSequenceEnd, AcDbEntity, ACRX_T("SEQEND"), ACDB_HOST_CONSTRUCTOR(AcDbSequenceEnd));

AcDbVertex::AcDbVertex() = default;
AcDbVertex::~AcDbVertex() = default;
AcDbSequenceEnd::AcDbSequenceEnd() = default;
AcDbSequenceEnd::~AcDbSequenceEnd() = default;

namespace {
// Reading and writing share this one string so that the marker written is the one looked for.
const ACHAR* kVertexMarker = ACRX_T("AcDbVertex");

// The marker of the common vertex level (it carries no data of its own).
Acad::ErrorStatus dxfInVertexLevel(AcDbDxfFiler* filer)
{
    return filer->atSubclassData(kVertexMarker) ? Acad::eOk : Acad::eBadDxfSequence;
}
}  // namespace

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : m_position(position), m_startWidth(startWidth), m_endWidth(endWidth), m_bulge(bulge), m_tangent(tangent)
{
    // A tangent of exactly 0 counts as not given, so the used bit stays clear. To use a zero
    // tangent, call setTangent(0) or useTangent afterwards.
    if (tangent != 0.0) m_flags |= 2;
}
AcDb2dVertex::~AcDb2dVertex() = default;

AcDb::Vertex2dType AcDb2dVertex::vertexType() const
{
    assertReadEnabled();
    // The order of the tests decides when several bits are set: flags of 17 (16 + 1) report a
    // control vertex, not a curve-fit one. Bit 2 marks tangent use and has no part in the kind, so
    // flags of 2 still give k2dVertex.
    if (m_flags & 16) return AcDb::k2dSplineCtlVertex;
    if (m_flags & 8) return AcDb::k2dSplineFitVertex;
    if (m_flags & 1) return AcDb::k2dCurveFitVertex;
    return AcDb::k2dVertex;
}

AcGePoint3d AcDb2dVertex::position() const
{
    assertReadEnabled();
    return m_position;
}
double AcDb2dVertex::bulge() const
{
    assertReadEnabled();
    return m_bulge;
}
double AcDb2dVertex::startWidth() const
{
    assertReadEnabled();
    return m_startWidth;
}
double AcDb2dVertex::endWidth() const
{
    assertReadEnabled();
    return m_endWidth;
}
bool AcDb2dVertex::isTangentUsed() const
{
    assertReadEnabled();
    return (m_flags & 2) != 0;
}
double AcDb2dVertex::tangent() const
{
    assertReadEnabled();
    return m_tangent;
}

// As in the other checked setters here, an unusable value returns before the write check and
// leaves the vertex as it was.
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setBulge(double v)
{
    if (!usable(v)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_bulge = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double v)
{
    if (!usable(v)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_startWidth = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double v)
{
    if (!usable(v)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_endWidth = v;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::setTangent(double v)
{
    if (!usable(v)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tangent = v;
    // Setting a tangent also turns it on, even when the value is 0, which differs from the
    // constructor.
    m_flags |= 2;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb2dVertex::useTangent()
{
    assertWriteEnabled();
    m_flags |= 2;
    return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::ignoreTangent()
{
    assertWriteEnabled();
    // Clears the bit but keeps m_tangent, so a later useTangent brings the same angle back. The
    // kind bits are untouched: 18 becomes 16.
    m_flags &= ~2;
    return Acad::eOk;
}

// The position is in the polyline's plane; the polyline transforms its vertices with their plane.
Acad::ErrorStatus AcDb2dVertex::subTransformBy(const AcGeMatrix3d& xform)
{
    // Bulge, widths and tangent stay as they are, so transforming a vertex by itself moves its
    // point and nothing else.
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

// Nested in the class so that it may form pointers to members that are not public.
struct AcDb2dVertex::Fields {
    static const hostdb::fields::Subclass<AcDb2dVertex>& table()
    {
        // Pairs each DXF group code with the member it fills. Both formats and both directions use
        // this table, so a changed row affects all four filing methods. The flags are stored
        // whole, which keeps the vertex kind and the tangent bit together in group 70. The table
        // is a function-local static, built on first use and then shared by all vertices.
        static const hostdb::fields::Subclass<AcDb2dVertex> t{ACRX_T("AcDb2dVertex"),
                                                              {{10, &AcDb2dVertex::m_position},
                                                               {40, &AcDb2dVertex::m_startWidth},
                                                               {41, &AcDb2dVertex::m_endWidth},
                                                               {42, &AcDb2dVertex::m_bulge},
                                                               {70, &AcDb2dVertex::m_flags},
                                                               {50, &AcDb2dVertex::m_tangent, true}}};
        return t;
    }
};

Acad::ErrorStatus AcDb2dVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    // The base level has to be read first, as dwgOutFields writes it first. If it fails, none of
    // the fields in the table are read.
    return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb2dVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb2dVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    // The base data is followed by two markers, the common one and then that of the concrete
    // class. If the common one is missing, the result is eBadDxfSequence and the table is not
    // applied.
    if (es == Acad::eOk) es = dxfInVertexLevel(filer);
    return es != Acad::eOk ? es : hostdb::fields::dxfIn(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb2dVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // The marker has to be written between the base data and the table's fields, because
    // dxfInFields looks for it at that point and fails without it.
    filer->writeString(AcDb::kDxfSubclass, kVertexMarker);
    return hostdb::fields::dxfOut(filer, *this, Fields::table());
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : m_position(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const
{
    assertReadEnabled();
    // Bit 16 is tested before bit 8, so flags of 24 report a control vertex. Other bits do not
    // matter here, and a vertex with neither is a simple one.
    if (m_flags & 16) return AcDb::k3dControlVertex;
    if (m_flags & 8) return AcDb::k3dFitVertex;
    return AcDb::k3dSimpleVertex;
}

AcGePoint3d AcDb3dPolylineVertex::position() const
{
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& pt)
{
    if (!usable(pt)) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_position = pt;
    return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Acad::eOk;
}

// Works like the 2D table but has just the point and the flags, since this class files no widths,
// bulge or tangent.
struct AcDb3dPolylineVertex::Fields {
    static const hostdb::fields::Subclass<AcDb3dPolylineVertex>& table()
    {
        static const hostdb::fields::Subclass<AcDb3dPolylineVertex> t{
            ACRX_T("AcDb3dPolylineVertex"),
            {{10, &AcDb3dPolylineVertex::m_position}, {70, &AcDb3dPolylineVertex::m_flags}}};
        return t;
    }
};

Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    // An error from the base level is returned as it is, before the table touches the position or
    // flags.
    return es != Acad::eOk ? es : hostdb::fields::dwgIn(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
    return es != Acad::eOk ? es : hostdb::fields::dwgOut(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
    // Same sequence as for the 2D vertex: base data, common marker, then the table for this class.
    if (es == Acad::eOk) es = dxfInVertexLevel(filer);
    return es != Acad::eOk ? es : hostdb::fields::dxfIn(filer, *this, Fields::table());
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    // Written even though the common level has no data, since the reader above treats a missing
    // marker as a bad sequence.
    filer->writeString(AcDb::kDxfSubclass, kVertexMarker);
    return hostdb::fields::dxfOut(filer, *this, Fields::table());
}
