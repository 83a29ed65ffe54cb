// AsdkDczEntity: data and editing, filing, drawing, in that order.
#include "tool/entities/AsdkDczEntity.h"

#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "tool/entities/AnnotationFrame.h"

#include <cmath>

ASDK_DEFINE_MEMBERS(AsdkDczEntity, "VX_DCDIM")

const Adesk::UInt32 AsdkDczEntity::kCurrentVersionNumber = annotation::kAsdkVersion;

AsdkDczEntity::AsdkDczEntity() = default;

// The member initialisers run first, so m_pieces is an empty array when the assignment clears it.
AsdkDczEntity::AsdkDczEntity(const AsdkDczEntity& other) : AcDbEntity() { *this = other; }

AsdkDczEntity& AsdkDczEntity::operator=(const AsdkDczEntity& other)
{
    if (this == &other) return *this;
    m_scale = other.m_scale;
    m_start = other.m_start;
    m_end = other.m_end;
    // The pieces are owned, so sharing other's pointers would delete them twice. The old ones are
    // dropped because they show the old points; worldDraw makes new ones.
    annotation::DeletePieces(m_pieces);
    return *this;
}

AsdkDczEntity::~AsdkDczEntity() { annotation::DeletePieces(m_pieces); }

void AsdkDczEntity::setStartPoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_start = pt;
}

void AsdkDczEntity::setEndPoint(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_end = pt;
}

AcGePoint3d AsdkDczEntity::getStartPoint()
{
    assertReadEnabled();
    return m_start;
}

AcGePoint3d AsdkDczEntity::getEndPoint()
{
    assertReadEnabled();
    return m_end;
}

void AsdkDczEntity::setScale(double scale)
{
    assertWriteEnabled();
    m_scale = scale;
}

double AsdkDczEntity::getScale() const
{
    assertReadEnabled();
    return m_scale;
}

Acad::ErrorStatus AsdkDczEntity::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    // The order sets the indices moveGripPointsAt receives: 0 is the start, 1 the end.
    gripPoints.append(m_start);
    gripPoints.append(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AsdkDczEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Tested ahead of assertWriteEnabled, so a drag without movement does not mark the entity as
    // modified.
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    if (indices.length() == 0) return Acad::eOk;
    if (indices[0] == 0)
        m_start += offset;
    else if (indices[0] == 1)
        m_end += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AsdkDczEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkDczEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    // dwgInFields depends on this exact order of start, end and scale.
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeDouble(m_scale);
    return filer->filerStatus();
}

Acad::ErrorStatus AsdkDczEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgInHead(this, filer);
    if (es != Acad::eOk) return es;
    // Read into locals first, so a failed read leaves the points and the scale as they were.
    AcGePoint3d start, end;
    double scale = 1.0;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readDouble(&scale);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_start = start;
    m_end = end;
    m_scale = scale;
    return filer->filerStatus();
}

// Drawing ---------------------------------------------------------------------------------------------------------

AcArray<void*> AsdkDczEntity::AcGiFiler(AcGiWorldDraw* mode) const
{
    // The caller owns the returned lines: worldDraw keeps them in m_pieces, explode gives them to
    // its own caller. Non-finite input yields an empty array.
    AcArray<void*> pieces;
    if (!annotation::Finite(m_start) || !annotation::Finite(m_end) || !std::isfinite(m_scale)) return pieces;
    auto add = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbLine* pLine = new AcDbLine(a, b);
        annotation::TakeLook(this, pLine);
        if (mode != nullptr) {
            mode->subEntityTraits().setColor(colorIndex());
            mode->geometry().draw(pLine);
        }
        pieces.append(pLine);
    };
    // The axis is added before the length test, so coinciding ends still give one line.
    add(m_start, m_end);
    const AcGeVector3d axis = m_end - m_start;
    // An axis of zero length has no direction for its bars.
    if (axis.isZeroLength()) return pieces;
    const AcGeVector3d d = axis.normal();
    // The axis direction turned by 90 degrees in the XY plane: (1, 0, 0) becomes (0, 1, 0).
    const AcGeVector3d n(-d.y, d.x, 0.0);
    const double s = m_scale;
    // With scale 1, start (0, 0) and end (100, 0), the bars stand at x = 2, 4.5, 98 and 95.5, each
    // from y = 4 to y = -4. The distances ignore the axis length, so on an axis shorter than 9
    // times the scale the inner bars pass each other.
    for (const AcGePoint3d& at :
         {m_start + d * (2 * s), m_start + d * (4.5 * s), m_end - d * (2 * s), m_end - d * (4.5 * s)})
        add(at + n * (4 * s), at - n * (4 * s));
    return pieces;
}

// explode calls AcGiFiler without a context to get new lines, so the ones in m_pieces stay with
// the entity.
ASDK_DEFINE_COMMON_MEMBERS(AsdkDczEntity)
