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

// An object of a DXF section with every group value in file order.
struct Entity {
    std::string type;
    std::vector<std::pair<int, std::string>> values;
    std::vector<double> Numbers(int code) const
    {
        std::vector<double> numbers;
        for (const auto& v : values)
            if (v.first == code) numbers.push_back(std::stod(v.second));
        return numbers;
    }
    // The nth value of the code; "" when there is none.
    std::string Text(int code, int nth = 0) const
    {
        for (const auto& v : values)
            if (v.first == code && nth-- == 0) return v.second;
        return "";
    }
};

inline std::vector<Entity> Entities(const std::filesystem::path& dxf, const std::string& section = "ENTITIES")
{
    std::ifstream in(dxf);
    std::vector<Entity> entities;
    std::string code, value;
    bool inside = false;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::stoi(code);
        if (group == 2 && value == section) inside = true;
        if (!inside) continue;
        if (group == 0) {
            if (value == "ENDSEC") break;
            entities.push_back({value, {}});
        } else if (!entities.empty()) {
            entities.back().values.push_back({group, value});
        }
    }
    return entities;
}

inline std::vector<Entity> OfType(const std::vector<Entity>& entities, const std::string& type)
{
    std::vector<Entity> found;
    for (const Entity& e : entities)
        if (e.type == type) found.push_back(e);
    return found;
}

inline std::vector<DxfEntity> ReadEntities(const std::filesystem::path& dxf)
{
    std::vector<DxfEntity> entities;
    for (const Entity& e : Entities(dxf)) {
        entities.push_back({e.type, {}});
        for (const auto& v : e.values) entities.back().values[v.first] = v.second;
    }
    return entities;
}

}  // namespace verticaltest
