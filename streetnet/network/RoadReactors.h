#pragma once
// The reactors that keep the road network consistent under the host's own editing commands: one database
// reactor per open drawing (appended, modified and erased roads and bus bays) and one editor reactor for the
// module (the running command; MOVE, grip stretch and EXTEND re-link what they moved when they end; BREAK and
// TRIM hand the links of a cut road over to its pieces when they end). Their shared state lives in g_Optbook:
// reactorsEnabled, ownCommandActive, currentCommand, movedRoads and movedBays.
#include <map>

#include "db/AcDbObjectId.h"
#include "db/AcDbReactors.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEditorReactor.h"
#include "ge/AcGePoint.h"

class RoadDbReactor : public AcDbDatabaseReactor {
public:
    // With attach set: listens to the document's database and enters itself in the document map.
    RoadDbReactor(bool attach, AcApDocument* pDoc);
    ~RoadDbReactor() override;
    RoadDbReactor(const RoadDbReactor&) = delete;
    RoadDbReactor& operator=(const RoadDbReactor&) = delete;

    void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
    void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
    void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, Adesk::Boolean erased = true) override;
    AcApDocument* document() const { return m_pDoc; }
    const AcDbDatabase* database() const { return m_pDb; }
    // Forgets a document the host dropped with its database, so that nothing of them is touched again.
    void abandon() { m_pDoc = nullptr; }

private:
    AcApDocument* m_pDoc = nullptr;
    AcDbDatabase* m_pDb = nullptr;
};

class RoadEditorReactor : public AcEditorReactor {
public:
    // With autoAttach set: listens to the host editor when there is one.
    explicit RoadEditorReactor(bool autoAttach);
    ~RoadEditorReactor() override;
    RoadEditorReactor(const RoadEditorReactor&) = delete;
    RoadEditorReactor& operator=(const RoadEditorReactor&) = delete;

    void commandWillStart(const ACHAR* cmdStr) override;
    void commandEnded(const ACHAR* cmdStr) override;
    void commandCancelled(const ACHAR* cmdStr) override;
    void commandFailed(const ACHAR* cmdStr) override;

private:
    bool m_attached = false;
};

// The database reactor of every open document; as a document-manager reactor it gives each new document its
// reactor and deletes a document's reactor before the document goes. Each entry owns its reactor.
class RoadDocReactorMap : public AcApDocManagerReactor {
public:
    RoadDocReactorMap();
    ~RoadDocReactorMap() override;
    RoadDocReactorMap(const RoadDocReactorMap&) = delete;
    RoadDocReactorMap& operator=(const RoadDocReactorMap&) = delete;

    void documentCreated(AcApDocument* pDoc) override;
    void documentToBeDestroyed(AcApDocument* pDoc) override;
    // The document's reactor; one left from a dropped document that the host's allocator gave the same address is
    // deleted and not returned.
    RoadDbReactor* find(AcApDocument* pDoc);
    void enter(AcApDocument* pDoc, RoadDbReactor* pReactor);
    void forget(AcApDocument* pDoc, const RoadDbReactor* pReactor);
    // Erases every entry (deleting its reactor).
    void clear();

private:
    std::map<AcApDocument*, RoadDbReactor*> m_reactors;
};

// The module's map (made on first use).
RoadDocReactorMap& DocReactors();
// The current document's database reactor, made and attached when it has none.
RoadDbReactor* GetOrCreateDocDbReactor();

// Opens the entity for write and gives it the colour it has, so it redraws and notifies its modification;
// the status of the close, or of the failed open.
Acad::ErrorStatus TouchEntity(AcDbObjectId id);
// Touches the road's name label.
void TouchRoadNameLabel(AcDbObjectId roadId);
// The points lying on the road's centre path, ordered by their distance along it (equal distances keep their
// order), appended to the output; 1 when it holds points.
int SortPointsAlongRoad(const AcGePoint3dArray& points, AcDbObjectId roadId, AcGePoint3dArray& sorted);
