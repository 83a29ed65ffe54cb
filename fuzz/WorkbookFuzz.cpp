// Reads arbitrary bytes as a workbook file (a compound file goes to the .xls reader, a zip package to the
// .xlsx reader), then writes what was read as .xls, as a save would.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "office/internal/WorkbookFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/workbook-fuzz-" + std::to_string(::getpid()) + ".xls";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    hostoffice::WorkbookData workbook;
    hostoffice::WorkbookFormat format;
    std::wstring error;
    if (hostoffice::readWorkbook(path, workbook, format, error)) {
        std::string bytes;
        hostoffice::buildXls(workbook, bytes, error);
    }
    return 0;
}
