#include "base/block/BlockAttributes.h"

#include <memory>

#include "base/string/StringUtils.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"

namespace {

// Calls visit with each non-constant attribute of the reference.
template <typename Visit>
void ForEachAttribute(const AcDbBlockReference* pRef, Visit visit)
{
    std::unique_ptr<AcDbObjectIterator> pIter(pRef->attributeIterator());
    for (pIter->start(); !pIter->done(); pIter->step()) {
        AcDbAttribute* pAtt = AcDbAttribute::cast(pIter->entity());
        if (pAtt && !pAtt->isConstant()) visit(pAtt);
    }
}

// Runs the pointer form on the reference opened in the mode; false when it cannot be opened.
template <typename Call>
bool WithReference(AcDbObjectId refId, AcDb::OpenMode mode, Call call)
{
    AcDbObjectPointer<AcDbBlockReference> pRef(refId, mode);
    if (pRef.openStatus() != Acad::eOk) return false;
    call(pRef.object());
    return true;
}

// The text standing for an attribute definition among the exploded parts, null when it gives none.
AcDbText* TextForDefinition(const AcDbAttributeDefinition* pDef, const CStringArray& tags, const CStringArray& values)
{
    if (pDef->isInvisible()) return nullptr;
    int index = -1;
    FindStringInArr(tags, pDef->tagConst(), index);
    if (index < 0) return nullptr;
    CString trimmed = values[index];
    trimmed.Trim();
    if (trimmed.IsEmpty()) return nullptr;
    AcDbText* pText = new AcDbText();
    pText->setPropertiesFrom(pDef, true);
    pText->setPosition(pDef->position());
    pText->setTextStyle(pDef->textStyle());
    pText->setHeight(pDef->height());
    pText->setRotation(pDef->rotation());
    pText->setThickness(pDef->thickness());
    pText->setWidthFactor(pDef->widthFactor());
    pText->setNormal(pDef->normal());
    pText->setHorizontalMode(pDef->horizontalMode());
    pText->setVerticalMode(pDef->verticalMode());
    pText->setOblique(pDef->oblique());
    pText->setAlignmentPoint(pDef->alignmentPoint());
    pText->setTextString(values[index]);
    return pText;
}

void AddToCurrentSpace(AcDbEntity* pEnt)
{
    AcDbObjectId id;
    if (!AddEntToDb(pEnt, id, AcDbObjectId::kNull)) delete pEnt;
}

}  // namespace

int GetAttdefByBlockId(AcDbObjectId blockId, CStringArray& tags, CStringArray& prompts, CStringArray& defaults)
{
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() == Acad::eOk) {
        AcDbBlockTableRecordIterator* pIter = nullptr;
        pBlock->newIterator(pIter);
        for (; !pIter->done(); pIter->step()) {
            AcDbEntity* pEnt = nullptr;
            if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
            const AcDbAttributeDefinition* pDef = AcDbAttributeDefinition::cast(pEnt);
            if (pDef && !pDef->isConstant()) {
                tags.Add(pDef->tagConst());
                ACHAR* pPrompt = pDef->prompt();
                prompts.Add(pPrompt);
                free(pPrompt);
                defaults.Add(pDef->textStringConst());
            }
            pEnt->close();
        }
        delete pIter;
    }
    return tags.GetSize() > 0 ? 1 : 0;
}

int GetAttdefByBlkRef(AcDbBlockReference* pRef, CStringArray& tags, CStringArray& values)
{
    ForEachAttribute(pRef, [&](AcDbAttribute* pAtt) {
        tags.Add(pAtt->tagConst());
        values.Add(pAtt->textStringConst());
    });
    return tags.GetSize() > 0 ? 1 : 0;
}

int GetAttdefByBlkRef(AcDbObjectId refId, CStringArray& tags, CStringArray& values)
{
    WithReference(refId, AcDb::kForRead, [&](AcDbBlockReference* pRef) { GetAttdefByBlkRef(pRef, tags, values); });
    return tags.GetSize() > 0 ? 1 : 0;
}

void GetBlfValues(AcDbBlockReference* pRef, AcGePoint3d& position, CStringArray& tags, CStringArray& values)
{
    GetAttdefByBlkRef(pRef, tags, values);
    position = pRef->position();
}

void GetBlfValues(AcDbObjectId refId, AcGePoint3d& position, CStringArray& tags, CStringArray& values)
{
    WithReference(refId, AcDb::kForRead, [&](AcDbBlockReference* pRef) { GetBlfValues(pRef, position, tags, values); });
}

int GetAttValueByTag(AcDbBlockReference* pRef, CString tag, CString& value)
{
    int found = 0;
    ForEachAttribute(pRef, [&](AcDbAttribute* pAtt) {
        if (tag == pAtt->tagConst()) {
            value = pAtt->textStringConst();
            found = 1;
        }
    });
    return found;
}

int GetAttValueByTag(AcDbObjectId refId, CString tag, CString& value)
{
    int found = 0;
    WithReference(refId, AcDb::kForRead, [&](AcDbBlockReference* pRef) { found = GetAttValueByTag(pRef, tag, value); });
    return found;
}

int GetAttValuesByTags(AcDbBlockReference* pRef, const CStringArray& tags, CStringArray& values)
{
    for (int i = 0; i < tags.GetSize(); ++i) {
        CString value;
        GetAttValueByTag(pRef, tags[i], value);
        values.Add(value);
    }
    return 1;
}

int GetAttValuesByTags(AcDbObjectId refId, const CStringArray& tags, CStringArray& values)
{
    for (int i = 0; i < tags.GetSize(); ++i) {
        CString value;
        GetAttValueByTag(refId, tags[i], value);
        values.Add(value);
    }
    return 1;
}

void MendAttDef(AcDbBlockReference* pRef, const CStringArray& tags, const CStringArray& values)
{
    // Attributes belong to their reference: they change only through a reference open for write, so a reference
    // open for read is upgraded for the change and left open for read again.
    const bool upgraded = !pRef->isWriteEnabled();
    if (upgraded && pRef->upgradeOpen() != Acad::eOk) return;
    ForEachAttribute(pRef, [&](AcDbAttribute* pAtt) {
        int index = -1;
        FindStringInArr(tags, pAtt->tagConst(), index);
        // A value array shorter than the tag array leaves the unmatched attributes as they are.
        if (index >= 0 && index < values.GetSize()) pAtt->setTextString(values[index]);
    });
    if (upgraded) pRef->downgradeOpen();
}

void MendAttDef(AcDbObjectId refId, const CStringArray& tags, const CStringArray& values)
{
    WithReference(refId, AcDb::kForWrite, [&](AcDbBlockReference* pRef) { MendAttDef(pRef, tags, values); });
}

int ExplodeItem(AcDbObjectId refId)
{
    CStringArray tags, values;
    GetAttdefByBlkRef(refId, tags, values);
    AcDbVoidPtrArray parts;
    int attributeTexts = 0;
    bool exploded = false;
    WithReference(refId, AcDb::kForWrite, [&](AcDbBlockReference* pRef) {
        // A reference the host cannot explode (an arc under unequal scales) is not reported as exploded.
        exploded = pRef->explode(parts) == Acad::eOk;
        if (!exploded) return;
        // The host's explode ends with the visible attributes as texts; here the attribute definitions
        // stand for them instead (with the rules below), so those trailing texts are dropped.
        std::unique_ptr<AcDbObjectIterator> pIter(pRef->attributeIterator());
        for (pIter->start(); !pIter->done(); pIter->step())
            if (!AcDbAttribute::cast(pIter->entity())->isInvisible()) ++attributeTexts;
    });
    if (!exploded) {
        // A refused explode may leave the pieces it made before the one that refused.
        for (void* pPart : parts) delete static_cast<AcDbEntity*>(pPart);
        return 0;
    }
    const int kept = parts.length() - attributeTexts;
    for (int i = kept; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
    parts.setLogicalLength(kept);
    for (void* pPart : parts) {
        AcDbEntity* pEnt = static_cast<AcDbEntity*>(pPart);
        const AcDbAttributeDefinition* pDef = AcDbAttributeDefinition::cast(pEnt);
        if (!pDef) {
            AddToCurrentSpace(pEnt);
            continue;
        }
        AcDbText* pText = TextForDefinition(pDef, tags, values);
        delete pEnt;
        if (pText) AddToCurrentSpace(pText);
    }
    return 1;
}
