#pragma once
// cadhost run from the installation tree with base and symbolchooser over a script; the drawing it saves
// is read back into a side database.
#include <filesystem>
#include <memory>
#include <string>

class AcDbDatabase;

struct CadhostRun {
    int status = -1;
    std::string out;
    std::unique_ptr<AcDbDatabase> drawing;  // null when the run saved none that could be read
};

// Runs a shell command with no input; its output (standard output and error) and exit status.
std::string Shell(const std::string& cmd, int& status);
// Writes the script into the folder and runs it; the drawing goes to <folder>/out.dwg, the DXF to
// <folder>/out.dxf and the picture to <folder>/out.png.
CadhostRun RunSymbolchooser(const std::filesystem::path& folder, const std::string& script);
// ezdxf reading the DXF strictly and auditing it: "AUDIT errors=N" and one line per model-space entity.
std::string CheckDxf(const std::filesystem::path& dxf, int& status);
