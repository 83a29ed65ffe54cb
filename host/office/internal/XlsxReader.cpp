/*
 * Turns the bytes of an .xlsx package into WorkbookData. readXlsx opens the zip from memory, maps
 * relationship ids to part names, loads the shared strings, then walks the sheets in workbook
 * order and lets readSheet fill the cells. Shared strings must come before the sheets because
 * cells refer to them by index. Parts pass through readPart and then parsePart, and elements are
 * matched by local name. The result is moved to the caller only after the last sheet is read, so a
 * failure sets a message and leaves the caller's data as it was.
 */
#include <cstdlib>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <memory>
#include <zip.h>

#include "office/internal/CellErrors.h"
#include "office/internal/WorkbookFile.h"
#include "sys/Utf8.h"

namespace hostoffice {
namespace {

// No part of a settings workbook comes near this; a larger one is a zip bomb or not ours.
const zip_uint64_t kMaxPartSize = 256u << 20;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct DocFreer {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocument = std::unique_ptr<xmlDoc, DocFreer>;

bool readPart(zip_t* zip, const std::string& name, std::string& bytes)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size is checked before any memory is reserved for it. A part that states no
    // size counts as unreadable, just like a missing one.
    if (zip_stat(zip, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartSize) return false;
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file) return false;
    bytes.resize(static_cast<size_t>(st.size));
    // An empty part skips the read, as it has no first byte to point at. A short read fails the
    // comparison below.
    zip_int64_t n = bytes.empty() ? 0 : zip_fread(file, &bytes[0], st.size);
    zip_fclose(file);
    return n == static_cast<zip_int64_t>(st.size);
}

XmlDocument parsePart(const std::string& bytes)
{
    // The parser takes its length as an int, so a longer buffer would be cut or turn negative in
    // the cast.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    // Malformed XML gives a null document, which callers have to test. NONET stops the parser from
    // fetching over the network; the other two flags keep its messages off stderr.
    return XmlDocument(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "part", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The type test skips the whitespace text nodes between elements. The name is compared without its
// namespace prefix.
bool named(xmlNode* n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// An attribute by its local name, whatever its namespace ("r:id" is "id").
std::string attribute(xmlNode* n, const char* name)
{
    for (xmlAttr* a = n->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<const char*>(a->name), name) == 0) {
            // libxml2 allocates this text, so it is copied and then released with xmlFree. A
            // missing attribute and an empty one both end up as an empty string.
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
            std::string value = v ? reinterpret_cast<const char*>(v) : "";
            xmlFree(v);
            return value;
        }
    return std::string();
}

std::string content(xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    std::string value = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return value;
}

// Gives the first match among direct children. A null parent gives null, so lookups can be chained
// through an element that may be absent.
xmlNode* child(xmlNode* n, const char* name)
{
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (named(c, name)) return c;
    return nullptr;
}

// The text of a shared or inline string: its t, or the t of every run (phonetic runs left out).
std::wstring stringItem(xmlNode* si)
{
    std::string text;
    for (xmlNode* c = si->children; c; c = c->next) {
        if (named(c, "t"))
            text += content(c);
        else if (named(c, "r"))
            if (xmlNode* t = child(c, "t")) text += content(t);
    }
    return hostsys::fromUtf8(text);
}

// "B12" gives row 12, column 2; false for anything else or beyond the format's limits.
bool cellReference(const std::string& ref, int& row, int& column)
{
    size_t i = 0;
    // Letters are base 26 digits without a zero: "AA" is 1 * 26 + 1 = 27. Both loops test the
    // limit before taking another character, so a very long reference is refused before the sums
    // can overflow.
    long c = 0, r = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && c <= kXlsxMaxColumns) c = c * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || i == ref.size()) return false;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9' || r > kXlsxMaxRows) return false;
        r = r * 10 + (ref[i] - '0');
    }
    // Row 0 is caught here, as in "A0". The outputs are set only after this test, so a refused
    // reference leaves them unchanged.
    if (r < 1 || r > kXlsxMaxRows || c < 1 || c > kXlsxMaxColumns) return false;
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

// Rows and cells may omit their position, so row and column remember the last one used and the
// next follows it. A sheet without sheetData succeeds with no cells. On failure, cells read so far
// stay in the store, and the caller drops the whole sheet.
bool readSheet(xmlNode* root, const std::vector<std::wstring>& strings, CellStore& cells, std::wstring& error)
{
    xmlNode* data = child(root, "sheetData");
    int row = 0;
    for (xmlNode* r = data ? data->children : nullptr; r; r = r->next) {
        if (!named(r, "row")) continue;
        std::string number = attribute(r, "r");
        // A row number that is not numeric becomes 0 in atoi and is refused by the range test.
        int next = number.empty() ? row + 1 : std::atoi(number.c_str());
        if (next < 1 || next > kXlsxMaxRows) {
            error = L"行号超出范围";
            return false;
        }
        row = next;
        int column = 0;
        for (xmlNode* c = r->children; c; c = c->next) {
            if (!named(c, "c")) continue;
            std::string ref = attribute(c, "r");
            // These defaults hold when the cell has no reference. After a cell at "D5", one
            // without a reference lands in column 5 of the current row.
            int cellRow = row, cellColumn = column + 1;
            if (!ref.empty() && !cellReference(ref, cellRow, cellColumn)) {
                error = L"单元格引用 \"" + hostsys::fromUtf8(ref) + L"\" 无效";
                return false;
            }
            if (cellColumn > kXlsxMaxColumns) {
                error = L"一行的单元格过多";
                return false;
            }
            column = cellColumn;
            std::string type = attribute(c, "t");
            xmlNode* v = child(c, "v");
            std::string raw = v ? content(v) : std::string();
            CellValue value;
            if (type == "s") {
                char* end = nullptr;
                unsigned long index = std::strtoul(raw.c_str(), &end, 10);
                // With three shared strings only 0 to 2 pass. Trailing characters are refused, and
                // a negative index wraps to a huge value that fails the size test.
                if (raw.empty() || *end || index >= strings.size()) {
                    error = L"单元格引用了不存在的共享字符串";
                    return false;
                }
                value = CellValue::ofText(strings[index]);
            } else if (type == "inlineStr") {
                if (xmlNode* is = child(c, "is")) value = CellValue::ofText(stringItem(is));
            } else if (type == "str" || type == "d") {
                // A formula whose result is an error value is that error (how error cells are written).
                int code = child(c, "f") ? errorCodeOf(hostsys::fromUtf8(raw)) : -1;
                value = code >= 0 ? CellValue::ofError(code) : CellValue::ofText(hostsys::fromUtf8(raw));
            } else if (type == "b") {
                value = CellValue::ofBoolean(raw == "1" || raw == "true");
            } else if (type == "e") {
                int code = errorCodeOf(hostsys::fromUtf8(raw));
                // An error text that is not recognised still gives an error cell, with code 42,
                // instead of failing the sheet.
                value = CellValue::ofError(code < 0 ? 42 : code);
            } else if (v) {
                char* end = nullptr;
                double d = std::strtod(raw.c_str(), &end);
                if (raw.empty() || *end) {
                    error = L"数值单元格中是 \"" + hostsys::fromUtf8(raw) + L"\"";
                    return false;
                }
                value = CellValue::ofNumber(d);
            }
            cells.set(cellRow, cellColumn, std::move(value));
        }
    }
    return true;
}

// Relationship targets are relative to xl/ unless they start with a slash: "worksheets/sheet1.xml"
// and "/xl/worksheets/sheet1.xml" name the same part. Zip entry names have no leading slash, so it
// is dropped.
std::string partPath(const std::string& target)
{
    if (!target.empty() && target[0] == '/') return target.substr(1);
    return "xl/" + target;
}

}  // namespace

bool readXlsx(const std::string& bytes, WorkbookData& out, std::wstring& error)
{
    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 means libzip neither copies nor frees the buffer, so bytes must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    if (!source) {
        error = L"无法读取文件包";
        return false;
    }
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr));
    zip_error_fini(&zerr);
    if (!zip) {
        // The archive takes over the source only when opening succeeds; after a failure it still
        // has to be freed here.
        zip_source_free(source);
        error = L"zip 文件包不完整或已损坏";
        return false;
    }
    std::string part;
    if (!readPart(zip.get(), "xl/workbook.xml", part)) {
        error = L"文件包中没有工作簿 (xl/workbook.xml)";
        return false;
    }
    XmlDocument workbook = parsePart(part);
    std::map<std::string, std::string> targets;
    // Missing or malformed relationships are not reported here. The map stays empty, and the first
    // sheet then fails as absent from the package.
    if (readPart(zip.get(), "xl/_rels/workbook.xml.rels", part))
        if (XmlDocument rels = parsePart(part))
            for (xmlNode* r = xmlDocGetRootElement(rels.get())->children; r; r = r->next)
                if (named(r, "Relationship")) targets[attribute(r, "Id")] = attribute(r, "Target");
    std::vector<std::wstring> strings;
    // Shared strings are optional, since a workbook may hold only numbers or inline text. Without
    // them a cell of type "s" fails in readSheet.
    if (readPart(zip.get(), "xl/sharedStrings.xml", part)) {
        XmlDocument sst = parsePart(part);
        if (!sst) {
            error = L"共享字符串已损坏";
            return false;
        }
        // Position in this list is the index cells use, so an empty item must be added too or
        // later strings would shift.
        for (xmlNode* si = xmlDocGetRootElement(sst.get())->children; si; si = si->next)
            if (named(si, "si")) strings.push_back(stringItem(si));
    }
    // A workbook part that did not parse is reported here, together with one that lists no sheets
    // element.
    xmlNode* sheets = workbook ? child(xmlDocGetRootElement(workbook.get()), "sheets") : nullptr;
    if (!sheets) {
        error = L"工作簿部件中没有工作表";
        return false;
    }
    WorkbookData data;
    for (xmlNode* s = sheets->children; s; s = s->next) {
        if (!named(s, "sheet")) continue;
        SheetData sheet;
        sheet.name = hostsys::fromUtf8(attribute(s, "name"));
        auto target = targets.find(attribute(s, "id"));
        if (target == targets.end() || !readPart(zip.get(), partPath(target->second), part)) {
            error = L"文件包中缺少工作表 \"" + sheet.name + L"\"";
            return false;
        }
        XmlDocument doc = parsePart(part);
        if (!doc) {
            error = L"工作表 \"" + sheet.name + L"\" 已损坏";
            return false;
        }
        // Chart sheets and the like hold no cells; they are sheets all the same.
        if (!readSheet(xmlDocGetRootElement(doc.get()), strings, *sheet.cells, error)) {
            error = L"工作表 \"" + sheet.name + L"\": " + error;
            return false;
        }
        data.sheets.push_back(std::move(sheet));
    }
    out = std::move(data);
    return true;
}

}  // namespace hostoffice
