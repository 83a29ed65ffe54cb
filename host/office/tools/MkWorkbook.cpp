// mkworkbook OUT.xls|OUT.xlsx SHEET=FILE.csv [SHEET=FILE.csv ...]
// Builds a workbook from readable sources: one UTF-8 CSV file per sheet, in the order given. A field
// that is a plain decimal number becomes a number cell (as typing it would), an empty field no cell,
// anything else a text cell; a leading apostrophe keeps a field as text ("'007" is the text 007). Used by the build to generate the installation's workbooks.
#include <cstdio>
#include <string>

#include "office/internal/ValueGrid.h"
#include "office/internal/WorkbookFile.h"
#include "sys/Utf8.h"
#include "sys/hostonly/FileIo.h"

namespace {

// RFC 4180 fields: commas, quotes doubled inside quoted fields, CR LF or LF between records.
bool parseCsv(std::string text, std::vector<std::vector<std::string>>& rows, std::string& error)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) {
        error = "a quoted field is not closed";
        return false;
    }
    if (any || !field.empty()) {
        row.push_back(field);
        rows.push_back(row);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkworkbook OUT.xls|OUT.xlsx SHEET=FILE.csv [SHEET=FILE.csv ...]\n");
        return 2;
    }
    hostoffice::WorkbookData data;
    for (int a = 2; a < argc; ++a) {
        std::string arg = argv[a];
        size_t eq = arg.find('=');
        std::string bytes, error;
        std::vector<std::vector<std::string>> rows;
        if (eq == std::string::npos || !hostsys::readWholeFile(arg.substr(eq + 1), bytes, &error) ||
            !parseCsv(bytes, rows, error)) {
            std::fprintf(stderr, "mkworkbook: %s: %s\n", arg.c_str(),
                         error.empty() ? "expected SHEET=FILE.csv" : error.c_str());
            return 1;
        }
        hostoffice::SheetData sheet;
        sheet.name = hostsys::fromUtf8(arg.substr(0, eq));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& f = rows[r][c];
                sheet.cells->set(static_cast<int>(r + 1), static_cast<int>(c + 1),
                                 !f.empty() && f[0] == '\''
                                     ? hostoffice::CellValue::ofText(hostsys::fromUtf8(f.substr(1)))
                                     : hostoffice::fromVariant(COleVariant(CString(hostsys::fromUtf8(f)))));
            }
        data.sheets.push_back(std::move(sheet));
    }
    std::string out = argv[1];
    std::wstring error;
    if (!hostoffice::writeWorkbook(
            out, data, hostoffice::formatForName(hostsys::fromUtf8(out), hostoffice::WorkbookFormat::Xls), error)) {
        std::fprintf(stderr, "mkworkbook: %s: %s\n", out.c_str(), hostsys::toUtf8(error).c_str());
        return 1;
    }
    return 0;
}
