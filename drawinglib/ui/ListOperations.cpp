// The list view's block operations that work on the library drawing and its settings: hand a block to the
// block replacement, insert it with the host's own command, rename and delete blocks, import blocks from
// another drawing, and the insertion settings kept in dwglib.ini.
#include "base/settings/DistOptbook.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockInfo.h"
#include "base/curve/PointGeometry.h"
#include "db/AcDbIdMapping.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "ed/acedSelection.h"
#include "drawinglib/ui/LibraryPane.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/AddBlockDlg.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/DocumentLock.h"
#include "drawinglib/ui/InsertTypeDlg.h"
#include "drawinglib/ui/LibraryListing.h"
#include "drawinglib/ui/MyListView.h"
#include "drawinglib/ui/RnameBlkDlg.h"
#include "ed/acedads.h"
#include "symbolchooser/library/BlockEdits.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "sys/FileApi.h"

#include <algorithm>
#include "sys/Profile.h"
#include "win/AdUiDockControlBar.h"
#include "win/afxdlgs.h"

namespace drawinglib {

namespace {

void FocusDrawing()
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}

}  // namespace

// Asked of the dock dialog at each call rather than stored, so it follows the user's choice in the
// pane. Empty without a dialog, which is why rename and the imports test it before going on.
CString CMyListView::LibraryDrawing() const
{
    CDockDialog* dialog = DockDialog();
    return dialog ? dialog->m_curDrawing : CString();
}

// To be called before the library file is written or listed again, as the operations below do.
// Does nothing when the dialog or its preview is missing.
void CMyListView::ReleasePreview()
{
    CDockDialog* dialog = DockDialog();
    if (CGsPreviewCtrl* preview = dialog ? dialog->GetPreview() : nullptr) preview->ReleaseLibraryDrawing();
}

// Rebuilds the items from the library file, so it belongs after the file has been saved.
// UpdateWindow repaints at once instead of waiting for the next paint message.
void CMyListView::ListAgain()
{
    if (CDockDialog* dialog = DockDialog()) {
        ReleasePreview();
        ListDrawingBlocks(*dialog, dialog->m_curDrawing);
        GetListCtrl().Invalidate();
        GetListCtrl().UpdateWindow();
    }
}

// Column 0 holds the block name, which is also the key into the block table and dwglib.ini. The
// result is in list order, and empty when nothing is selected.
std::vector<CString> CMyListView::SelectedNames() const
{
    std::vector<CString> names;
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) names.push_back(list.GetItemText(i, 0));
    return names;
}

// The library path and block name are handed over in g_Optbook, so both are set before the command
// is sent.
void CMyListView::ReplaceInDrawing()
{
    FocusDrawing();
    ClearAcadCmdLine();
    g_Optbook.libraryFolder = LibraryDrawing();
    g_Optbook.libraryItem = m_currentBlock;
    CAD_SendStringToExecute(_T("k37_tkth1"), false);
}

// The definition is put into the current drawing first, so that -insert finds it by its bare name.
// The inner scope gives up the document lock before the command is sent, and the trailing space
// enters the name at the prompt.
void CMyListView::InsertWithHostCommand()
{
    {
        DocumentLock lock;
        AcDbObjectId blockId;
        InSertBlockFromDwgToCurDb(LibraryDrawing(), m_currentBlock, blockId);
    }
    CAD_SendStringToExecute(_T("-insert ") + m_currentBlock + _T(" "), false);
}

void CMyListView::RenameBlock()
{
    const CString drawing = LibraryDrawing();
    if (drawing.IsEmpty() || !PathFileExists(drawing)) {
        AfxMessageBox(_T("未指定当前Dwg文件"));
        return;
    }
    ResourceScope resources;
    CRnameBlkDlg dialog;
    CListCtrl& list = GetListCtrl();
    // The names come from the list, not from the file, so the dialog checks against what the list
    // shows.
    for (int i = 0; i < list.GetItemCount(); ++i) dialog.m_namesInUse.Add(list.GetItemText(i, 0));
    dialog.m_oldName = m_currentBlock;
    if (dialog.DoModal() != IDOK) return;
    const CString renamed = dialog.m_newName;
    // Confirming the old name is no rename; the file is not touched.
    if (renamed == m_currentBlock) return;
    ReleasePreview();
    if (!RenameBlockInDwg(drawing, m_currentBlock, renamed)) return;
    // The item's text is changed in place rather than listing the drawing again. The index may be
    // -1 or past the end, hence the range test.
    if (m_currentIndex >= 0 && m_currentIndex < list.GetItemCount()) list.SetItemText(m_currentIndex, 0, renamed);
    // The block goes by its new name from now on: the next insert or replacement must find it.
    m_currentBlock.Empty();
    // ShowBlock skips a name equal to m_currentBlock, so that was emptied to force a reload;
    // ShowBlock then stores the new name there.
    ShowBlock(renamed);
}

// The erasing is done on a copy of the library drawing in memory, which is then saved over the
// file. The names really erased are collected on the way, so that the list loses just those items.
void CMyListView::DeleteSelectedBlocks()
{
    ClearAcadCmdLine();
    if (AfxMessageBox(_T("确定要删除该块吗"), MB_OKCANCEL) != IDOK) return;
    const std::vector<CString> names = SelectedNames();
    if (names.empty()) return;
    ReleasePreview();
    const CString drawing = LibraryDrawing();
    // Created without default contents, as readDwgFile requires, and without a document of its
    // own.
    AcDbDatabase library(false, true);
    std::vector<CString> erased;
    {
        DocumentLock lock;
        AcDbBlockTable* table = nullptr;
        // The table is asked for only after the file was read. If either step fails, the method
        // returns with file and list unchanged.
        if (library.readDwgFile(drawing, 0x20, false) != Acad::eOk ||
            library.getBlockTable(table, AcDb::kForRead) != Acad::eOk)
            return;
        for (const CString& name : names) {
            AcDbBlockTableRecord* block = nullptr;
            // A name the table doesn't know, or a record that can't be opened for writing, is
            // passed over and its item stays.
            if (table->getAt(name, block, AcDb::kForWrite) != Acad::eOk) continue;
            // A definition the library drawing still uses stays, and so does its item.
            AcDbObjectIdArray references;
            block->getBlockReferenceIds(references);
            // The reference test comes first, so erase is not attempted on a block in use. A block
            // referenced once inside another block of the library, for example, has one id here
            // and is kept.
            if (references.isEmpty() && block->erase() == Acad::eOk) erased.push_back(name);
            block->close();
        }
        table->close();
    }
    CListCtrl& list = GetListCtrl();
    // Runs backwards because DeleteItem moves the later items down. With A, B, C and B erased at
    // index 1, C moves to 1, and the loop goes on to 0 without missing anything.
    for (int i = list.GetItemCount() - 1; i >= 0; --i)
        for (const CString& name : erased)
            if (list.GetItemText(i, 0) == name) {
                list.DeleteItem(i);
                break;
            }
    if (library.saveAs(drawing) != Acad::eOk) acutPrintf(_T("\n保存失败"));
}

void CMyListView::ImportBlocksFromFile()
{
    const CString drawing = LibraryDrawing();
    if (drawing.IsEmpty() || !PathFileExists(drawing)) {
        AfxMessageBox(_T("未指定当前Dwg文件"));
        return;
    }
    CFileDialog files(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, _T("dwg文件(*dwg)|*.dwg|"));
    if (files.DoModal() != IDOK) return;
    ResourceScope resources;
    CAddBlockDlg dialog;
    // The dialog is given both paths. Its OK is what leads to a new listing; after a cancel the
    // list stays as it is.
    dialog.m_sourcePath = files.GetPathName();
    dialog.m_libraryPath = drawing;
    ReleasePreview();
    if (dialog.DoModal() != IDOK) return;
    ListAgain();
    ClearAcadCmdLine();
}

// Stores one line per selected block in dwglib.ini, in the current library's section with the
// block name as key. BeginBlockDrag reads these settings back through ReadInsertionSettings when
// an item is dragged.
void CMyListView::WriteInsertionSettings()
{
    CDockDialog* dialog = DockDialog();
    if (!dialog) return;
    const CString file = dialog->m_installRoot + _T("Sys\\Customer\\图库中心") + _T("\\dwglib.ini");
    ResourceScope resources;
    CInsertTypeDlg settings;
    if (settings.DoModal() != IDOK) return;
    CString value;
    // The order is unit, automatic scaling, explode: unit 1 without scaling but exploded gives
    // "1,0,1". The three fields must stay three, since another number of fields is read as the
    // default.
    value.Format(_T("%d,%d,%d"), settings.m_unit, settings.m_autoScale, settings.m_explode);
    // An existing value under the same key is replaced. With nothing selected, nothing is written.
    for (const CString& name : SelectedNames()) WritePrivateProfileString(dialog->m_curSection, name, value, file);
}

void CMyListView::AddDrawingFilesAsBlocks()
{
    CFileDialog files(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, _T("DWG文件(*DWG)|*.DWG|"));
    // A multiple selection returns its file names in one buffer, so a larger one than the dialog's
    // own is supplied. nMaxFile counts characters, not bytes. The vector must live until
    // GetNextPathName has been through the names, because it reads them from this buffer, and it
    // starts zeroed so that no initial file name is proposed.
    std::vector<wchar_t> buffer(6000, 0);
    files.m_ofn.lpstrFile = buffer.data();
    files.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    if (files.DoModal() != IDOK) return;
    std::vector<CString> paths;
    // GetNextPathName moves the position on and sets it to null after the last file, which ends
    // the loop.
    for (POSITION at = files.GetStartPosition(); at;) paths.push_back(files.GetNextPathName(at));
    const CString target = LibraryDrawing();
    ReleasePreview();
    if (!paths.empty()) {
        AcDbDatabase library(false, true);
        bool read = false;
        {
            DocumentLock lock;
            // The result is kept in a flag so that the lock is gone before the message box opens.
            read = library.readDwgFile(target, 0x20, false) == Acad::eOk;
        }
        if (!read) {
            AfxMessageBox(_T("无法打开,该DWG已破坏或为高版本DWG"));
        } else {
            int imported = 0;
            {
                DocumentLock lock;
                for (const CString& path : paths) {
                    // The block is named after the file, without its extension in either case; the path
                    // may be written with either separator.
                    CString name = path.Mid(std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/'))) + 1);
                    // ReverseFind gives -1 when a separator is missing, so a bare file name is
                    // taken from position 0. D:\parts\Bolt.DWG first gives Bolt.DWG; its last four
                    // characters match whatever their case, and Bolt remains.
                    if (name.Right(4).CompareNoCase(_T(".dwg")) == 0) name = name.Left(name.GetLength() - 4);
                    // An empty result means the name is accepted; otherwise it is the message to
                    // print. A refused file is skipped and the remaining ones are still tried.
                    const CString refusal = BlockNameRefusal(name);
                    if (!refusal.IsEmpty()) {
                        acutPrintf(_T("\n%s: %s"), static_cast<LPCTSTR>(refusal), static_cast<LPCTSTR>(path));
                        continue;
                    }
                    AcDbDatabase source(false, true);
                    if (source.readDwgFile(path, 0x20, false) != Acad::eOk) continue;
                    AcDbObjectId blockId;
                    // The whole source drawing becomes one block definition. Only successful
                    // inserts are counted, because the count decides whether the library is saved.
                    if (library.insert(blockId, name, &source, true) == Acad::eOk) ++imported;
                }
            }
            // The file is rewritten only when at least one drawing went in.
            if (imported == 0)
                acutPrintf(_T("\n没有导入任何图块"));
            else if (library.saveAs(target) != Acad::eOk)
                acutPrintf(_T("\n保存失败"));
        }
    }
    // Also reached when reading or saving failed, since the preview was released above and the
    // list has to match the file again.
    ListAgain();
}

// Asks for the entities, the name and the insertion point before opening the library, so that
// cancelling at a prompt leaves the file untouched. Then it adds a block record, clones the
// entities into it and saves.
void CMyListView::MakeBlockFromDrawing()
{
    ads_name ss;
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
        ClearAcadCmdLine();
        return;
    }
    AcDbObjectIdArray ids;
    // The ids are copied out so that the selection set can be freed right away; the later returns
    // then have nothing to release.
    SSToIds(ss, ids);
    acedSSFree(ss);
    if (ids.isEmpty()) {
        ClearAcadCmdLine();
        return;
    }
    CString name;
    // Repeats until a usable name is given. A blank entry asks again, a refused one is emptied to
    // do the same, and cancelling leaves the method.
    while (name.IsEmpty()) {
        ACHAR text[256] = {0};
        // With 0 as first argument a space ends the input, just as Enter does.
        if (acedGetString(0, _T("\n图块名称:"), text) != RTNORM) {
            ClearAcadCmdLine();
            return;
        }
        name = text;
        name.Trim();
        const CString refusal = BlockNameRefusal(name);
        if (!refusal.IsEmpty()) {
            acutPrintf(_T("\n%s"), static_cast<LPCTSTR>(refusal));
            name.Empty();
        }
    }
    AcGePoint3d low, high;
    dist_ent_getminmaxpt(ids, low, high);
    // The middle of the entities' extents is the default origin: corners (0,0,0) and (10,4,0) give
    // (5,2,0).
    AcGePoint3d origin = low + (high - low) * 0.5;
    ads_point centre = {origin.x, origin.y, origin.z}, picked;
    const int rc = acedGetPoint(centre, _T("\n指定插入点:"), picked);
    // A picked point replaces the default, and Enter, reported as RTNONE, keeps the centre. Other
    // results end the method.
    if (rc == RTNORM)
        origin = AcGePoint3d(picked[X], picked[Y], picked[Z]);
    else if (rc != RTNONE) {
        ClearAcadCmdLine();
        return;
    }
    const CString drawing = LibraryDrawing();
    {
        DocumentLock lock;
        AcDbDatabase library(false, true);
        AcDbBlockTable* table = nullptr;
        if (library.readDwgFile(drawing, 0x20, false) == Acad::eOk &&
            library.getBlockTable(table, AcDb::kForWrite) == Acad::eOk) {
            auto* block = new AcDbBlockTableRecord();
            block->setName(name);
            block->setOrigin(origin);
            AcDbObjectId blockId;
            const bool added = table->add(blockId, block) == Acad::eOk;
            // Once added, the record belongs to the database and must be closed, not deleted. If
            // the add failed it still belongs to this method, which has to delete it.
            if (added)
                block->close();
            else
                delete block;
            table->close();
            if (added) {
                AcDbIdMapping map;
                // The entities are cloned into the block by its id, after the record and the table
                // have been closed. Clashing named objects, such as layers, are replaced in the
                // library by those of the drawing.
                library.wblockCloneObjects(ids, blockId, map, AcDb::kDrcReplace, false);
            }
            ReleasePreview();
            if (library.saveAs(drawing) != Acad::eOk) acutPrintf(_T("\n保存失败"));
        }
    }
    ListAgain();
    ClearAcadCmdLine();
    m_currentBlock.Empty();
    // The current name was emptied so that the preview reloads even if a block of this name was
    // shown before.
    ShowBlock(name);
}

// Collects the definitions and leaves the writing to the UpdatePreview command, which gets its
// input through globals.
void CMyListView::ImportBlocksFromDrawing()
{
    const CString drawing = LibraryDrawing();
    if (drawing.IsEmpty() || !PathFileExists(drawing)) {
        AfxMessageBox(_T("未指定当前Dwg文件"));
        return;
    }
    FocusDrawing();
    const ACHAR* prompts[2] = {_T("\n选择图中块对象:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), RTNONE);
    ads_name ss;
    // The ":$" mode takes the prompts from the array, and the filter admits block references only.
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    // Freed before the result is examined, so that the early return doesn't leak the list.
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray references, definitions;
    SSToIds(ss, references);
    acedSSFree(ss);
    CStringArray names;
    // Goes from the picked references to the definitions behind them; with none found there is
    // nothing to hand over.
    dist_blkrcd_getbyRef(references, definitions, names);
    if (definitions.isEmpty()) return;
    ReleasePreview();
    // The library path and ids are set before the command is sent, as it has no other input from
    // here.
    g_updateLibDwg = drawing;
    g_updateBlockIds = definitions;
    CAD_SendStringToExecute(_T("UpdatePreview"), false);
}

void CMyListView::UpdateLibraryPreviews()
{
    // The path is stored first because the opendoc command runs without arguments.
    g_refreshDwg = LibraryDrawing();
    ReleasePreview();
    ShowLibraryPane(false);
    FocusDrawing();
    CAD_SendStringToExecute(_T("opendoc"), false);
}

}  // namespace drawinglib
