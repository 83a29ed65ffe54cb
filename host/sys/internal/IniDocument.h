#pragma once
// An INI file as its lines: each keeps its original bytes, so a rewrite changes only the lines touched.
#include <optional>
#include <string>
#include <vector>

#include "sys/Encoding.h"

namespace hostsys {

class IniDocument {
public:
    enum class Kind { Blank, Comment, Section, Key, Malformed };
    struct Line {
        std::string bytes;  // as in the file, line end excluded
        std::string end;    // the line end as in the file ("\r\n", "\n" or "" on the last line)
        std::wstring text;
        Kind kind = Kind::Blank;
        std::wstring name;   // section or key name, trimmed
        std::wstring value;  // key value, trimmed, quotes kept
    };

    // False when the file exists and cannot be read; a missing file gives an empty document.
    bool load(const std::string& nativePath, std::string* error);
    bool exists() const { return exists_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::string& path() const { return path_; }

    // Index of the section's header, of a key in the section, of the section's end (one past its last
    // line that is not blank).
    std::optional<size_t> findSection(const std::wstring& section) const;
    std::optional<size_t> findKey(size_t header, const std::wstring& key) const;
    size_t sectionEnd(size_t header) const;
    size_t nextSection(size_t header) const;

    // Edits; false when the text has no form in the file's encoding.
    bool replace(size_t index, const std::wstring& text);
    bool insert(size_t index, const std::wstring& text);
    void erase(size_t first, size_t last);
    bool save(std::string* error) const;

    // The value as the platform returns it: one pair of enclosing quotes removed.
    static std::wstring unquote(const std::wstring& value);
    static std::wstring trim(const std::wstring& text);

private:
    void classify(Line& line, size_t number);
    std::string lineEnd() const;

    std::string path_;
    bool exists_ = false;
    TextEncoding encoding_ = TextEncoding::Ansi936;
    std::string mark_;
    std::vector<Line> lines_;
};

}  // namespace hostsys
