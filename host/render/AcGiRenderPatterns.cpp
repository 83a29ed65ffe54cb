/*
 * Looks up a hatch pattern by name and fits its lines to a hatch's angle and scale.
 * acgiNamedHatchPattern searches the joined text of the installed pattern files and turns to the
 * built-in text only when that yields no lines. Both texts go through acgiPatternFromFile, which
 * finds the header and hands the lines under it to parseLine. The installed text is kept between
 * calls and read again when the installation root changes.
 */
#include "render/AcGiRenderPatterns.h"

#include "sys/Module.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Written in the pattern file format, so the same parser reads it.
const char* const kPlainPatterns = "*LINE\n0, 0,0, 0,0.125\n"
                                   "*ANSI31\n45, 0,0, 0,0.125\n"
                                   "*NET\n0, 0,0, 0,0.125\n90, 0,0, 0,0.125\n";

std::string upper(std::string s)
{
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool parseLine(const std::string& line, AcGiHatchPatternLine& out)
{
    std::vector<double> numbers;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) {
        field = trimmed(field);
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        // Anything left after the number rejects the whole line, as does an empty field, which
        // strtod alone would take for 0.
        if (field.empty() || *end != 0 || !std::isfinite(v)) return false;
        numbers.push_back(v);
    }
    if (numbers.size() < 5) return false;
    out.angle = numbers[0] * M_PI / 180;
    out.base.set(numbers[1], numbers[2]);
    const AcGeVector2d along(std::cos(out.angle), std::sin(out.angle)), across(-along.y, along.x);
    // For "45, 0,0, 0,0.125" across is about (-0.707, 0.707), so the offset becomes about (-0.088,
    // 0.088).
    out.offset = along * numbers[3] + across * numbers[4];
    out.dashes.assign(numbers.begin() + 5, numbers.end());
    return true;
}

// The text of every pattern file of the installation, read once per installation root.
const std::string& installedPatterns()
{
    static std::string root, text;
    static bool read = false;
    const std::string current = hostsys::installRoot();
    // Callers get a reference to the static text, whose content is replaced by a later call under
    // another root.
    if (read && current == root) return text;
    read = true;
    root = current;
    text.clear();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(current) / "Sys", ec))
        if (upper(entry.path().extension().string()) == ".PAT") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes it certain which file wins when two define the
    // same name.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        // The added newline keeps a file's unfinished last line from running into the next file's
        // first header.
        text += all.str() + "\n";
    }
    return text;
}

}  // namespace

std::vector<AcGiHatchPatternLine> acgiPatternFromFile(const std::string& text, const std::wstring& name)
{
    std::string wanted;
    for (wchar_t c : name) {
        if (c > 0x7F) return {};  // pattern names are plain ASCII
        wanted += char(c);
    }
    wanted = upper(wanted);
    std::vector<AcGiHatchPatternLine> lines;
    bool inside = false;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line.substr(0, line.find(';')));
        if (line.empty()) continue;
        if (line[0] == '*') {
            // Stopping at the next header means that the first definition of a name is the one
            // used.
            if (inside) break;
            // "*NET, crossing" has its comma at 4, so three characters are taken. Without a comma
            // the count is huge and substr takes the rest of the line.
            inside = upper(trimmed(line.substr(1, line.find(',') - 1))) == wanted;
            continue;
        }
        AcGiHatchPatternLine l;
        if (inside && parseLine(line, l)) lines.push_back(l);
    }
    return lines;
}

std::vector<AcGiHatchPatternLine> acgiNamedHatchPattern(const std::wstring& name, double angle, double scale)
{
    std::vector<AcGiHatchPatternLine> lines = acgiPatternFromFile(installedPatterns(), name);
    if (lines.empty()) lines = acgiPatternFromFile(kPlainPatterns, name);
    // The negated test also turns away a scale of zero, which would lay all the lines on top of
    // each other.
    if (!std::isfinite(angle) || !std::isfinite(scale) || !(scale > 0)) return {};
    for (AcGiHatchPatternLine& l : lines) {
        // Angle, base and offset must turn together to keep the line families aligned; dashes are
        // lengths along the line and are only scaled.
        l.angle += angle;
        l.base.rotateBy(angle);
        l.base.set(l.base.x * scale, l.base.y * scale);
        l.offset.rotateBy(angle);
        l.offset *= scale;
        for (double& d : l.dashes) d *= scale;
    }
    return lines;
}
