#pragma once
// A DXF file as group tags, cut into sections and records (a record runs from one group 0 to the next),
// with the header variables and the text decoding the file's version and code page call for. The file's
// bytes are kept whole; a section keeps where each of its records lies, and a record's groups are cut out
// when it is read, as views into those bytes.
#include "ge/AcGePoint.h"
#include "db/AcadErrorStatus.h"
#include "db/dxf/internal/DxfBytes.h"
#include "sys/Tchar.h"

class AcDbDatabase;

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hostdb::dxf {

struct Tag {
    int code;
    std::string_view value;  // into the file's bytes (or a text of the program's own)
    size_t line;             // of the group code, counted from 1
};

// A group value read strictly, as other DXF readers do: blanks around it, an optional sign ("+1.5"), and
// nothing else ("1,5", "12abc", "1e5x", "1.2.3" and non-finite values are no numbers).
bool parseReal(std::string_view value, double& out);
bool parseInteger(std::string_view value, long long& out);

struct Record {
    std::string type;
    size_t line = 0;
    std::vector<Tag> tags;  // after the group 0

    const Tag* find(int code) const;
    std::string_view stringValue(int code) const;
    long long intValue(int code, long long dflt) const;
    AcGePoint3d pointValue(int code) const;
    bool hasMarker(const char* marker) const;
};

class Document;

// Where a record lies in the file: the line of its group 0 and the bytes of its other groups. Its type is
// the value line just before them (found from there: an index entry per record stays small).
struct RecordSpan {
    size_t line;
    const char* begin;
    const char* end;
    std::string_view type() const;
};

// The records of one section of a file, and how far from its start the file's bytes were handed back.
struct SectionRecords {
    std::vector<RecordSpan> spans;
    const char* kept = nullptr;  // the first byte still held (null: all of them)
};

// The records of a section, each cut into groups when it is asked for (optionally mended on the way, as
// the records of files without subclass markers are).
class Section {
public:
    using Mend = Record (*)(const Record&);
    Section() = default;
    Section(SectionRecords* records, const FileBytes* bytes, Mend mend = nullptr)
        : m_records(records), m_bytes(bytes), m_mend(mend)
    {}
    size_t size() const { return m_records ? m_records->spans.size() : 0; }
    bool empty() const { return size() == 0; }
    std::string_view type(size_t i) const { return m_records->spans[i].type(); }
    Record operator[](size_t i) const;
    Section mended(Mend mend) const { return Section(m_records, m_bytes, mend); }
    // The records before i are read no more: their bytes are handed back (a megabyte at a time), and
    // they cannot be asked for again.
    void forget(size_t i) const;

    struct Iterator {
        const Section* section;
        size_t i;
        Record operator*() const { return (*section)[i]; }
        Iterator& operator++()
        {
            ++i;
            return *this;
        }
        bool operator!=(const Iterator& o) const { return i != o.i; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    SectionRecords* m_records = nullptr;
    const FileBytes* m_bytes = nullptr;
    Mend m_mend = nullptr;
};

// Why a file was not taken: it could not be opened, or what it holds is not a DXF drawing this reader takes.
enum class LoadFailure { kNone, kNotOpened, kDamaged };

class Document {
public:
    Document() = default;
    Document(const Document&) = delete;  // its records are views into its own bytes
    Document& operator=(const Document&) = delete;
    // Reads and checks the file; false with a message naming the file and the line for a damaged one.
    bool load(const std::wstring& fileName, std::wstring& message);
    bool parse(std::string_view bytes, const std::wstring& fileName, std::wstring& message);
    LoadFailure failure() const { return m_failure; }

    // A section's records (the reader may hand back their bytes as it goes: see Section::forget).
    Section section(const std::string& name) const;
    bool hasTable(const std::string& name) const;
    const std::string_view* headerValue(const std::string& var) const;
    // The groups of a header variable (null when the file has none).
    const std::vector<Tag>* headerTags(const std::string& var) const;
    // The header variables in the order of the file.
    const std::vector<std::string>& headerNames() const { return m_headerNames; }
    Record first() const;
    // "$ACADVER" ("AC1009" for R12, …, "AC1032"); empty when the file has no header.
    std::string version() const;
    // A text of the file: UTF-8 from R2007 on, the code page before (936 as GB18030, the other ANSI pages by
    // their own tables); \U+XXXX escapes.
    std::wstring decode(std::string_view text) const;
    // The same, appended to the end of out.
    void decodeAppend(std::string_view text, std::wstring& out) const;

private:
    bool cut(const std::wstring& fileName, std::wstring& message);
    bool textIsUtf8() const;
    FileBytes m_bytes;
    mutable std::map<std::string, SectionRecords> m_sections;
    std::map<std::string, std::vector<Tag>> m_header;
    std::vector<std::string> m_headerNames;
    bool m_utf8 = true;
    bool m_chinese = false;
    std::string m_codePage;    // the iconv name of another ANSI code page ("CP1252"), empty for none
    std::wstring m_highBytes;  // a single-byte page: the characters of bytes 0x80 to 0xFF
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
