/*
 * Saves WorkbookData as an .xlsx file through libxlsxwriter, building it under a temporary name
 * and renaming it over the target once complete. The first failure stops both loops, but control
 * still reaches workbook_close, which frees the library's objects, and then the removal of the
 * temporary file. The target is therefore replaced only by a finished file.
 */
#include <cstdio>
#include <unistd.h>
#include <xlsxwriter.h>

#include "office/internal/CellErrors.h"
#include "office/internal/WorkbookFile.h"
#include "sys/Utf8.h"

namespace hostoffice {

bool writeXlsx(const std::string& nativePath, const WorkbookData& data, std::wstring& error)
{
    // The temporary file sits beside the target, so the rename stays within one file system. The
    // process id keeps two processes from sharing a name.
    std::string temp = nativePath + ".tmp" + std::to_string(::getpid()) + ".xlsx";
    lxw_workbook* workbook = workbook_new(temp.c_str());
    if (!workbook) {
        error = L"无法创建文件";
        return false;
    }
    lxw_format* textFormat = workbook_add_format(workbook);
    format_set_num_format(textFormat, "@");
    bool ok = true;
    for (const SheetData& sheet : data.sheets) {
        std::string name = hostsys::toUtf8(sheet.name);
        // Validation refuses names that are too long, repeated or contain characters the format
        // forbids.
        lxw_worksheet* ws = workbook_validate_sheet_name(workbook, name.c_str()) == LXW_NO_ERROR
                                ? workbook_add_worksheet(workbook, name.c_str())
                                : nullptr;
        if (!ws) {
            error = L"工作表名 \"" + sheet.name + L"\" 无法存入 .xlsx 文件";
            ok = false;
            break;
        }
        for (const auto& [at, cell] : sheet.cells->sorted()) {
            // This must precede the casts: the library's column type has 16 bits, so a larger
            // column would wrap to a wrong one.
            if (at.first > kXlsxMaxRows || at.second > kXlsxMaxColumns) {
                error = L"工作表 \"" + sheet.name + L"\" 有超出格式最后一行或一列的单元格";
                ok = false;
                break;
            }
            // The store counts from 1 and the library from 0, so B3, held as (3, 2), is written at
            // (2, 1).
            lxw_row_t r = static_cast<lxw_row_t>(at.first - 1);
            lxw_col_t c = static_cast<lxw_col_t>(at.second - 1);
            lxw_error rc = LXW_NO_ERROR;
            switch (cell->kind) {
                case CellValue::Number: rc = worksheet_write_number(ws, r, c, cell->number, nullptr); break;
                case CellValue::Text:
                    // Text such as "007" gets the text format, so that it is not taken for a
                    // number when edited later; ordinary text keeps the default.
                    rc = worksheet_write_string(ws, r, c, hostsys::toUtf8(cell->text).c_str(),
                                                looksLikeNumber(cell->text) ? textFormat : nullptr);
                    break;
                case CellValue::Boolean: rc = worksheet_write_boolean(ws, r, c, cell->number != 0, nullptr); break;
                case CellValue::Error: {
                    // An error value is kept as the formula that gives it, with that result.
                    std::string text = hostsys::toUtf8(errorTextOf(static_cast<int>(cell->number)));
                    // readSheet turns such a formula back into an error value.
                    rc = worksheet_write_formula_str(ws, r, c, ("=" + text).c_str(), nullptr, text.c_str());
                    break;
                }
                default: break;
            }
            if (rc != LXW_NO_ERROR) {
                error = L"工作表 \"" + sheet.name + L"\": " + hostsys::fromUtf8(lxw_strerror(rc));
                ok = false;
                break;
            }
        }
        if (!ok) break;
    }
    if (ok && data.sheets.empty()) workbook_add_worksheet(workbook, nullptr);  // a package needs one sheet
    // Closing writes the file and frees the workbook, so it also runs after an error, whose
    // message is then kept.
    lxw_error rc = workbook_close(workbook);
    if (ok && rc != LXW_NO_ERROR) {
        error = L"无法写入文件 (" + hostsys::fromUtf8(lxw_strerror(rc)) + L")";
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), nativePath.c_str()) != 0) {
        error = L"无法替换文件";
        ok = false;
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace hostoffice
