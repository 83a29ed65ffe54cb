#pragma once
// Per-document objects of parcel: each open drawing's input-point monitor (the parcel tooltip) and its
// database reactor, kept in one map from document to CDocData; the document-manager reactor that sets up
// every drawing created or activated; and the per-document set-up itself (attribute list, linked workbook
// and parcel configuration of the drawing that becomes current).
#include "db/AcDbReactors.h"
#include "ed/AcApDataManager.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdInputPointManager.h"
#include "parcel/graph/ParcelIndex.h"

#include <memory>

class CDocData;

// The tooltip of the parcel under the cursor; it adds itself to the document's input-point manager.
class AsdkDynViewInputPoint : public AcEdInputPointMonitor {
public:
    AsdkDynViewInputPoint(AcApDocument* pDoc, CDocData& slot);
    ~AsdkDynViewInputPoint() override;
    AsdkDynViewInputPoint(const AsdkDynViewInputPoint&) = delete;
    AsdkDynViewInputPoint& operator=(const AsdkDynViewInputPoint&) = delete;

    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult& output) override;
    AcApDocument* document() const { return m_pDoc; }
    // Forgets a document the host dropped without telling, so that nothing of it is touched again.
    void abandon() { m_pDoc = nullptr; }

private:
    AcApDocument* m_pDoc;
    AcEdInputPointManager* m_pManager = nullptr;
    CDocData* m_pSlot;
    ACHAR m_tooltip[1024] = {0};  // the text handed to the host stays valid after the notification
};

// Listens to its document's database and keeps its index of the boundary layer (made at the first question)
// up to date as objects are appended, modified and erased.
class VoParCelDbReactor : public AcDbDatabaseReactor {
public:
    VoParCelDbReactor(AcApDocument* pDoc, CDocData& slot);
    ~VoParCelDbReactor() override;
    VoParCelDbReactor(const VoParCelDbReactor&) = delete;
    VoParCelDbReactor& operator=(const VoParCelDbReactor&) = delete;

    void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
    void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) override;
    void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, Adesk::Boolean erased = true) override;
    const AcDbDatabase* database() const { return m_pDb; }
    void abandon() { m_pDb = nullptr; }
    ParcelBoundaryIndex& boundaries();

private:
    AcDbDatabase* m_pDb = nullptr;
    CDocData* m_pSlot;
    std::unique_ptr<ParcelBoundaryIndex> m_boundaries;
};

// One document's entry; deleting it deletes both objects, whose destructors detach them and clear their slot.
class CDocData {
public:
    CDocData() = default;
    ~CDocData();
    CDocData(const CDocData&) = delete;
    CDocData& operator=(const CDocData&) = delete;

    // Drops the objects of an earlier document that the host dropped without telling and whose address the
    // document now has (their database is not the document's).
    void forgetStale(AcApDocument* pDoc);

    AsdkDynViewInputPoint* m_pIPM = nullptr;
    VoParCelDbReactor* m_pDbReactor = nullptr;
};

template <class T>
class AsdkDataManager : public AcApDataManager<T> {};

// The module's map (made on first use, destroyed when the module is unmapped).
AsdkDataManager<CDocData>& DocVars();

// Sets up every document that is created or activated; with attach set it listens to the document manager.
class ShInputPointReactor : public AcApDocManagerReactor {
public:
    explicit ShInputPointReactor(bool attach);
    ~ShInputPointReactor() override;
    ShInputPointReactor(const ShInputPointReactor&) = delete;
    ShInputPointReactor& operator=(const ShInputPointReactor&) = delete;

    void documentCreated(AcApDocument* pDoc) override;
    void documentActivated(AcApDocument* pDoc) override;

private:
    bool m_attached;
};

// The set-up of the current document: its monitor and database reactor when it has none, then the parcel
// configuration (the drawing's "参数"/"参数值" text, or config.xml when it has none or the text does not
// parse), then the attribute list ("属性"/"属性列表", or the full list) and the linked workbook
// ("地块"/"关联Excel"). The configuration comes first so that its name-only attribute list never replaces
// the drawing's own entries.
void SetUpCurrentDocument();

// The boundary layer's index of the current document, kept between commands (its reactor made when missing).
ParcelBoundaryIndex& CurrentParcelBoundaries();
