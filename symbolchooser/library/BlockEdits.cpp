/*
 * Edits blocks through the host's database: gives references their attributes, makes associative
 * hatches and renames block records. Both rename functions pass the new name through the same
 * check before they touch a database; one works on a database it is given, the other on a file
 * read into a side database and saved back. New objects follow one ownership rule: they are
 * deleted here when the database or their owner refuses them, and are otherwise left to it.
 */
#include "symbolchooser/library/BlockEdits.h"

#include <memory>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"

namespace {

// The current document locked for writing for the scope (when there is one).
class DocumentLock {
public:
    DocumentLock() : m_doc(acDocManager->curDocument())
    {
        // Records whether the lock was really obtained, so that the destructor does not release
        // one this object does not hold.
        m_locked = m_doc && acDocManager->lockDocument(m_doc, AcAp::kWrite) == Acad::eOk;
    }
    ~DocumentLock()
    {
        if (m_locked) acDocManager->unlockDocument(m_doc);
    }
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

private:
    AcApDocument* m_doc;
    bool m_locked = false;
};

}  // namespace

int GetBlockAttributeDefs(AcDbObjectId blockId, CStringArray& tags, CStringArray& prompts, CStringArray& defaults)
{
    return GetAttdefByBlockId(blockId, tags, prompts, defaults);
}

void AddBlockAttributes(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, AcGeScale3d scale,
                        double rotation, int create)
{
    if (blockId.isNull()) return;
    if (create == 1) {
        auto* pRef = new AcDbBlockReference(position, blockId);
        pRef->setScaleFactors(scale);
        pRef->setRotation(rotation);
        // Until it is in the database, the new reference is owned here and must be freed on
        // failure.
        if (!AddEntToDb(pRef, refId)) {
            delete pRef;
            return;
        }
    }
    CStringArray tags, prompts, values;
    if (!GetBlockAttributeDefs(blockId, tags, prompts, values)) return;
    // refId now names the reference in both cases: the one just made, or the caller's own.
    AcDbObjectPointer<AcDbBlockReference> pRef(refId, AcDb::kForWrite);
    if (pRef.openStatus() != Acad::eOk) return;
    AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockId, AcDb::kForRead);
    if (pBlock.openStatus() != Acad::eOk) {
        pRef.close();
        acutPrintf(_T("\n打开块表记录失败"));
        return;
    }
    const AcGeMatrix3d xform = pRef->blockTransform();
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    int j = 0;
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        auto* pDef = AcDbAttributeDefinition::cast(pEnt);
        // values holds no entry for constant definitions, so j advances only on the others to keep
        // text and definition in step. With definitions A, constant B and C, values has two texts:
        // A takes values[0], B is passed over and C takes values[1].
        if (pDef && !pDef->isConstant() && j < values.GetSize()) {
            auto* pAtt = new AcDbAttribute();
            pAtt->setPropertiesFrom(pDef);
            // The definition lies in block coordinates; the transform puts the attribute where the
            // reference shows it.
            pAtt->setAttributeFromBlock(pDef, xform);
            pAtt->setTextString(values[j++]);
            // An accepted attribute belongs to the reference and only needs closing.
            if (pRef->appendAttribute(pAtt) == Acad::eOk)
                pAtt->close();
            else
                delete pAtt;
        }
        pEnt->close();
    }
    delete pIter;
}

void CreateAssocHatch(const CString& pattern, const AcDbObjectIdArray& outerIds, const AcDbObjectIdArray& innerIds,
                      int colorIndex, double angle, double scale)
{
    auto* pHatch = new AcDbHatch();
    pHatch->setNormal(AcGeVector3d::kZAxis);
    pHatch->setElevation(0.0);
    pHatch->setPattern(AcDbHatch::kPreDefined, pattern);
    pHatch->setAssociative(true);
    pHatch->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true);
    pHatch->setPatternAngle(angle);
    pHatch->setPatternScale(scale);
    pHatch->appendLoop(AcDbHatch::kExternal, outerIds);
    if (!innerIds.isEmpty()) pHatch->appendLoop(AcDbHatch::kDefault, innerIds);
    // The hatch lines are computed from the pattern, angle, scale and loops, so this comes after
    // all of them are set.
    pHatch->evaluateHatch();
    AcDbObjectId hatchId;
    if (!AddEntToDb(pHatch, hatchId)) {
        delete pHatch;
        return;
    }
    // The ids are read back from the stored hatch, and the inner scope closes it before the
    // boundary objects are opened for writing.
    AcDbObjectIdArray boundary;
    {
        AcDbObjectPointer<AcDbHatch> pOpened(hatchId, AcDb::kForRead);
        if (pOpened.openStatus() == Acad::eOk) pOpened->getAssocObjIds(boundary);
    }
    for (int i = 0; i < boundary.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> pEnt(boundary[i], AcDb::kForWrite);
        // The reactor lets a boundary object notify the hatch when it changes, which associativity
        // depends on.
        if (pEnt.openStatus() == Acad::eOk) pEnt->addPersistentReactor(hatchId);
    }
}

CString BlockNameRefusal(const CString& name)
{
    // Must come first, because name[0] below needs at least one character.
    if (name.IsEmpty()) return _T("块名不能为空");
    if (name[0] == _T('*')) return _T("块名不能以 * 开头");
    AcDbBlockTableRecord probe;  // the host's own rule, on a record of no drawing
    if (probe.setName(name) != Acad::eOk) return _T("块名中有不能使用的字符");
    return CString();
}

namespace {

bool NameAccepted(const CString& name)
{
    const CString refusal = BlockNameRefusal(name);
    if (!refusal.IsEmpty()) acutPrintf(_T("\n%s: %s"), static_cast<LPCTSTR>(refusal), static_cast<LPCTSTR>(name));
    return refusal.IsEmpty();
}

}  // namespace

bool RenameBlockInDb(AcDbDatabase* pDb, const CString& oldName, const CString& newName)
{
    if (!NameAccepted(newName)) return false;
    DocumentLock lock;
    AcDbBlockTable* pTable = nullptr;
    if (!pDb || pDb->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return false;
    if (pTable->has(newName)) {
        acutPrintf(_T("\n该块名已被使用"));
        pTable->close();
        ClearAcadCmdLine();
        return false;
    }
    AcDbBlockTableRecord* pRecord = nullptr;
    // A missing old name makes getAt fail, which leads to false with nothing changed.
    bool renamed = pTable->getAt(oldName, pRecord, AcDb::kForWrite) == Acad::eOk;
    if (renamed) {
        renamed = pRecord->setName(newName) == Acad::eOk;
        pRecord->close();
    }
    pTable->close();
    return renamed;
}

int RenameBlockInDwg(const CString& drawingPath, const CString& oldName, const CString& newName)
{
    if (!NameAccepted(newName)) return 0;
    // No default content and no document: the file read below fills an empty side database. It is
    // declared outside the inner scope so that the record is closed and the document unlocked
    // before saveAs runs.
    auto pDb = std::make_unique<AcDbDatabase>(false, true);
    {
        DocumentLock lock;
        if (pDb->readDwgFile(drawingPath) != Acad::eOk) return 0;
        AcDbBlockTable* pTable = nullptr;
        if (pDb->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return 0;
        if (pTable->has(newName)) {
            acutPrintf(_T("\n该块名已被使用"));
            pTable->close();
            return 0;
        }
        AcDbObjectId id;
        pTable->getAt(oldName, id);
        pTable->close();
        // When the old name is not in the table, this opening fails and the file is left unsaved.
        AcDbObjectPointer<AcDbBlockTableRecord> pRecord(id, AcDb::kForWrite);
        if (pRecord.openStatus() != Acad::eOk || pRecord->setName(newName) != Acad::eOk) return 0;
    }
    return pDb->saveAs(drawingPath, true, AcDb::kDHL_1024) == Acad::eOk ? 1 : 0;
}
