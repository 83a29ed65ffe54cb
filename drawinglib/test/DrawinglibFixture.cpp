/*
 * Prepares a small library for each test on top of the base session, and offers helpers that write
 * library drawings and turn trees and lists into strings to compare. SetUp starts the session
 * before it registers resources and makes folders in the test's root. TearDown goes the other way:
 * the windows first, then the resources, then the session.
 */
#include "drawinglib/test/DrawinglibFixture.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/PaneResources.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/DbFixture.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"
#include "win/afxcmn.h"
#include "win/hostonly/DialogScript.h"

namespace {
// Serves as the key for registering and removing the resources; no loaded module stands behind it.
HINSTANCE const kDrawinglibModule = reinterpret_cast<HINSTANCE>(0xd1b0);

AcDbBlockTableRecord::PreviewIcon SolidIcon()
{
    BITMAPINFOHEADER header;
    header.biWidth = 32;
    header.biHeight = 32;
    header.biBitCount = 24;
    header.biSizeImage = 32 * 32 * 3;
    AcDbBlockTableRecord::PreviewIcon icon;
    const BYTE* p = reinterpret_cast<const BYTE*>(&header);
    // The icon is the header's raw bytes with the pixels right after them. A row is 32 × 3 = 96
    // bytes, a multiple of four, so the rows need no padding.
    for (size_t i = 0; i < sizeof header; ++i) icon.append(p[i]);
    for (int i = 0; i < 32 * 32 * 3; ++i) icon.append(static_cast<BYTE>(i % 200));
    return icon;
}

AcDbPolyline* Square()
{
    auto* pLine = new AcDbPolyline();
    pLine->addVertexAt(0, AcGePoint2d(0, 0));
    pLine->addVertexAt(1, AcGePoint2d(10, 0));
    pLine->addVertexAt(2, AcGePoint2d(10, 10));
    pLine->addVertexAt(3, AcGePoint2d(0, 10));
    // The closed flag supplies the fourth side, so the first vertex is not repeated.
    pLine->setClosed(true);
    return pLine;
}

}  // namespace

void DrawinglibTest::SetUp()
{
    BaseSession::SetUp();
    drawinglib::Instance() = kDrawinglibModule;
    drawinglib::RegisterResources(kDrawinglibModule);
    g_moduleFolder = CString(hostsys::windowsPath((m_root / "bin").string()).c_str());
    std::filesystem::create_directories(LibraryFolder() / "图块库");
    std::filesystem::create_directories(LibraryFolder() / "用户图库");
    // Scripted answers and control-bar states are kept outside the fixture, so what an earlier
    // test left is cleared.
    win::DialogScript::Clear();
    win::ClearControlBarStates();
}

void DrawinglibTest::TearDown()
{
    drawinglib::DestroyLibraryPane();
    drawinglib::DestroyParamDialog();
    win::DialogScript::Clear();
    win::UnregisterResources(kDrawinglibModule);
    g_moduleFolder.Empty();
    BaseSession::TearDown();
}

void DrawinglibTest::MakeFolder(const std::string& relative)
{
    std::filesystem::create_directories(LibraryFolder() / relative);
}

CString DrawinglibTest::WriteLibraryDrawing(const std::string& relative, std::initializer_list<const wchar_t*> blocks)
{
    // Owned here and freed on return, after the drawing has been saved.
    auto pDb = std::make_unique<AcDbDatabase>(true, true);
    for (const wchar_t* spec : blocks) {
        // "-A" makes a block named A without an icon, and "A" makes one with it.
        const bool icon = spec[0] != L'-';
        AcDbObjectId id = AddBlock(pDb.get(), icon ? spec : spec + 1, {Square()});
        if (icon) {
            // The pointer closes the block at the end of this scope, before the database is saved.
            AcDbObjectPointer<AcDbBlockTableRecord> pBlock(id, AcDb::kForWrite);
            pBlock->setPreviewIcon(SolidIcon());
        }
    }
    auto path = LibraryFolder() / relative;
    std::filesystem::create_directories(path.parent_path());
    CString windows(hostsys::windowsPath(path.string()).c_str());
    // A failed save is recorded but does not stop the helper: the fatal ASSERT form cannot be used
    // in a function that returns a value.
    EXPECT_EQ(pDb->saveAs(windows), Acad::eOk);
    return windows;
}

namespace {
// Walks the siblings in a loop and the children by recursion: A with children B and C, followed by
// D, gives "A(B,C),D". A null item adds nothing, so an empty tree gives an empty string.
void Shape(CTreeCtrl& tree, HTREEITEM item, std::string& out)
{
    for (bool first = true; item; item = tree.GetNextSiblingItem(item), first = false) {
        if (!first) out += ",";
        out += hostsys::toUtf8(tree.GetItemText(item).GetString());
        if (HTREEITEM child = tree.GetChildItem(item)) {
            out += "(";
            Shape(tree, child, out);
            out += ")";
        }
    }
}
}  // namespace

std::string TreeShape(CTreeCtrl& tree)
{
    std::string out;
    Shape(tree, tree.GetRootItem(), out);
    return out;
}

std::string ListTexts(CListCtrl& list)
{
    std::string out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out += (i ? "," : "") + hostsys::toUtf8(list.GetItemText(i, 0).GetString());
    return out;
}
