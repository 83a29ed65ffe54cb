/*
 * Resizes tree block references by dragging, by given factors or to a crown width. For the drag,
 * start() builds and measures the preview, then drag() runs sampler(), which turns the cursor into
 * a scale, and update(), which puts that scale on the preview. An accepted drag appends the
 * preview, and result then decides who owns it. The two functions on ids work on references
 * already in the drawing and pass over those that do not open for writing.
 */
#include "green/plan/TreeScaling.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"

TreeRadiusJig::TreeRadiusJig(AcDbObjectId blockId, const AcGePoint3d& at) : block(blockId), centre(at), current(at) {}

TreeRadiusJig::~TreeRadiusJig()
{
    // Appended, the preview belongs to the drawing.
    if (result.isNull()) delete m_preview;
}

AcDbEntity* TreeRadiusJig::entity() const { return m_preview; }

void TreeRadiusJig::start()
{
    m_preview = new AcDbBlockReference(centre, block);
    m_preview->setDatabaseDefaults();
    AcDbExtents extents;
    if (m_preview->getGeomExtents(extents) == Acad::eOk) baseRadius = (extents.maxPoint().x - extents.minPoint().x) / 2;
    // Without a radius there is nothing to scale by.
    if (!(baseRadius > 0.0)) return;
    setDispPrompt(_T("\n指定树半径:"));
    // Any other ending leaves result null and done 0, so the destructor deletes the preview.
    if (drag() != kNormal) return;
    result = append();
    done = 1;
}

AcEdJig::DragStatus TreeRadiusJig::sampler()
{
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted));
    AcGePoint3d at;
    const DragStatus status = acquirePoint(at, centre);
    if (status != kNormal) return status;
    if (at.distanceTo(current) < 0.2) return kNoChange;
    current = at;
    // With a base radius of 2, a cursor 5 from the centre gives 2.5.
    scale = at.distanceTo(centre) / baseRadius;
    return kNormal;
}

Adesk::Boolean TreeRadiusJig::update()
{
    m_preview->setScaleFactors(AcGeScale3d(scale));
    return Adesk::kTrue;
}

int MultiplyScale(AcDbObjectId refId, const AcGeScale3d& factors)
{
    AcDbObjectPointer<AcDbBlockReference> reference(refId, AcDb::kForWrite);
    if (reference.openStatus() != Acad::eOk) return 0;
    const AcGeScale3d s = reference->scaleFactors();
    reference->setScaleFactors(AcGeScale3d(s.sx * factors.sx, s.sy * factors.sy, s.sz * factors.sz));
    return 1;
}

void ScaleToCrownWidth(const AcDbObjectIdArray& refIds, double width)
{
    for (int i = 0; i < refIds.length(); ++i) {
        AcDbObjectPointer<AcDbBlockReference> reference(refIds[i], AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) continue;
        AcDbExtents extents;
        if (reference->getGeomExtents(extents) != Acad::eOk) continue;
        const double own = extents.maxPoint().x - extents.minPoint().x;
        if (!(own > 0.0)) continue;
        // The extents already include the present scale: at scale 2 and 6 wide, a width of 9 gives
        // 3.
        reference->setScaleFactors(reference->scaleFactors() * (width / own));
    }
}
