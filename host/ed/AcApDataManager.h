#pragma once
// Per-document data: an entry made on demand for each document and erased (with what it owns)
// when the host is about to destroy that document. One map per module, a static of the module.
#include <map>

#include "ed/AcApDocManager.h"

template <class T>
class AcApDataManager : public AcApDocManagerReactor {
public:
    AcApDataManager() { acDocManager->addReactor(this); }
    ~AcApDataManager() override { acDocManager->removeReactor(this); }
    AcApDataManager(const AcApDataManager&) = delete;
    AcApDataManager& operator=(const AcApDataManager&) = delete;

    // The entry of the document (the current one when null), made when missing.
    T& docData(AcApDocument* pDoc = nullptr)
    {
        if (!pDoc) pDoc = acDocManager->curDocument();
        return m_data[pDoc];
    }
    bool hasData(AcApDocument* pDoc) const { return m_data.count(pDoc) != 0; }
    void documentToBeDestroyed(AcApDocument* pDoc) override { m_data.erase(pDoc); }
    size_t size() const { return m_data.size(); }

private:
    std::map<AcApDocument*, T> m_data;
};
