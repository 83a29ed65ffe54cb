/*
 * Turns a hatch pattern name into line families ready to draw, and tells whether a name is known.
 * Definitions come as text in one syntax from two places: the .pat files under the installation's
 * Sys folder, joined into one cached string, and a built-in table. A lookup parses the cached text
 * anew, falls back to the table when that gives no lines, then rotates and scales the result. The
 * name check instead goes by a fixed list and the headers of the installed files, so a known name
 * such as SOLID can still yield no lines.
 */
#include "db/geometry/AcDbHatchPatterns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ge/AcGeConstants.h"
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

// The host's own definitions of the standard patterns it draws, in a pattern file's form (units of 1/8 line
// spacing for the line families, a unit grid for the tufts of GRASS).
const char* const kStandardPatterns = "*LINE\n0, 0,0, 0,.125\n"
                                      "*ANSI31\n45, 0,0, 0,.125\n"
                                      "*ANSI32\n45, 0,0, 0,.375\n45, .176777,0, 0,.375\n"
                                      "*ANSI33\n45, 0,0, 0,.25\n45, .176777,0, 0,.25, .125,-.0625\n"
                                      "*ANSI34\n45, 0,0, 0,.75\n45, .176777,0, 0,.75\n45, .353553,0, 0,.75\n"
                                      "45, .53033,0, 0,.75\n"
                                      "*ANSI35\n45, 0,0, 0,.25\n45, .176777,0, 0,.25, .3125,-.0625,0,-.0625\n"
                                      "*ANSI36\n45, 0,0, .21875,.125, .3125,-.0625,0,-.0625\n"
                                      "*ANSI37\n45, 0,0, 0,.125\n135, 0,0, 0,.125\n"
                                      "*ANSI38\n45, 0,0, 0,.125\n135, 0,0, .25,.125, .3125,-.1875\n"
                                      "*NET\n0, 0,0, 0,.125\n90, 0,0, 0,.125\n"
                                      "*NET3\n0, 0,0, 0,.125\n60, 0,0, 0,.125\n120, 0,0, 0,.125\n"
                                      "*DASH\n0, 0,0, .125,.125, .125,-.125\n"
                                      "*DOTS\n0, 0,0, .03125,.0625, 0,-.0625\n"
                                      "*SQUARE\n0, 0,0, 0,.125, .125,-.125\n90, 0,0, 0,.125, .125,-.125\n"
                                      "*CROSS\n0, 0,0, .25,.25, .125,-.375\n90, .0625,-.0625, .25,.25, .125,-.375\n"
                                      "*BRICK\n0, 0,0, 0,.25\n90, 0,0, 0,.5, .25,-.25\n90, .25,0, 0,.5, -.25,.25\n"
                                      "*GRASS\n90, 0,0, 0,1, .2,-.8\n45, 0,0, .707107,.707107, .141421,-1.272793\n"
                                      "135, 0,0, .707107,.707107, .141421,-1.272793\n";

std::string upper(std::string s)
{
    // toupper is undefined for negative values other than EOF, and a plain char above 0x7F may be
    // negative, hence the cast.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trimmed(const std::string& s)
{
    // Stripping "\r" matters because the pattern files are read in binary, so CRLF endings reach
    // the parser.
    const size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Writes to out only once every field has parsed, so a false return leaves it untouched. Dashes
// are appended, so out must come in with none.
bool parseLine(const std::string& line, AcDbHatchPatternLine& out)
{
    std::vector<double> numbers;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) {
        field = trimmed(field);
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        // The empty test is needed because strtod consumes nothing there and still leaves end on
        // the terminator. One bad field, such as "12x" or a gap between two commas, rejects the
        // whole line.
        if (field.empty() || *end != 0 || !std::isfinite(v)) return false;
        numbers.push_back(v);
    }
    if (numbers.size() < 5) return false;
    out.angle = numbers[0] * AcGe::kPi / 180;
    out.base.set(numbers[1], numbers[2]);
    const AcGeVector2d along(std::cos(out.angle), std::sin(out.angle)), across(-along.y, along.x);
    // The file gives the offset relative to the line's own direction. For "45, 0,0, 0,.125" along
    // is (.7071, .7071) and across (-.7071, .7071), so the offset becomes (-.0884, .0884).
    out.offset = along * numbers[3] + across * numbers[4];
    for (size_t i = 5; i < numbers.size(); ++i) out.dashes.append(numbers[i]);
    return true;
}

// The text of every pattern file of the installation (by file name), read once per installation root.
const std::string& installedPatterns()
{
    static std::string root, text;
    static bool read = false;
    const std::string current = hostsys::installRoot();
    // The text is kept until the root changes, so files edited under the same root are not picked
    // up. The returned reference is to this static, whose content a later call with another root
    // replaces.
    if (read && current == root) return text;
    read = true;
    root = current;
    text.clear();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code passed, a Sys folder that cannot be opened gives an empty range, and the
    // text stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(current) / "Sys", ec))
        if (upper(entry.path().extension().string()) == ".PAT") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes it repeatable which file wins when two define
    // the same name.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        // The added newline keeps a file without a final line break from running its last line
        // into the next file's header.
        text += all.str() + "\n";
    }
    return text;
}

}  // namespace

std::vector<std::wstring> acdbCustomHatchPatterns()
{
    std::vector<std::wstring> names;
    std::stringstream in(installedPatterns());
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] != '*') continue;
        std::wstring name;
        // A header may lack the comma, so the name also ends at the "\r" of a CRLF line.
        for (size_t i = 1; i < line.size() && line[i] != ',' && line[i] != '\r'; ++i)
            name += static_cast<wchar_t>(std::towupper(static_cast<unsigned char>(line[i])));
        if (!name.empty()) names.push_back(name);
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
    // Reached only for names outside the fixed list, so standard names never touch the files.
    for (const std::wstring& custom : acdbCustomHatchPatterns())
        if (up == custom) return true;
    return false;
}

std::vector<AcDbHatchPatternLine> acdbPatternFromFile(const std::string& text, const std::wstring& name)
{
    std::string wanted;
    for (wchar_t c : name) {
        if (c > 0x7F) return {};  // pattern names are plain ASCII
        wanted += char(c);
    }
    wanted = upper(wanted);
    std::vector<AcDbHatchPatternLine> lines;
    bool inside = false;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Without a ";" find returns npos and substr keeps the whole line.
        line = trimmed(line.substr(0, line.find(';')));
        if (line.empty()) continue;
        if (line[0] == '*') {
            // The first matching header settles the lookup, even if none of its lines parse; later
            // definitions of the same name are not read.
            if (inside) break;
            // The count leaves out the "*" and the comma: in "*ANSI31,x" the comma is at 7, so 6
            // characters are taken. Without a comma the huge count is clamped to the rest of the
            // line.
            inside = upper(trimmed(line.substr(1, line.find(',') - 1))) == wanted;
            continue;
        }
        AcDbHatchPatternLine l;
        if (inside && parseLine(line, l)) lines.push_back(l);
    }
    return lines;
}

std::vector<AcDbHatchPatternLine> acdbHatchPatternLines(const std::wstring& name, double angle, double scale)
{
    // A negative scale would also swap drawn dashes and gaps, since their sign tells them apart.
    if (!std::isfinite(angle) || !std::isfinite(scale) || !(scale > 0)) return {};
    std::vector<AcDbHatchPatternLine> lines = acdbPatternFromFile(installedPatterns(), name);
    // The table replaces the installed definition as a whole; the two are never merged.
    if (lines.empty()) lines = acdbPatternFromFile(kStandardPatterns, name);
    // Bases turn and scale about the origin together with the offsets, so families such as the two
    // of ANSI32 keep their spacing to each other. ANSI31 at a quarter turn and scale 2 goes from
    // 45 to 135 degrees, and its offset from (-.0884, .0884) to (-.1768, -.1768).
    for (AcDbHatchPatternLine& l : lines) {
        l.angle += angle;
        l.base.rotateBy(angle);
        l.base.set(l.base.x * scale, l.base.y * scale);
        l.offset.rotateBy(angle);
        l.offset *= scale;
        for (double& d : l.dashes) d *= scale;
    }
    return lines;
}
