// The library chooser's preview: the clicked block shown as a copy of its own on black, framed along the
// current view, its description beside it; the picture rendered.
#include <gtest/gtest.h>

#include <filesystem>

#include "SymbolchooserFixture.h"
#include "render/AcGsRender.h"
#include "symbolchooser/core/SymbolchooserModule.h"
#include "symbolchooser/library/ResourceScope.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/ui/DockDialog.h"
#include "sys/WinPath.h"
#include "win/hostonly/DialogDriver.h"

namespace {

using ChooserPreview = SymbolchooserTest;

TEST_F(ChooserPreview, TheClickedBlockIsShownAndRendered)
{
    const auto branch = m_root / "Sys" / "Customer" / "图库中心" / "图块库" / "平面树";
    std::filesystem::create_directories(branch);
    // The returned path is in Windows form and is compared below with the drawing the preview says
    // it shows.
    const CString drawing = WriteLibrary("Sys/Customer/图库中心/图块库/平面树/树.dwg", {{L"松", true}, {L"柏", true}});
    // Declared before the dialog, so it is destroyed after it and the resources outlive the dialog
    // object.
    ResourceScope resources(symbolchooser::ModuleInstance());
    symbolchooser::CDockDialog dialog;
    dialog.m_caption = L"平面树";
    dialog.m_rootFolder = CString(hostsys::windowsPath(branch.string()).c_str());
    // The preselected path leaves out the ".dwg" that the file on disk carries.
    dialog.m_preselect = dialog.m_rootFolder + L"\\树";
    ASSERT_TRUE(dialog.Create(symbolchooser::IDD_DOCKDIALOG));
    ASSERT_TRUE(
        win::ApplyDialogAction(dialog, {L"cell", std::to_wstring(symbolchooser::IDC_LIBRARY_LIST), L"1", L"0"}));
    CGsPreviewCtrl& preview = dialog.m_preview;
    // This stops the test on a null view, since the checks below go through the pointer.
    ASSERT_NE(preview.m_view, nullptr);
    EXPECT_EQ(preview.m_view->drawables().size(), 1u);
    EXPECT_EQ(preview.m_device->backgroundColor(), 0u);
    EXPECT_TRUE(preview.m_ownsDb) << "a copy of the block, never the file's drawing";
    EXPECT_EQ(preview.m_shownDrawing, drawing);
    // WriteLibrary draws each block as a square from 0,0 to 10,10, so its middle is at x = 5 and a
    // view fitted to it without a margin is 10 wide.
    EXPECT_NEAR(preview.m_view->target().x, 5, 1e-9);
    EXPECT_NEAR(preview.m_view->fieldWidth(), 10, 1e-9);
    const auto png = m_root / "chooser-preview.png";
    ASSERT_TRUE(acgsRenderViewPng(*preview.m_view, png.string(), 120, 120));
    // The size tells only that a picture was written; the framing is covered by the checks on the
    // view above.
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    dialog.DestroyWindow();
}

}  // namespace
