/*
 * Moves parcel indicators between label attributes and an Excel workbook through automation. Both
 * commands gather label references, settle on a path from the linked workbook, the drawing's name
 * or the user, and let Connect supply the workbook, in which they use the sheet "zb". Export
 * clears the sheet from its second row, then writes a heading and one row per label; import
 * expects that layout and uses the handle in the first column to find each label. An automation
 * error inside either loop ends the work and prints its description, while rows or labels already
 * written stay as they are.
 */
#include "parcel/commands/ExchangeCommands.h"

#include "base/block/BlockAttributes.h"
#include "base/curve/CurveCompare.h"
#include "base/settings/DistOptbook.h"
#include "base/settings/ExcelSheets.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "parcel/commands/SettingsCommands.h"
#include "parcel/core/ExchangeRows.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelSelect.h"
#include "sys/FileApi.h"
#include "win/afxdlgs.h"

namespace {

const wchar_t* const kWorkbookFilter = L"指标属性(*xls)|*.xls|";

CString DrawingFileName()
{
    AcApDocument* pDoc = acDocManager->curDocument();
    return pDoc ? CString(pDoc->fileName()) : CString();
}

// An empty path counts as no file, so callers can pass the name of a drawing that has none.
bool FileExists(const CString& path) { return !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// The workbook of that full path among those the running program holds open.
bool FindOpenWorkbook(_Application& app, const CString& path, _Workbook& book)
{
    Workbooks books = app.GetWorkbooks();
    // Excel collections are numbered from 1, so the loop runs up to and including the count.
    for (long i = 1; i <= books.GetCount(); ++i) {
        _Workbook candidate = books.GetItem(COleVariant(i));
        // The full path is compared, ignoring case, so a workbook of the same file name in another
        // folder is not taken for this one.
        if ((candidate.GetPath() + _T("\\") + candidate.GetName()).CompareNoCase(path) == 0) {
            book = candidate;
            return true;
        }
    }
    return false;
}

// Only attaches to a running Excel and never starts one, so the question has no visible effect for
// the user.
bool OpenInRunningProgram(const CString& path)
{
    _Application app;
    _Workbook book;
    return app.AttachToRunning(_T("Excel.Application")) && FindOpenWorkbook(app, path, book);
}

// The workbook at the path in the spreadsheet program: the running one's open workbook (with its unsaved
// edits) or the file opened; false when there is none (the program has named the file and its fault).
bool Connect(const CString& path, _Workbook& book)
{
    if (!_Application::IsRegistered(_T("Excel.Application"))) {
        AfxMessageBox(_T("NO　Excel"));
        return false;
    }
    try {
        _Application app;
        if (app.AttachToRunning(_T("Excel.Application"))) {
            // A running instance may be hidden, for instance when another program started it. It
            // is shown because the workbook stays open for the user.
            if (!app.GetVisible()) app.SetVisible(TRUE);
            if (!FindOpenWorkbook(app, path, book)) book = app.GetWorkbooks().Open(path);
            return true;
        }
        if (!app.CreateDispatch(_T("Excel.Application"))) {
            AfxMessageBox(_T("无法初始化excel"));
            return false;
        }
        app.SetVisible(TRUE);
        book = app.GetWorkbooks().Open(path);
        return true;
    } catch (const _com_error&) {
        // Returns false without a message, and both commands then simply stop.
        return false;
    }
}

// Whether the file opens as a workbook in the spreadsheet program; one opened for the question is closed
// again unchanged.
bool OpensAsWorkbook(const CString& path)
{
    _Application app;
    if (!app.AttachToRunning(_T("Excel.Application")) && !app.CreateDispatch(_T("Excel.Application"))) return false;
    _Workbook book;
    // A workbook that is already open passes the test and is left open; closing it would take it
    // away from the user.
    if (FindOpenWorkbook(app, path, book)) return true;
    try {
        app.GetWorkbooks().Open(path).Close();
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool HandleText(AcDbObjectId id, CString& text)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return false;
    // A handle is a 64-bit value, at most 16 hexadecimal digits and a terminator, so 20 characters
    // are enough.
    ACHAR buffer[20] = {0};
    pObj->objectId().handle().getIntoAsciiBuffer(buffer);
    pObj->close();
    text = buffer;
    return true;
}

CString ExportTarget(bool& cancelled)
{
    cancelled = false;
    // Trims the stored setting itself, so a path of blanks counts as not linked here and in later
    // calls.
    g_Optbook.indicatorExcelPath.Trim();
    const CString linked = g_Optbook.indicatorExcelPath, drawing = DrawingFileName();
    // A drawing never saved has no name to go by: the user names the workbook.
    if (!FileExists(drawing) && linked.IsEmpty()) {
        CString initial = drawing;
        // Offers the drawing's name without its extension: "Drawing1.dwg" is suggested as
        // "Drawing1". A name without a dot, or with one only at the start, is offered whole.
        if (initial.ReverseFind(L'.') > 0) initial = initial.Left(initial.ReverseFind(L'.'));
        CFileDialog dialog(FALSE, nullptr, initial, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kWorkbookFilter);
        if (dialog.DoModal() != IDOK) {
            cancelled = true;
            return CString();
        }
        CString path = dialog.GetPathName();
        if (path.Right(4) != _T(".xls")) path += _T(".xls");
        return path;
    }
    // A linked workbook wins. Otherwise the last four characters, the drawing's extension, are
    // replaced: "plan.dwg" has eight characters, four are kept, and the result is "plan.xls".
    return linked.IsEmpty() ? drawing.Left(drawing.GetLength() - 4) + _T(".xls") : linked;
}

CString ImportSource(bool& cancelled)
{
    cancelled = false;
    CString path = g_Optbook.indicatorExcelPath;
    path.Trim();
    if (path.IsEmpty()) {
        // The drawing's own name with ".xls"; a drawing never saved has no file to go by.
        const CString drawing = DrawingFileName();
        const int dot = drawing.ReverseFind(L'.');
        if (FileExists(drawing) && dot > 0) path = drawing.Left(dot) + _T(".xls");
    }
    // Reached with a stale link, a drawing without a matching workbook, or an empty path. The
    // dialog starts from whatever path was worked out, and cancelling it is reported apart from an
    // empty result.
    if (!FileExists(path)) {
        CFileDialog dialog(TRUE, nullptr, path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kWorkbookFilter);
        if (dialog.DoModal() != IDOK) {
            cancelled = true;
            return CString();
        }
        path = dialog.GetPathName();
    }
    return path;
}

}  // namespace

void cmdExportIndicators()
{
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号<回车全选>:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel),
                            true, labels) == Picked::kCancelled) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    if (labels.isEmpty()) {
        acutPrintf(_T("\n当前图形中没有地块标注对象"));
        return;
    }
    // Rows are written in the order the array has after this call.
    PaiXuDkCode(labels);
    bool cancelled = false;
    const CString target = ExportTarget(cancelled);
    if (cancelled) return;
    CString root;
    GetSoftPath(root);
    // A template that is no workbook or cannot be copied leaves no workbook to write (and the target as it
    // was), unless the target is open already.
    const CString workbookTemplate = root + _T("Sys\\customer\\地块\\mb.xls");
    // The template is tested before the copy, because the copy overwrites an existing target. When
    // the target is already open in Excel the copy usually fails on the locked file, and the
    // export goes on in that open workbook.
    if ((!OpensAsWorkbook(workbookTemplate) || !CopyFile(workbookTemplate, target, FALSE)) &&
        !OpenInRunningProgram(target)) {
        acutPrintf(_T("\n无法复制模板: %s"), static_cast<LPCTSTR>(target));
        return;
    }
    _Workbook book;
    if (!Connect(target, book)) return;
    try {
        int rows = 0, columns = 0;
        _Worksheet sheet = getExcelCount(book.GetWorksheets(), _T("zb"), rows, columns);
        if (!sheet.m_lpDispatch) {
            acutPrintf(_T("\n工作簿中没有zb工作表"));
            return;
        }
        // Cell indexes count from the corner of the used range, so they equal sheet rows and
        // columns when that range starts at A1.
        Range used = sheet.GetUsedRange();
        // Blanks all but the first row, since a workbook that was already open can hold an earlier
        // export. With ten labels the new data ends at row 12, and older rows below would
        // otherwise be read as current.
        for (int r = 2; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                used.SetItem(COleVariant(long(r)), COleVariant(long(c)), COleVariant(_T("")));
        CStringArray tags;
        // One tag list is built for all labels, so each row has the same columns and matches the
        // single heading.
        CollectLabelTags(labels, tags);
        acedSetStatusBarProgressMeter(_T("...正在处理"), 0, labels.length());
        long row = 2;
        bool headed = false;
        for (int i = 0; i < labels.length(); ++i) {
            acedSetStatusBarProgressMeterPos(i);
            CString handle;
            // A label that cannot be opened is skipped before the row number moves on, so it
            // leaves no gap.
            if (!HandleText(labels[i], handle)) continue;
            CStringArray values;
            GetAttValuesByTags(labels[i], tags, values);
            CStringArray heading, cells;
            // The handle column is added only when there is more than one tag. A sheet with a
            // single tag therefore carries no key by which the import could find its labels.
            if (tags.GetSize() > 1) {
                heading.Add(_T("句柄"));
                cells.Add(handle);
            }
            heading.Append(tags);
            cells.Append(values);
            // Written as text ("'" before it, as typed): "007" and "1.20" come back as they are.
            if (!headed) {
                for (int c = 0; c < heading.GetSize(); ++c)
                    used.SetItem(COleVariant(row), COleVariant(long(c + 1)), COleVariant(_T("'") + heading[c]));
                // The heading is written once, with the first label that can be read. For three
                // labels it takes row 2 and the labels take rows 3, 4 and 5.
                headed = true;
                ++row;
            }
            for (int c = 0; c < cells.GetSize(); ++c)
                used.SetItem(COleVariant(row), COleVariant(long(c + 1)), COleVariant(_T("'") + cells[c]));
            ++row;
        }
        acedRestoreStatusBar();
    } catch (const _com_error& e) {
        acedRestoreStatusBar();
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(e.Description()));
    }
}

void cmdImportIndicators()
{
    AcDbObjectIdArray labels;
    // The import asks for no selection: all parcel labels are collected, and the list later
    // decides which handles are accepted.
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    if (labels.isEmpty()) {
        acutPrintf(_T("\n当前图形中没有地块标注对象"));
        return;
    }
    bool cancelled = false;
    const CString path = ImportSource(cancelled);
    if (cancelled) return;
    if (!FileExists(path) && !OpenInRunningProgram(path)) {
        acutPrintf(_T("\n没有找到该文件"));
        return;
    }
    _Workbook book;
    if (!Connect(path, book)) return;
    try {
        int rows = 0, columns = 0;
        _Worksheet sheet = getExcelCount(book.GetWorksheets(), _T("zb"), rows, columns);
        if (!sheet.m_lpDispatch || rows < 2) return;
        CStringArray header;
        getExcelData(sheet, 2, header);
        if (header.GetSize() < 2) return;
        // Drops the handle's heading, so that the tags line up with the values once the handle
        // cell is removed from each row too.
        header.RemoveAt(0);
        AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
        acedSetStatusBarProgressMeter(_T("...正在处理"), 0, rows);
        for (int r = 3; r <= rows; ++r) {
            acedSetStatusBarProgressMeterPos(r);
            CStringArray cells;
            getExcelData(sheet, r, cells);
            CString handle;
            // A row must have one cell more than there are tags: with five tags, six cells. Rows
            // of any other length, or with a first cell that is no handle, are passed over, so
            // values cannot slip into the wrong tags.
            if (cells.GetSize() != header.GetSize() + 1 || !ParseHandleCell(cells[0], handle)) continue;
            cells.RemoveAt(0);
            AcDbObjectId id;
            // The handle is looked up without creating an entry for an unknown one. It may also
            // belong to some other object, so only ids in the label list are written to.
            if (pDb->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk || !labels.contains(id)) continue;
            MendAttDef(id, header, cells);
            // Comes after the attributes are written, because the fill has to follow the new
            // values.
            ApplyParcelFill(id);
        }
        acedRestoreStatusBar();
    } catch (const _com_error& e) {
        acedRestoreStatusBar();
        acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(e.Description()));
    }
}
