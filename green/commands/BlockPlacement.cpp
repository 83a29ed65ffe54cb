/*
 * Drags a preview of a block through up to three stages, shape, angle and position, and then
 * appends the real reference with its attributes. The stage flags are the shared state: run() sets
 * one when its drag is accepted, and sampler() reads them to decide what the cursor changes.
 * update() copies the sampled fields to the preview, which never enters the drawing itself. The
 * insertion can also be called without the jig.
 */
#include "green/commands/BlockPlacement.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"

BlockPlacementJig::BlockPlacementJig(AcDbObjectId blockId, const AcGePoint3d& at) : position(at), block(blockId) {}

// The preview is never added to the database, so the jig still owns it.
BlockPlacementJig::~BlockPlacementJig() { delete m_preview; }

AcDbEntity* BlockPlacementJig::entity() const { return m_preview; }

void BlockPlacementJig::run()
{
    if (block.isNull()) return;
    m_preview = new AcDbBlockReference(position, block);
    AcGeMatrix3d ucs;
    acedGetCurrentUCS(ucs);
    // The preview faces along the z axis of the user's current coordinate system.
    m_preview->setNormal(AcGeVector3d(AcGeVector3d::kZAxis).transformBy(ucs).normal());
    update();
    if (!shapeDone) {
        setDispPrompt(_T("\n指定草坪形状:"));
        if (drag() == kNormal) shapeDone = 1;
    }
    if (!angleDone) {
        setDispPrompt(_T("\n指定角度:"));
        if (drag() == kNormal) {
            // The last stage starts from the dragged corner, no longer from the point where the
            // shape began.
            position = corner;
            angleDone = 1;
        }
    }
    setDispPrompt(_T("\n指定插入位置:"));
    if (drag() != kNormal) return;
    InsertBlockWithAttributes(block, result, position, AcGeScale3d(xScale, yScale, xScale), rotation, 1);
}

AcEdJig::DragStatus BlockPlacementJig::sampler()
{
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kNoNegativeResponseAccepted | kNullResponseAccepted));
    if (!shapeDone) {
        AcGePoint3d at;
        const DragStatus status = acquirePoint(at, position);
        if (status != kNormal) return status;
        const double dx = at.x - position.x, dy = at.y - position.y;
        // A zero difference would leave a scale the next sample divides by.
        if (dx == 0.0 || dy == 0.0) return kNoChange;
        // Moves that change both scales by less than a fifth are ignored to spare redraws: from a
        // scale of 10, 11 is skipped but 13 is taken.
        if (std::fabs(1 - dx / xScale) < 0.2 && std::fabs(1 - dy / yScale) < 0.2) return kNoChange;
        // The raw distance serves as the scale, so a block one unit wide spans the dragged width;
        // dragging left or down gives a negative scale, which mirrors it.
        xScale = dx;
        yScale = dy;
        corner = at;
        return kNormal;
    }
    if (!angleDone) {
        double angle = 0.0;
        const DragStatus status = acquireAngle(angle, position);
        if (status != kNormal) return status;
        // Angles are in radians, so this ignores turns below about half a degree.
        if (std::fabs(angle - rotation) < 0.01) return kNoChange;
        rotation = angle;
        return kNormal;
    }
    AcGePoint3d at;
    const DragStatus status = acquirePoint(at, position);
    if (status != kNormal) return status;
    if (at.distanceTo(position) < 0.01) return kNoChange;
    position = at;
    return kNormal;
}

Adesk::Boolean BlockPlacementJig::update()
{
    m_preview->setPosition(position);
    m_preview->setScaleFactors(AcGeScale3d(xScale, yScale, xScale));
    m_preview->setRotation(rotation);
    return Adesk::kTrue;
}

void InsertBlockWithAttributes(AcDbObjectId blockId, AcDbObjectId& refId, const AcGePoint3d& position,
                               const AcGeScale3d& scale, double rotation, int create)
{
    // With create at 0 nothing is asked or appended.
    if (blockId.isNull() || !create) return;
    CStringArray tags, prompts, defaults, values;
    GetAttdefByBlockId(blockId, tags, prompts, defaults);
    for (int i = 0; i < tags.GetSize(); ++i) {
        ACHAR text[512] = {0};
        CString value;
        // The leading 1 lets an answer contain spaces, so only Enter ends it.
        if (acedGetString(1, _T("\n") + prompts[i] + _T("(") + defaults[i] + _T(")"), text, 512) == RTNORM) {
            value = text;
            CString trimmed = value;
            trimmed.Trim();
            if (trimmed.IsEmpty()) value = defaults[i];
        }
        // Added even after a cancel, so that the values stay in step with the tags.
        values.Add(value);
    }
    auto* reference = new AcDbBlockReference(position, blockId);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    // On failure the database has not taken the reference, so it must be deleted here.
    if (!AddEntToDb(reference, refId)) {
        delete reference;
        return;
    }
    AcDbObjectPointer<AcDbBlockReference> placed(refId, AcDb::kForWrite);
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (placed.openStatus() != Acad::eOk || block.openStatus() != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    // Each attribute is its definition moved by the insertion point and turned about it, never scaled.
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(position.asVector());
    // Answers are matched by position, not by tag, so this walk must meet the definitions in the
    // order GetAttdefByBlockId listed them.
    for (int next = 0; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        const auto* definition = AcDbAttributeDefinition::cast(entity);
        if (definition && !definition->isConstant()) {
            auto* attribute = new AcDbAttribute();
            attribute->setPropertiesFrom(definition);
            attribute->setAttributeFromBlock(definition, moved);
            // Set after the copy from the definition, which would otherwise overwrite the answer.
            if (next < values.GetSize()) attribute->setTextString(values[next++]);
            // The turn is about the insertion point, so it has to follow the move there.
            RotateEntity(position, attribute, rotation);
            AcDbObjectId attributeId;
            if (placed->appendAttribute(attributeId, attribute) == Acad::eOk)
                attribute->close();
            else
                delete attribute;
        }
        entity->close();
    }
    delete it;
}

// The angle is in radians, counterclockwise when positive.
int RotateEntity(const AcGePoint3d& basePoint, AcDbEntity* entity, double angle)
{
    if (!entity) return 0;
    return entity->transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, basePoint)) == Acad::eOk ? 1 : 0;
}
