/*
 * Keeps an INI file as a list of lines, so that lookups and edits work on parsed text while
 * untouched lines keep their bytes. Loading detects the encoding, splits the raw bytes at line
 * ends, then decodes and classifies each line. Lookups scan the list and give line indices, which
 * the edits take; an insertion or erasure shifts the lines after it, so indices found earlier must
 * be looked up again. Edits stay in memory until a save joins the mark and the lines.
 */
#include "sys/internal/IniDocument.h"

#include <cwctype>
#include <mutex>
#include <set>

#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

namespace hostsys {
namespace {

bool sameNoCase(const std::wstring& a, const std::wstring& b) { return sameNameNoCase(a, b); }

// A damaged line is reported the first time it is met, not on every lookup that reads the file again.
void reportOnce(const std::string& path, size_t number, const std::wstring& text, const wchar_t* what)
{
    static std::mutex lock;
    // Lives as long as the process and is shared by all documents, hence the lock. The text is
    // part of the key, so a line that was changed but is still damaged is reported again.
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> guard(lock);
    if (!seen.insert(path + "\n" + std::to_string(number) + "\n" + toUtf8(text)).second) return;
    reportProblem(fromUtf8(path) + L" 第 " + std::to_wstring(number) + L" 行 \"" + text + L"\": " + what);
}

}  // namespace

std::wstring IniDocument::trim(const std::wstring& text)
{
    size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::wstring IniDocument::unquote(const std::wstring& value)
{
    // The length check keeps a lone quote from pairing with itself. Mismatched quotes stay: "a'
    // comes back unchanged.
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool IniDocument::load(const std::string& nativePath, std::string* error)
{
    path_ = nativePath;
    lines_.clear();
    exists_ = ::hostsys::fileExists(nativePath);
    if (!exists_) return true;
    std::string bytes;
    if (!readWholeFile(nativePath, bytes, error)) return false;
    encoding_ = detectEncoding(bytes);
    mark_ = byteOrderMark(encoding_);
    size_t unit = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE ? 2 : 1;
    // In UTF-16 both bytes must match: U+010A is 0A 01 in little-endian order, and its 0A ends no
    // line.
    auto isChar = [&](size_t at, char c) {
        if (unit == 1) return bytes[at] == c;
        if (at + 1 >= bytes.size()) return false;
        return encoding_ == TextEncoding::Utf16LE ? bytes[at] == c && bytes[at + 1] == 0
                                                  : bytes[at] == 0 && bytes[at + 1] == c;
    };
    size_t start = mark_.size();
    while (start < bytes.size()) {
        size_t at = start;
        while (at < bytes.size() && !isChar(at, '\n')) at += unit;
        Line line;
        // With an odd number of bytes in UTF-16, `at` can step past the end, so it is clamped.
        size_t contentEnd = std::min(at, bytes.size());
        if (at < bytes.size()) {
            // A \r joins the line end only when it lies inside this line. For "a=1\r\n" at offset
            // 0 in a one-byte unit, `at` is 4 and endStart is 3, which leaves "a=1" as content.
            size_t endStart =
                contentEnd >= start + unit && isChar(contentEnd - unit, '\r') ? contentEnd - unit : contentEnd;
            line.end = bytes.substr(endStart, at + unit - endStart);
            contentEnd = endStart;
        }
        line.bytes = bytes.substr(start, contentEnd - start);
        line.text = decodeAs(line.bytes, encoding_);
        classify(line, lines_.size() + 1);
        lines_.push_back(std::move(line));
        start = at + unit;
    }
    return true;
}

// Decides by the first character after trimming, and by "=" only after that: "[a=b]" is a section,
// while "a=b=c" is the key "a" with the value "b=c". Text after the "]" does not enter the name.
void IniDocument::classify(Line& line, size_t number)
{
    std::wstring t = trim(line.text);
    line.name.clear();
    line.value.clear();
    if (t.empty()) {
        line.kind = Kind::Blank;
    } else if (t[0] == L';') {
        line.kind = Kind::Comment;
    } else if (t[0] == L'[') {
        size_t close = t.find(L']');
        if (close == std::wstring::npos) {
            line.kind = Kind::Malformed;
            reportOnce(path_, number, line.text, L"节名缺少 \"]\"，该节的键不读");
        } else {
            line.kind = Kind::Section;
            line.name = trim(t.substr(1, close - 1));
        }
    } else if (size_t eq = t.find(L'='); eq != std::wstring::npos) {
        line.kind = Kind::Key;
        line.name = trim(t.substr(0, eq));
        line.value = trim(t.substr(eq + 1));
    } else {
        line.kind = Kind::Malformed;
        reportOnce(path_, number, line.text, L"既不是节、键=值，也不是注释，已忽略");
    }
}

std::optional<size_t> IniDocument::findSection(const std::wstring& section) const
{
    std::wstring wanted = trim(section);
    // The first match wins, so a second section of the same name is not reached from here.
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameNoCase(lines_[i].name, wanted)) return i;
    return std::nullopt;
}

size_t IniDocument::nextSection(size_t header) const
{
    size_t i = header + 1;
    // A broken header ends the section too: the keys below it belong to no section.
    while (i < lines_.size() && lines_[i].kind != Kind::Section &&
           !(lines_[i].kind == Kind::Malformed && trim(lines_[i].text)[0] == L'['))
        ++i;
    return i;
}

std::optional<size_t> IniDocument::findKey(size_t header, const std::wstring& key) const
{
    std::wstring wanted = trim(key);
    size_t end = nextSection(header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines_[i].kind == Kind::Key && sameNoCase(lines_[i].name, wanted)) return i;
    return std::nullopt;
}

size_t IniDocument::sectionEnd(size_t header) const
{
    // Steps back over trailing blank lines: with the header at 0, a key at 1, blanks at 2 and 3
    // and the next header at 4, the result is 2. A key inserted there joins the others above the
    // gap.
    size_t end = nextSection(header);
    while (end > header + 1 && lines_[end - 1].kind == Kind::Blank) --end;
    return end;
}

std::string IniDocument::lineEnd() const
{
    for (const Line& l : lines_)
        if (!l.end.empty()) return l.end;
    std::string crlf;
    encodeAs(L"\r\n", encoding_, crlf);
    return crlf;
}

bool IniDocument::replace(size_t index, const std::wstring& text)
{
    // Encoded into a local first, so a text that cannot be encoded leaves the line as it was. The
    // line end is kept.
    std::string bytes;
    if (!encodeAs(text, encoding_, bytes)) return false;
    Line& line = lines_[index];
    line.bytes = bytes;
    line.text = text;
    classify(line, index + 1);
    return true;
}

bool IniDocument::insert(size_t index, const std::wstring& text)
{
    Line line;
    if (!encodeAs(text, encoding_, line.bytes)) return false;
    line.text = text;
    // The new line is terminated even at the end of the file: adding "b=2" to an unterminated
    // "a=1" gives "a=1\r\nb=2\r\n".
    line.end = lineEnd();
    // The line before gets a line end when it was the file's last, unterminated line.
    if (index > 0 && index == lines_.size() && lines_[index - 1].end.empty()) lines_[index - 1].end = line.end;
    classify(line, index + 1);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
    return true;
}

void IniDocument::erase(size_t first, size_t last)
{
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                 lines_.begin() + static_cast<std::ptrdiff_t>(last));
}

bool IniDocument::save(std::string* error) const
{
    std::string bytes = mark_;
    // Written from the stored bytes, not from the decoded text, so bytes that decode badly still
    // survive a rewrite.
    for (const Line& l : lines_) bytes += l.bytes + l.end;
    return writeFileAtomically(path_, bytes, error);
}

}  // namespace hostsys
