/*
 * Keeps pairs of source id and copy id in a std::map ordered by source id, with one pair per key.
 * The mapping stores a pair through assign and looks it up by its key through compute, while the
 * iterator, a friend, walks the same map directly and hands out copies of the pairs.
 */
#pragma once
// The source-to-copy id map a deep clone, wblock or insert fills.
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

#include <map>

class AcDbDatabase;

class AcDbIdPair {
public:
    AcDbIdPair() = default;
    AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
        : m_key(key), m_value(value), m_cloned(isCloned), m_primary(isPrimary), m_ownerXlated(isOwnerXlated)
    {}
    AcDbObjectId key() const { return m_key; }
    AcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_cloned; }
    bool isPrimary() const { return m_primary; }
    bool isOwnerXlated() const { return m_ownerXlated; }
    void setKey(AcDbObjectId key) { m_key = key; }
    void setValue(AcDbObjectId value) { m_value = value; }
    void setIsCloned(bool isCloned) { m_cloned = isCloned; }
    void setIsPrimary(bool isPrimary) { m_primary = isPrimary; }
    void setIsOwnerXlated(bool isOwnerXlated) { m_ownerXlated = isOwnerXlated; }

private:
    AcDbObjectId m_key;
    AcDbObjectId m_value;
    bool m_cloned = false;
    bool m_primary = false;
    bool m_ownerXlated = true;
};

class AcDbIdMappingIter;

class AcDbIdMapping {
public:
    AcDbIdMapping() = default;
    // A second pair with the same key replaces the first, flags included: assigning A to B and
    // then A to C leaves one pair, A to C, and numPairs stays at 1.
    void assign(const AcDbIdPair& pair) { m_pairs[pair.key()] = pair; }
    // Fills the pair's value for its key; false when the key is not mapped.
    bool compute(AcDbIdPair& pair) const
    {
        auto it = m_pairs.find(pair.key());
        if (it == m_pairs.end()) return false;
        // The whole stored pair is copied out, so the caller's flags are overwritten along with
        // the value. On a miss the pair is left as it came.
        pair = it->second;
        return true;
    }
    bool del(AcDbObjectId key) { return m_pairs.erase(key) > 0; }
    int numPairs() const { return static_cast<int>(m_pairs.size()); }
    AcDbDatabase* destDb() const { return m_destDb; }
    AcDbDatabase* origDb() const { return m_origDb; }
    void setDestDb(AcDbDatabase* db) { m_destDb = db; }
    void setOrigDb(AcDbDatabase* db) { m_origDb = db; }
    AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return m_drc; }
    void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { m_drc = drc; }

private:
    friend class AcDbIdMappingIter;
    std::map<AcDbObjectId, AcDbIdPair> m_pairs;
    AcDbDatabase* m_destDb = nullptr;
    AcDbDatabase* m_origDb = nullptr;
    AcDb::DuplicateRecordCloning m_drc = AcDb::kDrcIgnore;
};

// Holds a reference to the map, so the map must outlive the iterator. Deleting the pair it stands
// on invalidates the position, so step past a pair before calling del on its key.
class AcDbIdMappingIter {
public:
    explicit AcDbIdMappingIter(const AcDbIdMapping& map) : m_map(map), m_it(map.m_pairs.begin()) {}
    Acad::ErrorStatus iterateOn(const AcDbIdMapping&)
    {
        m_it = m_map.m_pairs.begin();
        return Acad::eOk;
    }
    void start() { m_it = m_map.m_pairs.begin(); }
    bool getMap(AcDbIdPair& pair) const
    {
        if (done()) return false;
        pair = m_it->second;
        return true;
    }
    bool next()
    {
        // Advancing a std::map iterator past its end is undefined, so at the end the position
        // stays put and false is returned again.
        if (!done()) ++m_it;
        return !done();
    }
    bool done() const { return m_it == m_map.m_pairs.end(); }

private:
    const AcDbIdMapping& m_map;
    std::map<AcDbObjectId, AcDbIdPair>::const_iterator m_it;
};
