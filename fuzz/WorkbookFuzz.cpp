// Feeds arbitrary bytes to the workbook readers of our own: the .xlsx reader (zip package, XML parts)
// and the pass that restores boolean and error cells of an .xls (compound file, BIFF records); then
// writes what was read as .xls, as a save would. The .xls reader library runs in a child process of
// its own in the host and is not fuzzed here.
#include <cstdint>
#include <string>

#include "office/internal/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring error;
    hostoffice::WorkbookData workbook;
    if (bytes.compare(0, 4, "PK\x03\x04") == 0) {
        if (!hostoffice::readXlsx(bytes, workbook, error)) return 0;
    } else {
        for (int sheets = 1; sheets <= 3; ++sheets) {
            workbook.sheets.resize(static_cast<size_t>(sheets));
            for (auto& sheet : workbook.sheets) sheet.name = L"s";
            hostoffice::restoreXlsCellKinds(bytes, workbook);
        }
    }
    std::string out;
    hostoffice::buildXls(workbook, out, error);
    return 0;
}
