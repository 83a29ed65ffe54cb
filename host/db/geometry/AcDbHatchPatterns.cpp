#include "db/geometry/AcDbHatchPatterns.h"

#include <cwctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "sys/Module.h"

namespace {

// The standard acad.pat set and the ISO ones.
const wchar_t* const kNames[] = {
    L"SOLID",
    L"ANGLE",
    L"ANSI31",
    L"ANSI32",
    L"ANSI33",
    L"ANSI34",
    L"ANSI35",
    L"ANSI36",
    L"ANSI37",
    L"ANSI38",
    L"AR-B816",
    L"AR-B816C",
    L"AR-B88",
    L"AR-BRELM",
    L"AR-BRSTD",
    L"AR-CONC",
    L"AR-HBONE",
    L"AR-PARQ1",
    L"AR-RROOF",
    L"AR-RSHKE",
    L"AR-SAND",
    L"BOX",
    L"BRASS",
    L"BRICK",
    L"BRSTONE",
    L"CLAY",
    L"CORK",
    L"CROSS",
    L"DASH",
    L"DOLMIT",
    L"DOTS",
    L"EARTH",
    L"ESCHER",
    L"FLEX",
    L"GOST_GLASS",
    L"GOST_GROUND",
    L"GOST_WOOD",
    L"GRASS",
    L"GRATE",
    L"GRAVEL",
    L"HEX",
    L"HONEY",
    L"HOUND",
    L"INSUL",
    L"LINE",
    L"MUDST",
    L"NET",
    L"NET3",
    L"PLAST",
    L"PLASTI",
    L"SACNCR",
    L"SQUARE",
    L"STARS",
    L"STEEL",
    L"SWAMP",
    L"TRANS",
    L"TRIANG",
    L"ZIGZAG",
    L"ACAD_ISO02W100",
    L"ACAD_ISO03W100",
    L"ACAD_ISO04W100",
    L"ACAD_ISO05W100",
    L"ACAD_ISO06W100",
    L"ACAD_ISO07W100",
    L"ACAD_ISO08W100",
    L"ACAD_ISO09W100",
    L"ACAD_ISO10W100",
    L"ACAD_ISO11W100",
    L"ACAD_ISO12W100",
    L"ACAD_ISO13W100",
    L"ACAD_ISO14W100",
    L"ACAD_ISO15W100",
};

}  // namespace

std::vector<std::wstring> acdbCustomHatchPatterns()
{
    // Read once per installation root.
    static std::string root;
    static bool read = false;
    static std::vector<std::wstring> names;
    const std::string current = hostsys::installRoot();
    if (read && current == root) return names;
    read = true;
    root = current;
    names.clear();
    std::error_code ec;
    const std::filesystem::path sys = std::filesystem::path(current) / "Sys";
    for (const auto& entry : std::filesystem::directory_iterator(sys, ec)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension != ".pat") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] != '*') continue;
            std::wstring name;
            for (size_t i = 1; i < line.size() && line[i] != ',' && line[i] != '\r'; ++i)
                name += static_cast<wchar_t>(std::towupper(static_cast<unsigned char>(line[i])));
            if (!name.empty()) names.push_back(name);
        }
    }
    return names;
}

bool acdbIsPredefinedHatchPattern(const ACHAR* name)
{
    if (!name) return false;
    std::wstring up;
    for (const ACHAR* p = name; *p; ++p) up += static_cast<wchar_t>(std::towupper(*p));
    for (const wchar_t* known : kNames)
        if (up == known) return true;
    for (const std::wstring& custom : acdbCustomHatchPatterns())
        if (up == custom) return true;
    return false;
}
