/*
 * Keeps the list of open drawings, tracks which one is current, and reports their creation,
 * switching, locking and closing to the registered reactors. New and opened drawings both pass
 * through adopt, which announces the document and then activates it. Wherever the current document
 * changes, the host's working database is changed with it, and code added here must keep the two
 * in step. A document owns its database and a watcher that marks it modified when objects change.
 * Commands, selection and regeneration belong to shared objects outside the documents.
 */
#include "ed/AcApDocManager.h"

#include <algorithm>

#include "db/AcDbDatabase.h"
#include "db/AcDbReactors.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/AcTransactionManager.h"
#include "ed/internal/Editor.h"
#include "ed/internal/Input.h"
#include "ed/internal/Regen.h"
#include "ed/internal/Selection.h"
#include "sys/Crt.h"
#include "win/AfxDocument.h"
#include "win/Resources.h"

namespace {

// The drawing's modified flag behind the class library's document.
class DrawingDocument : public CDocument {
public:
    explicit DrawingDocument(AcApDocument* document) : m_document(document) {}
    BOOL IsModified() override { return m_document->isModified() ? TRUE : FALSE; }
    void SetModifiedFlag(BOOL modified) override { m_document->setModified(modified != FALSE); }

private:
    // Not owned: the document holds this object through cDoc(), so the pointer stays good for as
    // long as this object exists.
    AcApDocument* m_document;
};

}  // namespace

// Every change to the drawing's objects makes it differ from its file (the platform's DBMOD).
class AcApDocument::ChangeWatch : public AcDbDatabaseReactor {
public:
    explicit ChangeWatch(AcApDocument* document) : m_document(document) {}
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { m_document->m_modified = true; }
    void objectModified(const AcDbDatabase*, const AcDbObject*) override { m_document->m_modified = true; }
    // The flag that tells erasing from restoring is ignored, because either one makes the drawing
    // differ from its file.
    void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) override
    {
        m_document->m_modified = true;
    }

private:
    AcApDocument* m_document;
};

AcApDocument::AcApDocument(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName)
    : m_database(std::move(database)), m_fileName(fileName), m_transactions(std::make_unique<AcTransactionManager>()),
      m_inputPoints(std::make_unique<AcEdInputPointManager>()), m_changes(std::make_unique<ChangeWatch>(this))
{
    // From here on changes count, so whatever is done to the database before it is handed to the
    // document leaves the modified flag alone.
    m_database->addReactor(m_changes.get());
}

// Runs while both members still exist. The watcher must be detached first, or the database could
// notify a destroyed reactor while it is torn down.
AcApDocument::~AcApDocument() { m_database->removeReactor(m_changes.get()); }

// Made on first use and then kept, so repeated calls return the same object. The document keeps
// ownership.
CDocument* AcApDocument::cDoc() const
{
    if (!m_cDoc) m_cDoc = std::make_unique<DrawingDocument>(const_cast<AcApDocument*>(this));
    return m_cDoc.get();
}

// Returns the part after the last slash of either kind, or the whole name if there is none: for
// "C:/a/b.dwg" the cut is at 4 and the title starts at 5, "b.dwg". The pointer leads into the
// stored file name, so it is valid only while that name is unchanged.
const ACHAR* AcApDocument::docTitle() const
{
    size_t cut = m_fileName.find_last_of(L"/\\");
    return m_fileName.c_str() + (cut == std::wstring::npos ? 0 : cut + 1);
}

// A document may hold several locks at once. A write lock of either kind outranks other modes
// wherever it stands in the stack; without one, the first real lock counts, and with no locks the
// answer is kNotLocked.
AcAp::DocLockMode AcApDocument::lockMode(bool) const
{
    AcAp::DocLockMode strongest = AcAp::kNotLocked;
    for (AcAp::DocLockMode m : m_locks)
        if (m == AcAp::kWrite || m == AcAp::kXWrite || strongest == AcAp::kNotLocked) strongest = m;
    return strongest;
}

// There is one editor for all documents, so a running command makes this false for each of them.
bool AcApDocument::isQuiescent() const { return !hosted::Editor::instance().commandActive(); }

// The first call creates the manager together with an untitled drawing, so a reactor added through
// this pointer gets no creation notice for that drawing. The manager is not deleted at exit, which
// lets static reactors of a module still remove themselves then.
AcApDocManager* acDocManagerPtr()
{
    static AcApDocManager* manager = [] {
        auto* m = new AcApDocManager;
        m->appContextNewDocument();
        return m;
    }();
    return manager;
}

// Walks a copy of the list, because a callback may change the original. The lookup before each
// call skips a reactor that an earlier one removed, and perhaps destroyed, during this round; one
// added meanwhile is first called on the next notice.
template <typename Fn>
void AcApDocManager::notify(Fn fn)
{
    std::vector<AcApDocManagerReactor*> reactors = m_reactors;  // a reactor may remove itself
    for (AcApDocManagerReactor* r : reactors)
        if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) fn(r);
}

AcApDocument* AcApDocManager::document(const AcDbDatabase* database) const
{
    for (const auto& d : m_docs)
        if (d->database() == database) return d.get();
    return nullptr;
}

// The caller owns the iterator. It holds a snapshot of plain pointers: drawings opened later are
// missing from it, and its entries are valid only while those drawings stay open.
AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const
{
    auto* it = new AcApDocumentIterator;
    for (const auto& d : m_docs) it->m_docs.push_back(d.get());
    return it;
}

bool AcApDocManager::isApplicationContext() const
{
    return m_applicationContext > 0 || !hosted::Editor::instance().commandActive();
}

// Locks stack up, so a successful call needs its own unlockDocument. Reactors hear of the change
// before and after the push but cannot refuse it. The second notice passes the resulting mode,
// which stays at write when a read lock is added on top of a write lock.
Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, const ACHAR* pGlobalCmdName,
                                               const ACHAR*, bool)
{
    if (!pDoc) return Acad::eNoDocument;
    AcAp::DocLockMode before = pDoc->lockMode();
    notify(
        [&](AcApDocManagerReactor* r) { r->documentLockModeWillChange(pDoc, before, mode, before, pGlobalCmdName); });
    pDoc->m_locks.push_back(mode);
    notify([&](AcApDocManagerReactor* r) {
        r->documentLockModeChanged(pDoc, before, pDoc->lockMode(), pDoc->lockMode(), pGlobalCmdName);
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* pDoc)
{
    if (!pDoc) return Acad::eNoDocument;
    if (pDoc->m_locks.empty()) return Acad::eNotApplicable;
    AcAp::DocLockMode before = pDoc->lockMode();
    // Removes the newest lock regardless of its mode, so locks must be released in the reverse
    // order of taking them.
    pDoc->m_locks.pop_back();
    notify([&](AcApDocManagerReactor* r) {
        r->documentLockModeChanged(pDoc, before, pDoc->lockMode(), pDoc->lockMode(), L"");
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* pDoc, bool)
{
    // Compares addresses only, without reading through pDoc, so a pointer to a drawing already
    // closed is refused here and not followed.
    if (!pDoc || std::none_of(m_docs.begin(), m_docs.end(), [&](const auto& d) { return d.get() == pDoc; }))
        return Acad::eInvalidInput;
    if (m_current == pDoc) return Acad::eOk;
    // Both announcements go out while the old document is still current. The current document and
    // the working database then change together, so reactors in the last two notices already see
    // the new drawing.
    if (m_current) notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(m_current); });
    notify([&](AcApDocManagerReactor* r) { r->documentToBeActivated(pDoc); });
    m_current = pDoc;
    acdbHostApplicationServices()->setWorkingDatabase(pDoc->database());
    notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(pDoc); });
    notify([&](AcApDocManagerReactor* r) { r->documentActivated(pDoc); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, bool activate)
{
    if (!pDoc) return Acad::eInvalidInput;
    if (activate) {
        Acad::ErrorStatus es = activateDocument(pDoc);
        if (es != Acad::eOk) return es;
    } else if (m_current != pDoc) {
        // Switches without activating: reactors learn that the document became current, but get
        // none of the activation or deactivation notices.
        m_current = pDoc;
        acdbHostApplicationServices()->setWorkingDatabase(pDoc->database());
        notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(pDoc); });
    }
    // kNone means that the caller wants no lock, so there is nothing to unlock later.
    return mode == AcAp::kNone ? Acad::eOk : lockDocument(pDoc, mode);
}

Acad::ErrorStatus AcApDocManager::adopt(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName)
{
    m_docs.push_back(std::unique_ptr<AcApDocument>(new AcApDocument(std::move(database), fileName)));
    AcApDocument* doc = m_docs.back().get();
    // The new drawing is current while its creation is announced, as the host's is.
    AcApDocument* previous = m_current;
    m_current = doc;
    acdbHostApplicationServices()->setWorkingDatabase(doc->database());
    notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
    doc->setModified(false);  // what the plug-ins set up in every drawing is no change of the user's
    // Restored so that activateDocument sees a real change. If the new document were still
    // current, it would return early, and neither the deactivation of the old drawing nor the
    // activation of this one would be announced.
    m_current = previous;
    return activateDocument(doc);
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const ACHAR*)
{
    notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(nullptr); });
    // The counter rises before use, so the first name is Drawing1.dwg.
    std::wstring name = hostsys::crtFormat(L"Drawing%d.dwg", ++m_untitled);
    return adopt(std::make_unique<AcDbDatabase>(true, false), name);
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const ACHAR* pszDrawingName)
{
    if (!pszDrawingName || !*pszDrawingName) return Acad::eInvalidInput;
    // Created without default contents, as the file supplies them; a new drawing passes true above
    // to get its standard tables.
    auto database = std::make_unique<AcDbDatabase>(false, false);
    // A ".dxf" is read as the exchange format, everything else as the host's own drawing file.
    std::wstring name = pszDrawingName;
    // The extension is compared without regard to case, so "plan.dxf" and "PLAN.DXF" are treated
    // alike. The length test also keeps substr from starting before the name.
    bool dxf = name.size() > 4 && hosted::upper(name.substr(name.size() - 4)) == L".DXF";
    Acad::ErrorStatus es = dxf ? database->dxfIn(pszDrawingName) : database->readDwgFile(pszDrawingName);
    if (es != Acad::eOk) {
        const ACHAR* why = database->fileErrorMessage();
        // The reason is stored in the manager because the database that supplied it is destroyed
        // on return. A failed open thus adds no document, sends no notice and leaves the current
        // drawing in place.
        m_lastError = why && *why ? why : (std::wstring(L"无法打开图形文件 \"") + pszDrawingName + L"\"。");
        if (!why || !*why) hosted::Editor::instance().print(L"\n" + m_lastError);  // else the file hook said it
        return es;
    }
    hosted::regenerate(database.get());  // a drawing read from file is drawn once
    notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(nullptr); });
    return adopt(std::move(database), pszDrawingName);
}

Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* pDoc)
{
    auto it = std::find_if(m_docs.begin(), m_docs.end(), [&](const auto& d) { return d.get() == pDoc; });
    if (it == m_docs.end()) return Acad::eInvalidInput;
    // Comes first, while the document and its database are intact: this is where AcApDataManager
    // erases the entry it holds for the document.
    notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(pDoc); });
    hosted::Selection::instance().forgetDatabase(pDoc->database());
    // Copied because the last notice is sent after the document is gone.
    std::wstring fileName = pDoc->fileName();
    // Taken out of the list before it is destroyed, so a search made during its destruction no
    // longer finds it. The current document and working database are cleared before that as well.
    std::unique_ptr<AcApDocument> doomed = std::move(*it);
    m_docs.erase(it);
    if (m_current == pDoc) {
        m_current = nullptr;
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    doomed.reset();
    notify([&](AcApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
    // Applies only when the closed drawing was the current one. The last in the list takes over,
    // and since nothing is current, no deactivation is announced; after the last drawing closes,
    // none is current.
    if (!m_current && !m_docs.empty()) activateDocument(m_docs.back().get());
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* pDoc, const ACHAR* pszExecute, bool bActivate, bool,
                                                      bool)
{
    if (!pDoc || !pszExecute) return Acad::eInvalidInput;
    if (pDoc != m_current) {
        if (!bActivate) return Acad::eNotApplicable;  // only the active document reads its command line
        activateDocument(pDoc);
    }
    // The editor is not told which document the text is for, so the target must have been made
    // current above.
    hosted::Editor::instance().sendString(pszExecute);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::executeInApplicationContext(void (*procAddr)(void*), void* pData) const
{
    if (!procAddr) return Acad::eInvalidInput;
    // A counter instead of a flag, so a procedure may call this again: the inner return lowers it
    // from 2 to 1, and the outer one is still in the application context.
    ++m_applicationContext;
    procAddr(pData);
    --m_applicationContext;
    return Acad::eOk;
}

void AcApDocManager::addReactor(AcApDocManagerReactor* reactor)
{
    // Null and repeated registrations are ignored, so a reactor hears of an event once and a
    // single removeReactor is enough.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

// A push makes the module's dialogs, menus and strings the ones found; the pop gives back the module that was
// current before, so a plug-in loaded later cannot hide the resources of a command that pushed its own.
void AcApDocManager::pushResourceHandle(HINSTANCE h)
{
    // The module in force is saved before it is replaced. If A is in force and B is pushed, the
    // entry holds B and A, and the pop puts A back.
    m_resources.push_back({h, win::ResourceModule()});
    win::SetResourceModule(h);
}

void AcApDocManager::popResourceHandle()
{
    if (m_resources.empty()) return;
    win::SetResourceModule(m_resources.back().previous);
    m_resources.pop_back();
}

// Reports the last pushed module only; with nothing pushed it is null, even though some module is
// in force.
HINSTANCE AcApDocManager::currentResourceHandle() const
{
    return m_resources.empty() ? nullptr : m_resources.back().pushed;
}

void AcApDocManager::reset()
{
    hosted::Selection::instance().forgetDatabase(nullptr);
    // The current pointer and the working database are cleared before the documents are destroyed,
    // so neither refers to a drawing that is gone.
    m_current = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m_docs.clear();
    // Numbering starts over, so the drawing created below is Drawing1.dwg again. The reactors stay
    // registered and hear of its creation.
    m_untitled = 0;
    m_resources.clear();
    appContextNewDocument();
}
