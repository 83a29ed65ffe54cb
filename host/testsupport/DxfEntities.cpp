/*
 * Splits DXF text into records, each opened by a group 0 pair and collecting the pairs that
 * follow, and answers questions about their groups. Records does the parsing for both the
 * single-section readers and CountInDxf, which passes an empty name to take in all sections.
 */
#include "testsupport/DxfEntities.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace suite {

std::string DxfEntity::Get(int code, const std::string& otherwise) const
{
    for (const auto& g : groups)
        if (g.first == code) return g.second;
    return otherwise;
}

std::string DxfEntity::Text(int code, int nth) const
{
    // The && lets nth count down only on a matching code: with nth 1 the first match lowers it to
    // 0 and the second is returned.
    for (const auto& g : groups)
        if (g.first == code && nth-- == 0) return g.second;
    return "";
}

std::vector<double> DxfEntity::Numbers(int code) const
{
    std::vector<double> numbers;
    for (const auto& g : groups)
        if (g.first == code) numbers.push_back(std::atof(g.second.c_str()));
    return numbers;
}

double DxfEntity::Number(int code) const { return std::atof(Get(code, "0").c_str()); }

int DxfEntity::Count(int code) const
{
    int n = 0;
    for (const auto& g : groups) n += g.first == code;
    return n;
}

std::string ReadDxf(const std::filesystem::path& dxf)
{
    // Binary mode keeps the line ends as they are in the file.
    std::ifstream in(dxf, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// The records of the named section, or of every section when the name is empty.
std::vector<DxfEntity> Records(const std::string& dxfText, const std::string& section)
{
    std::vector<DxfEntity> records;
    std::istringstream in(dxfText);
    std::string code, value;
    bool inside = false;
    // A DXF group is two lines, code then value, so they are read in pairs; a code without its
    // value ends the loop.
    while (std::getline(in, code) && std::getline(in, value)) {
        // Only the value needs its carriage return removed: atoi skips the code's leading blanks
        // and stops at the first non-digit.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::atoi(code.c_str());
        if (!inside) {
            // The "0 SECTION" pair is passed over while outside; the group 2 name after it opens
            // the section.
            inside = group == 2 && (section.empty() || value == section);
            continue;
        }
        if (group == 0 && value == "ENDSEC") {
            // A named section ends the search here, while the reading of all sections waits for
            // the next name.
            if (!section.empty()) break;
            inside = false;
        } else if (group == 0) {
            records.push_back({value, {}});
        } else if (!records.empty()) {
            records.back().groups.emplace_back(group, value);
        }
    }
    return records;
}

}  // namespace

std::vector<DxfEntity> DxfEntities(const std::string& dxfText, const std::string& section)
{
    return Records(dxfText, section);
}

std::vector<DxfEntity> DxfEntitiesOf(const std::filesystem::path& dxf, const std::string& section)
{
    return DxfEntities(ReadDxf(dxf), section);
}

std::vector<DxfEntity> OfType(const std::vector<DxfEntity>& entities, const std::string& type)
{
    std::vector<DxfEntity> found;
    for (const DxfEntity& e : entities)
        if (e.type == type) found.push_back(e);
    return found;
}

int CountInDxf(const std::string& dxfText, const std::string& type, const std::string& layer)
{
    int n = 0;
    for (const DxfEntity& e : Records(dxfText, "")) n += e.type == type && e.Get(8) == layer;
    return n;
}

}  // namespace suite
