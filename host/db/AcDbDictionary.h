#pragma once
// A dictionary: objects by key (case-insensitive, iteration in insertion order), each entry owned by the
// dictionary unless it is a soft-owning one. The named-object dictionary and extension dictionaries are these.
#include "db/AcDbObject.h"
#include "db/hostonly/NameIndex.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AcDbDictionaryIterator;

namespace AcRx {
enum DictIterType { kDictSorted = 0, kDictCollated = 1 };
}

class AcDbDictionary : public AcDbObject {
public:
    AcDbDictionary();
    ~AcDbDictionary() override;
    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcDbDictionary* cast(const AcRxObject* inPtr);
    AcRxClass* isA() const override;
    static void rxInit();

    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryObj) const;
    Acad::ErrorStatus nameAt(AcDbObjectId objId, ACHAR*& name) const;
    bool has(const ACHAR* entryName) const;
    bool has(AcDbObjectId objId) const;
    Adesk::UInt32 numEntries() const;
    Acad::ErrorStatus remove(const ACHAR* key);
    Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId objId);
    Acad::ErrorStatus setName(const ACHAR* oldName, const ACHAR* newName);
    // Adds or replaces the entry (a replaced object is erased). A new object is added to the database and owned
    // by the dictionary (left open for write). The key "*" (or any key starting with '*' followed by nothing but
    // punctuation, such as "*.*") makes an anonymous entry: the dictionary gives it a unique key "*A<n>".
    Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
    Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue)
    {
        AcDbObjectId id;
        return setAt(srchKey, newValue, id);
    }
    bool isTreatElementsAsHard() const { return m_hardOwner; }
    void setTreatElementsAsHard(bool doIt)
    {
        assertWriteEnabled();
        m_hardOwner = doIt;
    }
    // Sorted: by key, ignoring case (the platform's default); collated: in the order entries were added.
    AcDbDictionaryIterator* newIterator(AcRx::DictIterType type = AcRx::kDictSorted) const;

    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Host-internal: the entries in order.
    std::vector<std::pair<std::wstring, AcDbObjectId>> entries() const;

private:
    // An entry is one cache line: its id, its key's folded hash and the key itself when it is short (most are),
    // else the key's place in m_keys (NUL-ended), so a lookup reads one line per candidate and entries own no
    // strings: removing and closing up free nothing entry by entry.
    static constexpr size_t kInlineKey = 12;  // characters with the NUL
    struct alignas(64) Entry {
        AcDbObjectId id;
        std::uint32_t hash = 0;
        std::uint32_t pooled = 0;  // 1 + the key's place in m_keys; 0 when the key is inline
        ACHAR inlineKey[kInlineKey] = {};
    };
    const ACHAR* keyOf(const Entry& e) const { return e.pooled ? m_keys.data() + (e.pooled - 1) : e.inlineKey; }
    void append(const ACHAR* key, AcDbObjectId id);
    // Puts the key into the entry (inline or into m_keys); a pooled key it held before becomes dead room.
    void storeKey(Entry& e, const ACHAR* key);
    void clearEntries();
    // The first entry with that key (case-insensitive) or that id, through indexes of the entries' folded keys
    // and ids. Each index takes in appended entries as it goes (the id index only once an id is asked for).
    int find(const ACHAR* key) const;
    int find(const ACHAR* key, std::uint32_t hash) const;
    int find(AcDbObjectId id) const;
    void refreshKeys() const;
    void refreshIds() const;
    void forgetKeys() const;
    // Leaves a hole (a null id) where the entry was, so the others keep their places; the list and its keys
    // are closed up (and the indexes renumbered) once holes outnumber entries or dead keys the live ones,
    // which keeps removing one by one linear in all.
    void removeAt(int i);
    void closeUpIfSparse();
    void closeUp();
    std::vector<Entry> m_entries;
    std::vector<ACHAR> m_keys;
    size_t m_holes = 0, m_deadKeys = 0;
    mutable hostdb::HashPositions m_byKey, m_byId;
    mutable size_t m_keyed = 0, m_idsKeyed = 0;
    bool m_hardOwner = false;
    Adesk::UInt32 m_anonymousSeed = 0;
};

class AcDbDictionaryIterator {
public:
    AcDbDictionaryIterator(const std::vector<std::pair<std::wstring, AcDbObjectId>>& entries, AcRx::DictIterType type);
    const ACHAR* name() const;
    Acad::ErrorStatus getObject(AcDbObject*& pObject, AcDb::OpenMode mode) const;
    AcDbObjectId objectId() const;
    bool done() const;
    bool next();
    bool setPosition(AcDbObjectId objId);

private:
    std::vector<std::pair<std::wstring, AcDbObjectId>> m_entries;
    size_t m_pos = 0;
};
