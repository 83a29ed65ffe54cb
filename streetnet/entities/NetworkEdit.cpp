/*
 * Counts nested edit scopes and collects the roads whose drawing waits. The destructor that brings
 * the count back to zero opens and closes each collected road once.
 */
#include "streetnet/entities/NetworkEdit.h"

#include <unordered_set>
#include <vector>

#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"

namespace {

int& Depth()
{
    static int depth = 0;
    return depth;
}

struct PutOffRoads {
    std::vector<AcDbObjectId> order;
    std::unordered_set<AcDbObjectId> seen;
};

PutOffRoads& Pending()
{
    static PutOffRoads pending;
    return pending;
}

// A road opened for write and closed unchanged is drawn again by the host.
void DrawPutOff()
{
    std::vector<AcDbObjectId> ids;
    // The list is emptied before the loop, since a road drawn on closing may call PutOff again and
    // would otherwise change the vector being walked.
    ids.swap(Pending().order);
    Pending().seen.clear();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForWrite) == Acad::eOk) pEnt->close();
    }
}

}  // namespace

NetworkEditScope::NetworkEditScope() { ++Depth(); }

NetworkEditScope::~NetworkEditScope()
{
    if (--Depth() == 0) DrawPutOff();
}

bool NetworkEditScope::Active() { return Depth() > 0; }

void NetworkEditScope::PutOff(AcDbObjectId roadId)
{
    // Putting off A, B, A leaves the order A, B.
    if (Pending().seen.insert(roadId).second) Pending().order.push_back(roadId);
}
