/*
 * Maps names to object ids in a list that keeps its order, with short keys stored inside the entry
 * and longer ones in one shared character buffer. Lookups go through two hash indexes, by folded
 * name and by id, which hold positions in the list and are brought up to date only when a lookup
 * needs them. Removing an entry leaves a hole with a null id, so other positions stay valid until
 * the list is closed up and the indexes are renumbered. Changes need the dictionary open for
 * write, and setting or removing an entry also adjusts the owner of the object. Reading from a
 * file rebuilds the list, while iterators walk a copy of it.
 */
#include "db/AcDbDictionary.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbOpen.h"
#include "db/internal/DbImpl.h"
#include "db/internal/HostClass.h"
#include "db/hostonly/NameIndex.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

ACDB_HOST_CLASS_MEMBERS(AcDbDictionary, AcDbObject, ACRX_T("DICTIONARY"), ACDB_HOST_CONSTRUCTOR(AcDbDictionary));

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// Stores the key in the entry when it fits with its terminator, otherwise at the end of m_keys.
// pooled is the start position plus one, so 0 can mean inline: with 40 characters in the pool the
// next key starts at 40 and pooled is 41. The key must not point into m_keys, because the insert
// may move that buffer.
void AcDbDictionary::storeKey(Entry& e, const ACHAR* key)
{
    // The old pooled text stays where it is and is only counted as dead, terminator included: a 20
    // character key adds 21.
    if (e.pooled) m_deadKeys += std::wcslen(m_keys.data() + (e.pooled - 1)) + 1;
    const size_t n = std::wcslen(key) + 1;
    if (n <= kInlineKey) {
        std::wmemcpy(e.inlineKey, key, n);
        e.pooled = 0;
    } else {
        e.pooled = std::uint32_t(m_keys.size() + 1);
        m_keys.insert(m_keys.end(), key, key + n);
    }
}

// Does not look for an existing key, so callers that need unique names check first. The indexes
// are not touched either; the next lookup picks up the new entry.
void AcDbDictionary::append(const ACHAR* key, AcDbObjectId id)
{
    Entry e;
    e.hash = hostdb::foldedNameHash(key);
    e.id = id;
    storeKey(e, key);
    m_entries.push_back(e);
}

void AcDbDictionary::clearEntries()
{
    m_entries.clear();
    m_keys.clear();
    m_holes = m_deadKeys = 0;
    // The indexes hold positions in the list just emptied, so they have to go with it.
    forgetKeys();
}

// m_keyed counts the leading entries already in the name index, and only those after it are added.
// With 100 entries indexed and 3 appended, the next lookup inserts 3. Holes are skipped but still
// counted.
void AcDbDictionary::refreshKeys() const
{
    if (m_keyed > m_entries.size()) forgetKeys();
    for (; m_keyed < m_entries.size(); ++m_keyed)
        if (!m_entries[m_keyed].id.isNull()) m_byKey.insert(m_entries[m_keyed].hash, int(m_keyed));
}

// Works like refreshKeys with a counter of its own, so lookups by name do not pay for building the
// id index.
void AcDbDictionary::refreshIds() const
{
    if (m_idsKeyed > m_entries.size()) forgetKeys();
    for (; m_idsKeyed < m_entries.size(); ++m_idsKeyed) {
        const AcDbObjectId& id = m_entries[m_idsKeyed].id;
        if (!id.isNull()) m_byId.insert(hostdb::addressHash(id.stub()), int(m_idsKeyed));
    }
}

int AcDbDictionary::find(const ACHAR* key) const
{
    return key == nullptr ? -1 : find(key, hostdb::foldedNameHash(key));
}

// Takes the hash separately so a caller that already has it need not fold the name twice. The
// result is a position in m_entries, good only until the list is closed up, or -1.
int AcDbDictionary::find(const ACHAR* key, std::uint32_t hash) const
{
    refreshKeys();
    int first = -1;
    m_byKey.forEach(hash, [&](int i) {
        const Entry& e = m_entries[size_t(i)];
        // Most callers go on to the entry's object: its stub is fetched while the keys are compared.
        __builtin_prefetch(e.id.stub());
        // Different names can share a hash, so the names themselves are compared. The lowest
        // position wins whatever order the index visits them in: matches at 7 and 3 give 3.
        if ((first < 0 || i < first) && hostdb::foldedNamesEqual(keyOf(e), key)) first = i;
        return true;
    });
    return first;
}

int AcDbDictionary::find(AcDbObjectId id) const
{
    // Holes carry a null id and are left out of the index, so a null id can match nothing.
    if (id.isNull()) return -1;
    refreshIds();
    int first = -1;
    m_byId.forEach(hostdb::addressHash(id.stub()), [&](int i) {
        if ((first < 0 || i < first) && m_entries[size_t(i)].id == id) first = i;
        return true;
    });
    return first;
}

// Both indexes and both counters are reset together; a counter left above 0 would make the refresh
// skip entries that are no longer indexed.
void AcDbDictionary::forgetKeys() const
{
    m_byKey.clear();
    m_byId.clear();
    m_keyed = m_idsKeyed = 0;
}

// Turns the entry into a hole. The index erasures and the key length need the old id and key, so
// they come before those fields are cleared.
void AcDbDictionary::removeAt(int i)
{
    Entry& e = m_entries[size_t(i)];
    if (size_t(i) < m_keyed) m_byKey.erase(e.hash, i);
    if (size_t(i) < m_idsKeyed) m_byId.erase(hostdb::addressHash(e.id.stub()), i);
    if (e.pooled) m_deadKeys += std::wcslen(keyOf(e)) + 1;
    e.id = AcDbObjectId();
    e.pooled = 0;
    ++m_holes;
    // May move every later entry, so neither e nor a position the caller holds can be used after
    // this.
    closeUpIfSparse();
}

// Closes up only when more than half is waste and the waste is large enough to matter. With 40
// entries, 20 holes stay and the 21st triggers it; 16 holes or fewer do not, however short the
// list.
void AcDbDictionary::closeUpIfSparse()
{
    if ((m_holes > 16 && 2 * m_holes > m_entries.size()) || (m_deadKeys > 1024 && 2 * m_deadKeys > m_keys.size()))
        closeUp();
}

void AcDbDictionary::closeUp()
{
    // Every entry moves back by the holes before it and a pooled key into a fresh run of keys; the indexes hold
    // live entries only, so they are renumbered in place rather than made again from the keys.
    std::vector<int> moved(m_entries.size(), -1);
    std::vector<ACHAR> keys;
    keys.reserve(m_keys.size() - m_deadKeys);
    size_t kept = 0, keyed = 0, idsKeyed = 0;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // The counters have to be restated in new positions. With m_keyed at 5 and holes at 1 and
        // 3, three kept entries lie before it, so it becomes 3.
        if (i == m_keyed) keyed = kept;
        if (i == m_idsKeyed) idsKeyed = kept;
        Entry& e = m_entries[i];
        if (e.id.isNull()) continue;
        if (e.pooled) {
            // keyOf still reads the old buffer through the old offset, so pooled changes only
            // after the copy and m_keys is swapped only after the loop.
            const ACHAR* key = keyOf(e);
            const auto at = std::uint32_t(keys.size() + 1);
            keys.insert(keys.end(), key, key + std::wcslen(key) + 1);
            e.pooled = at;
        }
        moved[i] = int(kept);
        // kept is at most i, so the copy overwrites only places that have already been dealt with.
        if (kept != i) m_entries[kept] = e;
        ++kept;
    }
    // A counter equal to the list size is not met inside the loop, where i stays below the size;
    // it then covers all the kept entries.
    if (m_keyed >= m_entries.size()) keyed = kept;
    if (m_idsKeyed >= m_entries.size()) idsKeyed = kept;
    m_entries.resize(kept);
    m_keys.swap(keys);
    m_holes = m_deadKeys = 0;
    // Holes map to -1, but the indexes contain no holes, so that value is not asked for.
    const auto renumbered = [&](int i) { return moved[size_t(i)]; };
    m_byKey.renumber(renumbered);
    m_byId.renumber(renumbered);
    m_keyed = keyed;
    m_idsKeyed = idsKeyed;
}

// Holes are left out, but entries whose object is erased are still included; the iterator drops
// those itself.
std::vector<std::pair<std::wstring, AcDbObjectId>> AcDbDictionary::entries() const
{
    std::vector<std::pair<std::wstring, AcDbObjectId>> out;
    out.reserve(m_entries.size() - m_holes);
    for (const Entry& e : m_entries)
        if (!e.id.isNull()) out.emplace_back(keyOf(e), e.id);
    return out;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryObj) const
{
    assertReadEnabled();
    entryObj = AcDbObjectId();
    int i = find(entryName);
    // An entry outlives the erasing of its object: it reads as missing while the object is erased
    // and is found again if the object comes back.
    if (i < 0 || m_entries[size_t(i)].id.isErased()) return Acad::eKeyNotFound;
    entryObj = m_entries[size_t(i)].id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const
{
    entryObj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(entryObj, id, mode);
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, ACHAR*& name) const
{
    assertReadEnabled();
    name = nullptr;
    const int i = find(objId);
    if (i < 0) return Acad::eKeyNotFound;
    // The name is a fresh copy that the caller has to free. Unlike getAt, this also answers for an
    // erased object.
    name = acutNewString(keyOf(m_entries[size_t(i)]));
    return Acad::eOk;
}

bool AcDbDictionary::has(const ACHAR* entryName) const
{
    AcDbObjectId id;
    return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const
{
    assertReadEnabled();
    return find(objId) >= 0 && !objId.isErased();
}

Adesk::UInt32 AcDbDictionary::numEntries() const
{
    assertReadEnabled();
    Adesk::UInt32 n = 0;
    // Erased objects are not counted, so the result can be lower than the number of entries that
    // dwgOutFields writes.
    for (const Entry& e : m_entries) n += e.id.isNull() || e.id.isErased() ? 0 : 1;
    return n;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key)
{
    AcDbObjectId id;
    return remove(key, id);
}

// Takes the entry out without erasing its object, whose id is handed back to the caller.
Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId)
{
    returnId = AcDbObjectId();
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (key == nullptr) return Acad::eKeyNotFound;
    const std::uint32_t hash = hostdb::foldedNameHash(key);
    const int i = find(key, hash);
    if (i < 0) return Acad::eKeyNotFound;
    // Comes after the lookup, so a key that is not found files nothing for undo.
    assertWriteEnabled();
    returnId = m_entries[size_t(i)].id;
    // The removed object is no longer owned by the dictionary: it is fetched while the entry goes.
    AcDbObject* obj = acdbObjectOf(returnId);
    if (obj) __builtin_prefetch(obj);
    removeAt(i);
    // The owner is cleared only if it is this dictionary; an object owned elsewhere keeps its
    // owner.
    if (obj && obj->ownerId() == objectId()) AcDbObjectAccess::setOwnerRaw(obj, AcDbObjectId());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId)
{
    const int i = find(objId);
    if (i < 0) return Acad::eKeyNotFound;
    const std::wstring name = keyOf(m_entries[size_t(i)]);
    return remove(name.c_str());
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName)
{
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (newName == nullptr || *newName == 0) return Acad::eInvalidKey;
    int i = find(oldName);
    if (i < 0) return Acad::eKeyNotFound;
    int j = find(newName);
    // Finding the same entry is allowed, so a key can change in case alone: "Abc" to "ABC" folds
    // to one name and gives j equal to i.
    if (j >= 0 && j != i) return Acad::eDuplicateKey;
    assertWriteEnabled();
    // The entry keeps its place; only the key index moves it (the old key's room is dead until closing up).
    Entry& e = m_entries[size_t(i)];
    const std::uint32_t hash = hostdb::foldedNameHash(newName);
    if (size_t(i) < m_keyed) {
        // The index still files the entry under the old hash, so it must be erased with that one
        // before e.hash is replaced below.
        m_byKey.erase(e.hash, i);
        m_byKey.insert(hash, i);
    }
    storeKey(e, newName);
    e.hash = hash;
    closeUpIfSparse();
    return Acad::eOk;
}

namespace {
// "*" alone, or "*" followed only by punctuation such as "*.*", asks for a generated anonymous key.
bool isAnonymousRequest(const ACHAR* key)
{
    // "*" and "*.*" ask for a generated key, while "*A1" contains a letter and is stored as given.
    if (key == nullptr || key[0] != L'*') return false;
    for (const ACHAR* p = key + 1; *p; ++p)
        if (std::iswalnum(*p)) return false;
    return true;
}
}  // namespace

// Files an object under a key, adding it to the database first if it has no id yet. An existing
// key keeps its place and spelling in the list and only its id changes.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId)
{
    retObjId = AcDbObjectId();
    if (newValue == nullptr) return Acad::eNullObjectPointer;
    if (srchKey == nullptr || *srchKey == 0) return Acad::eInvalidKey;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (newValue->database() != nullptr && newValue->database() != db) return Acad::eWrongDatabase;
    // Filed for undo before the anonymous seed moves.
    assertWriteEnabled();
    std::wstring key = srchKey;
    if (isAnonymousRequest(srchKey)) {
        // The seed goes up until the name is free: from 4 it tries "*A5", then "*A6" if that is
        // taken. The seed is saved with the dictionary, so numbering continues after a reload.
        do key = L"*A" + std::to_wstring(++m_anonymousSeed);
        while (find(key.c_str()) >= 0);
    }
    if (newValue->objectId().isNull()) {
        AcDbObjectAccess::setOwnerRaw(newValue, objectId());
        Acad::ErrorStatus es = db->addAcDbObject(retObjId, newValue);
        if (es != Acad::eOk) return es;
    } else {
        retObjId = newValue->objectId();
        AcDbObjectAccess::setOwnerRaw(newValue, objectId());
    }
    int i = find(key.c_str());
    if (i >= 0) {
        AcDbObjectId old = m_entries[size_t(i)].id;
        m_entries[size_t(i)].id = retObjId;
        // Positions from m_idsKeyed on are not in the id index yet, and the next refresh reads the
        // new id from the entry.
        if (size_t(i) < m_idsKeyed && old != retObjId) {
            m_byId.erase(hostdb::addressHash(old.stub()), i);
            m_byId.insert(hostdb::addressHash(retObjId.stub()), i);
        }
        // The replaced entry was owned here; it goes.
        AcDbObject* oldObj = acdbObjectOf(old);
        // Setting the same object again under its key must not erase it, hence the comparison with
        // retObjId.
        if (oldObj && old != retObjId && !old.isErased() &&
            AcDbObjectAccess::open(oldObj, AcDb::kForWrite, false) == Acad::eOk) {
            oldObj->erase();
            oldObj->close();
        }
    } else {
        append(key.c_str(), retObjId);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing)
{
    // Entries go with the dictionary (and come back with it).
    for (const Entry& e : m_entries) {
        const AcDbObjectId id = e.id;
        AcDbObject* obj = id.isNull() ? nullptr : acdbObjectOf(id);
        // Skips holes, objects owned elsewhere and objects already in the wanted state. The open
        // below accepts erased objects, since bringing them back starts from that state.
        if (obj == nullptr || obj->ownerId() != objectId() || id.isErased() == erasing) continue;
        if (AcDbObjectAccess::open(obj, AcDb::kForWrite, true) == Acad::eOk) {
            obj->erase(erasing);
            obj->close();
        }
    }
    return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator(AcRx::DictIterType type) const
{
    assertReadEnabled();
    // The iterator gets its own copy of the entries, so later changes to the dictionary do not
    // reach it. The caller owns the returned object.
    return new AcDbDictionaryIterator(entries(), type);
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeBool(m_hardOwner);
    filer->writeUInt32(m_anonymousSeed);
    // The count must equal the number of entries written below, so holes are taken off. Erased
    // objects are written here, though dxfOutFields leaves them out.
    filer->writeUInt32(Adesk::UInt32(m_entries.size() - m_holes));
    for (const Entry& e : m_entries) {
        if (e.id.isNull()) continue;
        filer->writeString(keyOf(e));
        if (m_hardOwner)
            filer->writeHardOwnershipId(e.id);
        else
            filer->writeSoftOwnershipId(e.id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    bool hard = false;
    Adesk::UInt32 seed = 0, n = 0;
    filer->readBool(&hard);
    filer->readUInt32(&seed);
    filer->readUInt32(&n);
    // Entries are gathered locally and put in place only after the filer reports success, so a
    // failed read keeps the old list. The fields are read in the order dwgOutFields writes them.
    std::vector<std::pair<std::wstring, AcDbObjectId>> entries;
    // The status test also ends the loop when the data runs out before n entries have been read.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
        std::wstring key;
        filer->readString(key);
        AcDbObjectId id;
        if (hard) {
            AcDbHardOwnershipId h;
            filer->readHardOwnershipId(&h);
            id = h;
        } else {
            AcDbSoftOwnershipId s;
            filer->readSoftOwnershipId(&s);
            id = s;
        }
        // A null id would look like a hole that m_holes does not count, so such entries are
        // dropped.
        if (!id.isNull()) entries.emplace_back(key, id);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_hardOwner = hard;
    m_anonymousSeed = seed;
    clearEntries();
    for (const auto& [key, id] : entries) append(key.c_str(), id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, L"AcDbDictionary");
    if (m_hardOwner) filer->writeInt16(AcDb::DxfCode(280), 1);
    filer->writeInt16(AcDb::DxfCode(281), 1);
    for (const Entry& e : m_entries) {
        if (e.id.isNull() || e.id.isErased()) continue;
        filer->writeString(AcDb::DxfCode(3), keyOf(e));
        // The group code carries the kind of ownership: 360 for hard and 350 for soft.
        filer->writeObjectId(m_hardOwner ? AcDb::kDxfHardOwnershipId : AcDb::kDxfSoftOwnershipId, e.id);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(L"AcDbDictionary")) return Acad::eBadDxfSequence;
    resbuf rb;
    std::wstring key;
    clearEntries();
    // A name in group 3 is held until the id that follows it in group 350 or 360, and the pair
    // then becomes one entry. Other groups, 281 among them, are passed over.
    while (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == 280)
            m_hardOwner = rb.resval.rint != 0;
        else if (rb.restype == 3)
            key = rb.resval.rstring ? rb.resval.rstring : L"";
        else if (rb.restype == 350 || rb.restype == 360) {
            AcDbObjectId id(reinterpret_cast<AcDbStub*>(rb.resval.rlname[0]));
            if (!id.isNull()) append(key.c_str(), id);
        }
    }
    return filer->filerStatus();
}

AcDbDictionaryIterator::AcDbDictionaryIterator(const std::vector<std::pair<std::wstring, AcDbObjectId>>& entries,
                                               AcRx::DictIterType type)
{
    for (auto& e : entries)
        if (!e.second.isErased()) m_entries.push_back(e);
    // Sorting ignores case and is stable, so keys that differ only in case keep their dictionary
    // order: "b", "A", "a" becomes "A", "a", "b".
    if (type == AcRx::kDictSorted)
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
            return std::lexicographical_compare(
                a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                [](wchar_t x, wchar_t y) { return std::towupper(x) < std::towupper(y); });
        });
}
// The pointer refers to the iterator's own copy of the name and lasts no longer than the iterator.
const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : m_entries[m_pos].first.c_str(); }
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& pObject, AcDb::OpenMode mode) const
{
    pObject = nullptr;
    if (done()) return Acad::eOutOfRange;
    return acdbOpenObject(pObject, m_entries[m_pos].second, mode);
}
AcDbObjectId AcDbDictionaryIterator::objectId() const { return done() ? AcDbObjectId() : m_entries[m_pos].second; }
bool AcDbDictionaryIterator::done() const { return m_pos >= m_entries.size(); }
// Stops at the end instead of running past it, and returns whether there is an entry at the new
// position.
bool AcDbDictionaryIterator::next()
{
    if (!done()) ++m_pos;
    return !done();
}
// Searches from the start and takes the first match; if the id is not there, the position stays as
// it was.
bool AcDbDictionaryIterator::setPosition(AcDbObjectId objId)
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].second == objId) {
            m_pos = i;
            return true;
        }
    return false;
}
