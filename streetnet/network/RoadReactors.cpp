/*
 * Keeps links, name labels and bays in step with what the host's commands do to roads. The
 * database reactor redraws around a changed road at once, but only notes roads that were cut,
 * exploded, moved, stretched or extended. The editor reactor settles those when the command ends,
 * since links can be worked out only from the final state. The two share the lists here, g_guard,
 * and the command name, switch and moved lists in g_Optbook, so commandWillStart has to run before
 * the command's notifications. RoadDocReactorMap holds the database reactor of each document and
 * deletes it with the document.
 */
#include "streetnet/network/RoadReactors.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcRxDictionary.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/network/RoadNetwork.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

using RoadPointer = AcDbObjectPointer<Zph_Road>;

// A change a reactor makes to another object so that it redraws is made with the guard cleared; the
// notification it causes finds the guard cleared, sets it again and does nothing else: one level, no further.
int g_guard = 1;
// Roads whose neighbourhood is being redrawn just now (a bay that touches its road must not start it again).
std::set<AcDbObjectId> g_redrawing;
// Pieces of roads cut by the host (appended with their source) and cut roads holding a piece, settled when the
// command ends: the host appends the pieces after it has modified the original.
AcDbObjectIdArray g_cutPieces;
AcDbObjectIdArray g_cutRoads;
// Roads the host's EXPLODE erased: taken out of their nodes when the command ends, so that every road it explodes
// gives the pieces drawn with the whole network.
AcDbObjectIdArray g_explodedRoads;

// A null name becomes an empty string, which matches no command.
CString Upper(const ACHAR* name)
{
    CString u(name ? name : L"");
    u.MakeUpper();
    return u;
}

// The document is still open (the host may have dropped its documents without telling).
bool IsOpen(AcApDocument* pDoc)
{
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    bool open = false;
    for (; pIter && !pIter->done() && !open; pIter->step()) open = pIter->document() == pDoc;
    delete pIter;
    return open;
}

// Only the current name is put into upper case, so the name to compare must be given in upper
// case. The whole name has to match.
bool IsCommand(const CString& current, const wchar_t* name) { return Upper(current) == name; }

// One command can report the same road many times; each is to be settled once, in the order first
// seen.
void AppendOnce(AcDbObjectIdArray& ids, AcDbObjectId id)
{
    if (!ids.contains(id)) ids.append(id);
}

// Redraws the road's neighbours, their name labels, its bays and its own label.
void RedrawNeighbourhood(AcDbObjectId roadId, const RoadEnds& ends, const AcDbObjectIdArray& bays, AcDbObjectId label)
{
    // A bay changed below can touch this road, whose notification leads back here; the failed
    // insert ends that loop.
    if (!g_redrawing.insert(roadId).second) return;
    for (const AcDbObjectId& n : ends.link) {
        // Cleared before each touch, because the notification of the touch before has set it
        // again. With the guard cleared, the neighbour redraws but its own neighbours do not.
        g_guard = 0;
        TouchEntity(n);
        g_guard = 0;
        TouchRoadNameLabel(n);
    }
    for (const AcDbObjectId& bayId : bays) {
        AcDbObjectPointer<VOVOCarGang> bay(bayId, AcDb::kForWrite);
        if (bay.openStatus() != Acad::eOk) continue;
        // The bay is pointed at this road as it is redrawn, so a bay listed by the road also names
        // it as its owner.
        bay->setRoadId(roadId);
        bay->setColorIndex(bay->colorIndex());
    }
    TouchEntity(label);
    // A touch that failed to open its object caused no notification and left the guard cleared;
    // set here, it cannot swallow the next real change.
    g_guard = 1;
    g_redrawing.erase(roadId);
}

// One end of a cut road: its neighbours point to the piece that holds it, or meet each other when it was cut
// away.
void SettleEnd(AcDbObjectId source, AcDbObjectId left, AcDbObjectId right, AcDbObjectId holder)
{
    if (!holder.isNull()) {
        // The original kept this end, so its neighbours already name the right road.
        if (holder == source) return;
        ReplaceNeighbourId(left, source, holder);
        // With one neighbour on both sides the first call has replaced both its links.
        if (right != left) ReplaceNeighbourId(right, source, holder);
        return;
    }
    // The source dropped out from between the two, so each takes the other in its place. If one
    // side is null, its call fails to open a road and the other road's corner becomes free.
    if (left != right) {
        ReplaceNeighbourId(left, source, right);
        ReplaceNeighbourId(right, source, left);
    } else {
        // The only neighbour at this end was joined to the source, so its end becomes free.
        ReplaceNeighbourId(left, source, AcDbObjectId::kNull);
    }
}

// Each piece keeps the links of the end it holds (its split marker: 0 the start, 1 the end) and the bays along
// it; the source's neighbours are handed over.
void SettleCut(AcDbObjectId source, const AcDbObjectIdArray& pieces)
{
    RoadEnds links;
    AcDbObjectIdArray bays;
    bool read = false;
    AcDbObjectId holder[2];
    for (const AcDbObjectId& id : pieces) {
        RoadPointer piece(id, AcDb::kForRead);
        if (piece.openStatus() != Acad::eOk) continue;
        // The first piece that opens supplies the links and bays for all, as the pieces are copies
        // of one road. This must be done before the second loop, which clears links on the pieces.
        if (!read) {
            ReadRoadEnds(piece.object(), links);
            piece->getCg(bays);
            read = true;
        }
        Adesk::Int16 marker = -1;
        piece->getXjType(marker);
        // Pieces with another marker hold neither outer end. If a trim leaves only the original
        // with marker 0, holder[0] is the original and holder[1] stays null, which means the end
        // was cut away.
        if (marker == 0 || marker == 1) holder[marker] = id;
    }
    if (!read) return;
    for (const AcDbObjectId& id : pieces) {
        RoadPointer piece(id, AcDb::kForWrite);
        if (piece.openStatus() != Acad::eOk) continue;
        RoadEnds e;
        ReadRoadEnds(piece.object(), e);
        for (int atStart : {1, 0}) {
            const bool holds = holder[atStart ? 0 : 1] == id;
            // Links stay only at an outer end the piece holds; ends made by the cut become free. A
            // middle piece loses all four.
            e.link[LeftCorner(atStart)] = holds ? links.link[LeftCorner(atStart)] : AcDbObjectId::kNull;
            e.link[RightCorner(atStart)] = holds ? links.link[RightCorner(atStart)] : AcDbObjectId::kNull;
        }
        WriteRoadEnds(piece.object(), e);
        // Marker and split id are cleared once used, or the next change to the piece would be
        // taken for another cut.
        piece->setXjType(-1);
        piece->setSplitId(AcDbObjectId::kNull);
        piece->setCgIds(bays);
    }
    // The neighbours come last, when the pieces have their links, and are found from the links
    // read at the start.
    SettleEnd(source, links.link[0], links.link[1], holder[0]);
    SettleEnd(source, links.link[2], links.link[3], holder[1]);
}

void SettleCuts()
{
    const NetworkEditScope edit;
    if (g_cutPieces.isEmpty() && g_cutRoads.isEmpty()) return;
    std::vector<std::pair<AcDbObjectId, AcDbObjectIdArray>> cuts;
    // Finds the source's group or starts one. The reference points into the vector and is valid
    // only until the next group is added, so it is used at once.
    auto group = [&cuts](AcDbObjectId source) -> AcDbObjectIdArray& {
        for (auto& c : cuts)
            if (c.first == source) return c.second;
        cuts.push_back({source, AcDbObjectIdArray()});
        cuts.back().second.append(source);  // the original holds the first kept piece
        return cuts.back().second;
    };
    for (const AcDbObjectId& id : g_cutRoads) group(id);
    for (const AcDbObjectId& id : g_cutPieces) {
        AcDbObjectId source;
        {
            RoadPointer piece(id, AcDb::kForRead);
            if (piece.openStatus() != Acad::eOk) continue;
            piece->getSplitId(source);
        }
        // The piece has been closed by now. One that names no source, or itself, is not the
        // product of a cut and is left out.
        if (!source.isNull() && source != id) AppendOnce(group(source), id);
    }
    g_cutPieces.removeAll();
    g_cutRoads.removeAll();
    const int enabled = g_Optbook.reactorsEnabled;
    // Off while the pieces are written, so that objectModified does not redraw around half-settled
    // roads or note them as cut again. The earlier value is put back, as a MOVE may have switched
    // it off already.
    g_Optbook.reactorsEnabled = 0;
    for (const auto& c : cuts) SettleCut(c.first, c.second);
    g_Optbook.reactorsEnabled = enabled;
}

// The road erased, its name label goes and its neighbours meet each other.
void TakeOutErased(const Zph_Road* pRoad)
{
    AcDbObjectId label;
    pRoad->roadNameId(label);
    // Both ends are unlinked with the road's own links still in place, since they tell which
    // neighbours to bring together.
    UnlinkRoadEnd(const_cast<Zph_Road*>(pRoad), 2);
    DeleteEnt(label);
}

void TakeOutExploded()
{
    const NetworkEditScope edit;
    AcDbObjectIdArray exploded;
    // The swap empties the shared list first, so a road noted during the work below is not lost or
    // handled twice.
    std::swap(exploded, g_explodedRoads);
    for (const AcDbObjectId& id : exploded) {
        Zph_Road* pRoad = nullptr;
        // The last argument allows erased objects to be opened; these roads are erased by now and
        // would otherwise be refused.
        if (acdbOpenObject(pRoad, id, AcDb::kForRead, true) != Acad::eOk) continue;
        TakeOutErased(pRoad);
        pRoad->close();
    }
}

void RelinkMoved()
{
    const NetworkEditScope edit;
    // A copy, because the command is still MOVE for objectModified, which adds roads changed below
    // to the shared list while this loop runs.
    const AcDbObjectIdArray moved = g_Optbook.movedRoads;
    for (const AcDbObjectId& id : moved) {
        RoadPointer road(id, AcDb::kForRead);
        // All moved roads leave their old nodes before any is linked again, so that none is linked
        // to a road whose old links are still to be undone.
        if (road.openStatus() == Acad::eOk) UnlinkRoadEnd(road.object(), 2);
    }
    for (int i = 0; i < moved.length(); ++i) {
        AcDbObjectIdArray later;
        // Roads still waiting are excluded, so each pair is linked once, by the later of the two.
        // For A, B, C: A skips B and C, B skips C, and C may join both.
        for (int j = i + 1; j < moved.length(); ++j) later.append(moved[j]);
        RelinkRoadEnds(moved[i], 2, &later);
    }
}

void RelinkStretched()
{
    const NetworkEditScope edit;
    AcDbObjectIdArray roads;
    SelectRoads(L"I", roads);
    if (roads.isEmpty()) return;
    for (const AcDbObjectId& id : roads) {
        Adesk::Int16 grip = -1;
        {
            RoadPointer road(id, AcDb::kForRead);
            if (road.openStatus() != Acad::eOk) continue;
            road->getGripType(grip);
        }
        // A grip type of -1 means the road was not stretched by a grip. The first road with
        // another value is relinked and the loop ends there.
        if (grip == -1) continue;
        RelinkRoadEnds(id, 2, nullptr);
        RoadPointer road(id, AcDb::kForWrite);
        // Reset after the relinking, so that a later stretch does not take this road for the one
        // just moved. The open may fail if the road did not survive the relinking.
        if (road.openStatus() == Acad::eOk) road->setGripType(-1);
        break;
    }
    for (const AcDbObjectId& id : roads) {
        RoadPointer road(id, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) {
            ClearAcadCmdLine();
            break;
        }
    }
}

void SplitBoundariesAtExtensions()
{
    const NetworkEditScope edit;
    AcDbObjectIdArray boundaries;
    SelectRoads(L"P", boundaries);
    AcGePoint3dArray points;
    for (const AcDbObjectId& id : g_Optbook.movedRoads) {
        RoadPointer road(id, AcDb::kForWrite);
        if (road.openStatus() != Acad::eOk) continue;
        int atStart = 0, atEnd = 0;
        AcGePoint3d s, e;
        road->getStartExtend(atStart);
        road->getEndExtend(atEnd);
        road->getStartExtendPt(s);
        road->getEndExtendPt(e);
        // The flags are cleared as they are read, so an extension is used for one command only.
        road->setStartExtend(0);
        road->setEndExtend(0);
        if (atStart) points.append(s);
        if (atEnd) points.append(e);
    }
    if (points.isEmpty()) return;
    for (const AcDbObjectId& boundary : boundaries) {
        AcGePoint3dArray along;
        // Only points that lie on this boundary come back, so the points of all extended roads can
        // be offered to each boundary.
        SortPointsAlongRoad(points, boundary, along);
        AcDbObjectId current = boundary;
        for (const AcGePoint3d& p : along) {
            AcDbObjectId first, second;
            SplitRoadAtPoint(current, p, first, second);
            LinkRoadsAtPoint(p, streetnet::kDefaultCornerRadius, 1);
            // The remaining points lie farther along, on the second part, which is why they must
            // be sorted. With points at 30 and 70 on a length of 100, the first cut leaves 30 to
            // 100, which holds 70; starting at 70 would leave 70 to 100 and miss 30.
            if (!second.isNull()) current = second;
        }
    }
}

void TouchRoadsOfMovedBays()
{
    for (const AcDbObjectId& id : g_Optbook.movedBays) {
        AcDbObjectId roadId;
        {
            AcDbObjectPointer<VOVOCarGang> bay(id, AcDb::kForRead);
            if (bay.openStatus() != Acad::eOk) continue;
            bay->roadId(roadId);
        }
        // The bay is closed before its road is touched. After a MOVE this runs with the reactors
        // still off, so the road redraws without starting a redraw of its neighbours.
        TouchEntity(roadId);
    }
}

}  // namespace

Acad::ErrorStatus TouchEntity(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbEntity(pEnt, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // Setting the colour to what it already is changes nothing visible but marks the entity as
    // modified, which makes it redraw and sends the notification that g_guard deals with.
    pEnt->setColorIndex(pEnt->colorIndex());
    return pEnt->close();
}

void TouchRoadNameLabel(AcDbObjectId roadId)
{
    AcDbObjectId label;
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return;
        road->roadNameId(label);
    }
    // The road is closed first, so touching its label does not happen with the road held open. A
    // road without a label gives a null id, which simply fails to open.
    TouchEntity(label);
}

int SortPointsAlongRoad(const AcGePoint3dArray& points, AcDbObjectId roadId, AcGePoint3dArray& sorted)
{
    std::vector<std::pair<double, AcGePoint3d>> kept;
    {
        RoadPointer road(roadId, AcDb::kForRead);
        if (road.openStatus() != Acad::eOk) return 0;
        for (const AcGePoint3d& p : points) {
            double d = 0.0;
            // A point off the road has no distance along it and is dropped.
            if (road->getDistAtPoint(p, d) == Acad::eOk) kept.emplace_back(d, p);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& k : kept) sorted.append(k.second);
    // Points are appended, so the answer is 1 also when the caller's array was not empty to begin
    // with.
    return sorted.isEmpty() ? 0 : 1;
}

RoadDbReactor::RoadDbReactor(bool attach, AcApDocument* pDoc)
{
    // An object that is not attached keeps no document, and its destructor then has nothing to
    // undo.
    if (!attach || pDoc == nullptr || pDoc->database() == nullptr) return;
    m_pDoc = pDoc;
    m_pDb = pDoc->database();
    m_pDb->addReactor(this);
    DocReactors().enter(m_pDoc, this);
}

RoadDbReactor::~RoadDbReactor()
{
    if (m_pDoc == nullptr) return;
    DocReactors().forget(m_pDoc, this);
    // A document that is gone, or has another database by now, may have taken m_pDb with it, so
    // the pointer is used only when it is still the document's database.
    if (IsOpen(m_pDoc) && m_pDoc->database() == m_pDb) m_pDb->removeReactor(this);
    m_pDoc = nullptr;
}

void RoadDbReactor::objectAppended(const AcDbDatabase*, const AcDbObject* dbObj)
{
    const Zph_Road* pRoad = Zph_Road::cast(dbObj);
    if (!g_Optbook.reactorsEnabled || pRoad == nullptr) return;
    AcDbObjectId source;
    pRoad->getSplitId(source);
    if (!source.isNull()) AppendOnce(g_cutPieces, pRoad->objectId());
}

void RoadDbReactor::objectModified(const AcDbDatabase*, const AcDbObject* dbObj)
{
    const Zph_Road* pRoad = Zph_Road::cast(dbObj);
    const VOVOCarGang* pBay = VOVOCarGang::cast(dbObj);
    const CString& command = g_Optbook.currentCommand;
    // Noted before the switch is tested, because MOVE turns the reactors off and commandEnded
    // still needs the list.
    if (pRoad && (IsCommand(command, L"MOVE") || IsCommand(command, L"GRIP_STRETCH") || IsCommand(command, L"EXTEND")))
        AppendOnce(g_Optbook.movedRoads, pRoad->objectId());
    if (pBay && IsCommand(command, L"MOVE")) AppendOnce(g_Optbook.movedBays, pBay->objectId());
    if (!g_Optbook.reactorsEnabled) return;
    if (pRoad && !pRoad->isErased()) {
        // This change was made by a reactor. Setting the guard again here limits its effect to
        // this one notification.
        if (!g_guard) {
            g_guard = 1;
            return;
        }
        RoadEnds ends;
        ReadRoadEnds(pRoad, ends);
        Adesk::Int16 marker = -1;
        pRoad->getXjType(marker);
        if (marker != -1) {
            // A surviving piece of a host break or trim: its links are handed over when the command ends.
            acutPrintf(L"\n当前为裁减超做");
            AppendOnce(g_cutRoads, pRoad->objectId());
            return;
        }
        AcDbObjectIdArray bays;
        AcDbObjectId label;
        pRoad->getCg(bays);
        pRoad->roadNameId(label);
        RedrawNeighbourhood(pRoad->objectId(), ends, bays, label);
        return;
    }
    if (pBay) {
        if (!g_guard) {
            g_guard = 1;
            return;
        }
        AcDbObjectId roadId;
        pBay->roadId(roadId);
        // The guard is still set, so the road's own notification goes on to redraw its neighbours
        // and bays.
        TouchEntity(roadId);
        g_guard = 1;
        return;
    }
    // A road gets this far only when it is erased, as the branch for living roads above returns.
    if (pRoad) {
        if (!g_guard) {
            g_guard = 1;
            return;
        }
        if (IsCommand(command, L"EXPLODE"))
            AppendOnce(g_explodedRoads, pRoad->objectId());
        else
            TakeOutErased(pRoad);
        g_guard = 1;
    }
}

void RoadDbReactor::objectErased(const AcDbDatabase*, const AcDbObject* dbObj, Adesk::Boolean)
{
    if (!g_Optbook.reactorsEnabled) return;
    const Zph_Road* pRoad = Zph_Road::cast(dbObj);
    const VOVOCarGang* pBay = VOVOCarGang::cast(dbObj);
    // Tested on the object itself, so a notification for an erase being undone changes nothing.
    if (pRoad && pRoad->isErased()) {
        if (g_guard && IsCommand(g_Optbook.currentCommand, L"EXPLODE"))
            AppendOnce(g_explodedRoads, pRoad->objectId());
        else if (g_guard)
            TakeOutErased(pRoad);
        // Set again in either case, so an erase made by a reactor is passed over once and the next
        // one counts.
        g_guard = 1;
    } else if (pBay && pBay->isErased()) {
        if (g_guard) {
            AcDbObjectId roadId;
            pBay->roadId(roadId);
            TouchEntity(roadId);
        }
        g_guard = 1;
    }
}

RoadEditorReactor::RoadEditorReactor(bool autoAttach)
{
    AcEditor* pEditor = static_cast<AcEditor*>(acrxSysRegistry()->at(L"AcEditor"));
    if (!autoAttach || pEditor == nullptr) return;
    pEditor->addReactor(this);
    // Remembered so that the destructor removes only a reactor that was really added.
    m_attached = true;
}

RoadEditorReactor::~RoadEditorReactor()
{
    AcEditor* pEditor = static_cast<AcEditor*>(acrxSysRegistry()->at(L"AcEditor"));
    if (m_attached && pEditor) pEditor->removeReactor(this);
}

void RoadEditorReactor::commandWillStart(const ACHAR* cmdStr)
{
    const CString name = Upper(cmdStr);
    // Stays set after the command ends, so changes made while it is being settled still count as
    // part of that command.
    g_Optbook.currentCommand = name;
    if (name.Find(L"K37_") >= 0) g_Optbook.ownCommandActive = 1;
    // Each moved road would otherwise redraw around links that no longer fit; RelinkMoved works
    // them out once all have arrived.
    if (name == L"MOVE") g_Optbook.reactorsEnabled = 0;
    g_Optbook.movedRoads.removeAll();
    g_Optbook.movedBays.removeAll();
}

void RoadEditorReactor::commandEnded(const ACHAR* cmdStr)
{
    const CString name = Upper(cmdStr);
    g_Optbook.ownCommandActive = 0;
    // Cuts and explosions come first, so that the steps for the single commands find links that
    // name existing roads.
    SettleCuts();
    TakeOutExploded();
    if (name == L"MOVE")
        RelinkMoved();
    else if (name == L"GRIP_STRETCH")
        RelinkStretched();
    else if (name == L"EXTEND")
        SplitBoundariesAtExtensions();
    if (name == L"MOVE") TouchRoadsOfMovedBays();
    // Switched on last, after the moved roads and bays are settled, and whatever the command was.
    g_Optbook.reactorsEnabled = 1;
}

void RoadEditorReactor::commandCancelled(const ACHAR* cmdStr)
{
    g_Optbook.ownCommandActive = 0;
    // Roads cut or exploded before the command was cancelled are settled all the same. Moved roads
    // are not relinked.
    SettleCuts();
    TakeOutExploded();
    if (Upper(cmdStr) == L"MOVE") g_Optbook.reactorsEnabled = 1;
}

void RoadEditorReactor::commandFailed(const ACHAR* cmdStr) { commandCancelled(cmdStr); }

RoadDocReactorMap::RoadDocReactorMap() { acDocManager->addReactor(this); }

RoadDocReactorMap::~RoadDocReactorMap()
{
    clear();
    acDocManager->removeReactor(this);
}

void RoadDocReactorMap::documentCreated(AcApDocument*) { GetOrCreateDocDbReactor(); }

void RoadDocReactorMap::documentToBeDestroyed(AcApDocument* pDoc)
{
    auto it = m_reactors.find(pDoc);
    if (it == m_reactors.end()) return;
    RoadDbReactor* pReactor = it->second;
    // The entry goes before the reactor is deleted, so the destructor's call to forget finds
    // nothing and the iterator is not used after the erase.
    m_reactors.erase(it);
    delete pReactor;
}

RoadDbReactor* RoadDocReactorMap::find(AcApDocument* pDoc)
{
    auto it = m_reactors.find(pDoc);
    if (it == m_reactors.end()) return nullptr;
    RoadDbReactor* pReactor = it->second;
    // A document pointer alone does not prove the entry current; the database must match too. A
    // stale reactor is dropped and null returned, upon which GetOrCreateDocDbReactor makes a new
    // one.
    if (pReactor->database() == pDoc->database()) return pReactor;
    m_reactors.erase(it);
    pReactor->abandon();
    delete pReactor;
    return nullptr;
}

void RoadDocReactorMap::enter(AcApDocument* pDoc, RoadDbReactor* pReactor)
{
    RoadDbReactor*& slot = m_reactors[pDoc];
    if (slot && slot != pReactor) {
        RoadDbReactor* pOld = slot;
        // The slot is filled before the old reactor is deleted. Otherwise the destructor would
        // erase the entry and leave this reference pointing at nothing.
        slot = pReactor;
        delete pOld;  // its destructor finds the entry no longer its own
    }
    slot = pReactor;
}

void RoadDocReactorMap::forget(AcApDocument* pDoc, const RoadDbReactor* pReactor)
{
    auto it = m_reactors.find(pDoc);
    // Only the reactor's own entry is removed, so an old reactor cannot drop the one that has
    // replaced it.
    if (it != m_reactors.end() && it->second == pReactor) m_reactors.erase(it);
}

void RoadDocReactorMap::clear()
{
    // Starts from the beginning each time, because deleting a reactor calls back into this map and
    // could upset a running iterator.
    while (!m_reactors.empty()) {
        RoadDbReactor* pReactor = m_reactors.begin()->second;
        m_reactors.erase(m_reactors.begin());
        delete pReactor;
    }
}

RoadDocReactorMap& DocReactors()
{
    // Made at the first call, which also registers it with the document manager.
    static RoadDocReactorMap map;
    return map;
}

RoadDbReactor* GetOrCreateDocDbReactor()
{
    AcApDocument* pDoc = acDocManager->curDocument();
    if (pDoc == nullptr) return nullptr;
    if (RoadDbReactor* pReactor = DocReactors().find(pDoc)) return pReactor;
    // The constructor enters the new reactor in the map, which deletes it later, so callers must
    // not delete the result.
    return new RoadDbReactor(true, pDoc);
}
