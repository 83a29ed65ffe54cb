/*
 * Turns the bytes of a text DXF file into header variables and indexed records, and decodes its
 * texts. Loading and parsing both end in one checking pass, which stores header groups as tags but
 * keeps just the byte span of a record. A Section cuts such a span into tags again on access, with
 * the same group cutter, and may pass the result through a mending function. Tag values are views
 * into the document's bytes, so they must not outlive it or the release of those bytes. The
 * version and code page found by the pass choose how texts are decoded later.
 */
#include "db/dxf/internal/DxfTokens.h"

#include "sys/Encoding.h"
#include "sys/HostAssert.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

#include <charconv>
#include <iconv.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>

namespace hostdb::dxf {

// A linear search in file order: the first group with the code wins, and later repeats are reached
// only through tags. The pointer lasts as long as the record's tag list is unchanged.
const Tag* Record::find(int code) const
{
    for (const Tag& t : tags)
        if (t.code == code) return &t;
    return nullptr;
}

// A missing group and a group with an empty value both give an empty view; use find where the
// difference matters.
std::string_view Record::stringValue(int code) const
{
    const Tag* t = find(code);
    return t ? t->value : std::string_view();
}

namespace {
// The value without the blanks around it and without a leading plus sign (which from_chars does not take).
std::pair<const char*, const char*> numberText(std::string_view value)
{
    const char* b = value.data();
    const char* e = b + value.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r')) --e;
    // "+1.5" becomes "1.5", but a lone "+" and "+-5" keep their sign, so that from_chars refuses
    // them instead of reading half of them.
    if (b < e && *b == '+' && e - b > 1 && b[1] != '-' && b[1] != '+') ++b;
    return {b, e};
}
}  // namespace

// On failure out keeps what it held, which lets callers put a default there first.
bool parseReal(std::string_view value, double& out)
{
    auto [b, e] = numberText(value);
    double v = 0;
    auto res = std::from_chars(b, e, v);
    // The end pointer must reach e, or "12abc" would pass as 12. from_chars also takes "inf" and
    // "nan", hence the test for a finite value.
    if (b == e || res.ec != std::errc() || res.ptr != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Whole numbers only: "3.0" stops at the point and is refused, as is a value too large for long
// long. As with parseReal, out is untouched on failure.
bool parseInteger(std::string_view value, long long& out)
{
    auto [b, e] = numberText(value);
    long long v = 0;
    auto res = std::from_chars(b, e, v);
    if (b == e || res.ec != std::errc() || res.ptr != e) return false;
    out = v;
    return true;
}

// Values that are no number give the default here; the reader refuses them with their line.
long long Record::intValue(int code, long long dflt) const
{
    const Tag* t = find(code);
    // Starting from the default covers both a missing group and a value that does not parse.
    long long v = dflt;
    if (t) parseInteger(t->value, v);
    return v;
}

// The axes lie ten codes apart: code 10 reads groups 10, 20 and 30, and code 11 reads 11, 21 and
// 31. Each axis takes its first match by itself, so in a record that repeats these codes only the
// first point is reached. An axis without a readable group stays as the point was constructed.
AcGePoint3d Record::pointValue(int code) const
{
    AcGePoint3d p;
    for (int axis = 0; axis < 3; ++axis)
        if (const Tag* t = find(code + 10 * axis)) parseReal(t->value, p[axis]);
    return p;
}

// The comparison is exact: case counts, and so do blanks, since value lines are not trimmed.
bool Record::hasMarker(const char* marker) const
{
    for (const Tag& t : tags)
        if (t.code == 100 && t.value == marker) return true;
    return false;
}

// A file that opens but cannot be read through gets the same message and failure kind as one that
// cannot be opened; kDamaged is left for contents that cut refuses.
bool Document::load(const std::wstring& fileName, std::wstring& message)
{
    const std::string path = hostsys::mapPath(fileName);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        message = L"\"" + fileName + L"\" 无法打开";
        m_failure = LoadFailure::kNotOpened;
        return false;
    }
    const bool read = m_bytes.read(f);
    std::fclose(f);
    if (!read) {
        message = L"\"" + fileName + L"\" 无法打开";
        m_failure = LoadFailure::kNotOpened;
        return false;
    }
    return cut(fileName, message);
}

// The same checks for bytes already in memory; fileName serves only to name the source in
// messages.
bool Document::parse(std::string_view bytes, const std::wstring& fileName, std::wstring& message)
{
    m_bytes.assign(bytes);
    return cut(fileName, message);
}

namespace {
std::string_view trimmed(const char* b, const char* e)
{
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r')) --e;
    return std::string_view(b, size_t(e - b));
}

// Cuts groups out of a file's bytes: a code line and a value line each.
struct Groups {
    // The next unread byte. It moves past whole lines only, so between groups it stands at the
    // start of a code line or at the end.
    const char* p;
    const char* end;
    size_t line;                  // lines read so far
    const char* start = nullptr;  // of the last group's code line
    enum Result { kGroup, kEnd, kBadCode, kCut };

    // Reads one group and moves past it. On kBadCode the tag's value holds the text found in place
    // of a code, for the message; on kCut the tag has its code but no value of its own.
    Result next(Tag& t)
    {
        if (p >= end) return kEnd;
        start = p;
        ++line;
        if (fastCode(t)) return valueLine(t);
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* codeEnd = nl ? nl : end;
        const std::string_view codeText = trimmed(p, codeEnd);
        p = nl ? nl + 1 : end;
        // Blanks after the last newline are not a damaged group: an empty final line counts as the
        // end of the file.
        if (codeText.empty() && p >= end) return kEnd;
        t.line = line;
        t.value = codeText;
        int code = 0;
        auto res = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        if (res.ec != std::errc() || res.ptr != codeText.data() + codeText.size() || code < -5 || code > 1071)
            return kBadCode;
        t.code = code;
        return valueLine(t);
    }

    // A code line as writers write it: blanks, up to four digits, the line's end.
    bool fastCode(Tag& t)
    {
        // Works on a copy of p, so a false return leaves nothing consumed and next can parse the
        // same line the slower way, which also takes tabs, negative codes and trailing blanks.
        const char* q = p;
        while (q < end && *q == ' ') ++q;
        int code = 0, digits = 0;
        // A fifth digit is read only so that the next test can refuse it; stopping there also
        // keeps code from overflowing.
        for (; q < end && *q >= '0' && *q <= '9' && digits < 5; ++q, ++digits) code = code * 10 + (*q - '0');
        if (digits == 0 || digits > 4 || code > 1071) return false;
        if (q < end && *q == '\r') ++q;
        if (q >= end || *q != '\n') return false;
        p = q + 1;
        t.line = line;
        t.code = code;
        return true;
    }

    // Only the line's end is taken off, one carriage return included; blanks belong to the value.
    // The last value may lack its newline, but a code with no byte after it is a cut file.
    Result valueLine(Tag& t)
    {
        if (p >= end) return kCut;
        const char* vnl = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const char* valueEnd = vnl ? vnl : end;
        if (valueEnd > p && valueEnd[-1] == '\r') --valueEnd;
        t.value = std::string_view(p, size_t(valueEnd - p));
        ++line;
        p = vnl ? vnl + 1 : end;
        return kGroup;
    }
};
}  // namespace

std::string_view RecordSpan::type() const
{
    // The value line ends at its newline (or at the file's end) less one carriage return; a code line with
    // its newline always comes before it.
    const char* e = begin[-1] == '\n' ? begin - 1 : begin;
    // For "0\nLINE\n" followed by begin, e stands on the last newline and b walks back to the L,
    // just after the newline of the code line.
    const char* b = e;
    while (b[-1] != '\n') --b;
    if (e > b && e[-1] == '\r') --e;
    return std::string_view(b, size_t(e - b));
}

// Cuts the record anew on each call and returns it by value, so a caller that needs it twice
// should keep the copy. Its tags still view the file's bytes.
Record Section::operator[](size_t i) const
{
    const RecordSpan& s = m_records->spans[i];
    Record r;
    r.type = std::string(s.type());
    r.line = s.line;
    r.tags.reserve(size_t(s.end - s.begin) / 10 + 1);
    Groups groups{s.begin, s.end, s.line + 1};
    Tag t{};
    // The span ends where a group ends and cut has already checked its groups, so the loop runs to
    // the end of the record. Comment groups (999) are dropped here.
    while (groups.next(t) == Groups::kGroup)
        if (t.code != 999) r.tags.push_back(t);
    return m_mend ? m_mend(r) : r;
}

// Here i counts the records that are done with, so 0 does nothing and size() releases the whole
// section.
void Section::forget(size_t i) const
{
    if (m_records == nullptr || m_bytes == nullptr || i == 0 || i > size()) return;
    const char* from = m_records->kept ? m_records->kept : m_records->spans.front().begin;
    // The previous record ends where the code line of record i starts, so the type line of record
    // i, which lies before its begin, is not part of the released range.
    const char* upTo = m_records->spans[i - 1].end;
    constexpr ptrdiff_t kStep = 1 << 20;
    // Below a megabyte nothing happens and kept stays put, so the range grows until a later call
    // releases it. This makes a call after each record cheap.
    if (upTo - from < kStep) return;
    m_records->kept = m_bytes->release(from, upTo);
}

namespace {
// A text in a Windows code page other than 936, through the C library's converters; false when the page is
// unknown or the text is not valid in it.
bool fromCodePage(const std::string& page, const std::string& text, std::wstring& out)
{
    iconv_t cd = iconv_open("WCHAR_T", page.c_str());
    if (cd == iconv_t(-1)) return false;
    // One wide character per byte of text, and one to spare.
    std::wstring w(text.size() + 1, L'\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = reinterpret_cast<char*>(w.data());
    size_t outLeft = w.size() * sizeof(wchar_t);
    const size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
    iconv_close(cd);
    // Bytes left over mean the text was not converted whole. out is assigned only after this test,
    // so a failed conversion leaves it alone.
    if (done == size_t(-1) || inLeft != 0) return false;
    // outLeft is in bytes: for "abc" the buffer has four places, one stays free, and the size
    // becomes three.
    w.resize(w.size() - outLeft / sizeof(wchar_t));
    out = w;
    return true;
}
}  // namespace

// Checks the structure first and sets up the decoding only once the whole file has passed, because
// the choice may need to read the texts of all sections.
bool Document::cut(const std::wstring& fileName, std::wstring& message)
{
    auto refuse = [&](size_t line, const std::string& what) {
        message = L"\"" + fileName + L"\" 第 " + std::to_wstring(line) + L" 行: " + hostsys::fromUtf8(what);
        m_failure = LoadFailure::kDamaged;
        return false;
    };
    if (m_bytes.view().compare(0, 22, "AutoCAD Binary DXF\r\n\x1a") == 0)
        return refuse(1, "不读二进制 DXF, 只读文本 DXF");
    Groups groups{m_bytes.data(), m_bytes.data() + m_bytes.size(), 0};
    // A UTF-8 byte order mark is stepped over; otherwise it would be taken for part of the first
    // group code and the file refused.
    if (m_bytes.size() >= 3 && std::memcmp(groups.p, "\xEF\xBB\xBF", 3) == 0) groups.p += 3;
    // One pass over the groups cuts the file into sections and records. A damaged group anywhere is the
    // file's fault even after a misplaced one, so the first misplaced group is reported only once every
    // group was read.
    size_t misplacedLine = 0;
    std::string misplaced;
    auto misplace = [&](size_t line, const std::string& what) {
        if (misplaced.empty()) {
            misplacedLine = line;
            misplaced = what;
        }
    };
    // kTop is between sections, kName just after SECTION, kHeader among variables, kRecords among
    // records. kDone follows EOF or a misplaced group; after the latter, groups are still read for
    // damage but no longer stored.
    enum { kTop, kName, kHeader, kRecords, kDone } state = kTop;
    bool sawEof = false;
    std::string name;  // of the current section
    size_t sectionLine = 0;
    std::vector<RecordSpan>* records = nullptr;
    std::vector<Tag>* variable = nullptr;
    // Points into the records vector, which may move when it grows. It is cleared at each group 0,
    // before the next record is added.
    RecordSpan* open = nullptr;  // the record whose groups are being read
    auto closeRecord = [&](const char* at) {
        if (open) open->end = at;
        open = nullptr;
    };
    Tag t{};
    for (;;) {
        const Groups::Result res = groups.next(t);
        if (res == Groups::kBadCode)
            return refuse(t.line, "此处应为组码, 却是“" + std::string(t.value.substr(0, 40)) + "”");
        if (res == Groups::kCut) return refuse(t.line, "文件不完整: 在组 " + std::to_string(t.code) + " 中间结束");
        if (res == Groups::kEnd) break;
        if (t.code == 999) continue;  // a comment, wherever it stands
        const bool eof = t.code == 0 && t.value == "EOF";
        if (state == kDone) {
            if (eof) break;
            continue;
        }
        // A group 0 ends the variables, and the change of state comes before the switch so that
        // this same group is handled as ENDSEC or a record.
        if (state == kHeader && t.code == 0) state = kRecords;
        // The end is the start of this group's code line, not the current position, which is
        // already past the group.
        if (state == kRecords && t.code == 0) closeRecord(groups.start);
        switch (state) {
            case kTop:
                if (eof) {
                    sawEof = true;
                    state = kDone;
                    break;
                }
                if (t.code != 0 || t.value != "SECTION") {
                    misplace(t.line, "此处应为 SECTION, 却是组 " + std::to_string(t.code) + "“" +
                                         std::string(t.value.substr(0, 40)) + "”");
                    state = kDone;
                    break;
                }
                sectionLine = t.line;
                state = kName;
                break;
            case kName:
                if (t.code != 2) {
                    misplace(sectionLine, "段没有名称");
                    state = kDone;
                    break;
                }
                name = std::string(t.value);
                if (m_sections.count(name) || (m_header.size() && name == "HEADER")) {
                    misplace(sectionLine, "段 " + name + " 出现两次");
                    state = kDone;
                    break;
                }
                // Creates the entry even for a section without records, HEADER included, which is
                // how a second section of the same name is noticed.
                records = &m_sections[name].spans;
                variable = nullptr;
                state = name == "HEADER" ? kHeader : kRecords;
                break;
            case kHeader:
                if (t.code == 9) {
                    const std::string var(t.value);
                    // A variable that appears again adds its groups to the first entry and is
                    // listed once in the names, so headerValue still gives its first value.
                    auto [it, added] = m_header.try_emplace(var);
                    if (added) m_headerNames.push_back(var);
                    variable = var.empty() ? nullptr : &it->second;  // a nameless one keeps no groups
                } else if (variable)
                    variable->push_back(t);
                break;
            case kRecords:
                // Nothing is stored for these groups: the span covers them, and reading them here
                // has checked their form.
                if (open) break;  // a group of the open record
                if (t.code != 0) {
                    misplace(t.line, "此处应为记录 (组 0), 却是组 " + std::to_string(t.code));
                    state = kDone;
                } else if (t.value == "ENDSEC") {
                    records->shrink_to_fit();  // the index is kept while the file is read
                    state = kTop;
                } else if (eof || t.value == "SECTION") {
                    misplace(t.line, "段 " + name + " 没有 ENDSEC");
                    state = kDone;
                } else {
                    // Begins after the type's value line; the end is provisional until closeRecord
                    // sets it.
                    records->push_back(RecordSpan{t.line, groups.p, groups.p});
                    HOST_ASSERT(records->back().type() == t.value);
                    open = &records->back();
                }
                break;
            case kDone: break;
        }
        if (eof) break;
    }
    closeRecord(groups.p);
    // The misplaced group comes first, since it stands earlier in the file than any missing end.
    if (!misplaced.empty()) return refuse(misplacedLine, misplaced);
    if (state == kName) return refuse(sectionLine, "段没有名称");
    if (state == kHeader || state == kRecords) return refuse(groups.line, "段 " + name + " 没有 ENDSEC");
    // Reached when the groups run out between sections, and for an empty file.
    if (!sawEof) return refuse(groups.line, "文件不完整: 在 EOF 之前结束");
    // The version names have equal length, so comparing them as text orders them: "AC1015" is
    // below "AC1021". A file without the variable counts as UTF-8.
    const std::string_view* ver = headerValue("$ACADVER");
    // AC1021 (R2007) and later are UTF-8; older ones are in the code page the header names.
    m_utf8 = ver == nullptr || *ver >= "AC1021";
    const std::string_view* cp = headerValue("$DWGCODEPAGE");
    // These names take the page 936 converter in decodeAppend, and they keep the file out of the
    // UTF-8 guess below.
    m_chinese = cp && (*cp == "ANSI_936" || *cp == "GB2312" || *cp == "gb2312" || *cp == "GBK" || *cp == "ANSI_GB2312");
    // "ANSI_1252", "ANSI_1251", "ANSI_874", …: Windows code page N.
    if (cp && !m_chinese && cp->size() > 5 && cp->compare(0, 5, "ANSI_") == 0 &&
        cp->find_first_not_of("0123456789", 5) == std::string::npos)
        m_codePage = "CP" + std::string(cp->substr(5));
    // Some writers (GDAL's among them) put UTF-8 into a file of a single-byte code page: when every text
    // beyond ASCII is well-formed UTF-8 it is read as such (text in such a page hardly ever is).
    if (!m_utf8 && !m_chinese && textIsUtf8()) m_utf8 = true;
    // In these pages a character may take two bytes, so no table by single byte can serve;
    // decodeAppend converts their texts whole.
    static const std::set<std::string> doubleByte = {"CP932", "CP949", "CP950", "CP1361"};
    if (!m_utf8 && !m_codePage.empty() && !doubleByte.count(m_codePage)) {
        // A byte the page leaves undefined keeps its Latin-1 reading.
        for (int b = 0x80; b <= 0xFF; ++b) {
            std::wstring one;
            m_highBytes +=
                fromCodePage(m_codePage, std::string(1, char(b)), one) && one.size() == 1 ? one[0] : wchar_t(b);
        }
    }
    return true;
}

// Stops at the first text that is not UTF-8. Pure ASCII gives false, which does no harm, as such
// texts decode alike either way. Comment groups have no say, since they are not among the tags.
bool Document::textIsUtf8() const
{
    bool beyondAscii = false;
    auto check = [&](const Tag& t) {
        for (unsigned char c : t.value)
            if (c >= 0x80) {
                beyondAscii = true;
                return hostsys::isUtf8(std::string(t.value));
            }
        return true;
    };
    for (const auto& [name, tags] : m_header)
        for (const Tag& t : tags)
            if (!check(t)) return false;
    for (auto& [name, records] : m_sections)
        for (const Record& r : Section(&records, &m_bytes))
            for (const Tag& t : r.tags)
                if (!check(t)) return false;
    return beyondAscii;
}

// An unknown name gives an empty Section, so callers can loop without a test. The Section shares
// the document's index and must not outlive it.
Section Document::section(const std::string& name) const
{
    auto it = m_sections.find(name);
    return it == m_sections.end() ? Section() : Section(&it->second, &m_bytes);
}

bool Document::hasTable(const std::string& name) const
{
    const Section tables = section("TABLES");
    // The type is compared first, so only TABLE records are cut into groups. This needs the bytes
    // of the TABLES section, so it must run before they are handed back.
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables.type(i) == "TABLE" && tables[i].stringValue(2) == name) return true;
    return false;
}

// Null both for a missing variable and for one without groups. A variable of several groups, such
// as a point, gives just its first one.
const std::string_view* Document::headerValue(const std::string& var) const
{
    auto it = m_header.find(var);
    return it == m_header.end() || it->second.empty() ? nullptr : &it->second.front().value;
}

const std::vector<Tag>* Document::headerTags(const std::string& var) const
{
    auto it = m_header.find(var);
    return it == m_header.end() ? nullptr : &it->second;
}

std::string Document::version() const
{
    const std::string_view* v = headerValue("$ACADVER");
    return v ? std::string(*v) : std::string();
}

// The map sorts sections by name, so this is the first record of the first non-empty section in
// that order, BLOCKS before ENTITIES. The record comes unmended.
Record Document::first() const
{
    for (auto& [name, records] : m_sections)
        if (!records.spans.empty()) return Section(&records, &m_bytes)[0];
    return Record();
}

std::wstring Document::decode(std::string_view text) const
{
    std::wstring w;
    decodeAppend(text, w);
    return w;
}

// One scan finds out whether any conversion or escape work is needed, so plain ASCII texts are
// simply copied.
void Document::decodeAppend(std::string_view text, std::wstring& out) const
{
    bool ascii = true, escapes = false;
    for (unsigned char c : text) {
        ascii = ascii && c < 128;
        escapes = escapes || c == '\\' || c == '^';
    }
    // Marks where the new text starts, so that escapes are replaced only in it and not in what out
    // held before.
    const size_t from = out.size();
    if (ascii)
        out.append(text.begin(), text.end());
    else if (m_utf8)
        out += hostsys::fromUtf8(std::string(text));
    else if (m_chinese)
        out += hostsys::fromCodePage936(std::string(text));
    else if (!m_highBytes.empty())
        for (unsigned char c : text) out += c < 0x80 ? wchar_t(c) : m_highBytes[c - 0x80];
    else {
        std::wstring w;
        if (!m_codePage.empty() && fromCodePage(m_codePage, std::string(text), w))
            out += w;
        else
            for (unsigned char c : text) out += wchar_t(c);  // no code page named: Latin-1
    }
    if (!escapes) return;
    // Escapes are looked for in the decoded text, because in a double-byte page a backslash byte
    // may be half of a character.
    std::wstring w = out.substr(from);
    // \U+XXXX: a character the file's code page lacks.
    for (size_t i = 0; (i = w.find(L"\\U+", i)) != std::wstring::npos;) {
        // An escape is seven characters, "\U+" and four digits; a shorter rest at the end of the
        // text stays as it is.
        if (i + 7 > w.size()) break;
        wchar_t* endp = nullptr;
        const std::wstring hex = w.substr(i + 3, 4);
        const unsigned long cp = std::wcstoul(hex.c_str(), &endp, 16);
        // All four characters must be hex digits for the escape to count: "\U+00E9" becomes é,
        // while "\U+00G9" is kept as written.
        if (endp != hex.c_str() + 4) {
            ++i;
            continue;
        }
        w.replace(i, 7, 1, wchar_t(cp));
        ++i;
    }
    // Then "^J" becomes a line break.
    for (size_t i = 0; (i = w.find(L"^J", i)) != std::wstring::npos;) w.replace(i, 2, L"\n");
    out.replace(from, std::wstring::npos, w);
}

namespace {
// Groups every entity shares: they belong to the entity level.
bool isEntityGroup(int code)
{
    // withMarkers moves these groups up behind the AcDbEntity marker wherever the record had them.
    static const std::set<int> codes = {6, 8, 48, 60, 62, 67, 370, 420, 430, 440, 284, 347, 348, 380, 390, 410};
    return codes.count(code) > 0;
}
// Handle, owner and application groups, which stand before the first marker. 105 is the handle of
// a DIMSTYLE record.
bool isObjectGroup(int code) { return code == 5 || code == 102 || code == 330 || code == 360 || code == 105; }

// Where the markers go: those in markers stand before the entity's own groups, second goes before
// the first splitCode group, and third before the first thirdCode group after that.
struct Layout {
    std::vector<const char*> markers;
    int splitCode;  // the group that starts the second marker (0: none)
    const char* second;
    int thirdCode = 0;  // and the third, after the second (a rotated dimension's)
    const char* third = nullptr;
};

// An old dimension's subclass by its type (the low bits of group 70), from the group that starts it.
Layout dimensionLayout(long long flags)
{
    // The higher bits are flags of their own: 70 = 37 gives 37 & 7 = 5, a three-point angular
    // dimension. 6 and 7 share the default.
    switch (flags & 7) {
        case 0: return {{"AcDbDimension"}, 13, "AcDbAlignedDimension", 50, "AcDbRotatedDimension"};
        case 1: return {{"AcDbDimension"}, 13, "AcDbAlignedDimension"};
        case 2: return {{"AcDbDimension"}, 13, "AcDb2LineAngularDimension"};
        case 3: return {{"AcDbDimension"}, 15, "AcDbDiametricDimension"};
        case 4: return {{"AcDbDimension"}, 15, "AcDbRadialDimension"};
        case 5: return {{"AcDbDimension"}, 13, "AcDb3PointAngularDimension"};
        default: return {{"AcDbDimension"}, 13, "AcDbOrdinateDimension"};
    }
}
}  // namespace

Record withSplineFitCounts(const Record& hatch)
{
    Record out = hatch;
    std::vector<Tag>& t = out.tags;
    // Gives -1 for a missing or unreadable group; used as a count, that makes the loops below run
    // zero times.
    auto whole = [&](size_t i) {
        long long v = 0;
        return i < t.size() && parseInteger(t[i].value, v) ? v : -1;
    };
    // Group 72 is 4 only for a spline edge (a polyline loop's 72 is its bulge flag, 0 or 1).
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].code != 72 || whole(i) != 4) continue;
        size_t j = i + 1;
        long long knots = 0, controls = 0;
        // The edge's leading groups are taken in whatever order they come, and the knot and
        // control point counts are picked up on the way.
        for (; j < t.size() &&
               (t[j].code == 94 || t[j].code == 73 || t[j].code == 74 || t[j].code == 95 || t[j].code == 96);
             ++j) {
            if (t[j].code == 95) knots = whole(j);
            if (t[j].code == 96) controls = whole(j);
        }
        // Both the count and the code bound the walk, so a count that is too large stops at the
        // first group of another kind.
        for (long long k = 0; k < knots && j < t.size() && t[j].code == 40; ++k) ++j;
        for (long long k = 0; k < controls && j < t.size() && t[j].code == 10; ++k) {
            // A control point is 10 with its 20, and a rational spline may add a weight in 42.
            // Four points without weights move j by eight.
            j += (j + 1 < t.size() && t[j + 1].code == 20) ? 2 : 1;
            if (j < t.size() && t[j].code == 42) ++j;
        }
        // A writer that gave the count anyway: 97 n then n fit points, or 97 0 then the loop's own 97.
        const long long n = j < t.size() && t[j].code == 97 ? whole(j) : -1;
        const bool hasFit =
            (n > 0 && j + 1 < t.size() && t[j + 1].code == 11) || (n == 0 && j + 1 < t.size() && t[j + 1].code == 97);
        // The count goes before the group that follows the control points and borrows its line
        // number. Its value is a literal, so the view stays valid without the file's bytes.
        if (!hasFit) t.insert(t.begin() + std::ptrdiff_t(j), Tag{97, "0", j < t.size() ? t[j].line : out.line});
        // Continues after the 97 at j, whether it was there or has just been inserted.
        i = j;
    }
    return out;
}

// A record with any group 100 comes back unchanged. Otherwise an ARC with groups 5, 8, 10, 20, 40,
// 50, 51 becomes 5, AcDbEntity, 8, AcDbCircle, 10, 20, 40, AcDbArc, 50, 51.
Record withMarkers(const Record& r)
{
    if (r.hasMarker("AcDbEntity") || r.find(100)) return r;
    static const std::map<std::string, Layout> layouts = {
        {"LINE", {{"AcDbLine"}, 0, nullptr}},
        {"POINT", {{"AcDbPoint"}, 0, nullptr}},
        {"CIRCLE", {{"AcDbCircle"}, 0, nullptr}},
        {"ARC", {{"AcDbCircle"}, 50, "AcDbArc"}},
        {"TEXT", {{"AcDbText"}, 73, "AcDbText"}},
        {"ATTRIB", {{"AcDbText"}, 2, "AcDbAttribute"}},
        {"ATTDEF", {{"AcDbText"}, 3, "AcDbAttributeDefinition"}},
        {"INSERT", {{"AcDbBlockReference"}, 0, nullptr}},
        {"SOLID", {{"AcDbTrace"}, 0, nullptr}},
        {"TRACE", {{"AcDbTrace"}, 0, nullptr}},
        {"3DFACE", {{"AcDbFace"}, 0, nullptr}},
        {"SEQEND", {{}, 0, nullptr}},
    };
    static const std::map<std::string, const char*> records = {{"LAYER", "AcDbLayerTableRecord"},
                                                               {"LTYPE", "AcDbLinetypeTableRecord"},
                                                               {"STYLE", "AcDbTextStyleTableRecord"},
                                                               {"APPID", "AcDbRegAppTableRecord"},
                                                               {"DIMSTYLE", "AcDbDimStyleTableRecord"}};
    Record out;
    out.type = r.type;
    out.line = r.line;
    auto rec = records.find(r.type);
    // Table records have no entity level: their handle and owner groups come first, then both
    // markers, then the rest in file order.
    if (rec != records.end()) {
        for (const Tag& t : r.tags)
            if (isObjectGroup(t.code)) out.tags.push_back(t);
        out.tags.push_back(Tag{100, "AcDbSymbolTableRecord", r.line});
        out.tags.push_back(Tag{100, rec->second, r.line});
        for (const Tag& t : r.tags)
            if (!isObjectGroup(t.code)) out.tags.push_back(t);
        return out;
    }
    Layout layout{{}, 0, nullptr};
    auto it = layouts.find(r.type);
    if (it != layouts.end())
        layout = it->second;
    else if (r.type == "DIMENSION")
        layout = dimensionLayout(r.intValue(70, 0));
    else if (r.type == "POLYLINE")
        layout = {{(r.intValue(70, 0) & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline"}, 0, nullptr};
    else if (r.type == "VERTEX")
        layout = {{"AcDbVertex", (r.intValue(70, 0) & 32) ? "AcDb3dPolylineVertex" : "AcDb2dVertex"}, 0, nullptr};
    else if (r.type == "BLOCK" || r.type == "ENDBLK")
        return r;
    // Any other entity (SHAPE, …) gets its common data marked; the rest is kept as the record's own.
    for (const Tag& t : r.tags)
        if (isObjectGroup(t.code)) out.tags.push_back(t);
    out.tags.push_back(Tag{100, "AcDbEntity", r.line});
    for (const Tag& t : r.tags)
        if (isEntityGroup(t.code)) out.tags.push_back(t);
    for (const char* m : layout.markers) out.tags.push_back(Tag{100, m, r.line});
    bool split = false, splitAgain = false;
    for (const Tag& t : r.tags) {
        // These were put out above; without this they would appear twice.
        if (isObjectGroup(t.code) || isEntityGroup(t.code)) continue;
        if (layout.second && !split && t.code == layout.splitCode) {
            out.tags.push_back(Tag{100, layout.second, t.line});
            split = true;
        }
        // Needs split, so the third marker cannot come before the second. It is tested after the
        // second, so one group could start both.
        if (layout.third && split && !splitAgain && t.code == layout.thirdCode) {
            out.tags.push_back(Tag{100, layout.third, t.line});
            splitAgain = true;
        }
        out.tags.push_back(t);
    }
    // An optional group may be absent, such as 73 in a TEXT. The marker is then added at the end,
    // so the subclass is still there, with no groups.
    if (layout.second && !split) out.tags.push_back(Tag{100, layout.second, r.line});
    if (layout.third && !splitAgain) out.tags.push_back(Tag{100, layout.third, r.line});
    return out;
}

}  // namespace hostdb::dxf
