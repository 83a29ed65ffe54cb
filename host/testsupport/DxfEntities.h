#pragma once
// The entities (or objects) of a DXF file as a test reads them back: each its type and its groups in file
// order, for tests that check what cadhost's --dxf wrote.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace suite {

struct DxfEntity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;

    // The first value of the code, or `otherwise`.
    std::string Get(int code, const std::string& otherwise = "") const;
    // The nth value of the code (from 0); "" when there is none.
    std::string Text(int code, int nth = 0) const;
    // Every value of the code as a number, in order.
    std::vector<double> Numbers(int code) const;
    // The first value of the code as a number; 0 when there is none.
    double Number(int code) const;
    int Count(int code) const;
};

// The DXF file's text as it is.
std::string ReadDxf(const std::filesystem::path& dxf);

// The entities of a section ("ENTITIES", "OBJECTS", "BLOCKS", ...) of a DXF text; none when it has no
// such section.
std::vector<DxfEntity> DxfEntities(const std::string& dxfText, const std::string& section = "ENTITIES");
std::vector<DxfEntity> DxfEntitiesOf(const std::filesystem::path& dxf, const std::string& section = "ENTITIES");

// Those of the type ("LINE", "INSERT", ...).
std::vector<DxfEntity> OfType(const std::vector<DxfEntity>& entities, const std::string& type);
// How many records of the type lie on the layer, in every section (block definitions included).
int CountInDxf(const std::string& dxfText, const std::string& type, const std::string& layer);

}  // namespace suite
