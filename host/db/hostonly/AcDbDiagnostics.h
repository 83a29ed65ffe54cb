#pragma once
// Checks that test builds run: objects left open, failed open-mode assertions, and the structural invariant
// of a database (unique handles, owners that point back, every object reachable from the roots).
#include <string>
#include <vector>

class AcDbDatabase;

// Objects currently open (for read, write or notify) in any live database, described one per line
// ("<class> <handle> open for write"); empty when none.
std::vector<std::wstring> acdbOpenObjectReport();
int acdbOpenObjectCount();
// Failed assertions since the last clear (open-mode assertions and HOST_ASSERT), described one per line.
std::vector<std::wstring> acdbAssertionFailures();
void acdbClearAssertionFailures();
// Problems of the database's structure, one per line; empty when it is sound.
std::vector<std::wstring> acdbCheckInvariants(const AcDbDatabase* db);
