#pragma once
// cadhost runs of green for the tests: the plug-ins loaded from an installation tree (the installed one, or
// a private copy of its Sys folder for runs that write below it), a script, the output and the status.
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace greentest {

constexpr const char* kLoad = "base,symbolchooser,drawinglib,green";

// A root of its own below the test's folder: Sys copied, bin linked to the installed one.
inline std::filesystem::path PrivateRoot()
{
    namespace fs = std::filesystem;
    const fs::path root = suite::TestDir() / "root";
    fs::create_directories(root);
    suite::CopyInstalledSys(root / "Sys");
    fs::create_directory_symlink(suite::InstallRoot() / "bin", root / "bin");
    return root;
}

// Runs the script (written to the test's folder) with the options after it; status is cadhost's. The
// prefix starts the shell line (a memory limit).
inline std::string Cadhost(const std::string& script, const std::string& options, int& status,
                           const std::filesystem::path& root = suite::InstallRoot(), const std::string& load = kLoad,
                           const std::string& prefix = "")
{
    const std::filesystem::path file = suite::TestDir() / "t.scr";
    std::ofstream(file) << script;
    // Under the sanitizers the picture's fonts keep caches that are not ours to free.
    return suite::RunShell(prefix + "LSAN_OPTIONS=suppressions=" GREEN_TEST_DIR "/lsan.supp " +
                               (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " + root.string() +
                               " --load " + load + " --script " + file.string() + " " + options + " </dev/null 2>&1",
                           status);
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entities of the type on the layer in a DXF written by cadhost.
inline int CountInDxf(const std::string& dxf, const std::string& type, const std::string& layer)
{
    int n = 0;
    for (size_t at = dxf.find("\n" + type + "\n"); at != std::string::npos; at = dxf.find("\n" + type + "\n", at + 1)) {
        const size_t code = dxf.find("\n  8\n", at);
        if (code != std::string::npos && dxf.compare(code + 5, layer.size() + 1, layer + "\n") == 0) ++n;
    }
    return n;
}

// One entity (or object) of a DXF section: its type and its groups in order.
struct DxfEntity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;

    // The first value of the code.
    std::string Get(int code, const std::string& otherwise = "") const
    {
        for (const auto& g : groups)
            if (g.first == code) return g.second;
        return otherwise;
    }
    int Count(int code) const
    {
        int n = 0;
        for (const auto& g : groups) n += g.first == code;
        return n;
    }
};

// The entities of a section of a DXF written by cadhost.
inline std::vector<DxfEntity> DxfEntities(const std::string& dxf, const std::string& section = "ENTITIES")
{
    std::vector<DxfEntity> entities;
    const size_t start = dxf.find("\n" + section + "\n");
    size_t at = start == std::string::npos ? dxf.size() : start + section.size() + 2;
    while (at < dxf.size()) {
        const size_t codeEnd = dxf.find('\n', at);
        if (codeEnd == std::string::npos) break;
        const size_t valueEnd = dxf.find('\n', codeEnd + 1);
        if (valueEnd == std::string::npos) break;
        const int code = std::atoi(dxf.substr(at, codeEnd - at).c_str());
        std::string value = dxf.substr(codeEnd + 1, valueEnd - codeEnd - 1);
        if (!value.empty() && value.back() == '\r') value.pop_back();
        at = valueEnd + 1;
        if (code == 0) {
            if (value == "ENDSEC") break;
            entities.push_back({value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.emplace_back(code, value);
        }
    }
    return entities;
}

}  // namespace greentest
