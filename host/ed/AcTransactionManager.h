#pragma once
// The per-document transaction manager: objects opened through a transaction stay open until it
// ends (closed, so their changes are announced) or is aborted (their changes cancelled).
#include <memory>
#include <vector>

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"

class AcDbObject;
class AcDbEntity;

class AcTransaction {
public:
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);
    int numOpenedObjects() const { return static_cast<int>(m_objects.size()); }

private:
    friend class AcTransactionManager;
    struct Held {
        AcDbObject* object;
        AcDb::OpenMode mode;
    };
    std::vector<Held> m_objects;
};

class AcTransactionManager {
public:
    ~AcTransactionManager();
    AcTransaction* startTransaction();
    // Closes what the innermost transaction opened; eNoActiveTransactions when there is none.
    Acad::ErrorStatus endTransaction();
    // Cancels the changes of what the innermost transaction opened for write and closes the rest.
    Acad::ErrorStatus abortTransaction();
    int numActiveTransactions() const { return static_cast<int>(m_stack.size()); }
    AcTransaction* topTransaction() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

    // Graphics: an entity queued is drawn at the next flush (and at the end of the command).
    Acad::ErrorStatus queueForGraphicsFlush();
    Acad::ErrorStatus flushGraphics();
    Acad::ErrorStatus enableGraphicsFlush(bool doEnable);

private:
    std::vector<std::unique_ptr<AcTransaction>> m_stack;
    bool m_flushEnabled = true;
};

AcTransactionManager* actrTransactionManagerPtr();
#define actrTransactionManager (actrTransactionManagerPtr())
