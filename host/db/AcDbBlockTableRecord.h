#pragma once
// The block table and its records: *Model_Space, *Paper_Space, named and anonymous ("*U…") block definitions.
// A record owns its entities and keeps them in the order they were appended.
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint.h"
#include "db/internal/IdCursor.h"

#include <memory>
#include <unordered_set>

#define ACDB_MODEL_SPACE ACRX_T("*Model_Space")
#define ACDB_PAPER_SPACE ACRX_T("*Paper_Space")

ACDB_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)

class AcDbBlockTableRecordIterator;
class AcDbBlockReference;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
public:
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbBlockTableRecord* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();
    typedef AcDbBlockTable TableType;
    typedef AcArray<Adesk::UInt8> PreviewIcon;

    // The record must be open for write and in a database; the entity is added to the database, owned by this
    // record and left open for write (close it).
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // Entity ids in order, erased ones included.
    const AcDbObjectIdArray& entityIds() const { return m_entities; }

    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* pString);
    // Model space and the paper spaces (*Paper_Space, *Paper_Space0, ...).
    bool isLayout() const;
    // The layout whose entities this record holds (null for other blocks).
    AcDbObjectId getLayoutId() const;
    bool isAnonymous() const;
    bool hasAttributeDefinitions() const;
    bool hasPreviewIcon() const;
    Acad::ErrorStatus getPreviewIcon(PreviewIcon& previewIcon) const;
    Acad::ErrorStatus setPreviewIcon(const PreviewIcon& previewIcon);
    // References that use this definition.
    Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool bDirectOnly = true,
                                           bool bForceValidity = false) const;

    // The layout records (*Model_Space, *Paper_Space...) cannot be erased; erasing a definition erases its entities.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: takes an entity id into the ordered list (filing, cloning).
    void attachEntityId(AcDbObjectId id);
    // The same for many ids at once (a file's entities), in their order, in time linear in their number.
    void attachEntityIds(const AcDbObjectIdArray& ids);

protected:
    bool allowsStarName() const override { return true; }

private:
    void appendEntityId(AcDbObjectId id);

    AcDbObjectIdArray m_entities;
    // The ids of m_entities as a set, built by the first attachEntityId and kept with every append.
    std::unique_ptr<std::unordered_set<AcDbObjectId>> m_entitySet;
    AcGePoint3d m_origin;
    std::wstring m_comments;
    PreviewIcon m_previewIcon;
};

class AcDbBlockTableRecordIterator {
public:
    AcDbBlockTableRecordIterator(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted);
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

private:
    hostdb::IdCursor m_cursor;
};
