// Linetype definitions from .lin files: "*NAME,description" then "A,dash,dash,..." (code page 936 or a BOM'd
// encoding). Loading a linetype the drawing already has is refused and keeps its definition, as the platform does.
#include "db/AcDbDatabase.h"

#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/internal/DbImpl.h"
#include "sys/Crt.h"
#include "sys/Encoding.h"
#include "sys/WinPath.h"

#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
// A definition as the file gives it. Dash lengths keep their sign: negative ones are gaps.
struct LinetypeDef {
    std::wstring name;
    std::wstring description;
    std::vector<double> dashes;
};

std::wstring trim(const std::wstring& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::iswspace(s[a])) ++a;
    while (b > a && std::iswspace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

std::vector<LinetypeDef> parse(const std::wstring& text)
{
    std::vector<LinetypeDef> defs;
    std::wistringstream in(text);
    std::wstring line;
    while (std::getline(in, line)) {
        // Text from the first ";;" on is dropped, even inside a description. A line with a single
        // leading ";" matches neither branch below and is skipped too.
        const size_t comment = line.find(L";;");
        line = trim(comment == std::wstring::npos ? line : line.substr(0, comment));
        if (line.empty()) continue;
        if (line[0] == L'*') {
            const size_t comma = line.find(L',');
            // The count is comma - 1 because the name starts after the star: in "*DASHED,Dashed
            // line" the comma is at 7, so 6 characters from index 1 give "DASHED". Without a comma
            // the rest of the line is the name.
            defs.push_back({trim(line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1)),
                            comma == std::wstring::npos ? L"" : trim(line.substr(comma + 1)),
                            {}});
        } else if (!defs.empty() && (line[0] == L'A' || line[0] == L'a')) {
            std::wistringstream fields(line);
            std::wstring field;
            // Drops the leading "A" field, so "A,.5,-.25" yields .5 and -.25. A further "A" line
            // adds to the same definition.
            std::getline(fields, field, L',');
            while (std::getline(fields, field, L',')) defs.back().dashes.push_back(_wtof(trim(field).c_str()));
        }
    }
    return defs;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltn, const ACHAR* filename)
{
    if (ltn == nullptr || filename == nullptr) return Acad::eInvalidInput;
    std::ifstream in(hostsys::mapPath(filename), std::ios::binary);
    if (!in) return Acad::eFileNotFound;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsing precedes the table's write open, so an unreadable file never touches the table.
    const std::vector<LinetypeDef> defs = parse(hostsys::decodeText(bytes).text);
    const bool all = std::wstring(ltn) == L"*";
    AcDbLinetypeTable* table = nullptr;
    Acad::ErrorStatus es = getLinetypeTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    // A named linetype counts as undefined until found; with "*" an empty file is still a success.
    Acad::ErrorStatus result = all ? Acad::eOk : Acad::eUndefinedLineType;
    for (const LinetypeDef& def : defs) {
        if (!all && !acdbNamesEqual(def.name, ltn)) continue;
        if (table->has(def.name.c_str())) {
            // With "*" an existing name is passed over quietly; asked for by name, it is the error
            // returned.
            result = all ? result : Acad::eDuplicateRecordName;
            if (!all) break;
            continue;
        }
        auto* rec = new AcDbLinetypeTableRecord();
        if (rec->setName(def.name.c_str()) != Acad::eOk) {
            delete rec;
            continue;
        }
        rec->setAsciiDescription(def.description.c_str());
        // The count comes first, since setDashLengthAt refuses an index beyond it.
        rec->setNumDashes(int(def.dashes.size()));
        double length = 0.0;
        for (size_t i = 0; i < def.dashes.size(); ++i) {
            rec->setDashLengthAt(int(i), def.dashes[i]);
            // Gaps count with their absolute length: .5 and -.25 make a pattern of .75.
            length += def.dashes[i] < 0 ? -def.dashes[i] : def.dashes[i];
        }
        rec->setPatternLength(length);
        es = table->add(rec);
        if (es == Acad::eOk) {
            rec->close();
            result = Acad::eOk;
        } else {
            // A record the table refused still belongs to this function.
            delete rec;
            result = es;
        }
        if (!all) break;
    }
    table->close();
    return result;
}

Acad::ErrorStatus acdbLoadLineTypeFile(const ACHAR* ltname, const ACHAR* fname, AcDbDatabase* pDb)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    return db ? db->loadLineTypeFile(ltname, fname) : Acad::eNoDatabase;
}
