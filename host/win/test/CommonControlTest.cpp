// Menus, common dialogs, image lists, the header and the tool tip.
#include <fstream>

#include "WinTestSupport.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"
#include "win/hostonly/DialogScript.h"
#include "win/afxdlgs.h"

using namespace wintest;
using ::testing::ElementsAre;

namespace {

class Controls : public WindowTest {
protected:
    void SetUp() override
    {
        // The tests compare the whole output with what they expect, so answers and messages from
        // before must be gone.
        WindowTest::SetUp();
        win::DialogScript::Clear();
        win::TakeOutput();
    }
};

TEST_F(Controls, PopupMenusAreAnsweredFromTheScript)
{
    win::MenuTemplate t;
    // A popup resource is a bar whose one nameless entry holds the real items, which is why the
    // test goes on with GetSubMenu(0). The item with id 0 and no text is the separator, shown as
    // "-" in the tracked menu.
    t.items = {{0, L"", 0, {{32771, L"复制"}, {32772, L"粘贴"}, {0, L""}, {32773, L"删除", MF_GRAYED}}}};
    win::RegisterMenu(nullptr, 150, t);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(150));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // Once removed, 32771 must be refused as a scripted answer just like 32773, which is still
    // listed but grayed.
    popup->RemoveMenu(32771, MF_BYCOMMAND);
    win::DialogScript::Push(L"menu 32772");
    // TPM_RETURNCMD makes the chosen id the return value, so no owner window is needed. A
    // dismissed menu returns 0.
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 32772);
    EXPECT_THAT(win::LastTrackedMenu(), ElementsAre(L"32772 粘贴", L"-", L"32773 删除 (grayed)"));
    struct Case {
        const wchar_t* answer;
        const wchar_t* report;
        bool refused;  // a fault of the script, not a menu left without an answer
    } cases[] = {{L"menu 32773", L"popup menu: no enabled item 32773; dismissed", true},
                 {L"menu 32771", L"popup menu: no enabled item 32771; dismissed", true},
                 {nullptr, L"popup menu: no answer waiting; dismissed", false}};
    // TakeOutput and TakeFaults empty what they return, so each case sees only its own report. A
    // refused answer counts as one fault, a missing one as none.
    for (const Case& c : cases) {
        if (c.answer) win::DialogScript::Push(c.answer);
        EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0);
        EXPECT_THAT(win::TakeOutput(), ElementsAre(c.report));
        EXPECT_EQ(win::TakeFaults().size(), c.refused ? 1u : 0u);
    }
    HWND owner = CreateLogWindow("owner", WS_POPUP, 0, 0, 10, 10);
    Log().clear();
    win::DialogScript::Push(L"menu 32772");
    // Without TPM_RETURNCMD the choice goes to the owner as WM_COMMAND and the return value only
    // tells success. The queue is pumped before the log is read, because the command arrives as a
    // posted message.
    EXPECT_TRUE(::TrackPopupMenu(*popup, 0, 0, 0, 0, owner, nullptr));
    win::PumpMessages();
    EXPECT_THAT(LogOf({"WM_COMMAND"}), ElementsAre("owner:WM_COMMAND"));
}

TEST_F(Controls, FileDialogsTakeTheScriptsFileAndAskBeforeReplacing)
{
    std::filesystem::path dir = suite::TestDir();
    // The file has to exist on disk, since that is what raises the replace question. "new" is
    // never created, so it raises none.
    std::ofstream(dir / "old.xml") << "x";
    std::wstring old = hostsys::windowsPath((dir / "old.xml").string());
    std::wstring fresh = hostsys::windowsPath((dir / "new").string());

    CFileDialog save(FALSE, L"xml", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"配置文件(*xml)|*.xml|");
    // The replace question finds a "file" entry next, which is no answer for a message box, and
    // falls back to its default. The entry stays in the script and answers the dialog when it asks
    // again.
    win::DialogScript::PushAll({L"file \"" + old + L"\"", L"file \"" + fresh + L"\""});
    EXPECT_EQ(save.DoModal(), IDOK);  // the replace question's default "no" keeps the dialog open
    // The name was given without an extension, so the dialog's default one is added: "new" becomes
    // "new.xml".
    EXPECT_EQ(save.GetPathName(), CString(fresh + L".xml"));
    EXPECT_EQ(save.GetFileExt(), L"xml");
    EXPECT_EQ(save.GetFileTitle(), L"new");
    EXPECT_EQ(win::TakeOutput().size(), 1u);

    CFileDialog replace(FALSE, L"xml", nullptr, OFN_OVERWRITEPROMPT);
    // 6 is IDYES, so the existing file is accepted at the first attempt.
    win::DialogScript::PushAll({L"file \"" + old + L"\"", L"answer 6"});
    EXPECT_EQ(replace.DoModal(), IDOK);
    EXPECT_EQ(replace.GetFileName(), L"old.xml");
    EXPECT_EQ(win::TakeOutput().size(), 1u);  // the question, answered yes

    CFileDialog open(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    // A bar separates the paths of a multiple selection. The same file named twice counts as two,
    // since duplicates are kept.
    win::DialogScript::Push(L"file \"" + old + L"|" + old + L"\"");
    EXPECT_EQ(open.DoModal(), IDOK);
    POSITION pos = open.GetStartPosition();
    int n = 0;
    // GetNextPathName moves the position on and sets it to null after the last path, which ends
    // the loop.
    while (pos) {
        open.GetNextPathName(pos);
        ++n;
    }
    EXPECT_EQ(n, 2);
    CFileDialog none(TRUE);
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_THAT(win::TakeOutput(), ElementsAre(L"open file dialog: no answer waiting; cancelled"));

    CColorDialog colour;
    win::DialogScript::Push(L"color 255,128,0");
    EXPECT_EQ(colour.DoModal(), IDOK);
    EXPECT_EQ(colour.GetColor(), RGB(255, 128, 0));
}

TEST_F(Controls, ImageListsCutBitmapsAndDrawWithTheirMasks)
{
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
    HGDIOBJ old = SelectObject(mem, strip);
    // The strip holds two images of 16 by 16. The blue pixel at (20, 4) belongs to the second one,
    // where it is (20 - 16, 4) = (4, 4).
    RECT all{0, 0, 32, 16}, dot{20, 4, 21, 5};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(mem, &all, magenta);
    FillRect(mem, &dot, blue);
    // A bitmap still selected into a device context cannot be used by the image list, so the old
    // one is put back before the strip is added.
    SelectObject(mem, old);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR8 | ILC_MASK, 2, 0);
    // The result is the index of the first new image; a width of 32 adds two at once. Magenta
    // becomes the transparent part of the mask.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);

    HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
    old = SelectObject(mem, target);
    RECT t{0, 0, 16, 16};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(mem, &t, white);
    // Only the blue pixel is drawn. The magenta around it is masked out, so (0, 0) keeps the white
    // of the background.
    EXPECT_TRUE(ImageList_Draw(list, 1, mem, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(mem, 4, 4), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(win::BitmapLog(target).back().Describe(), "Image 1 at 0,0,16,16 flags=0x1");
    // With two images the valid indexes are 0 and 1. This check must come before the icon is
    // added, as that fills index 2.
    EXPECT_FALSE(ImageList_Draw(list, 2, mem, 0, 0, ILD_NORMAL));
    // An icon named by resource has no bitmaps of its own and still takes the next slot.
    EXPECT_EQ(ImageList_AddIcon(list, LoadIconW(nullptr, MAKEINTRESOURCEW(203))), 2);
    // DeleteObject fails for a bitmap that is still selected, so the target is taken out before
    // the loop deletes it.
    SelectObject(mem, old);
    for (HGDIOBJ o : {(HGDIOBJ)strip, (HGDIOBJ)target, (HGDIOBJ)magenta, (HGDIOBJ)blue, (HGDIOBJ)white})
        DeleteObject(o);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(ImageList_Destroy(list));
}

// A parent that logs header and tool-tip notifications and can refuse a divider drag.
struct Parent {
    std::vector<std::string> log;
    bool refuseTrack = false;
    std::wstring tip = L"单元格文字";
};
// The window procedure gets no pointer to the test's data, so it finds its Parent here. Each test
// must set this to its own local before notifications arrive.
Parent* g_parent = nullptr;

LRESULT parentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NOTIFY) {
        auto* h = (NMHDR*)lp;
        switch (h->code) {
            // The return value matters here: nonzero forbids the drag, and the header then sends
            // neither track nor end messages.
            case HDN_BEGINTRACKW: g_parent->log.push_back("begintrack"); return g_parent->refuseTrack;
            case HDN_TRACKW: g_parent->log.push_back("track " + std::to_string(((NMHEADERW*)lp)->pitem->cxy)); return 0;
            case HDN_ENDTRACKW: g_parent->log.push_back("endtrack"); return 0;
            case HDN_ITEMCHANGEDW: g_parent->log.push_back("changed"); return 0;
            case HDN_ITEMCLICKW: g_parent->log.push_back("click " + std::to_string(((NMHEADERW*)lp)->iItem)); return 0;
            // The tip receives a pointer, not a copy, so the text lives in Parent and outlasts the
            // call.
            case TTN_GETDISPINFOW: ((NMTTDISPINFOW*)lp)->lpszText = (LPWSTR)g_parent->tip.c_str(); return 0;
            case TTN_SHOW: g_parent->log.push_back("show"); return 0;
            case TTN_POP: g_parent->log.push_back("pop"); return 0;
            default: return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND makeParent()
{
    WNDCLASSEXW wc;
    wc.lpfnWndProc = parentProc;
    wc.lpszClassName = L"NotifyParent";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, L"NotifyParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                           nullptr);
}

TEST_F(Controls, HeaderColumnsTrackTheirDividersUnlessTheParentRefuses)
{
    Parent p;
    g_parent = &p;
    HWND parent = makeParent();
    HWND header = CreateWindowExW(0, WC_HEADERW, L"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_FULLDRAG, 0, 0, 300, 20,
                                  parent, (HMENU)5, nullptr, nullptr);
    for (int i = 0; i < 2; ++i) {
        HDITEMW it;
        it.mask = HDI_TEXT | HDI_WIDTH;
        it.pszText = (LPWSTR)(i ? L"图层名称" : L"图层关键字");
        it.cxy = i ? 100 : 160;
        EXPECT_EQ(SendMessageW(header, HDM_INSERTITEMW, i, (LPARAM)&it), i);
    }
    // The divider lies at 160, the first column's width, and a press one pixel beside it still
    // grabs it. The pointer moves from 159 to 179, so the column grows by 20 to 180.
    win::MouseButton(header, WM_LBUTTONDOWN, 159, 5);
    win::MouseMove(header, 179, 5);
    win::MouseButton(header, WM_LBUTTONUP, 179, 5);
    HDITEMW got;
    got.mask = HDI_WIDTH;
    SendMessageW(header, HDM_GETITEMW, 0, (LPARAM)&got);
    EXPECT_EQ(got.cxy, 180);
    // HDS_FULLDRAG applies the width during the drag, giving the first "changed"; the second comes
    // with the release.
    EXPECT_THAT(p.log, ElementsAre("begintrack", "track 180", "changed", "endtrack", "changed"));
    p.log.clear();
    // The same gesture is now refused at the start: the width stays 180 and the release counts as
    // no click either. The click at 200 then falls into the second column, which spans 180 to 280.
    p.refuseTrack = true;
    win::MouseButton(header, WM_LBUTTONDOWN, 179, 5);
    win::MouseMove(header, 250, 5);
    win::MouseButton(header, WM_LBUTTONUP, 250, 5);
    SendMessageW(header, HDM_GETITEMW, 0, (LPARAM)&got);
    EXPECT_EQ(got.cxy, 180);
    win::Click(header, 200, 5);
    EXPECT_THAT(p.log, ElementsAre("begintrack", "click 1"));
    RECT r;
    SendMessageW(header, HDM_GETITEMRECT, 1, (LPARAM)&r);
    EXPECT_EQ(r.left, 180);
    EXPECT_EQ(r.right, 280);
}

TEST_F(Controls, TrackingToolTipsAskTheirTextAndShowWhereTheyAreTracked)
{
    Parent p;
    g_parent = &p;
    HWND parent = makeParent();
    HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    TTTOOLINFOW ti;
    // TTF_IDISHWND makes uId a window handle, TTF_TRACK leaves showing and hiding to the caller,
    // and TTF_ABSOLUTE puts the tip exactly at the tracked point, here 40,50.
    ti.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    ti.hwnd = parent;
    ti.uId = (UINT_PTR)parent;
    // No text is stored: the tip asks the window in hwnd with TTN_GETDISPINFO, which parentProc
    // answers from Parent::tip.
    ti.lpszText = LPSTR_TEXTCALLBACKW;
    EXPECT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, (LPARAM)&ti));
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 10000);
    // The position is set before activation, so the tip first appears where it belongs.
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(40, 50));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
    EXPECT_TRUE(IsWindowVisible(tip));
    RECT r;
    GetWindowRect(tip, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 50);
    wchar_t text[64];
    GetWindowTextW(tip, text, 64);
    EXPECT_STREQ(text, L"单元格文字");
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, (LPARAM)&ti);
    EXPECT_FALSE(IsWindowVisible(tip));
    // The request for the text is answered but not logged, so only showing and hiding appear.
    EXPECT_THAT(p.log, ElementsAre("show", "pop"));
}

}  // namespace
