/*
 * Builds block references and, where asked, fills their attributes by tag. NewReference sets
 * place, scale and rotation for each insertion. The plain path then only adds the reference to the
 * database. The attribute path goes through AddAttributes, where AppendDefinitionAttributes walks
 * the block and calls AttributeFor back for each non-constant definition. The overloads that
 * answer an id add the reference to the database before its attributes, those that answer a
 * pointer leave it outside. The curve function repeats the plain insertion at measured distances.
 */
#include "base/block/BlockRefs.h"

#include "base/block/DefinitionAttributes.h"
#include "base/string/StringUtils.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"

namespace {

// An attribute made from the definition, with the value of its tag when the arrays hold one.
AcDbAttribute* AttributeFor(const AcDbAttributeDefinition* pDef, const AcGeMatrix3d& xform, const CStringArray& tags,
                            const CStringArray& values)
{
    AcDbAttribute* pAtt = new AcDbAttribute();
    pAtt->setTextStyle(pDef->textStyle());
    pAtt->setPropertiesFrom(pDef, true);
    pAtt->setInvisible(pDef->isInvisible());
    pAtt->setPosition(pDef->position());
    pAtt->setHeight(pDef->height());
    pAtt->setRotation(pDef->rotation());
    pAtt->setHorizontalMode(pDef->horizontalMode());
    pAtt->setVerticalMode(pDef->verticalMode());
    pAtt->setAlignmentPoint(pDef->alignmentPoint());
    pAtt->setTextStyle(pDef->textStyle());
    pAtt->setWidthFactor(pDef->widthFactor());
    pAtt->setTag(pDef->tagConst());
    pAtt->setFieldLength(pDef->fieldLength());
    pAtt->setTextString(pDef->textStringConst());
    // Starts at -1, so a search that leaves it alone counts as no match and the default text set
    // above stays.
    int index = -1;
    FindStringInArr(tags, pDef->tagConst(), index);
    // A value array shorter than the tag array leaves the unmatched attributes at their default.
    if (index >= 0 && index < values.GetSize()) pAtt->setTextString(values[index]);
    // Comes after position, alignment, height and rotation, because it carries those from block
    // coordinates into the reference's. A definition at (1,1) in a block inserted at (100,0) with
    // scale 1 ends up at (101,1).
    pAtt->setAttributeFromBlock(xform);
    return pAtt;
}

// Gives the reference an attribute for each non-constant attribute definition; false when the block
// cannot be opened.
bool AddAttributes(AcDbBlockReference* pRef, const CStringArray& tags, const CStringArray& values)
{
    // Read once for all attributes, so position, scale and rotation of the reference must be set
    // before this call; NewReference does that.
    const AcGeMatrix3d xform = pRef->blockTransform();
    return AppendDefinitionAttributes(pRef, pRef->blockTableRecord(), [&](const AcDbAttributeDefinition* pDef) {
        return AttributeFor(pDef, xform, tags, values);
    });
}

AcDbBlockReference* NewReference(AcDbObjectId blockId, const AcGePoint3d& position, const AcGeScale3d& scale,
                                 double rotation)
{
    AcDbBlockReference* pRef = new AcDbBlockReference(position, blockId);
    pRef->setScaleFactors(scale);
    pRef->setRotation(rotation);
    return pRef;
}

}  // namespace

void InsertBlockRef(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, double scale, double rotation,
                    AcDbObjectId ownerId)
{
    AcDbBlockReference* pRef = NewReference(blockId, position, AcGeScale3d(scale), rotation);
    pRef->setDatabaseDefaults();
    // A reference that was not added is still owned here and has to be freed.
    if (!AddEntToDb(pRef, refId, ownerId)) delete pRef;
}

void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, AcGeScale3d scale,
                       double rotation, const CStringArray& tags, const CStringArray& values)
{
    if (blockId.isNull()) return;
    AcDbBlockReference* pNew = NewReference(blockId, position, scale, rotation);
    // A separate id keeps the caller's refId unchanged when the insertion fails.
    AcDbObjectId newId;
    if (!AddEntToDb(pNew, newId, AcDbObjectId::kNull)) {
        delete pNew;
        return;
    }
    refId = newId;
    // The reference is opened again through its id, for write, as appending attributes requires.
    AcDbObjectPointer<AcDbBlockReference> pRef(newId, AcDb::kForWrite);
    if (pRef.openStatus() == Acad::eOk) AddAttributes(pRef, tags, values);
}

void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, double scale, double rotation,
                       const CStringArray& tags, const CStringArray& values)
{
    // One factor serves all three axes.
    InsertBlkRefByRcd(blockId, refId, position, AcGeScale3d(scale), rotation, tags, values);
}

void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbBlockReference*& pRef, AcGePoint3d position, AcGeScale3d scale,
                       double rotation, const CStringArray& tags, const CStringArray& values)
{
    if (blockId.isNull()) return;
    AcDbBlockReference* pNew = NewReference(blockId, position, scale, rotation);
    // Nothing but this function holds the reference yet, so a block that will not open means
    // deleting it and answering null.
    if (!AddAttributes(pNew, tags, values)) {
        delete pNew;
        pNew = nullptr;
    }
    pRef = pNew;
}

void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbBlockReference*& pRef, AcGePoint3d position, double scale,
                       double rotation, const CStringArray& tags, const CStringArray& values)
{
    InsertBlkRefByRcd(blockId, pRef, position, AcGeScale3d(scale), rotation, tags, values);
}

AcDbObjectIdArray InsertBlockRefByCurve(AcDbObjectId curveId, AcDbObjectId blockId, double spacing, double scale,
                                        double rotation)
{
    AcDbObjectIdArray refs;
    AcDbObjectPointer<AcDbCurve> pCurve(curveId, AcDb::kForRead);
    // A curve that cannot be opened gives an empty array.
    if (pCurve.openStatus() != Acad::eOk) return refs;
    double endParam = 0, length = 0;
    pCurve->getEndParam(endParam);
    pCurve->getDistAtParam(endParam, length);
    // With length 10 and spacing 4 the references stand at 0, 4 and 8. With length 8 they stand at
    // 0 and 4 only: the end point is left out, so a closed curve does not get a second reference
    // on its start.
    for (double dist = 0;; dist += spacing) {
        AcGePoint3d pt;
        if (pCurve->getPointAtDist(dist, pt) != Acad::eOk) break;
        AcDbObjectId refId;
        InsertBlockRef(blockId, refId, pt, scale, rotation);
        refs.append(refId);
        // Tested after the insertion, so the start of the curve gets a reference even when the
        // spacing exceeds the length. A spacing of zero or less would never advance the distance
        // and therefore stops after that first one.
        if (spacing <= 0 || dist + spacing >= length) break;
    }
    return refs;
}
