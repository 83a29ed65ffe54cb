#pragma once
// Documents: each open drawing with its database, lock, transaction manager and input-point manager;
// the document manager that creates, activates and closes them, queues command strings on them and
// notifies its reactors.
#include <memory>
#include <string>
#include <vector>

#include "db/AcadErrorStatus.h"
#include "sys/Tchar.h"
#include "sys/WinTypes.h"

class AcDbDatabase;
class AcTransactionManager;
class AcEdInputPointManager;
class AcApDocManagerReactor;
class CDocument;

namespace AcAp {
enum DocLockMode {
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x14,
    kRead = 0x20,
    kXWrite = 0x40
};
}  // namespace AcAp

class AcApDocument {
public:
    const ACHAR* fileName() const { return m_fileName.c_str(); }
    const ACHAR* docTitle() const;
    AcDbDatabase* database() const { return m_database.get(); }
    AcTransactionManager* transactionManager() const { return m_transactions.get(); }
    AcEdInputPointManager* inputPointManager() const { return m_inputPoints.get(); }
    // The strongest lock held (kNotLocked when none); locks nest.
    AcAp::DocLockMode lockMode(bool bIncludeMyLocks = false) const;
    AcAp::DocLockMode myLockMode() const { return lockMode(true); }
    int lockDepth() const { return static_cast<int>(m_locks.size()); }
    bool isQuiescent() const;
    bool isReadOnly() const { return false; }
    void setFileName(const std::wstring& fileName) { m_fileName = fileName; }
    // The drawing differs from its file (set by changes, cleared by a save).
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    // The class library's document of the drawing: its modified flag is the drawing's.
    CDocument* cDoc() const;

    ~AcApDocument();

private:
    friend class AcApDocManager;
    AcApDocument(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName);
    class ChangeWatch;
    std::unique_ptr<AcDbDatabase> m_database;
    std::wstring m_fileName;
    std::vector<AcAp::DocLockMode> m_locks;
    std::unique_ptr<AcTransactionManager> m_transactions;
    std::unique_ptr<AcEdInputPointManager> m_inputPoints;
    bool m_modified = false;
    mutable std::unique_ptr<CDocument> m_cDoc;
    std::unique_ptr<ChangeWatch> m_changes;
};

class AcApDocumentIterator {
public:
    bool done() const { return m_index >= m_docs.size(); }
    void step() { ++m_index; }
    AcApDocument* document() const { return done() ? nullptr : m_docs[m_index]; }

private:
    friend class AcApDocManager;
    std::vector<AcApDocument*> m_docs;
    size_t m_index = 0;
};

class AcApDocManager {
public:
    AcApDocument* curDocument() const { return m_current; }
    AcApDocument* mdiActiveDocument() const { return m_current; }
    AcApDocument* document(const AcDbDatabase* database) const;
    int documentCount() const { return static_cast<int>(m_docs.size()); }
    // The caller deletes the iterator.
    AcApDocumentIterator* newAcApDocumentIterator() const;
    // True while code runs outside any command (between commands, in a modeless window) and while a
    // function runs through executeInApplicationContext.
    bool isApplicationContext() const;

    Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const ACHAR* pGlobalCmdName = nullptr, const ACHAR* pLocalCmdName = nullptr,
                                   bool prompt = true);
    // eNotApplicable when the document holds no lock.
    Acad::ErrorStatus unlockDocument(AcApDocument* pDoc);

    // Makes the document current and active: documentToBeDeactivated, documentToBeActivated,
    // documentBecameCurrent and documentActivated, in this order.
    Acad::ErrorStatus activateDocument(AcApDocument* pDoc, bool bPassScript = false);
    Acad::ErrorStatus setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kNone, bool activate = false);
    // A new drawing, or one read from a file (".dxf" as DXF, else the host's drawing file), becomes the
    // active document.
    Acad::ErrorStatus appContextNewDocument(const ACHAR* pszTemplateName = nullptr);
    Acad::ErrorStatus appContextOpenDocument(const ACHAR* pszDrawingName);
    Acad::ErrorStatus closeDocument(AcApDocument* pDoc);
    Acad::ErrorStatus appContextCloseDocument(AcApDocument* pDoc) { return closeDocument(pDoc); }
    Acad::ErrorStatus newDocument() { return appContextNewDocument(); }
    Acad::ErrorStatus openDocument(const ACHAR* pszDrawingName) { return appContextOpenDocument(pszDrawingName); }
    // Why the last open failed (the file and the problem).
    const std::wstring& lastError() const { return m_lastError; }

    // Queues the text on the document's command line: it runs once the sender has returned to the
    // host, as if typed. The document is activated first when asked.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* pDoc, const ACHAR* pszExecute, bool bActivate = true,
                                          bool bWrapUpInactiveDoc = false, bool bEchoString = true);
    Acad::ErrorStatus executeInApplicationContext(void (*procAddr)(void*), void* pData) const;

    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

    // Resource handle of the module whose dialogs and strings are in use; pushes nest.
    void pushResourceHandle(HINSTANCE hNewResourceHandle);
    void popResourceHandle();
    HINSTANCE currentResourceHandle() const;

    // Closes every document (cadhost's exit, a fresh session in tests); no reactor is notified.
    void reset();

private:
    friend AcApDocManager* acDocManagerPtr();
    AcApDocManager() = default;
    Acad::ErrorStatus adopt(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName);
    template <typename Fn>
    void notify(Fn fn);

    std::vector<std::unique_ptr<AcApDocument>> m_docs;
    AcApDocument* m_current = nullptr;
    mutable int m_applicationContext = 0;
    std::vector<AcApDocManagerReactor*> m_reactors;
    struct PushedResource {
        HINSTANCE pushed;
        HINSTANCE previous;
    };
    std::vector<PushedResource> m_resources;
    std::wstring m_lastError;
    int m_untitled = 0;
};

// The document manager; the first call makes a new drawing "Drawing1.dwg" current.
AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())

// The current document (null when none is open).
inline AcApDocument* curDoc() { return acDocManager->curDocument(); }

class AcApDocManagerReactor {
public:
    virtual ~AcApDocManagerReactor() = default;
    virtual void documentCreateStarted(AcApDocument* pDocCreating) {}
    virtual void documentCreated(AcApDocument* pDocCreating) {}
    virtual void documentToBeDestroyed(AcApDocument* pDocToDestroy) {}
    virtual void documentDestroyed(const ACHAR* fileName) {}
    virtual void documentCreateCanceled(AcApDocument* pDocCreateCancelled) {}
    virtual void documentLockModeWillChange(AcApDocument*, AcAp::DocLockMode myCurrentMode, AcAp::DocLockMode myNewMode,
                                            AcAp::DocLockMode currentMode, const ACHAR* pGlobalCmdName)
    {}
    virtual void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode myPreviousMode,
                                         AcAp::DocLockMode myCurrentMode, AcAp::DocLockMode currentMode,
                                         const ACHAR* pGlobalCmdName)
    {}
    virtual void documentBecameCurrent(AcApDocument*) {}
    virtual void documentToBeActivated(AcApDocument* pActivatingDoc) {}
    virtual void documentToBeDeactivated(AcApDocument* pDeActivatedDoc) {}
    virtual void documentActivationModified(bool bActivation) {}
    virtual void documentActivated(AcApDocument* pActivatedDoc) {}
};
