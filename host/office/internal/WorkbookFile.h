#pragma once
// Workbook files: read by what the bytes are (a compound file holding BIFF is .xls, a zip package is
// .xlsx), written in the format the file name says. Errors are short texts without the file name;
// the caller names the file.
#include <string>

#include "office/internal/Workbook.h"

namespace hostoffice {

enum class WorkbookFormat { Xls, Xlsx };

bool readWorkbook(const std::string& nativePath, WorkbookData& out, WorkbookFormat& format, std::wstring& error);
// .xlsx for a name ending in ".xlsx" (any case), .xls for ".xls"; otherwise `fallback`.
WorkbookFormat formatForName(const std::wstring& name, WorkbookFormat fallback);
// Written to a temporary file and renamed over the target: a failure leaves the old file.
bool writeWorkbook(const std::string& nativePath, const WorkbookData& data, WorkbookFormat format, std::wstring& error);

// The readers and writers behind them.
bool readXls(const std::string& nativePath, WorkbookData& out, std::wstring& error);
// Gives boolean and error cells of a read .xls their kinds (the reader library gives them as numbers).
void restoreXlsCellKinds(const std::string& fileBytes, WorkbookData& data);
bool readXlsx(const std::string& bytes, WorkbookData& out, std::wstring& error);
bool buildXls(const WorkbookData& data, std::string& bytes, std::wstring& error);
bool writeXlsx(const std::string& nativePath, const WorkbookData& data, std::wstring& error);

}  // namespace hostoffice
