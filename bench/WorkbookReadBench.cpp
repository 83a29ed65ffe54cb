// Reading a 10,000-row, 10-column workbook through the used range, cell by cell, as the settings
// readers loop: per row the used range and its raw values are taken again, then each cell of the row.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "office/Excel.h"
#include "office/internal/WorkbookFile.h"
#include "sys/WinPath.h"

namespace {

const int kRows = 10000, kColumns = 10;

// Writes the workbook on the first call for a format and finds it on disk afterwards. The library
// may call a benchmark function several times while it settles the iteration count, and those
// calls share the file.
std::wstring workbookFile(hostoffice::WorkbookFormat format)
{
    // The process id in the name keeps two runs at the same time from using each other's files.
    static std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wbbench-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / (format == hostoffice::WorkbookFormat::Xls ? "big.xls" : "big.xlsx");
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(dir);
        hostoffice::WorkbookData data;
        data.sheets.resize(1);
        data.sheets[0].name = L"new";
        // Rows and columns count from 1. Odd columns hold numbers and even ones text, so both
        // kinds of cell are read: row 4, column 3 holds 4 * 0.5 + 3 = 5.
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c)
                data.sheets[0].cells->set(r, c,
                                          c % 2 ? hostoffice::CellValue::ofNumber(r * 0.5 + c)
                                                : hostoffice::CellValue::ofText(L"地块" + std::to_wstring(r)));
        std::wstring error;
        hostoffice::writeWorkbook(file.string(), data, format, error);
    }
    return hostsys::windowsPath(file.string());
}

// Opens the workbook and reads every cell through the used range; `state` times open and loop together.
void readThroughUsedRange(benchmark::State& state, hostoffice::WorkbookFormat format)
{
    // Made before the loop, so writing the workbook is not in the time.
    std::wstring path = workbookFile(format);
    long cells = 0;
    for (auto _ : state) {
        _Application app;
        app.CreateDispatch(L"Excel.Application");
        _Workbook book = app.GetWorkbooks().Open(path.c_str());
        _Worksheet sheet = book.GetWorksheets().GetItem(COleVariant(L"new"));
        // The loops use these counts as positions from 1, which fits because the data starts in
        // the first row and column.
        long rows = sheet.GetUsedRange().GetRows().GetCount();
        for (long r = 1; r <= rows; ++r) {
            Range used = sheet.GetUsedRange();
            long columns = used.GetColumns().GetCount();
            // One call brings the values of the whole used range as a two-dimensional array, and
            // it is repeated for each row. Its cost therefore counts 10,000 times per pass.
            COleSafeArray values(used.GetValue2());
            for (long c = 1; c <= columns; ++c) {
                // The array is indexed row first, then column, both from 1.
                long at[2] = {r, c};
                COleVariant v;
                values.GetElement(at, &v);
                benchmark::DoNotOptimize(v.vt);
                ++cells;
            }
        }
        // The zero is the save-changes argument: the book closes without saving and the file stays
        // as written for the next iteration.
        book.Close(COleVariant(0L));
        app.Quit();
    }
    // The count runs over all iterations and kIsRate divides it by the measured time, giving cells
    // per second.
    state.counters["cells"] = benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
}

void BM_ReadXlsUsedRangeCellByCell(benchmark::State& state)
{
    readThroughUsedRange(state, hostoffice::WorkbookFormat::Xls);
}
void BM_ReadXlsxUsedRangeCellByCell(benchmark::State& state)
{
    readThroughUsedRange(state, hostoffice::WorkbookFormat::Xlsx);
}

// The loop alone, on a workbook already open: what the used-range cache buys.
void BM_CellLoopOnOpenWorkbook(benchmark::State& state)
{
    std::wstring path = workbookFile(hostoffice::WorkbookFormat::Xls);
    _Application app;
    app.CreateDispatch(L"Excel.Application");
    // A number selects the sheet by position, where a string would select it by name.
    _Worksheet sheet = app.GetWorkbooks().Open(path.c_str()).GetWorksheets().GetItem(COleVariant(1L));
    for (auto _ : state) {
        long rows = sheet.GetUsedRange().GetRows().GetCount();
        for (long r = 1; r <= rows; ++r) {
            Range used = sheet.GetUsedRange();
            // The column count is asked again at each test of the condition, 11 times for a row of
            // 10 cells, and each cell is fetched through its own range object. This loop thus
            // makes many more calls per cell than readThroughUsedRange.
            for (long c = 1; c <= used.GetColumns().GetCount(); ++c)
                benchmark::DoNotOptimize(used.GetItem(COleVariant(r), COleVariant(c)).GetValue2().vt);
        }
    }
    app.Quit();
}

}  // namespace

BENCHMARK(BM_ReadXlsUsedRangeCellByCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadXlsxUsedRangeCellByCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellLoopOnOpenWorkbook)->Unit(benchmark::kMillisecond);
