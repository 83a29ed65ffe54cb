#pragma once
// Deep copies of objects within a database or into another one, through DWG filing: each copy reads what its
// source files, with the ids of everything copied translated through the id map. Owned objects go with their
// owner; between databases the symbol table records the copies point at are matched by name in the
// destination (or copied there), so layers, styles and block definitions come along.
#include "db/AcDbIdMapping.h"

#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;

class AcDbCloner {
public:
    AcDbCloner(AcDbDatabase* source, AcDbDatabase* destination, AcDbIdMapping& map, AcDb::DuplicateRecordCloning drc);

    // Queues a copy of the object, owned by owner in the destination (a block record or a dictionary).
    Acad::ErrorStatus addPrimary(AcDbObjectId id, AcDbObjectId owner);
    // Maps a source record to the destination record of the same name, copying it when there is none.
    void mapRecord(AcDbObjectId sourceRecord);
    // Maps a source object onto an existing destination object (a space onto a block definition).
    void mapOnto(AcDbObjectId source, AcDbObjectId destination);
    // Copies everything queued, translates references and closes the copies (which announces them).
    Acad::ErrorStatus run();
    // The copies of the primary objects, in the order they were added.
    const AcDbObjectIdArray& primaryCopies() const { return m_primaryCopies; }

private:
    struct Job {
        AcDbObjectId source;
        AcDbObjectId copy;
        AcDbObjectId owner;
    };
    AcDbObjectId copyOf(AcDbObjectId source, AcDbObjectId owner, bool primary);
    void followReferences(const Job& job);
    AcDbObjectId translate(AcDbObjectId id) const;
    void attachToOwner(const Job& job);

    AcDbDatabase* m_src;
    AcDbDatabase* m_dst;
    AcDbIdMapping& m_map;
    AcDb::DuplicateRecordCloning m_drc;
    bool m_crossDb;
    std::vector<Job> m_jobs;
    AcDbObjectIdArray m_primaryCopies;
    std::vector<std::pair<AcDbObjectId, std::wstring>> m_anonymousNames;
    Acad::ErrorStatus m_status = Acad::eOk;
};
