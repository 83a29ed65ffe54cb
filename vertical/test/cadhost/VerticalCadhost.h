#pragma once
// cadhost runs of vertical from the installation tree, and the entities of the DXF they leave.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testsupport/SuiteTest.h"

namespace verticaltest {

inline const char* const kLoad = "base,symbolchooser,drawinglib,optbook,streetnet,vertical";

inline std::string Cadhost(const std::string& args, int& status)
{
    const std::filesystem::path root = suite::InstallRoot();
    // Under the sanitizers the picture's fonts keep caches that are not ours to free.
    return suite::RunShell("LSAN_OPTIONS=suppressions=" VERTICAL_TEST_DIR "/lsan.supp " +
                               (root / "bin" / "cadhost").string() + " --root " + root.string() + " --load " + kLoad +
                               " " + args + " </dev/null 2>&1",
                           status);
}

inline std::string RunScript(const std::string& script, int& status, const std::string& more = "")
{
    const std::filesystem::path dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    return Cadhost("--script " + (dir / "t.scr").string() + " " + more, status);
}

// One entity of the DXF's ENTITIES section: its type and group values (the last of each code).
struct DxfEntity {
    std::string type;
    std::map<int, std::string> values;
    double Number(int code) const
    {
        auto it = values.find(code);
        return it == values.end() ? 0.0 : std::stod(it->second);
    }
};

inline std::vector<DxfEntity> ReadEntities(const std::filesystem::path& dxf)
{
    std::ifstream in(dxf);
    std::vector<DxfEntity> entities;
    std::string code, value;
    bool inEntities = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::stoi(code);
        if (group == 2 && value == "ENTITIES") inEntities = true;
        if (!inEntities) continue;
        if (group == 0) {
            if (value == "ENDSEC") break;
            entities.push_back({value, {}});
        } else if (!entities.empty()) {
            entities.back().values[group] = value;
        }
    }
    return entities;
}

}  // namespace verticaltest
