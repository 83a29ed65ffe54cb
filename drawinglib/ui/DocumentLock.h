#pragma once
// The current document locked for writing for a scope (the pane works outside commands).
#include "ed/AcApDocManager.h"

namespace drawinglib {

class DocumentLock {
public:
    DocumentLock() : m_document(acDocManager->curDocument())
    {
        m_locked = m_document && acDocManager->lockDocument(m_document, AcAp::kWrite) == Acad::eOk;
    }
    ~DocumentLock()
    {
        if (m_locked) acDocManager->unlockDocument(m_document);
    }
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

private:
    AcApDocument* m_document;
    bool m_locked = false;
};

}  // namespace drawinglib
