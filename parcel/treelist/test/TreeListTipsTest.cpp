// Tool tips on the session clock: a clipped label's tip, its end once the mouse has left, and a tip the
// parent supplies with a delay.
#include "parcel/treelist/test/TreeListFixture.h"

namespace treelisttest {
namespace {

// Fixture with one label that cannot fit: 35 characters at 7 pixels need 245, and the first column
// is 60 wide. Tests call Build first, as item and tip are null until then.
class Tips : public TreeListTest {
protected:
    void Build(DWORD exStyle)
    {
        Create(0, exStyle, 300, 150);
        AddColumn(L"name", 60);
        AddColumn(L"value", 100);
        item = Insert(L"a label far too long for its column");
        UpdateWindow(tree_);
        tip = (HWND)Send(TVM_GETTOOLTIPS);
        // A fatal assertion returns from Build alone, so the calling test would still go on.
        ASSERT_NE(nullptr, tip);
    }
    std::wstring TipText()
    {
        wchar_t buffer[300] = {};
        TTTOOLINFOW ti{};
        // The tool is looked up by hwnd and uId together, and here both are the tree's handle. If
        // nothing is written, the zeroed buffer reads as an empty string.
        ti.hwnd = tree_;
        ti.uId = (UINT_PTR)tree_;
        ti.lpszText = buffer;
        SendMessageW(tip, TTM_GETTEXTW, 300, (LPARAM)&ti);
        return buffer;
    }
    HTREEITEM item = nullptr;
    HWND tip = nullptr;
};

TEST_F(Tips, ClippedLabelShowsAndGoesOnceTheMouseLeaves)
{
    Build(0);
    POINT p = LabelPoint(item);
    win::MouseMove(tree_, p.x, p.y);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(L"a label far too long for its column", TipText());
    // The point lies outside the 300 by 150 tree. The tip is checked after the session clock has
    // moved on, so no real time passes.
    win::MouseMove(parent_, 350, 250);
    win::AdvanceClock(1500);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(Tips, LabelThatFitsGetsNoTip)
{
    Build(0);
    HTREEITEM shortItem = Insert(L"ok");
    UpdateWindow(tree_);
    POINT p = LabelPoint(shortItem);
    win::MouseMove(tree_, p.x, p.y);
    EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(Tips, ParentSuppliesTheTextAfterADelay)
{
    Build(TLX_TIPNOTIFY);
    // Static, so the captureless lambda can name it and the pointer stays valid after the handler
    // has returned.
    static wchar_t custom[] = L"from the parent";
    SetHandler([](NMHDR* h) -> LRESULT {
        if (h->code != TLN_GETTIPTEXT) return 0;
        NMTREEVIEWW* nm = (NMTREEVIEWW*)h;
        nm->itemNew.pszText = custom;
        nm->itemNew.mask |= TLIF_TIPDELAY;
        // With TLIF_TIPDELAY set, lParam carries the delay in milliseconds. The tip is still
        // hidden after 500 and visible after 500 + 500.
        nm->itemNew.lParam = 1000;
        return 1;
    });
    POINT p = LabelPoint(item);
    win::MouseMove(tree_, p.x, p.y);
    EXPECT_FALSE(IsWindowVisible(tip));
    win::AdvanceClock(500);
    EXPECT_FALSE(IsWindowVisible(tip));
    win::AdvanceClock(500);
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(L"from the parent", TipText());
    ASSERT_FALSE(Of(TLN_GETTIPTEXT).empty());
    EXPECT_EQ(item, Of(TLN_GETTIPTEXT)[0].itemNew);
}

TEST_F(Tips, NoToolTipWindowWithNoToolTips)
{
    Create(TVS_NOTOOLTIPS);
    EXPECT_EQ(0, Send(TVM_GETTOOLTIPS));
}

}  // namespace
}  // namespace treelisttest
