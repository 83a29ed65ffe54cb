/*
 * Reads the roads of the current space into plain records and then checks their links against each
 * other. The reading comes first and is complete before the checking starts, because a link may
 * name a road that is read later. Each road is open just while it is copied, and the comparison
 * uses none of the network's own functions. A road that cannot be opened for read is missing from
 * the records, so links to it are reported as naming no live road.
 */
#include "streetnet/test/RoadOracle.h"

#include <map>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "streetnet/entities/Zph_Road.h"

AcDbObjectIdArray ModelRoads()
{
    AcDbObjectIdArray ids;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* pSpace = nullptr;
    if (acdbOpenObject(pSpace, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbObjectId id;
        pIter->getEntityId(id);
        // The typed open fails for entities of another class, so its status also serves as the
        // filter for roads.
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
        if (road.openStatus() == Acad::eOk) ids.append(id);
    }
    delete pIter;
    pSpace->close();
    return ids;
}

namespace {

struct OracleRoad {
    AcDbObjectId link[4];  // start-left, start-right, end-left, end-right
    AcGePoint3d end[2];    // start, end
};

std::string Name(AcDbObjectId id)
{
    if (id.isNull()) return "null";
    ACHAR text[32] = {};
    id.handle().getIntoAsciiBuffer(text);
    std::string name;
    // A handle consists of hexadecimal digits, so narrowing to char loses nothing.
    for (const ACHAR* p = text; *p; ++p) name += char(*p);
    return name;
}

}  // namespace

std::string NetworkFaults()
{
    std::map<AcDbObjectId, OracleRoad> roads;
    for (const AcDbObjectId& id : ModelRoads()) {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForRead);
        OracleRoad r;
        road->startLtId(r.link[0]);
        road->startRtId(r.link[1]);
        road->endLtId(r.link[2]);
        road->endRtId(r.link[3]);
        road->getStartPoint(r.end[0]);
        road->getEndPoint(r.end[1]);
        roads[id] = r;
    }
    std::string faults;
    auto fault = [&faults](AcDbObjectId id, int end, const std::string& what) {
        faults += Name(id) + (end == 0 ? " start: " : " end: ") + what + "\n";
    };
    for (const auto& [id, r] : roads) {
        for (int end = 0; end < 2; ++end) {
            const AcDbObjectId l = r.link[2 * end], q = r.link[2 * end + 1];
            for (const AcDbObjectId& n : {l, q}) {
                if (n.isNull()) continue;
                if (n == id) fault(id, end, "links itself");
                auto it = roads.find(n);
                if (it == roads.end()) {
                    fault(id, end, "links " + Name(n) + ", no live road");
                    continue;
                }
                const OracleRoad& o = it->second;
                // The neighbour's end that answers: a joint with both links, else the facing corner.
                bool answered = false;
                for (int oe = 0; oe < 2 && !answered; ++oe) {
                    const AcDbObjectId ol = o.link[2 * oe], oq = o.link[2 * oe + 1];
                    const bool near = o.end[oe].distanceTo(r.end[end]) < 20.0;
                    // A joint needs both links of the neighbour's end to name this road. A corner
                    // is answered crosswise, left by right, and by an end with two different
                    // links, so a joint cannot answer it. The end must be less than 20 away.
                    if (l == q)
                        answered = near && ol == id && oq == id;
                    else if (n == l)
                        answered = near && oq == id && ol != oq;
                    else
                        answered = near && ol == id && ol != oq;
                }
                if (!answered) fault(id, end, "link to " + Name(n) + " not answered");
            }
        }
    }
    return faults;
}
