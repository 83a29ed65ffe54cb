/*
 * Hands the assertion log to hostsys and reports open objects by walking the stubs of every live
 * database. The total open count gates that walk, so with nothing open the report costs one
 * comparison.
 */
#include "db/hostonly/AcDbDiagnostics.h"

#include "db/AcDbDatabase.h"
#include "db/internal/DbImpl.h"
#include "sys/HostAssert.h"

void acdbRecordAssertionFailure(const std::wstring& what) { hostsys::recordAssertionFailure(what); }
std::vector<std::wstring> acdbAssertionFailures() { return hostsys::assertionFailures(); }
void acdbClearAssertionFailures() { hostsys::clearAssertionFailures(); }

std::vector<std::wstring> acdbOpenObjectReport()
{
    std::vector<std::wstring> report;
    // Nothing open anywhere: no walk (the report runs after every command).
    if (hostdb::OpenCount::total() == 0) return report;
    for (AcDbDatabaseImpl* db : acdbLiveDatabases())
        for (auto& [handle, stub] : db->stubs)
            if (stub->obj && AcDbObjectAccess::isOpen(stub->obj))
                report.push_back(AcDbObjectAccess::openDescription(stub->obj));
    return report;
}

// Builds the descriptions just to count them, so the number matches the report's lines.
int acdbOpenObjectCount() { return int(acdbOpenObjectReport().size()); }
