// The contour palette of K37_DGX: one window however often it is asked for, the first tool sends its
// command string, the others only become the pressed button, the tips, and a new palette after a reload.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "landform/ui/DgxDlg.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogDriver.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Searching resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int Count(const std::wstring& text, const std::wstring& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

using Palette = LandformSession;

TEST_F(Palette, OneWindowWhoseFirstToolSendsTheHandDrawnContourCommand)
{
    // Asked for twice in one run; the second request must leave the single palette usable.
    ASSERT_TRUE(Run({L"K37_DGX", L"K37_DGX"}));
    CDgxDlg* pPalette = ContourPalette();
    ASSERT_NE(pPalette, nullptr);
    EXPECT_TRUE(pPalette->IsWindowVisible());
    EXPECT_TRUE(pPalette->m_toolBar.GetToolBarCtrl().IsButtonPressed(32771));

    // The first tool is clicked twice although it is already pressed, and each click has to send
    // the command again. The last click only moves the pressed state to 32779.
    win::DialogScript::PushAll({L"expect 2028", L"click 32771", L"click 32771", L"click 32779", L"done"});
    ASSERT_TRUE(win::DriveModelessDialogs());
    // Run gets no input of its own, so the two commands counted next come from the clicks.
    Run({});
    EXPECT_EQ(Count(Transcript(), L"k37_hzzrdgx"), 2);
    EXPECT_EQ(pPalette->m_tool, 7);
    EXPECT_TRUE(pPalette->m_toolBar.GetToolBarCtrl().IsButtonPressed(32779));
    EXPECT_FALSE(pPalette->m_toolBar.GetToolBarCtrl().IsButtonPressed(32771));
    EXPECT_EQ(ContourPalette(), pPalette);
}

TEST_F(Palette, TipsAreTheTextsAfterTheLineBreak)
{
    ASSERT_TRUE(Run({L"K37_DGX"}));
    CDgxDlg* pPalette = ContourPalette();
    ASSERT_NE(pPalette, nullptr);
    // The tip request is sent to the palette directly, as the toolbar would send it, so no mouse
    // hovering is needed. The wide and the narrow form are separate notifications and both have to
    // be answered.
    NMTTDISPINFOW wide;
    wide.hdr.hwndFrom = pPalette->m_toolBar.m_hWnd;
    wide.hdr.idFrom = 32775;
    wide.hdr.code = TTN_NEEDTEXTW;
    pPalette->SendMessage(WM_NOTIFY, 32775, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(hostsys::toUtf8(wide.szText), "成组转换等高线");
    NMTTDISPINFOA narrow;
    narrow.hdr = wide.hdr;
    narrow.hdr.code = TTN_NEEDTEXTA;
    pPalette->SendMessage(WM_NOTIFY, 32775, reinterpret_cast<LPARAM>(&narrow));
    // The narrow text is compared byte for byte, without the conversion used for the wide one.
    EXPECT_EQ(std::string(narrow.szText), "\xb3\xc9\xd7\xe9\xd7\xaa\xbb\xbb\xb5\xc8\xb8\xdf\xcf\xdf");
}

TEST_F(Palette, AReloadMakesANewPalette)
{
    ASSERT_TRUE(Run({L"K37_DGX"}));
    ASSERT_NE(ContourPalette(), nullptr);
    m_app.On_kUnloadAppMsg(nullptr);
    // Unloading must clear the pointer, or the next K37_DGX would go to a window of the unloaded
    // module.
    EXPECT_EQ(ContourPalette(), nullptr);
    ASSERT_EQ(m_app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
    ASSERT_TRUE(Run({L"K37_DGX"}));
    // Only checked for being there: a new palette may lawfully get the address of the old one, so
    // comparing pointers would prove nothing.
    EXPECT_NE(ContourPalette(), nullptr);
}

TEST_F(Palette, RadiosSetTheVariantThatNoCommandReads)
{
    ASSERT_TRUE(Run({L"K37_DGX"}));
    // "done" ends the driving but leaves the palette open, so its member and its radio button can
    // still be read below.
    win::DialogScript::PushAll({L"expect 2028", L"check 2126", L"done"});
    ASSERT_TRUE(win::DriveModelessDialogs());
    EXPECT_EQ(ContourPalette()->m_variant, 1);
    EXPECT_EQ(ContourPalette()->IsDlgButtonChecked(CDgxDlg::IDC_DESIGN), BST_CHECKED);
}
