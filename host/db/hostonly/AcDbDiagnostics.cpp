#include "db/hostonly/AcDbDiagnostics.h"

#include "db/AcDbDatabase.h"
#include "db/internal/DbImpl.h"

namespace {
std::vector<std::wstring>& failures()
{
    static std::vector<std::wstring> all;
    return all;
}
}  // namespace

void acdbRecordAssertionFailure(const std::wstring& what) { failures().push_back(what); }
std::vector<std::wstring> acdbAssertionFailures() { return failures(); }
void acdbClearAssertionFailures() { failures().clear(); }

std::vector<std::wstring> acdbOpenObjectReport()
{
    std::vector<std::wstring> report;
    for (AcDbDatabaseImpl* db : acdbLiveDatabases())
        for (auto& [handle, stub] : db->stubs)
            if (stub->obj && AcDbObjectAccess::isOpen(stub->obj))
                report.push_back(AcDbObjectAccess::openDescription(stub->obj));
    return report;
}

int acdbOpenObjectCount() { return int(acdbOpenObjectReport().size()); }
