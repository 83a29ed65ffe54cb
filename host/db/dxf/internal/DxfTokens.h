#pragma once
// A DXF file as group tags, cut into sections and records (a record runs from one group 0 to the next),
// with the header variables and the text decoding the file's version and code page call for.
#include "ge/AcGePoint.h"
#include "db/AcadErrorStatus.h"
#include "sys/Tchar.h"

class AcDbDatabase;

#include <map>
#include <string>
#include <vector>

namespace hostdb::dxf {

struct Tag {
    int code;
    std::string value;
    size_t line;  // of the group code, counted from 1
};

// A group value read strictly, as other DXF readers do: blanks around it, an optional sign ("+1.5"), and
// nothing else ("1,5", "12abc", "1e5x", "1.2.3" and non-finite values are no numbers).
bool parseReal(const std::string& value, double& out);
bool parseInteger(const std::string& value, long long& out);

struct Record {
    std::string type;
    size_t line = 0;
    std::vector<Tag> tags;  // after the group 0

    const Tag* find(int code) const;
    std::string stringValue(int code) const;
    long long intValue(int code, long long dflt) const;
    AcGePoint3d pointValue(int code) const;
    bool hasMarker(const char* marker) const;
};

// Why a file was not taken: it could not be opened, or what it holds is not a DXF drawing this reader takes.
enum class LoadFailure { kNone, kNotOpened, kDamaged };

class Document {
public:
    // Reads and checks the file; false with a message naming the file and the line for a damaged one.
    bool load(const std::wstring& fileName, std::wstring& message);
    bool parse(const std::string& bytes, const std::wstring& fileName, std::wstring& message);
    LoadFailure failure() const { return m_failure; }

    const std::vector<Record>& section(const std::string& name) const;
    bool hasTable(const std::string& name) const;
    const std::string* headerValue(const std::string& var) const;
    // The groups of a header variable (null when the file has none).
    const std::vector<Tag>* headerTags(const std::string& var) const;
    // The header variables in the order of the file.
    const std::vector<std::string>& headerNames() const { return m_headerNames; }
    const Record& first() const;
    // "$ACADVER" ("AC1009" for R12, …, "AC1032"); empty when the file has no header.
    std::string version() const;
    // A text of the file: UTF-8 from R2007 on, the code page before (936 as GB18030, the other ANSI pages by
    // their own tables); \U+XXXX escapes.
    std::wstring decode(const std::string& text) const;

private:
    bool textIsUtf8() const;
    std::map<std::string, std::vector<Record>> m_sections;
    std::map<std::string, std::vector<Tag>> m_header;
    std::vector<std::string> m_headerNames;
    bool m_utf8 = true;
    bool m_chinese = false;
    std::string m_codePage;    // the iconv name of another ANSI code page ("CP1252"), empty for none
    std::wstring m_highBytes;  // a single-byte page: the characters of bytes 0x80 to 0xFF
    Record m_none;
    LoadFailure m_failure = LoadFailure::kNone;
};

// Reads a parsed file into the database (the whole of it or nothing; see AcDbDatabase::dxfIn).
Acad::ErrorStatus readDxf(AcDbDatabase& db, const Document& doc, const std::wstring& fileName);

// The record with the subclass markers the classes expect, for files written before they existed.
Record withMarkers(const Record& r);

// A hatch of a file before R2010, whose spline edges have no fit data, with an empty fit-point count
// (97 0) after each spline edge's control points, as later files have it.
Record withSplineFitCounts(const Record& hatch);

}  // namespace hostdb::dxf
