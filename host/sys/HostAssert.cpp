/*
 * Keeps failed assertions as text in one list for the whole process, in the order they were
 * recorded.
 */
#include "sys/HostAssert.h"

#include "sys/Utf8.h"

namespace hostsys {
namespace {

std::vector<std::wstring>& failures()
{
    // Built on first use, so an assertion failing during static initialisation finds it ready.
    static std::vector<std::wstring> all;
    return all;
}

}  // namespace

void assertionFailed(const char* condition, const char* file, int line)
{
    recordAssertionFailure(fromUtf8(std::string(file) + ":" + std::to_string(line) + ": " + condition));
}

void recordAssertionFailure(const std::wstring& what) { failures().push_back(what); }
std::vector<std::wstring> assertionFailures() { return failures(); }
void clearAssertionFailures() { failures().clear(); }

}  // namespace hostsys
