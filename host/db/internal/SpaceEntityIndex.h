#pragma once
// The model- and paper-space entities of a database by layer and by class, for selections with a type or
// layer filter over the whole drawing. Kept as the spatial index is: objects added since (stubs of a greater
// handle), those written since and those that had no object yet are looked at again when the next question
// comes; stubs made below the greatest handle seen make it start afresh. What it answers is a superset that
// the caller still tests: an entity erased or moved out of the spaces since may stay in it until then.
#include <functional>
#include <memory>
#include <vector>

#include "db/AcDbObjectId.h"

class AcDbStub;
class AcRxClass;
struct AcDbDatabaseImpl;

namespace hostdb {

class SpaceEntityIndex {
public:
    SpaceEntityIndex();
    ~SpaceEntityIndex();
    SpaceEntityIndex(const SpaceEntityIndex&) = delete;
    SpaceEntityIndex& operator=(const SpaceEntityIndex&) = delete;

    // The live entities of the spaces whose class and layer pass the tests (a null test passes all), in
    // handle order. Each test is asked once for each class or layer the spaces' entities have.
    std::vector<AcDbObjectId> entities(AcDbDatabaseImpl& db, const std::function<bool(const AcRxClass*)>& classTest,
                                       const std::function<bool(const ACHAR*)>& layerTest);
    // After an entity of a space was written.
    void changed(AcDbStub* entity);
    // Forget everything (the database's contents were swapped or deleted).
    void reset();

private:
    struct Groups;
    void catchUp(AcDbDatabaseImpl& db);

    std::unique_ptr<Groups> m_groups;
};

}  // namespace hostdb
