// Reads arbitrary bytes as a profile (INI) file the way the plug-ins do: every section, its keys and
// values, numbers, then writes one key back (which keeps every other byte).
#include <vector>

#include "FuzzFile.h"
#include "sys/Profile.h"
#include "sys/hostonly/Problems.h"

namespace {

// Enough names to reach every kind of lookup; each lookup takes the path through the host's mapping again.
const size_t kMostNames = 6;

// The names of a double-NUL-terminated list.
std::vector<std::wstring> Names(const std::vector<wchar_t>& list, DWORD length)
{
    std::vector<std::wstring> names;
    for (DWORD at = 0; at < length && list[at] && names.size() < kMostNames;) {
        names.emplace_back(&list[at]);
        at += static_cast<DWORD>(names.back().size()) + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    hostsys::setProblemSink([](const std::wstring&) {});
    const std::wstring file = WriteFuzzFile(data, size, ".ini");
    std::vector<wchar_t> list(4096), value(256);
    const std::vector<std::wstring> sections =
        Names(list, GetPrivateProfileSectionNames(list.data(), static_cast<DWORD>(list.size()), file.c_str()));
    for (const std::wstring& section : sections) {
        GetPrivateProfileSection(section.c_str(), list.data(), static_cast<DWORD>(list.size()), file.c_str());
        const std::vector<std::wstring> keys =
            Names(list, GetPrivateProfileString(section.c_str(), nullptr, L"", list.data(),
                                                static_cast<DWORD>(list.size()), file.c_str()));
        for (const std::wstring& key : keys) {
            GetPrivateProfileString(section.c_str(), key.c_str(), L"", value.data(), static_cast<DWORD>(value.size()),
                                    file.c_str());
            GetPrivateProfileInt(section.c_str(), key.c_str(), 0, file.c_str());
        }
    }
    WritePrivateProfileString(sections.empty() ? L"ITEM" : sections.front().c_str(), L"fuzz", L"1", file.c_str());
    hostsys::takeProblems();
    return 0;
}
