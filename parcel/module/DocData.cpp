/*
 * Keeps a tooltip monitor and a database reactor for each document and loads the current drawing's
 * parcel settings into the shared g_Optbook. Document events lead to SetUpCurrentDocument, which
 * looks up the document's CDocData, drops stale objects, creates the missing ones and then reads
 * the settings. Both objects enter themselves in their CDocData slot when constructed and clear it
 * when destroyed, so the slot owns them although nobody stores the result of new. forgetStale has
 * to run before either pointer is used, because a slot is found by document address alone.
 */
#include "parcel/module/DocData.h"

#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/acedads.h"
#include "office/XmlDom.h"
#include "parcel/core/AttributeListText.h"
#include "parcel/core/ConfigFiles.h"
#include "parcel/graph/ParcelTooltip.h"
#include "sys/Crt.h"

#include <cwchar>

namespace {

// The document is still open (the host may have dropped its documents without telling).
bool IsOpen(AcApDocument* pDoc)
{
    // Compares addresses without dereferencing pDoc, so it also works for a pointer whose document
    // is gone. The iterator belongs to the caller and is deleted here.
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    bool open = false;
    for (; pIter && !pIter->done() && !open; pIter->step()) open = pIter->document() == pDoc;
    delete pIter;
    return open;
}

void ReadConfiguration()
{
    CString text;
    if (dist_dwg_ReadDiction(text, _T("参数"), _T("参数值"))) {
        if (ReadParcelConfiguration(text, false)) return;
        acutPrintf(_T("\n图中保存的地块参数(参数/参数值)不是有效的配置,改用 config.xml"));
    }
    ReadParcelConfiguration(ParcelConfigPath(), true);
}

void ReadAttributeList()
{
    // g_Optbook is shared by all documents, so the entries of the previously current drawing are
    // cleared first.
    g_Optbook.parcelAttributes.RemoveAll();
    CString text;
    if (!dist_dwg_ReadDiction(text, _T("属性"), _T("属性列表"))) {
        g_Optbook.parcelAttributes.Copy(g_Optbook.parcelAttributesAll);
        return;
    }
    ParseAttributeList(text, g_Optbook.parcelAttributes);
}

void ReadLinkedWorkbook()
{
    CString path;
    if (!dist_dwg_ReadDiction(path, _T("地块"), _T("关联Excel"))) path.Empty();
    g_Optbook.indicatorExcelPath = path;
}

}  // namespace

AsdkDynViewInputPoint::AsdkDynViewInputPoint(AcApDocument* pDoc, CDocData& slot) : m_pDoc(pDoc), m_pSlot(&slot)
{
    m_pManager = pDoc ? pDoc->inputPointManager() : nullptr;
    if (m_pManager) m_pManager->addPointMonitor(this);
    slot.m_pIPM = this;
}

AsdkDynViewInputPoint::~AsdkDynViewInputPoint()
{
    // IsOpen comes before the call through m_pDoc, which may point to a document that no longer
    // exists. After abandon() the null pointer skips the whole test.
    if (m_pDoc && m_pManager && IsOpen(m_pDoc) && m_pDoc->inputPointManager() == m_pManager)
        m_pManager->removePointMonitor(this);
    if (m_pSlot->m_pIPM == this) m_pSlot->m_pIPM = nullptr;
}

Acad::ErrorStatus AsdkDynViewInputPoint::monitorInputPoint(const AcEdInputPoint& input,
                                                           AcEdInputPointMonitorResult& output)
{
    if (input.pickedEntities().isEmpty()) return Acad::eOk;
    CString text;
    if (!ParcelTooltipOf(input.pickedEntities(), text)) return Acad::eOk;
    const CString fitted = FitTooltip(text, 1024);
    wcsncpy(m_tooltip, fitted.GetString(), 1023);
    // wcsncpy writes no terminator when the source fills all 1023 characters, so the last element
    // is set by hand.
    m_tooltip[1023] = 0;
    output.setAdditionalTooltipString(m_tooltip);
    output.setAppendToTooltipStr(true);
    return Acad::eOk;
}

VoParCelDbReactor::VoParCelDbReactor(AcApDocument* pDoc, CDocData& slot) : m_pSlot(&slot)
{
    m_pDb = pDoc ? pDoc->database() : nullptr;
    if (m_pDb) m_pDb->addReactor(this);
    slot.m_pDbReactor = this;
}

VoParCelDbReactor::~VoParCelDbReactor()
{
    // The database is touched only while the manager still finds a document for it; abandon()
    // leaves null and skips this.
    if (m_pDb && acDocManager->document(m_pDb)) m_pDb->removeReactor(this);
    if (m_pSlot->m_pDbReactor == this) m_pSlot->m_pDbReactor = nullptr;
}

ParcelBoundaryIndex& VoParCelDbReactor::boundaries()
{
    if (!m_boundaries) m_boundaries = std::make_unique<ParcelBoundaryIndex>(ParcelBoundaryIndex::OfBoundaryLayer());
    return *m_boundaries;
}

void VoParCelDbReactor::objectAppended(const AcDbDatabase*, const AcDbObject* dbObj)
{
    // Until boundaries() has built the index there is nothing to update, since building it reads
    // the layer as it then stands.
    if (const AcDbEntity* pEnt = AcDbEntity::cast(dbObj); pEnt && m_boundaries) m_boundaries->note(pEnt);
}

void VoParCelDbReactor::objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj) { objectAppended(dwg, dbObj); }

void VoParCelDbReactor::objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj, Adesk::Boolean erased)
{
    if (!m_boundaries) return;
    // The host also sends this notice with erased false when an object comes back, for instance by
    // undo; it is then noted again like a new one.
    if (erased)
        m_boundaries->remove(dbObj->objectId());
    else
        objectAppended(dwg, dbObj);
}

CDocData::~CDocData()
{
    delete m_pIPM;
    delete m_pDbReactor;
}

void CDocData::forgetStale(AcApDocument* pDoc)
{
    if (m_pDbReactor && m_pDbReactor->database() != pDoc->database()) {
        // abandon() must precede delete, or the destructors would try to detach from the earlier
        // document. The destructors also null the two slot pointers, which makes the callers
        // create new objects.
        m_pDbReactor->abandon();
        delete m_pDbReactor;
        if (m_pIPM) m_pIPM->abandon();
        delete m_pIPM;
    }
}

AsdkDataManager<CDocData>& DocVars()
{
    static AsdkDataManager<CDocData> map;
    return map;
}

ShInputPointReactor::ShInputPointReactor(bool attach) : m_attached(attach)
{
    if (m_attached) acDocManager->addReactor(this);
}

ShInputPointReactor::~ShInputPointReactor()
{
    if (m_attached) acDocManager->removeReactor(this);
}

void ShInputPointReactor::documentCreated(AcApDocument*) { SetUpCurrentDocument(); }
void ShInputPointReactor::documentActivated(AcApDocument*) { SetUpCurrentDocument(); }

void SetUpCurrentDocument()
{
    AcApDocument* pDoc = acDocManager->curDocument();
    if (pDoc == nullptr) return;
    CDocData& data = DocVars().docData(pDoc);
    data.forgetStale(pDoc);
    if (data.m_pIPM == nullptr) new AsdkDynViewInputPoint(pDoc, data);
    if (data.m_pDbReactor == nullptr) new VoParCelDbReactor(pDoc, data);
    ReadConfiguration();
    ReadAttributeList();
    ReadLinkedWorkbook();
}

ParcelBoundaryIndex& CurrentParcelBoundaries()
{
    AcApDocument* pDoc = acDocManager->curDocument();
    if (pDoc == nullptr) {
        // The reference is to one static object, so the next call without a document overwrites
        // what an earlier caller still holds.
        static ParcelBoundaryIndex read;  // nothing keeps it up to date: read anew
        read = ParcelBoundaryIndex::OfBoundaryLayer();
        return read;
    }
    CDocData& data = DocVars().docData(pDoc);
    data.forgetStale(pDoc);
    if (data.m_pDbReactor == nullptr) new VoParCelDbReactor(pDoc, data);
    return data.m_pDbReactor->boundaries();
}
