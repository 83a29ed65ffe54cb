/*
 * Groups opened objects into nested transactions kept on a stack per manager. A request to the
 * manager goes to the innermost transaction, which records each object with its open mode; ending
 * or aborting pops that transaction and uses the recorded modes to finish its objects. Destroying
 * a manager aborts whatever is still on its stack.
 */
#include "ed/AcTransactionManager.h"

#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"

Acad::ErrorStatus AcTransaction::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased)
{
    // An object this transaction already holds is handed out again (upgraded when asked for write).
    for (Held& h : m_objects) {
        if (h.object->objectId() != id) continue;
        if (mode == AcDb::kForWrite && h.mode != AcDb::kForWrite) {
            // The recorded mode changes only once the upgrade succeeded, because abortTransaction
            // uses it to choose between cancel() and close(). On failure the object stays held for
            // read and obj is not set.
            Acad::ErrorStatus es = h.object->upgradeOpen();
            if (es != Acad::eOk) return es;
            h.mode = AcDb::kForWrite;
        }
        obj = h.object;
        return Acad::eOk;
    }
    Acad::ErrorStatus es = acdbOpenObject(obj, id, mode, openErased);
    if (es == Acad::eOk) m_objects.push_back({obj, mode});
    return es;
}

AcTransactionManager::~AcTransactionManager()
{
    while (!m_stack.empty()) abortTransaction();
}

AcTransaction* AcTransactionManager::startTransaction()
{
    m_stack.push_back(std::make_unique<AcTransaction>());
    return m_stack.back().get();
}

Acad::ErrorStatus AcTransactionManager::endTransaction()
{
    if (m_stack.empty()) return Acad::eNoActiveTransactions;
    // Taken off the stack before its objects are closed, so anything that runs during a close
    // already sees the outer transaction as the top. The pointer from startTransaction is dead
    // after this returns.
    std::unique_ptr<AcTransaction> t = std::move(m_stack.back());
    m_stack.pop_back();
    for (auto& h : t->m_objects) h.object->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::abortTransaction()
{
    if (m_stack.empty()) return Acad::eNoActiveTransactions;
    std::unique_ptr<AcTransaction> t = std::move(m_stack.back());
    m_stack.pop_back();
    for (auto& h : t->m_objects) {
        if (h.mode == AcDb::kForWrite)
            h.object->cancel();
        else
            h.object->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                  bool openErased)
{
    if (m_stack.empty()) return Acad::eNoActiveTransactions;
    return m_stack.back()->getObject(obj, id, mode, openErased);
}

Acad::ErrorStatus AcTransactionManager::queueForGraphicsFlush() { return Acad::eOk; }

Acad::ErrorStatus AcTransactionManager::flushGraphics() { return Acad::eOk; }

Acad::ErrorStatus AcTransactionManager::enableGraphicsFlush(bool doEnable)
{
    m_flushEnabled = doEnable;
    return Acad::eOk;
}

AcTransactionManager* actrTransactionManagerPtr()
{
    // Looked up on every call, so the result follows the current document and should not be kept
    // across a document switch.
    AcApDocument* doc = acDocManager->curDocument();
    static AcTransactionManager orphan;  // no document open: a manager that holds nothing long
    return doc ? doc->transactionManager() : &orphan;
}
