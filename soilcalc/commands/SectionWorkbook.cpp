/*
 * Moves the sections of an axis layout to a spreadsheet and back. Both commands first have
 * PickAxisSections find a region whose record came from an axis, then let OpenSectionBook attach
 * to Excel or start it and find the sheet. Export copies a template to the chosen path and fills
 * it through WriteSections, which measures stations with GetDist. Import erases the old sections,
 * lets BuildSection redraw one section for each usable row, and stores the new list on the axis
 * and on the region around it. Export leaves the workbook open; import closes it only when it
 * started the program itself.
 */
#include "soilcalc/commands/SectionWorkbook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/ExcelSheets.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbCurve.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "office/ComError.h"
#include "office/Excel.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/HideWindow.h"
#include "sys/FileApi.h"
#include "win/AfxCore.h"
#include "win/afxdlgs.h"

namespace {

// Limits the headings only; the rows written by WriteSections run as far as a section has samples.
const int kTriples = 50;

// The spreadsheet program with the workbook of a file and its sheet "dm".
struct SectionBook {
    _Application app;
    _Workbook book;
    _Worksheet sheet;
    // Filled when the sheet is looked up; import takes rows as the number of the last row to read.
    int rows = 0, columns = 0;
    bool started = false;  // the command started the program and ends it
};

CString FileName(const CString& path)
{
    // ReverseFind gives -1 when nothing is found, so a bare name starts at 0 and comes back whole.
    const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return path.Mid(slash + 1);
}

// Attaches to the running program or starts it (visible or not), and takes the file's workbook: the one
// open already under that name, or the file opened. False after the message.
bool OpenSectionBook(const CString& path, bool showStarted, SectionBook& b)
{
    if (!_Application::IsRegistered(_T("Excel.Application"))) {
        AfxMessageBox(_T("NO　Excel"));
        return false;
    }
    try {
        Workbooks books;
        if (b.app.AttachToRunning(_T("Excel.Application"))) {
            books = b.app.GetWorkbooks();
            // A program that was already running but hidden is shown, whatever showStarted says;
            // that flag governs only one started here.
            if (!b.app.GetVisible()) b.app.SetVisible(TRUE);
            const CString name = FileName(path);
            // The collection counts from 1, not from 0.
            for (long i = 1; i <= books.GetCount(); ++i) {
                _Workbook open = books.GetItem(COleVariant(i));
                if (open.GetName().CompareNoCase(name) == 0) b.book = open;
            }
        } else {
            if (!b.app.CreateDispatch(_T("Excel.Application"))) {
                AfxMessageBox(_T("无法初始化excel"));
                return false;
            }
            b.started = true;
            b.app.SetVisible(showStarted ? TRUE : FALSE);
            books = b.app.GetWorkbooks();
        }
        // Still empty when no open workbook matched or the program was just started; only then is
        // the file opened.
        if (!b.book.m_lpDispatch) b.book = books.Open(path);
        b.sheet = getExcelCount(b.book.GetSheets(), _T("dm"), b.rows, b.columns);
    } catch (const _com_error& e) {
        AfxMessageBox(e.Description());
        // Only a program this command started is ended. One the user had running stays open, here
        // and at the failure below.
        if (b.started) b.app.Quit();
        return false;
    }
    if (!b.sheet.m_lpDispatch) {
        CString message;
        message.Format(_T("%s 中没有工作表\"dm\""), static_cast<LPCTSTR>(path));
        AfxMessageBox(message);
        if (b.started) b.app.Quit();
        return false;
    }
    return true;
}

// The picked region's sections record, which must come from an axis layout.
bool PickAxisSections(AcDbObjectId& region, CTfQyDmDict& record)
{
    record.mode = 0;
    // The pick also fails for a region that has no record. In that case region is set and the mode
    // preset to 0 leads to the message below, while a pick without a region has already printed
    // its own.
    if (!PickSectionedRegion(region, record) && region.isNull()) return false;
    if (record.mode != 1 || record.axis.isNull()) {
        acutPrintf(_T("\n该区域没有对应的轴线:"));
        return false;
    }
    return true;
}

CString Number(const ACHAR* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

// Row and column count from 1, and every value goes in as text already formatted by the caller.
void Put(Range& cells, int row, int column, const CString& text)
{
    cells.SetItem(COleVariant(static_cast<long>(row)), COleVariant(static_cast<long>(column)), COleVariant(text));
}

// The template copied beside the target, then put in its place: the user's file is replaced only by a
// whole copy. False after a message box naming what failed.
bool CopyTemplate(const CString& target)
{
    CString root;
    GetSoftPath(root);
    const CString source = root + _T("Sys\\Customer\\土方\\mb.xls");
    CString message;
    if (!PathFileExists(source)) {
        message.Format(_T("没有找到模板文件%s"), static_cast<LPCTSTR>(source));
        AfxMessageBox(message);
        return false;
    }
    // The temporary copy lies in the target's own folder, so putting it in place is a mere rename.
    const CString copy = target + _T(".tmp");
    if (!CopyFile(source, copy, FALSE)) {
        message.Format(_T("无法复制模板文件到%s"), static_cast<LPCTSTR>(copy));
        AfxMessageBox(message);
        return false;
    }
    // MoveFile does not replace an existing file, so the target has to be deleted first. A target
    // that cannot be deleted, for instance because another program holds it open, ends here with
    // the temporary copy removed.
    if ((PathFileExists(target) && !DeleteFile(target)) || !MoveFile(copy, target)) {
        DeleteFile(copy);
        message.Format(_T("无法写入文件%s"), static_cast<LPCTSTR>(target));
        AfxMessageBox(message);
        return false;
    }
    return true;
}

// One row of the sheet per section: number, station and the readable samples' triples.
void WriteSections(SectionBook& b, const CTfQyDmDict& record)
{
    Range used = b.sheet.GetUsedRange();
    // One empty text assigned to the whole used range blanks whatever values the template carries,
    // while its formatting stays.
    used.SetValue2(COleVariant(_T("")));
    Range cells = b.sheet.GetCells();
    Put(cells, 1, 1, _T("序号"));
    Put(cells, 1, 2, _T("桩号里程"));
    // Sample j owns columns 3j to 3j + 2: the first takes 3, 4 and 5, the fiftieth 150, 151 and
    // 152.
    for (int j = 1; j <= kTriples; ++j) {
        CString index;
        index.Format(_T("%d"), j);
        Put(cells, 1, 3 * j, _T("离中线距离") + index);
        Put(cells, 1, 3 * j + 1, _T("自然高程") + index);
        Put(cells, 1, 3 * j + 2, _T("设计高程") + index);
    }
    acutPrintf(_T("\n总共有%d条断面"), record.ids.length());
    acedSetStatusBarProgressMeter(_T("...正在处理"), 0, std::max(record.ids.length(), 1));
    SampleIndex index;
    index.Build();
    CStringArray tags;
    tags.Add(_T("自然高程"));
    tags.Add(_T("设计高程"));
    // Counts written rows apart from k, so a skipped section leaves no empty row while the number
    // column still shows the section's place in the list.
    int row = 2;
    for (int k = 0; k < record.ids.length(); ++k) {
        acedSetStatusBarProgressMeterPos(k);
        double length = 0, station = 0;
        GetCurveLength(record.ids[k], length);
        AcDbObjectIdArray blocks;
        AcGeDoubleArray distances;
        if (!GetdmbgdByDmx(record.ids[k], index, blocks, distances)) {
            acutPrintf(_T("\n无法获取断面上的标高点"));
            continue;
        }
        // Without exactly one crossing the section has no station and could not be placed again on
        // import, so it gets no row.
        if (!GetDist(record.axis, record.ids[k], station)) {
            acutPrintf(_T("\n在函数GetDist中发现错误"));
            continue;
        }
        Put(cells, row, 1, Number(_T("%0.0f"), k + 1));
        Put(cells, row, 2, Number(_T("%0.2f"), station));
        int column = 3;
        for (int i = 0; i < blocks.length(); ++i) {
            // A marker lacking either elevation is passed over before column moves, which keeps
            // the triples whole.
            CString natural, design;
            if (!GetAttValueByTag(blocks[i], tags[0], natural) || !GetAttValueByTag(blocks[i], tags[1], design))
                continue;
            // Distances run from the section's start, offsets from its middle: with a length of
            // 60, a sample at 10 is written as -20.00. BuildSection relies on this sign.
            Put(cells, row, column++, Number(_T("%0.2f"), distances[i] - length / 2));
            Put(cells, row, column++, natural);
            Put(cells, row, column++, design);
        }
        ++row;
    }
    acedRestoreStatusBar();
}

// Whether no cell of the row from the station on holds a number beyond the doubles ("nan", "inf", "1e400"); a
// text that is no number reads 0 and passes.
bool FiniteRow(const CStringArray& row)
{
    // Cell 0 is the section number, which import does not use, so it is not tested.
    for (int i = 1; i < row.GetSize(); ++i) {
        CString text = row[i];
        text.Trim();
        wchar_t* end = nullptr;
        // When nothing could be read as a number, end stays at the beginning of the text; this
        // tells plain text apart from a value that overflowed to infinity.
        const double value = std::wcstod(text.GetString(), &end);
        if (end != text.GetString() && !std::isfinite(value)) return false;
    }
    return true;
}

// A section rebuilt from one sheet row (station, then whole triples); false when the row cannot be placed.
bool BuildSection(const CStringArray& row, int number, AcDbObjectId axis, AcDbObjectId block, AcDbObjectId& line,
                  AcDbObjectId& label)
{
    CString station = row[1];
    station.Trim();
    // Integer division drops an incomplete triple at the end: 9 cells leave 7 after the number and
    // station, which makes 2 triples.
    const int triples = static_cast<int>((row.GetSize() - 2) / 3);
    if (station.IsEmpty() || triples == 0) return false;
    AcGePoint3d P;
    AcGeVector3d t;
    // Fails for a station the axis does not reach, and the row is then not drawn.
    if (!GetPointAndDirAtDist(axis, TextToNumber(station), P, t)) return false;
    // The normal points to the left of the axis. Subtracting n times the offset therefore puts
    // negative offsets on the left and positive ones on the right.
    const AcGeVector3d n(-t.y, t.x, 0);
    double b = TextToNumber(row[2]), m = TextToNumber(row[2 + 3 * (triples - 1)]);
    // The first offset may not lie right of the axis nor the last one left of it; either is pulled
    // to 0, so the line always includes the axis point. Offsets from -20 to 15 give a line from 20
    // on the left to 15 on the right.
    if (!(b < 0.00001)) b = 0;
    if (!(m > 0.00001)) m = 0;
    line = AddLineEntity(P - n * b, P - n * m);
    if (line.isNull()) return false;
    AcGePoint3d S, E, anchor;
    double angle = 0;
    SectionReading(line, S, E, anchor, angle);
    label = LabelSection(line, number, anchor, angle);
    AcDbObjectIdArray group;
    group.append(line);
    if (!label.isNull()) group.append(label);
    CStringArray tags;
    tags.Add(_T("自然高程"));
    tags.Add(_T("设计高程"));
    CLayer markers(_T("土方"), _T("断面标高点"), 1);
    for (int j = 0; j < triples; ++j) {
        // The elevations are passed on as the texts read from the sheet, in the order of tags.
        CStringArray values;
        values.Add(row[3 + 3 * j]);
        values.Add(row[4 + 3 * j]);
        AcDbObjectId id;
        InsertBlkRefByRcd(block, id, P - n * TextToNumber(row[2 + 3 * j]), 0.2, angle, tags, values);
        if (!id.isNull()) group.append(id);
    }
    makegroup(group);
    return true;
}

}  // namespace

// Only real crossings count, since neither curve is extended. A section that misses the axis or
// meets it twice has no single station and gives 0.
int GetDist(AcDbObjectId axis, AcDbObjectId section, double& station)
{
    AcDbCurve* pAxis = nullptr;
    if (acdbOpenObject(pAxis, axis, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbCurve* pSection = nullptr;
    if (acdbOpenObject(pSection, section, AcDb::kForRead) != Acad::eOk) {
        pAxis->close();
        return 0;
    }
    AcGePoint3dArray crossings;
    pAxis->intersectWith(pSection, AcDb::kOnBothOperands, crossings);
    const bool once = crossings.length() == 1 && pAxis->getDistAtPoint(crossings[0], station) == Acad::eOk;
    pSection->close();
    pAxis->close();
    return once ? 1 : 0;
}

// The steps are joined by &&, so the first failure skips the rest; a zero derivative counts as
// failure because it has no direction. On 0 the point may already have been changed, the direction
// not.
int GetPointAndDirAtDist(AcDbObjectId curve, double distance, AcGePoint3d& point, AcGeVector3d& direction)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curve, AcDb::kForRead) != Acad::eOk) return 0;
    double param = 0;
    AcGeVector3d derivative;
    const bool ok = pCurve->getPointAtDist(distance, point) == Acad::eOk &&
                    pCurve->getParamAtDist(distance, param) == Acad::eOk &&
                    pCurve->getFirstDeriv(param, derivative) == Acad::eOk && derivative.length() > 0;
    pCurve->close();
    if (!ok) return 0;
    direction = derivative.normal();
    return 1;
}

// Halfway is measured by length along the curve, not by parameter, since the two differ on curves
// whose parameter does not grow evenly.
void GetCurveMidPoint(AcDbObjectId curve, AcGePoint3d& point)
{
    AcDbCurve* pCurve = nullptr;
    if (acdbOpenObject(pCurve, curve, AcDb::kForRead) != Acad::eOk) return;
    double endParam = 0, length = 0;
    pCurve->getEndParam(endParam);
    pCurve->getDistAtParam(endParam, length);
    pCurve->getPointAtDist(length / 2, point);
    pCurve->close();
}

void TrimTrailingEmpty(CStringArray& cells)
{
    // Only the end is trimmed. A blank cell between filled ones stays, because removing it would
    // shift the later triples. The cell itself is not altered: the trimming is done on a copy.
    while (cells.GetSize() > 0) {
        CString last = cells[cells.GetSize() - 1];
        last.Trim();
        if (!last.IsEmpty()) break;
        cells.RemoveAt(cells.GetSize() - 1);
    }
}

void cmdExportSections()
{
    AcDbObjectId region;
    CTfQyDmDict record;
    if (!PickAxisSections(region, record)) return;
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, _T("断面数据(*xls)|*.xls|"));
    if (dialog.DoModal() != IDOK) return;
    CString path = dialog.GetPathName();
    const CString extension = path.Right(4);
    if (extension != _T(".xls") && extension != _T(".XLS")) path += _T(".xls");
    if (!CopyTemplate(path)) return;
    [[maybe_unused]] CWaitCursor wait;  // while the spreadsheet work runs
    // Started invisibly, so that the cells are not seen filling one by one.
    SectionBook b;
    if (!OpenSectionBook(path, false, b)) return;
    CHideWindow hide(reinterpret_cast<HWND>(static_cast<intptr_t>(b.app.GetHwnd())));
    try {
        WriteSections(b, record);
    } catch (const _com_error& e) {
        // WriteSections restores the status bar at its end, which an exception skips, so it is
        // done here too.
        acedRestoreStatusBar();
        AfxMessageBox(e.Description());
    }
    hide();
}

void cmdImportSections()
{
    CLayer layer(_T("土方"), _T("土方断面"), 1);
    const AcDbObjectId block = ImportSectionBlock();
    if (block.isNull()) return;
    AcDbObjectId region;
    CTfQyDmDict record;
    if (!PickAxisSections(region, record)) return;
    AcGePoint3d middle;
    GetCurveMidPoint(record.axis, middle);
    AcDbObjectId target;
    // The region that receives the new list is the one around the axis's midpoint, which need not
    // be the one that was picked.
    if (!FindRegionAtPoint(middle, target) || target.isNull()) {
        acutPrintf(_T("\n没有找到包含该轴线的区域"));
        return;
    }
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, _T("断面属性(*xls)|*.xls|"));
    if (dialog.DoModal() != IDOK) return;
    SectionBook b;
    if (!OpenSectionBook(dialog.GetPathName(), true, b)) return;
    // Row 1 holds the headings. A sheet without a second row leaves the existing sections alone.
    if (b.rows >= 2) {
        RemoveOldSections(region);
        // The old labels went with the old sections.
        CTfQyDmDimDict labels;
        // RemoveOldSections stored an emptied list, while the copy in hand still names the erased
        // lines; reading again keeps them out of the new list.
        record.GetFrom(region);
        try {
            for (int i = 2; i <= b.rows; ++i) {
                CStringArray row;
                getExcelData(b.sheet, i, row);
                TrimTrailingEmpty(row);
                AcDbObjectId line, label;
                // A number and a station alone describe no section; at least one offset has to
                // follow.
                if (row.GetSize() <= 2) continue;
                if (!FiniteRow(row)) {
                    acutPrintf(_T("\n第%d行的数值超出范围,该断面未导入"), i);
                    continue;
                }
                // The section's number comes from its sheet row, row 2 being section 1, and not
                // from the first cell.
                if (!BuildSection(row, i - 1, record.axis, block, line, label)) continue;
                record.ids.append(line);
                if (!label.isNull()) labels.ids.append(label);
            }
        } catch (const _com_error& e) {
            // Sections drawn before the failure stay in the drawing, and the lists stored below
            // contain them.
            AfxMessageBox(e.Description());
        }
        labels.SetTo(record.axis);
        labels.SetTo(target);
        record.SetTo(record.axis);
        record.SetTo(target);
    }
    if (b.started) {
        // FALSE closes the workbook without saving changes, so no question about it holds up the
        // program's end.
        b.book.Close(COleVariant(static_cast<short>(FALSE)));
        b.app.Quit();
    }
}
