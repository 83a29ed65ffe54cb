#pragma once
// base started from an installation root of the test's own: a module registered at <root>/bin/base.arx
// and base's load handler run, so GetSoftPath names that root and g_Optbook's start-up load reads it.
#include <filesystem>
#include <string>

#include "base/settings/DistOptbook.h"

namespace settingstest {

// Writes bytes to the file, making its folders.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);
// The text in code page 936 (GB18030), as the configuration files are kept.
std::string Gbk(const std::wstring& text);
// The windows form of a native path, as module code passes it.
CString WinPath(const std::filesystem::path& path);

class StartedBase {
public:
    // Runs base's load handler (and so g_Optbook.Init) over the root, with g_Optbook at its defaults first.
    explicit StartedBase(const std::filesystem::path& root);
    ~StartedBase();
    StartedBase(const StartedBase&) = delete;
    StartedBase& operator=(const StartedBase&) = delete;
};

// g_Optbook back at its constructed state.
void ResetOptbook();

}  // namespace settingstest
