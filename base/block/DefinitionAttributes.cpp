/*
 * Turns attribute definitions into attributes and attaches them to a reference. The walk over the
 * block decides which definitions count and who frees what, while the callback decides how each
 * attribute looks.
 */
#include "base/block/DefinitionAttributes.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"

AcDbAttribute* AttributeFromDefinition(const AcDbAttributeDefinition* pDef, const CString& text)
{
    AcDbAttribute* pAtt = new AcDbAttribute();
    pAtt->setPropertiesFrom(pDef, true);
    pAtt->setInvisible(pDef->isInvisible());
    pAtt->setTag(pDef->tagConst());
    pAtt->setRotation(pDef->rotation());
    pAtt->setFieldLength(pDef->fieldLength());
    pAtt->setWidthFactor(pDef->widthFactor());
    pAtt->setTextStyle(pDef->textStyle());
    pAtt->setTextString(text);
    return pAtt;
}

bool AppendDefinitionAttributes(AcDbBlockReference* pRef, AcDbObjectId blockId, const MakeAttribute& make)
{
    AcDbBlockTableRecord* pBlock = nullptr;
    // Leaves before the callback has run, so the reference is unchanged on false.
    if (acdbOpenObject(pBlock, blockId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        // An entity that cannot be opened is passed over and the walk goes on.
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbAttributeDefinition* pDef = AcDbAttributeDefinition::cast(pEnt);
        if (pDef && !pDef->isConstant()) {
            AcDbAttribute* pAtt = make(pDef);
            // The reference takes ownership only on success; a refused attribute still belongs to
            // this loop.
            if (pRef->appendAttribute(pAtt) != Acad::eOk)
                delete pAtt;
            else
                pAtt->close();
        }
        pEnt->close();
    }
    // The iterator belongs to the code that asked for it.
    delete pIter;
    pBlock->close();
    return true;
}
