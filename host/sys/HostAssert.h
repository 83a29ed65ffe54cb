#pragma once
// The host's one assertion family. A failed assertion is a programming fault: it is recorded with its place
// and condition, the checks every test runs at its end report it (so the test fails), and the call goes on
// as in the platform's release build; it never aborts. Open-mode assertions of database objects and the
// class library's ASSERT are recorded here too.
#include <string>
#include <vector>

namespace hostsys {

void assertionFailed(const char* condition, const char* file, int line);
void recordAssertionFailure(const std::wstring& what);
// Failures since the last clear, one description per entry.
std::vector<std::wstring> assertionFailures();
void clearAssertionFailures();

}  // namespace hostsys

#define HOST_ASSERT(condition)                                                                                         \
    ((condition) ? static_cast<void>(0) : hostsys::assertionFailed(#condition, __FILE__, __LINE__))
