#pragma once
// Symbol tables: named records (layers, blocks, styles...) owned by a table. Names compare case-insensitively,
// as the platform's tables do; iteration follows the order records were added.
#include "db/AcDbObject.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>
#include "db/internal/IdCursor.h"
#include "db/hostonly/NameIndex.h"

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;

class AcDbSymbolTable : public AcDbObject {
public:
    ~AcDbSymbolTable() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSymbolTable* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode openMode,
                            bool openErasedRec = false) const;
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;
    // The table must be open for write; the record gets this table as owner and is left open for write.
    // Refused for a record of the wrong kind, without a name, or with a name already in the table.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: the record ids in order (erased ones included) and the class records must have.
    const AcDbObjectIdArray& recordIds() const { return m_records; }
    void attachRecordId(AcDbObjectId id)
    {
        if (!holds(id)) m_records.append(id);
    }
    virtual AcRxClass* recordClass() const = 0;

protected:
    AcDbSymbolTable();

private:
    friend class AcDbSymbolTableRecord;
    // Whether the id is among the records (erased ones included), through an index of the positions by id.
    bool holds(AcDbObjectId id) const;
    // The name index: positions in m_records by folded name, for the records indexed so far.
    // Records whose object was missing when indexed are kept aside and looked at again on every lookup.
    void refreshNameIndex() const;
    void indexRecord(int i) const;
    void dropNameIndex() const;
    // Moves a record of this table that is being renamed to its new name in the index; false when the index
    // does not hold it (the caller then makes every index rebuild).
    bool renameInIndex(AcDbObjectId id, const std::wstring& oldName, const ACHAR* newName);
    // Sets recordId and returns eOk/eKeyNotFound; false when the index proved stale (nothing decided).
    bool lookUp(const ACHAR* entryName, AcDbObjectId& recordId, bool getErasedRecord, Acad::ErrorStatus& es) const;

    AcDbObjectIdArray m_records;
    mutable hostdb::HashPositions m_byName, m_byId;
    mutable int m_idsIndexed = 0;
    mutable std::vector<int> m_unresolved;
    mutable int m_indexed = 0;
    mutable std::uint64_t m_indexEpoch = 0;
    // Per anonymous kind ("*U"), the number from which to look for a free one: every number below it was
    // taken when it was set. Forgotten when a record was renamed or a block erased since, or the table refiled.
    std::unordered_map<std::wstring, int> m_anonymousNext;
    std::uint64_t m_anonymousNameEpoch = 0, m_anonymousEraseEpoch = 0;
};

class AcDbSymbolTableRecord : public AcDbObject {
public:
    ~AcDbSymbolTableRecord() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbSymbolTableRecord* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    // The copying form hands out a string the caller frees (free/acutDelString).
    Acad::ErrorStatus getName(ACHAR*& pName) const;
    Acad::ErrorStatus getName(const ACHAR*& pName) const;
    const ACHAR* name() const;
    // Refused for an empty or malformed name and for a name another record of the table has.
    Acad::ErrorStatus setName(const ACHAR* pName);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    AcDbSymbolTableRecord();
    // Names starting with '*' are allowed only where the table has such records (blocks, viewports).
    virtual bool allowsStarName() const { return false; }

private:
    std::wstring m_name;
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode,
                                bool openErasedRec = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

    AcDbSymbolTableIterator(const AcDbObjectIdArray& ids, bool atBeginning, bool skipDeleted);

private:
    hostdb::IdCursor m_cursor;
};

// The typed table, record and iterator of one symbol table kind (shared shape of the seven tables).
template <typename Record>
class AcDbTypedSymbolTableIterator : public AcDbSymbolTableIterator {
public:
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;
    using AcDbSymbolTableIterator::getRecord;
    Acad::ErrorStatus getRecord(Record*& pRecord, AcDb::OpenMode openMode, bool openErasedRec = false) const
    {
        AcDbSymbolTableRecord* rec = nullptr;
        Acad::ErrorStatus es = AcDbSymbolTableIterator::getRecord(rec, openMode, openErasedRec);
        pRecord = static_cast<Record*>(rec);
        return es;
    }
};

#define ACDB_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                             \
    class RECORD;                                                                                                      \
    typedef AcDbTypedSymbolTableIterator<RECORD> ITERATOR;                                                             \
    class TABLE : public AcDbSymbolTable {                                                                             \
    public:                                                                                                            \
        TABLE();                                                                                                       \
        ~TABLE() override;                                                                                             \
        static AcRxClass* gpDesc;                                                                                      \
        static AcRxClass* desc();                                                                                      \
        static TABLE* cast(const AcRxObject* inPtr);                                                                   \
        AcRxClass* isA() const override;                                                                               \
        static void rxInit();                                                                                          \
        AcRxClass* recordClass() const override;                                                                       \
        using AcDbSymbolTable::getAt;                                                                                  \
        using AcDbSymbolTable::newIterator;                                                                            \
        Acad::ErrorStatus getAt(const ACHAR* entryName, RECORD*& pRec, AcDb::OpenMode openMode,                        \
                                bool openErasedRec = false) const                                                      \
        {                                                                                                              \
            AcDbSymbolTableRecord* rec = nullptr;                                                                      \
            Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, rec, openMode, openErasedRec);                    \
            pRec = reinterpret_cast<RECORD*>(rec);                                                                     \
            return es;                                                                                                 \
        }                                                                                                              \
        Acad::ErrorStatus newIterator(ITERATOR*& pIterator, bool atBeginning = true, bool skipDeleted = true) const    \
        {                                                                                                              \
            pIterator = new ITERATOR(recordIds(), atBeginning, skipDeleted);                                           \
            return Acad::eOk;                                                                                          \
        }                                                                                                              \
    };
