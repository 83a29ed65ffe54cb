// CTreeListCtrl and CMyTreeListCtrl on a control created through them.
#include "parcel/treelist/TreeListCtrl.h"
#include "parcel/treelist/test/TreeListFixture.h"
#include "win/AdUiDockControlBar.h"

namespace treelisttest {
namespace {

// Fixture that owns the wrapper objects, where the other tests create the control directly. Make
// builds a CTreeListCtrl, and the palette test builds its own CMyTreeListCtrl.
class Wrappers : public TreeListTest {
protected:
    // The wrappers go first, so they are gone before the base fixture takes down what it holds.
    void TearDown() override
    {
        ctrl.reset();
        palette.reset();
        TreeListTest::TearDown();
    }
    CTreeListCtrl& Make(DWORD style = TVS_HASBUTTONS | TVS_EDITLABELS)
    {
        ctrl = std::make_unique<CTreeListCtrl>();
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(ctrl->Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 240, 120), CWnd::FromHandle(parent_), 123));
        // Lets the fixture's Send reach the same control as the wrapper, so a test can check one
        // against the other.
        tree_ = ctrl->m_hWnd;
        return *ctrl;
    }
    std::unique_ptr<CTreeListCtrl> ctrl;
    std::unique_ptr<CMyTreeListCtrl> palette;
};

TEST_F(Wrappers, RunTimeClassAndWindowClass)
{
    CTreeListCtrl& c = Make();
    EXPECT_STREQ("CTreeListCtrl", c.GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(c.IsKindOf(RUNTIME_CLASS(CWnd)));
    wchar_t name[32];
    GetClassNameW(c.m_hWnd, name, 32);
    EXPECT_STREQ(L"TreeList", name);
}

TEST_F(Wrappers, AutomaticColumnIsAsWideAsTheControl)
{
    CTreeListCtrl& c = Make();
    // No width is given, which makes the column automatic.
    EXPECT_EQ(0, c.InsertColumn(0, L"h"));
    RECT client;
    ::GetClientRect(c.m_hWnd, &client);
    EXPECT_EQ(client.right, Send(TLM_GETCOLUMNWIDTH, 0));
    // A fixed column added later does not shrink it (the share counts the fixed columns already there).
    EXPECT_EQ(1, c.InsertColumn(1, L"fixed", 0, 50));
    EXPECT_EQ(client.right, Send(TLM_GETCOLUMNWIDTH, 0));
    EXPECT_EQ(50, Send(TLM_GETCOLUMNWIDTH, 1));
    EXPECT_EQ(2, c.InsertColumn(2, L"auto"));
    // The two automatic columns now share what the fixed one leaves: in a client area 240 wide,
    // 240 - 50 = 190 between them.
    EXPECT_EQ(client.right - 50, Send(TLM_GETCOLUMNWIDTH, 0) + Send(TLM_GETCOLUMNWIDTH, 2));
}

TEST_F(Wrappers, CellTextsAndStates)
{
    CTreeListCtrl& c = Make(TVS_HASBUTTONS | TVS_CHECKBOXES);
    c.InsertColumn(0, L"name", 0, 100);
    c.InsertColumn(1, L"value", 0, 100);
    HTREEITEM item = c.InsertItem(L"first");
    ASSERT_NE(nullptr, item);
    // A cell never set in an existing column gives an empty string, while a column that does not
    // exist gives null, as checked below with column 5.
    LPCTSTR unset = c.GetItemText(item, 1);
    ASSERT_NE(nullptr, unset);
    EXPECT_STREQ(L"", unset);
    EXPECT_EQ(0, c.SetItemText(item, L"v1", 1));
    EXPECT_STREQ(L"v1", c.GetItemText(item, 1));
    // The overload without a column returns a string object, not a pointer. It is copied within
    // the same expression, before the temporary goes.
    EXPECT_EQ(L"first", std::wstring(c.GetItemText(item).GetString()));
    EXPECT_EQ(0, c.SetItem(item, 1, TVIF_TEXT | TVIF_IMAGE, L"v2", 3, 3, 0, 0, 0));
    EXPECT_STREQ(L"v2", c.GetItemText(item, 1));
    EXPECT_EQ(-1, c.SetItemText(item, L"x", 5));
    EXPECT_EQ(nullptr, c.GetItemText(item, 5));
    // Check states through the tree-view calls.
    EXPECT_FALSE(c.GetCheck(item));
    c.SetCheck(item, TRUE);
    EXPECT_TRUE(c.GetCheck(item));
    c.SelectItem(item);
    EXPECT_EQ((UINT)TVIS_SELECTED, c.GetItemState(item, TVIS_SELECTED, 0));
    HTREEITEM kid = c.InsertItem(L"kid", item);
    EXPECT_TRUE(c.ItemHasChildren(item));
    EXPECT_EQ(kid, c.GetChildItem(item));
}

// Create is never called, so there is no window behind the object and the calls return zero or
// null. The 0 from InsertColumn is therefore no proof that a column exists.
TEST_F(Wrappers, FailedCreateLeavesCallsFailing)
{
    CTreeListCtrl c;
    EXPECT_EQ(0, c.InsertColumn(0, L"h"));
    EXPECT_EQ(nullptr, c.GetItemText(nullptr, 0));
    EXPECT_EQ(0u, c.GetItemState(nullptr, 0xFF, 0));
}

TEST_F(Wrappers, PaletteListGivesTheKeyboardToTheDrawingWhenLeft)
{
    palette = std::make_unique<CMyTreeListCtrl>();
    ASSERT_TRUE(palette->Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(10, 10, 210, 110),
                                CWnd::FromHandle(parent_), 135));
    EXPECT_EQ(0, palette->m_trackResult);
    win::MouseMove(palette->m_hWnd, 20, 20);
    // The first mouse move sets m_trackResult, which was 0 until then.
    EXPECT_NE(0, palette->m_trackResult);
    SetFocus(palette->m_hWnd);
    // Leaving onto its own area (the header lies inside the client rectangle) keeps the focus.
    POINT inside{5, 5};
    ClientToScreen(palette->m_hWnd, &inside);
    SetCursorPos(inside.x, inside.y);
    // The message is sent by hand, so the cursor position set just before decides whether the
    // mouse counts as gone.
    SendMessageW(palette->m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(palette->m_hWnd, GetFocus());
    // Far outside the 200 by 100 list, so this time the focus passes to the drawing view.
    SetCursorPos(1000, 900);
    SendMessageW(palette->m_hWnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(acedGetAcadDwgView()->m_hWnd, GetFocus());
    // A nonzero answer tells Windows that the background needs no further erasing.
    EXPECT_NE(0, SendMessageW(palette->m_hWnd, WM_ERASEBKGND, 0, 0));
}

}  // namespace
}  // namespace treelisttest
