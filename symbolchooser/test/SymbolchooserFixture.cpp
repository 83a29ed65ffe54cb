/*
 * Prepares a test to open symbolchooser's dialogs inside its own process and writes small library
 * drawings for them. SetUp starts the base session, registers the resources under a made-up module
 * handle and sets the module folder below m_root; TearDown undoes this in reverse. WriteLibrary
 * builds its blocks from Square and SolidIcon, and needs a session that SetUp has started.
 */
#include "symbolchooser/test/SymbolchooserFixture.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/ChooserResources.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/WinPath.h"
#include "win/hostonly/DialogScript.h"
#include "win/Resources.h"

namespace {
// No loaded module stands behind this value. It serves as a key, so registering and unregistering
// must use the same one.
HINSTANCE const kSymbolchooserModule = reinterpret_cast<HINSTANCE>(0x5c01);
}

void SymbolchooserTest::SetUp()
{
    BaseSession::SetUp();
    symbolchooser::Instance() = kSymbolchooserModule;
    symbolchooser::RegisterResources(kSymbolchooserModule);
    g_moduleFolder = CString(hostsys::windowsPath((m_root / "bin").string()).c_str());
    // Answers left over from an earlier test would otherwise be given to this test's dialogs.
    win::DialogScript::Clear();
}

void SymbolchooserTest::TearDown()
{
    win::DialogScript::Clear();
    win::UnregisterResources(kSymbolchooserModule);
    g_moduleFolder.Empty();
    BaseSession::TearDown();
}

// Builds the icon as a bitmap header followed directly by the pixels, blue first. A row takes 32 *
// 3 = 96 bytes, a multiple of 4, so the rows need no padding.
AcDbBlockTableRecord::PreviewIcon SolidIcon(BYTE red, BYTE green, BYTE blue)
{
    BITMAPINFOHEADER header;
    header.biWidth = 32;
    header.biHeight = 32;
    header.biBitCount = 24;
    header.biSizeImage = 32 * 32 * 3;
    AcDbBlockTableRecord::PreviewIcon icon;
    const BYTE* p = reinterpret_cast<const BYTE*>(&header);
    for (size_t i = 0; i < sizeof header; ++i) icon.append(p[i]);
    for (int i = 0; i < 32 * 32; ++i) {
        icon.append(blue);
        icon.append(green);
        icon.append(red);
    }
    return icon;
}

namespace {

// Returns a new polyline that the caller must hand on or delete. Closing it supplies the fourth
// side, so the first corner is not repeated.
AcDbPolyline* Square(double size)
{
    AcDbPolyline* pLine = new AcDbPolyline();
    pLine->addVertexAt(0, AcGePoint2d(0, 0));
    pLine->addVertexAt(1, AcGePoint2d(size, 0));
    pLine->addVertexAt(2, AcGePoint2d(size, size));
    pLine->addVertexAt(3, AcGePoint2d(0, size));
    pLine->setClosed(true);
    return pLine;
}

}  // namespace

CString SymbolchooserTest::WriteLibrary(const char* fileName, std::initializer_list<BlockSpec> blocks)
{
    auto pDb = std::make_unique<AcDbDatabase>(true, true);
    // Each icon gets its own red, 40 for the first and 80 for the second. The value is a byte, so
    // a seventh icon would wrap round from 280 to 24.
    BYTE shade = 40;
    for (const BlockSpec& spec : blocks) {
        AcDbObjectId id = AddBlock(pDb.get(), spec.name, {Square(10)});
        if (spec.withIcon) {
            // The pointer closes the block at the end of this scope, before the drawing is saved.
            AcDbObjectPointer<AcDbBlockTableRecord> pBlock(id, AcDb::kForWrite);
            pBlock->setPreviewIcon(SolidIcon(shade, 0, 0));
            shade += 40;
        }
    }
    auto path = m_root / fileName;
    CString windows(hostsys::windowsPath(path.string()).c_str());
    // A failed save is reported without leaving the function, which still has to return a path.
    EXPECT_EQ(pDb->saveAs(windows), Acad::eOk);
    return windows;
}
