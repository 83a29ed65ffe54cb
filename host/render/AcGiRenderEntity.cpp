/*
 * Draws one entity for a picture, taking over from the entity only for plain block references and
 * for hatches. A reference walks its block and wraps each entity found in a new AcGiRenderEntity,
 * so drawing recurses through worldDraw into nested blocks. A hatch is first recorded as it draws
 * itself, its outlines are brought into the hatch plane, clipped or sorted into rings there, and
 * the result is taken back to world coordinates. acgiDrawOrder supplies the sequence for nested
 * blocks and for callers that draw a whole block.
 */
#include "render/AcGiRenderEntity.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSortentsTable.h"
#include "db/AcDbTexts.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "render/AcGiRenderHatch.h"

namespace {

// The sortents table of the block, when it has one that names the block.
bool tableOrder(const AcDbBlockTableRecord& block, AcDbObjectId blockId, AcDbObjectIdArray& order)
{
    // Each lookup that fails returns false, and acgiDrawOrder then falls back to the block's own
    // order.
    const AcDbObjectId dictId = block.extensionDictionary();
    if (dictId.isNull()) return false;
    AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
    AcDbObjectId tableId;
    if (dict.openStatus() != Acad::eOk || dict->getAt(L"ACAD_SORTENTS", tableId) != Acad::eOk) return false;
    AcDbObjectPointer<AcDbSortentsTable> table(tableId, AcDb::kForRead);
    // The table must name this very block; an order recorded for another block would list the
    // wrong entities.
    return table.openStatus() == Acad::eOk && table->blockId() == blockId &&
           table->getFullDrawOrder(order) == Acad::eOk;
}

void drawBlockEntities(AcGiWorldDraw* wd, AcDbObjectId blockId)
{
    for (const AcDbObjectId& id : acgiDrawOrder(blockId)) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
        // Attribute definitions are the block's template; the reference shows its attributes instead.
        if (ent.openStatus() != Acad::eOk || ent->visibility() == AcDb::kInvisible ||
            AcDbAttributeDefinition::cast(ent.object()))
            continue;
        // Handing over the bare entity would bypass worldDraw below, and nested references and
        // hatches would lose their draw order and pattern lines.
        AcGiRenderEntity child(ent.object());
        wd->geometry().draw(&child);
        // Returns rather than unwinding further, so drawReference still pops its transform.
        if (wd->regenAbort()) return;
    }
}

void drawReference(AcGiWorldDraw* wd, const AcDbBlockReference& ref)
{
    // Push and pop must stay paired, or whatever is drawn next would inherit this block's
    // placement.
    wd->geometry().pushModelTransform(ref.blockTransform());
    drawBlockEntities(wd, ref.blockTableRecord());
    wd->geometry().popModelTransform();
    // Drawn after the pop because attributes already lie in the coordinates of the space that
    // holds the reference; under the block transform they would be placed twice.
    for (int i = 0; i < ref.numAttributes(); ++i) wd->geometry().draw(ref.attributeAt(i));
}

std::vector<AcGiHatchPatternLine> patternOf(const AcDbHatch& hatch)
{
    std::vector<AcGiHatchPatternLine> lines;
    for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
        AcGiHatchPatternLine l;
        double bx, by, ox, oy;
        AcGeDoubleArray dashes;
        // A definition that cannot be read is left out and the others still count. If none is
        // left, the empty result makes drawPattern decline the hatch.
        if (hatch.getPatternDefinitionAt(i, l.angle, bx, by, ox, oy, dashes) != Acad::eOk) continue;
        l.base.set(bx, by);
        l.offset.set(ox, oy);
        l.dashes.assign(dashes.begin(), dashes.end());
        lines.push_back(l);
    }
    return lines;
}

// The loops' outlines as the hatch draws them, back in its plane.
std::vector<std::vector<AcGePoint2d>> loopsOf(AcDbHatch& hatch)
{
    // A recorder of its own keeps the outlines out of the picture. The hatch is drawn bare, not
    // wrapped: the wrapper would come back here through drawPattern without end.
    AcGiRecorder outline;
    outline.drawTop(&hatch);
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(hatch.normal());
    std::vector<std::vector<AcGePoint2d>> loops;
    for (const AcGiPrimitive& p : outline.primitives()) {
        std::vector<AcGePoint2d> loop;
        for (const AcGePoint3d& q : p.points) {
            const AcGePoint3d r = toPlane * q;
            // The height above the plane is dropped here, and inWorld puts it back from the
            // hatch's elevation.
            loop.emplace_back(r.x, r.y);
        }
        loops.push_back(loop);
    }
    return loops;
}

AcGePoint3d inWorld(const AcDbHatch& hatch, const AcGePoint2d& p)
{
    return AcGeMatrix3d::planeToWorld(hatch.normal()) * AcGePoint3d(p.x, p.y, hatch.elevation());
}

// False when the hatch has no pattern lines to draw (solid, or a pattern name nobody defines).
bool drawPattern(AcGiWorldDraw* wd, AcDbHatch& hatch)
{
    if (hatch.isSolidFill()) return false;
    const std::vector<AcGiHatchPatternLine> pattern = patternOf(hatch);
    if (pattern.empty()) return false;
    const AcGeVector3d normal = hatch.normal();
    for (const AcGiHatchSegment& s : acgiHatchPatternSegments(loopsOf(hatch), hatch.hatchStyle(), pattern)) {
        const AcGePoint3d ends[2] = {inWorld(hatch, s[0]), inWorld(hatch, s[1])};
        wd->geometry().polyline(2, ends, &normal);
        // Breaks instead of returning false, since false would send the caller on to draw the
        // outline over the lines already made.
        if (wd->regenAbort()) break;
    }
    // True also when clipping left no segment, so the outline does not appear in place of the
    // pattern.
    return true;
}

// A solid fill with islands as one shell face, the islands its holes (false for a single loop: the hatch draws
// that itself).
bool drawSolidWithIslands(AcGiWorldDraw* wd, AcDbHatch& hatch)
{
    if (!hatch.isSolidFill() || hatch.numLoops() < 2) return false;
    std::vector<AcGePoint3d> points;
    std::vector<Adesk::Int32> faces;
    for (const std::vector<AcGePoint2d>& ring : acgiHatchFilledRings(loopsOf(hatch), hatch.hatchStyle())) {
        // Only the first ring gets a positive count. Rings of 4 and 3 points give
        // 4,0,1,2,3,-3,4,5,6, which acgiRenderItems reads as one face with a hole. A separate
        // outer loop is listed as a hole too, and the even-odd rule still fills it.
        faces.push_back(faces.empty() ? Adesk::Int32(ring.size()) : -Adesk::Int32(ring.size()));
        for (const AcGePoint2d& p : ring) {
            faces.push_back(Adesk::Int32(points.size()));
            points.push_back(inWorld(hatch, p));
        }
    }
    // Traits stay in force for later geometry, so the fill type is saved and put back after the
    // shell.
    const AcGiFillType before = wd->subEntityTraits().fillType();
    wd->subEntityTraits().setFillType(kAcGiFillAlways);
    wd->geometry().shell(Adesk::UInt32(points.size()), points.data(), Adesk::UInt32(faces.size()), faces.data());
    wd->subEntityTraits().setFillType(before);
    return true;
}

}  // namespace

// An empty result means either an empty block or one that cannot be opened; a caller that must
// tell them apart has to open the block itself.
AcDbObjectIdArray acgiDrawOrder(AcDbObjectId blockId)
{
    AcDbObjectIdArray order;
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk) return order;
    if (tableOrder(*block, blockId, order)) return order;
    const AcDbObjectIdArray& all = block->entityIds();
    for (int i = 0; i < all.length(); ++i)
        if (!all[i].isErased()) order.append(all[i]);
    return order;
}

Adesk::Boolean AcGiRenderEntity::worldDraw(AcGiWorldDraw* wd)
{
    // Exactly these classes: a class derived from them may draw itself otherwise.
    if (m_entity->isA() == AcDbBlockReference::desc()) {
        drawReference(wd, *AcDbBlockReference::cast(m_entity));
        return Adesk::kTrue;
    }
    if (m_entity->isA() == AcDbHatch::desc()) {
        AcDbHatch& hatch = *AcDbHatch::cast(m_entity);
        // At most one of the two draws: the first declines solid fills, the second everything
        // else. A hatch both decline falls through to its own drawing below.
        if (drawPattern(wd, hatch) || drawSolidWithIslands(wd, hatch)) return Adesk::kTrue;
    }
    return m_entity->worldDraw(wd);
}

void AcGiRenderEntity::viewportDraw(AcGiViewportDraw* vd) { m_entity->viewportDraw(vd); }

Adesk::UInt32 AcGiRenderEntity::setAttributes(AcGiDrawableTraits* traits) { return m_entity->setAttributes(traits); }

Adesk::UInt32 AcGiRenderEntity::viewportDrawLogicalFlags(AcGiViewportDraw* vd)
{
    return m_entity->viewportDrawLogicalFlags(vd);
}
