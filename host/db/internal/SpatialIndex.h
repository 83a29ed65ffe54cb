#pragma once
// The model- and paper-space entities of a database by their plan bounding box, for picks, windows and
// fences. Built at the first question and then kept: an entity of a space written since is looked at again,
// objects added since (stubs of a greater handle) and those that had no object yet are looked at when the
// next question comes; a write that can change other entities' extents (an entity of a block or an
// attribute, a block, a text or dimension style) makes it start afresh, unless the block is newer than
// anything it looked at.
#include <memory>
#include <vector>

#include "db/AcDbObjectId.h"

class AcDbObject;
class AcDbStub;
struct AcDbDatabaseImpl;

namespace hostdb {

struct PlanBox {
    double x0, y0, x1, y1;
};

class SpatialIndex {
public:
    SpatialIndex();
    ~SpatialIndex();
    SpatialIndex(const SpatialIndex&) = delete;
    SpatialIndex& operator=(const SpatialIndex&) = delete;

    // The live entities of the spaces whose box meets the given one, in handle order.
    std::vector<AcDbObjectId> meeting(AcDbDatabaseImpl& db, const PlanBox& box);
    // The box holding every entity of the spaces that has finite bounds; false when there is none.
    bool bounds(AcDbDatabaseImpl& db, PlanBox& box);
    // After an entity of a space was written, or one it owns.
    void changed(AcDbStub* entity);
    // After a write that can change what other entities show: an entity of the block or the block itself
    // (null for a style). A block made since the index last looked is drawn by none of the entities it holds.
    void sharedChanged(const AcDbStub* block);
    // Forget everything (the database's contents were swapped or deleted).
    void reset();

private:
    struct Tree;
    void lookAt(AcDbDatabaseImpl& db, AcDbStub* stub);
    void catchUp(AcDbDatabaseImpl& db);

    std::unique_ptr<Tree> m_tree;
};

}  // namespace hostdb
