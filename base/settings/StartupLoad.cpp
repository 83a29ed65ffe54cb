// The start-up load of g_Optbook: the three workbooks through the spreadsheet program, then the parcel,
// road and tree-species XML files and the command aliases.
#include "base/settings/DistOptbook.h"
#include "base/settings/ExcelSheets.h"
#include "base/util/HostWrappers.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "win/AfxCore.h"

namespace {

// Every row of a fixed-width sheet from row 2, handed over as its cells; a sheet of another width gives
// no rows.
template <class Append>
void ReadFixedSheet(Worksheets& sheets, LPCTSTR name, int width, Append append)
{
    int rows = 0, columns = 0;
    _Worksheet sheet = getExcelCount(sheets, name, rows, columns);
    CStringArray cells;
    for (int r = 2; r <= rows; ++r) {
        cells.RemoveAll();
        getExcelData(sheet, r, cells);
        if (cells.GetSize() == width) append(cells);
    }
}

void ReadParcelWorkbook(CDistOptbook& book, Workbooks& books, const CString& path)
{
    Worksheets sheets = books.Open(path).GetWorksheets();
    ReadFixedSheet(sheets, _T("new"), 9, [&](CStringArray& cells) {
        ParCelDefaultAtt defaults;
        CString* const members[] = {&defaults.name, &defaults.ljl, &defaults.jzmd, &defaults.ldl, &defaults.jzxg,
                                    &defaults.zxc,  &defaults.jdc, &defaults.hs,   &defaults.hjrs};
        for (int i = 0; i < 9; ++i) *members[i] = cells[i];
        book.parcelDefaults.Add(defaults);
    });
    ReadFixedSheet(sheets, _T("属性列表"), 3, [&](CStringArray& cells) {
        CParcelAttribute entry;
        entry.name = cells[0];
        entry.tag = cells[1];
        entry.flag = _ttoi(cells[2]);
        book.parcelAttributes.Add(entry);
        book.parcelAttributesAll.Add(entry);
    });
    ReadFixedSheet(sheets, _T("地块类别"), 2, [&](CStringArray& cells) {
        CParcelClass parcelClass;
        parcelClass.firstColumn = cells[0];
        parcelClass.secondColumn = cells[1];
        book.parcelClasses.Add(parcelClass);
    });
}

// The lower triangle of the corner-radius table with its diagonal: row widths down column 1, column widths
// along row 1.
void ReadRoadWorkbook(CDistOptbook& book, Workbooks& books, const CString& path)
{
    Worksheets sheets = books.Open(path).GetWorksheets();
    int rows = 0, columns = 0;
    _Worksheet sheet = getExcelCount(sheets, _T("new"), rows, columns);
    CStringArray header, cells;
    getExcelData(sheet, 1, header);
    for (int r = 2; r <= rows; ++r) {
        cells.RemoveAll();
        getExcelData(sheet, r, cells);
        for (int k = 1; k < cells.GetSize() && k < r; ++k) {
            RoadDefaultAtt corner;
            corner.rowWidth = _ttof(cells[0]);
            corner.columnWidth = _ttof(header[k]);
            corner.radius = _ttof(cells[k]);
            book.roadDefaults.Add(corner);
        }
    }
}

void ReadSystemWorkbook(CDistOptbook& book, Workbooks& books, const CString& path)
{
    _Workbook workbook = books.Open(path);
    Worksheets sheets = workbook.GetWorksheets();
    ReadFixedSheet(sheets, _T("图框"), 8, [&](CStringArray& cells) {
        CPaperParam paper;
        paper.name = cells[0];
        double* const numbers[] = {&paper.length,      &paper.width,     &paper.leftMargin,
                                   &paper.rightMargin, &paper.topMargin, &paper.bottomMargin};
        for (int i = 0; i < 6; ++i) *numbers[i] = _ttof(cells[i + 1]);
        paper.extensions = cells[7];
        book.paperSizes.Add(paper);
    });
    workbook.Close(COleVariant(static_cast<short>(0)));
}

// A workbook that cannot be opened or read (missing, locked, damaged) is named on the command line; what
// was read before stays, and the load goes on with the next file.
template <class Read>
void ReadWorkbook(CDistOptbook& book, Workbooks& books, const CString& path, Read read)
{
    try {
        read(book, books, path);
    } catch (const _com_error& e) {
        acutPrintf(_T("\n无法读取配置表 %s: %s"), static_cast<LPCTSTR>(path), static_cast<LPCTSTR>(e.Description()));
    }
}

// The frame commands index the paper table from its second entry on: when no sheet gave any paper size,
// the standard sizes take its place (the same rows the installation's SysConfig.xls ships).
void EnsurePaperSizes(CDistOptbook& book)
{
    if (!book.paperSizes.IsEmpty()) return;
    struct Size {
        const wchar_t* name;
        double length, width, left, right, top, bottom;
    };
    static const Size kSizes[] = {{L"A0", 1189, 841, 25, 10, 10, 10},
                                  {L"A1", 841, 594, 25, 10, 10, 10},
                                  {L"A2", 594, 420, 25, 10, 10, 10},
                                  {L"A3", 420, 297, 25, 5, 5, 5},
                                  {L"A4", 297, 210, 25, 5, 5, 5}};
    for (const Size& size : kSizes) {
        CPaperParam paper;
        paper.name = size.name;
        paper.extensions = _T("1/4,1/2,3/4,1");
        paper.length = size.length;
        paper.width = size.width;
        paper.leftMargin = size.left;
        paper.rightMargin = size.right;
        paper.topMargin = size.top;
        paper.bottomMargin = size.bottom;
        book.paperSizes.Add(paper);
    }
}

}  // namespace

void CDistOptbook::Init()
{
    CString root;
    GetSoftPath(root);
    _Application app;
    if (!app.CreateDispatch(_T("Excel.Application"))) {
        AfxMessageBox(_T("无法初始化excel"), MB_OK);
        EnsurePaperSizes(*this);
        return;
    }
    app.SetVisible(FALSE);
    Workbooks books = app.GetWorkbooks();
    ReadWorkbook(*this, books, root + _T("Sys\\Customer\\地块\\ParcelAttConfig.xls"), ReadParcelWorkbook);
    ReadWorkbook(*this, books, root + _T("Sys\\Customer\\道路\\RoadConfig.xls"), ReadRoadWorkbook);
    ReadWorkbook(*this, books, root + _T("Sys\\SysConfig.xls"), ReadSystemWorkbook);
    app.Quit();
    EnsurePaperSizes(*this);

    readXml(root + _T("Sys\\Customer\\地块\\config.xml"), 1);
    readXml(root + _T("Sys\\Customer\\道路\\RoadBoard.xml"), 1);
    readSzcsXml(root + _T("Sys\\Customer\\szconfig.xml"));
    ReadShortKey(root + _T("Sys\\acad.pgp"));
}
