// Mouse and keyboard through synthesised input: hit-test flags, check boxes, drag starts, selection,
// in-place editors and automatic editing.
#include "parcel/treelist/test/TreeListFixture.h"
#include "win/WinBase.h"

namespace treelisttest {
namespace {

// Drives the control with synthesised mouse and keyboard input, then checks the state it reports
// through messages and the notifications its parent recorded. Most tests start with Build, which
// creates the control, fills it and works out the coordinates used by the clicks, so it has to run
// before the item handles or the row position are used. The scrolling tests create a plain control
// of their own instead. Two parameterised suites reuse the same setup for hit-test positions and
// for the keys that end an edit. Tests that need a different parent answer install a handler after
// the setup.
class Input : public TreeListTest {
protected:
    // Columns 0 (100 wide) and 1 (80 wide) under a header; item "parent" with a child; check boxes.
    void Build(DWORD style, DWORD exStyle = 0)
    {
        Create(style, exStyle, 300, 200);
        AddColumn(L"name", 100);
        AddColumn(L"value", 80);
        parentItem = Insert(L"parent");
        // Nothing expands the parent here, so the child has no row until a test opens the branch;
        // row 1 is free for a further root item.
        child = Insert(L"child", parentItem);
        SetCell(parentItem, 1, L"v");
        // Client y of the middle of row 0. The header is taken to be as tall as a horizontal
        // scroll bar, and half a row is added, so a row height of 18 puts the point 9 pixels below
        // the header. The height is read after creation because check boxes can make the rows
        // taller.
        rowY = GetSystemMetrics(SM_CYHSCROLL) + (int)Send(TVM_GETITEMHEIGHT) / 2;
        // Painting measures the labels that hit testing reads.
        UpdateWindow(tree_);
    }
    // The message writes the flags into the structure and returns the item, so the flags are the
    // result and the handle is handed out on request; a null pointer skips it.
    UINT Hit(int x, int y, HTREEITEM* item = nullptr)
    {
        TVHITTESTINFO hit{};
        hit.pt = POINT{x, y};
        HTREEITEM h = (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)&hit);
        if (item) *item = h;
        return hit.flags;
    }
    // The control keeps its editor window after an edit ends and hides it, so a non-null result
    // does not mean that an edit is running. Tests ask IsWindowVisible for that.
    HWND Editor() { return (HWND)Send(TVM_GETEDITCONTROL); }
    std::wstring EditorText()
    {
        // Zero-filled, so the result is an empty string when there is no editor to read; longer
        // texts are cut at 299 characters.
        wchar_t buffer[300] = {};
        GetWindowTextW(Editor(), buffer, 300);
        return buffer;
    }

    // Null until Build has run. The tests that call Create directly leave these handles and the
    // row position unset.
    HTREEITEM parentItem = nullptr, child = nullptr;
    int rowY = 0;
};

struct HitCase {
    const char* name;
    int x;
    int rowOffset;  // rows below the first
    // Compared as a whole value, not bit by bit. Beyond column 0 the column number sits in the top
    // byte: column 1 adds 0x01000000 to the sub-item flag.
    UINT flags;
};

class HitFlags : public Input, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitFlags, ByPosition)
{
    Build(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES);
    // The longer text replaces the "v" from Build: x 105 then falls on the cell's label, while x
    // 178 is still inside column 1 but past the text.
    SetCell(parentItem, 1, L"value text");
    // Painting decides whether images were drawn; paint once.
    UpdateWindow(tree_);
    const HitCase& c = GetParam();
    // The parent is collapsed, so there is one row. With a row height of 18, offset 3 adds 54
    // pixels and lands on empty space, and offset -2 takes off 36 and lands above the rows.
    int y = rowY + c.rowOffset * (int)Send(TVM_GETITEMHEIGHT);
    EXPECT_EQ(c.flags, Hit(c.x, y)) << c.name;
}

// Row height 18 (check-box images 16 + 2); column 0 ends at 99, column 1 at 179; "parent" is 42 wide.
INSTANTIATE_TEST_SUITE_P(
    Positions, HitFlags,
    ::testing::Values(HitCase{"Button", 7, 0, TVHT_ONITEMBUTTON}, HitCase{"Indent", 16, 0, TVHT_ONITEMINDENT},
                      HitCase{"StateIcon", 25, 0, TVHT_ONITEMSTATEICON}, HitCase{"Label", 40, 0, TVHT_ONITEMLABEL},
                      HitCase{"Right", 95, 0, TVHT_ONITEMRIGHT},
                      HitCase{"SubLabel", 105, 0, (1u << 24) | TLHT_ONSUBITEMLABEL},
                      HitCase{"SubSpace", 178, 0, (1u << 24) | TLHT_ONSUBITEMSPACE},
                      HitCase{"PastColumns", 250, 0, TLHT_PASTCOLUMNS}, HitCase{"Nowhere", 40, 3, TVHT_NOWHERE},
                      HitCase{"ToRight", 400, 0, TVHT_TORIGHT}, HitCase{"Above", 40, -2, TVHT_ABOVE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, CheckBoxClicksCycleTheStateImage)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES);
    // Bits 12 to 15 of the state hold the state image index, so 0x1000 is image 1, the one a new
    // item starts with in this style.
    EXPECT_EQ(0x1000u, State(parentItem) & 0xF000);
    HIMAGELIST images = (HIMAGELIST)Send(TVM_GETIMAGELIST, TVSIL_STATE);
    ASSERT_NE(nullptr, images);
    // Index 0 stands for "no state image", so the three images leave 1 and 2 for the box to
    // alternate between.
    EXPECT_EQ(3, ImageList_GetImageCount(images));
    struct Step {
        // A click moves to the next image and goes back to 1 after the last. No image (0) becomes
        // 1, 1 becomes 2, 2 returns to 1, and 3, which is beyond the last image, also ends at 1.
        UINT before, after;
    } steps[] = {{0x0000, 0x1000}, {0x1000, 0x2000}, {0x2000, 0x1000}, {0x3000, 0x1000}};
    for (const Step& s : steps) {
        TVITEMW tv{};
        tv.mask = TVIF_STATE;
        tv.hItem = parentItem;
        tv.state = s.before;
        // The mask confines the write to the image index; the other state bits of the item keep
        // their values.
        tv.stateMask = 0xF000;
        Send(TVM_SETITEMW, 0, (LPARAM)&tv);
        // Drops what earlier rounds and the state change above recorded, so the count of one below
        // belongs to this click.
        Recorded().clear();
        win::Click(tree_, 25, rowY);
        EXPECT_EQ(s.after, State(parentItem) & 0xF000) << std::hex << s.before;
        ASSERT_EQ(1u, Of(TLN_CHECKCLICK).size());
        // The notification already carries the state after the click, not the one before it.
        EXPECT_EQ(s.after, Of(TLN_CHECKCLICK)[0].stateNew & 0xF000);
    }
}

TEST_F(Input, ToggleStateBitFlipsBitTwelve)
{
    // With this extended style a click inverts bit 12 instead of choosing the next image: 0x1000
    // becomes 0, then 0x1000 again, and 0x2000 is not reached.
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, TLX_TOGGLESTATEBIT);
    win::Click(tree_, 25, rowY);
    EXPECT_EQ(0u, State(parentItem) & 0xF000);
    win::Click(tree_, 25, rowY);
    EXPECT_EQ(0x1000u, State(parentItem) & 0xF000);
}

TEST_F(Input, ButtonTogglesAndClickSelects)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    win::Click(tree_, 7, rowY);
    EXPECT_TRUE(State(parentItem) & TVIS_EXPANDED);
    EXPECT_EQ(2, Send(TLM_GETROWCOUNT));
    // Without check boxes the label starts further left, so x 30 is on it; with them x 25 would
    // still be on the state image.
    win::Click(tree_, 30, rowY);
    EXPECT_EQ(parentItem, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    std::vector<Notification> clicks = Of(NM_CLICK);
    // The click on the button reports NM_CLICK as well, so the click on the label is the second
    // entry.
    ASSERT_EQ(2u, clicks.size());
    EXPECT_EQ(parentItem, clicks[1].itemNew);
    EXPECT_EQ((UINT)TVC_BYMOUSE, Of(TVN_SELCHANGEDW)[0].action);
}

TEST_F(Input, DragStartsOnceOnTheFirstMove)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    // Press and release are sent separately because the moves have to arrive while the button is
    // down.
    win::MouseButton(tree_, WM_LBUTTONDOWN, 30, rowY);
    // One pixel is enough to start the drag. The longer move that follows must not report a second
    // one.
    win::MouseMove(tree_, 31, rowY);
    win::MouseMove(tree_, 40, rowY + 5);
    win::MouseButton(tree_, WM_LBUTTONUP, 40, rowY + 5);
    std::vector<Notification> drags = Of(TVN_BEGINDRAGW);
    ASSERT_EQ(1u, drags.size());
    EXPECT_EQ(parentItem, drags[0].itemNew);
    EXPECT_EQ(2u, drags[0].action);
}

TEST_F(Input, NoDragWithDragDropDisabled)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_DISABLEDRAGDROP);
    // The same gesture starts a drag in the test above; here the style suppresses the
    // notification.
    win::MouseButton(tree_, WM_LBUTTONDOWN, 30, rowY);
    win::MouseMove(tree_, 31, rowY);
    win::MouseButton(tree_, WM_LBUTTONUP, 31, rowY);
    EXPECT_TRUE(Of(TVN_BEGINDRAGW).empty());
}

TEST_F(Input, MultiSelectClickOnASelectedItemLeavesItAlone)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT, TLX_MULTISELECT);
    HTREEITEM other = Insert(L"other");
    int h = (int)Send(TVM_GETITEMHEIGHT);
    win::Click(tree_, 30, rowY);
    // The simulated key stays down until it is released explicitly. Left down, it would turn the
    // last click of this test into a Ctrl click.
    win::SetKeyDown(VK_CONTROL, true);
    win::Click(tree_, 30, rowY + h);  // "other" is the second row (the parent is collapsed)
    win::SetKeyDown(VK_CONTROL, false);
    ASSERT_TRUE(State(parentItem) & TVIS_SELECTED);
    ASSERT_TRUE(State(other) & TVIS_SELECTED);
    // A plain click on one of several selected items keeps that item selected, makes it the caret
    // and clears the others.
    win::Click(tree_, 30, rowY);
    EXPECT_TRUE(State(parentItem) & TVIS_SELECTED);
    EXPECT_FALSE(State(other) & TVIS_SELECTED);
    EXPECT_EQ(parentItem, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
}

TEST_F(Input, ShiftClickSelectsTheRows)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT, TLX_MULTISELECT);
    HTREEITEM b = Insert(L"b");
    HTREEITEM c = Insert(L"c");
    int h = (int)Send(TVM_GETITEMHEIGHT);
    // The plain click sets the start of the range. The Shift click two rows further down then
    // selects rows 0 to 2 and moves the caret to the last of them.
    win::Click(tree_, 30, rowY);
    win::SetKeyDown(VK_SHIFT, true);
    win::Click(tree_, 30, rowY + 2 * h);
    win::SetKeyDown(VK_SHIFT, false);
    EXPECT_TRUE(State(parentItem) & TVIS_SELECTED);
    EXPECT_TRUE(State(b) & TVIS_SELECTED);
    EXPECT_TRUE(State(c) & TVIS_SELECTED);
    // The collapsed parent's hidden child follows it.
    EXPECT_TRUE(State(child) & TVIS_SELECTED);
    EXPECT_EQ(c, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    // Starting from TVI_ROOT, the search returns the first selected item of the tree.
    EXPECT_EQ((LRESULT)parentItem, Send(TVM_GETNEXTITEM, TLGN_NEXTSELECTED, (LPARAM)TVI_ROOT));
}

TEST_F(Input, KeyboardMovesTheCaret)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    HTREEITEM b = Insert(L"b");
    // win::Key names no window, so the control needs the focus before keys are sent.
    SetFocus(tree_);
    // Without a caret the movement starts from row 0.
    win::Key(VK_DOWN);
    EXPECT_EQ(b, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    win::Key(VK_UP);
    EXPECT_EQ(parentItem, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    // Right has two steps: on a collapsed item it expands it and leaves the caret, and on an
    // expanded one it moves to the first child.
    win::Key(VK_RIGHT);
    EXPECT_TRUE(State(parentItem) & TVIS_EXPANDED);
    win::Key(VK_RIGHT);
    EXPECT_EQ(child, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    // Backspace moves the caret from the child to its parent and does not collapse the branch, so
    // three rows remain for the End key.
    win::Key(VK_BACK);
    EXPECT_EQ(parentItem, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    win::Key(VK_END);
    // The rows are now parent 0, child 1 and b 2, so End reaches row 2.
    EXPECT_EQ(2, Send(TLM_GETROWOFITEM, 0, Send(TVM_GETNEXTITEM, TVGN_CARET)));
    win::Key(VK_LEFT);
    EXPECT_EQ(b, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET)) << "a root item has no parent row to go to";
    EXPECT_FALSE(Of(TVN_KEYDOWN).empty());
}

TEST_F(Input, CtrlPageDownScrollsWithoutMovingTheSelection)
{
    Create(0, 0, 200, 100);
    for (int i = 0; i < 30; ++i) Insert(L"row");
    HTREEITEM first = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_ROOT);
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)first);
    SetFocus(tree_);
    int page = (int)Send(TVM_GETVISIBLECOUNT);
    win::SetKeyDown(VK_CONTROL, true);
    win::Key(VK_NEXT);
    win::SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(first, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    // Ctrl with Page Down scrolls a full page without overlap: with five visible rows, row 5
    // becomes the first visible one while the caret stays on row 0.
    EXPECT_EQ(page, Send(TLM_GETROWOFITEM, 0, Send(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
}

TEST_F(Input, WheelScrollsTwoRowsPerNotch)
{
    Create(0, 0, 200, 100);
    for (int i = 0; i < 30; ++i) Insert(L"row");
    SetFocus(tree_);
    // Three notches towards the user at two rows a notch bring row 6 to the top. With Ctrl held,
    // the further notch below leaves it there.
    win::MouseWheel(tree_, 10, 30, -3 * WHEEL_DELTA);
    EXPECT_EQ(6, Send(TLM_GETROWOFITEM, 0, Send(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
    win::SetKeyDown(VK_CONTROL, true);
    win::MouseWheel(tree_, 10, 30, -WHEEL_DELTA);
    win::SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(6, Send(TLM_GETROWOFITEM, 0, Send(TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE)));
}

TEST_F(Input, HorizontalScrollLimit)
{
    Create(0, 0, 100, 100);
    AddColumn(L"wide", 300);
    Insert(L"a");
    // The requested position 1000 lies far beyond the scroll range, so the control has to clamp
    // it.
    Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000));
    RECT r = ItemRect((HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_ROOT), 0x80);
    RECT client;
    // The client area is measured because it can differ from the window size. Halving before
    // subtracting matters for odd widths: 101 takes off 50 twice and gives 199, not 198.
    GetClientRect(tree_, &client);
    // The last edge (299) less half the client width twice; 199 for a client 100 wide.
    EXPECT_EQ(-(299 - client.right / 2 - client.right / 2), r.left);
}

struct EditCase {
    const char* name;
    UINT key;           // key that ends the edit
    std::wstring cell;  // text the cell keeps
};

class TypedEdit : public Input, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TypedEdit, LetterOpensAnEditor)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS, TLX_CELLSELECT);
    // Column 1 gets a plain text editor that opens by itself; the cell is then selected so that
    // the typed letter goes to it.
    Send(TLM_SETCOLUMNAUTOEDIT, TLAUTOEDIT(TLE_EDIT, 1, 0, 0), 0);
    Send(TLM_SELECTCELL, 1, (LPARAM)parentItem);
    SetFocus(tree_);
    win::Key('A');
    ASSERT_NE(nullptr, Editor());
    EXPECT_TRUE(IsWindowVisible(Editor()));
    // The letter that opens the editor also replaces the old text "v"; the result is not "va".
    EXPECT_EQ(L"a", EditorText());
    win::Key(GetParam().key);
    EXPECT_FALSE(IsWindowVisible(Editor()));
    EXPECT_EQ(GetParam().cell, Text(parentItem, 1));
    std::vector<Notification> ends = Of(TVN_ENDLABELEDITW);
    // Ending by key also hides the editor and moves the focus, yet the end of the edit is reported
    // once.
    ASSERT_EQ(1u, ends.size());
    EXPECT_EQ(1, ends[0].columnNew);
    EXPECT_EQ(GetParam().key == VK_RETURN ? L"a" : L"<none>", ends[0].text);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedEdit,
                         ::testing::Values(EditCase{"EnterStores", VK_RETURN, L"a"},
                                           EditCase{"EscapeKeeps", VK_ESCAPE, L"v"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, LosingTheFocusAcceptsTheEdit)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS, TLX_CELLSELECT);
    // The first argument is the column, so the editor opens on the cell "v" rather than on the
    // label.
    HWND editor = (HWND)Send(TVM_EDITLABELW, 1, (LPARAM)parentItem);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(editor, GetFocus());
    EXPECT_EQ(L"v", EditorText());
    SetWindowTextW(editor, L"typed");
    // Setting the window text stores nothing in the cell. Moving the focus away is what ends the
    // edit and accepts the text.
    SetFocus(parent_);
    EXPECT_EQ(L"typed", Text(parentItem, 1));
    EXPECT_FALSE(IsWindowVisible(editor));
    EXPECT_EQ(editor, Editor()) << "the editor stays, hidden, until the next edit";
}

TEST_F(Input, TrackSelectMovesTheHotMark)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_TRACKSELECT, TLX_CELLSELECT);
    win::MouseMove(tree_, 30, rowY);
    EXPECT_EQ((LRESULT)parentItem, Send(TVM_GETNEXTITEM, TVGN_DROPHILITE));
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TLGN_HOTCOLUMN));
    POINT p = LabelPoint(parentItem, 1);
    win::MouseMove(tree_, p.x, p.y);
    EXPECT_EQ(1, Send(TVM_GETNEXTITEM, TLGN_HOTCOLUMN));
    // There is no column 7: the message answers 0 and also removes the existing mark, so no item
    // is hot afterwards.
    EXPECT_EQ(0, Send(TLM_SETHOTCELL, 7, (LPARAM)parentItem));
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TVGN_DROPHILITE));
}

TEST_F(Input, EnsureVisibleExpandsTheAncestors)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    EXPECT_EQ(-1, Send(TLM_GETROWOFITEM, 0, (LPARAM)child));
    // Answers 0 because an ancestor had to be expanded. The second call finds the row already
    // there and answers 1.
    EXPECT_EQ(0, Send(TVM_ENSUREVISIBLE, 0, (LPARAM)child));
    EXPECT_EQ(1, Send(TLM_GETROWOFITEM, 0, (LPARAM)child));
    EXPECT_EQ(1, Send(TVM_ENSUREVISIBLE, 0, (LPARAM)child));
}

TEST_F(Input, RejectedTextIsNotStored)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
    // Here a nonzero answer to the end notification rejects the text, so the label stays "parent"
    // although Return was pressed.
    SetHandler([](NMHDR* h) -> LRESULT { return h->code == TVN_ENDLABELEDITW; });
    HWND editor = (HWND)Send(TVM_EDITLABELW, 0x80000000u, (LPARAM)parentItem);
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(L"parent", EditorText());
    SetWindowTextW(editor, L"changed");
    win::Key(VK_RETURN);
    EXPECT_EQ(L"parent", Text(parentItem));
}

TEST_F(Input, BeginEditCancelledByTheParent)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS);
    // A nonzero answer to the begin notification cancels the edit, and the message then returns no
    // editor.
    SetHandler([](NMHDR* h) -> LRESULT { return h->code == TVN_BEGINLABELEDITW; });
    EXPECT_EQ(0, Send(TVM_EDITLABELW, 0, (LPARAM)parentItem));
    // The expression is 0 exactly when the count is 2, that is, when the parent and child are both
    // still there.
    EXPECT_EQ(0, Send(TVM_GETCOUNT) == 2 ? 0 : 1);
}

TEST_F(Input, NoEditorWithoutEditLabels)
{
    Build(TVS_HASBUTTONS);
    EXPECT_EQ(0, Send(TVM_EDITLABELW, 0, (LPARAM)parentItem));
}

TEST_F(Input, CycleModeStepsThroughTheChoices)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS, TLX_CELLSELECT);
    static const wchar_t choices[] = L"A|B|C";
    Send(TLM_SETCOLUMNAUTOEDIT, TLAUTOEDIT(TLE_CYCLE, 1, L'|', 0), (LPARAM)choices);
    // The image follows the choice: base 10 plus the index in the list, so "A" shows image 10 and
    // "B" image 11.
    EXPECT_EQ(1, Send(TLM_SETCOLUMNIMAGEBASE, 1, 10));
    Send(TLM_SELECTCELL, 1, (LPARAM)parentItem);
    SetFocus(tree_);
    struct Step {
        const wchar_t* before;
        const wchar_t* after;
        // The last choice wraps round to the first, and a text that is not in the list also goes
        // to the first.
        int image;
    } steps[] = {{L"C", L"A", 10}, {L"A", L"B", 11}, {L"none", L"A", 10}};
    for (const Step& s : steps) {
        SetCell(parentItem, 1, s.before);
        win::Key(VK_RETURN);
        EXPECT_EQ(s.after, Text(parentItem, 1));
        TVITEMW tv{};
        tv.mask = TVIF_IMAGE | TLIF_COLUMN;
        tv.hItem = parentItem;
        // With TLIF_COLUMN in the mask this field carries the column number instead of a child
        // count.
        tv.cChildren = 1;
        Send(TVM_GETITEMW, 0, (LPARAM)&tv);
        EXPECT_EQ(s.image, tv.iImage);
    }
}

TEST_F(Input, DropListEditorSelectsTheCurrentChoice)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS, TLX_CELLSELECT);
    // With separator 0 the choices are divided by null characters. The written final one and the
    // literal's own terminator together form the empty entry that ends the list.
    static const wchar_t choices[] = L"one\0two\0three\0";
    Send(TLM_SETCOLUMNAUTOEDIT, TLAUTOEDIT(TLE_DROPLIST | TLE_DBLCLICK, 1, 0, 0), (LPARAM)choices);
    Send(TLM_SETCOLUMNIMAGEBASE, 1, 0);
    SetCell(parentItem, 1, L"two");
    POINT p = LabelPoint(parentItem, 1);
    win::DoubleClick(tree_, p.x, p.y);
    HWND editor = Editor();
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(3, SendMessageW(editor, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, SendMessageW(editor, CB_GETCURSEL, 0, 0));
    SendMessageW(editor, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no notification to the owner, so the accept command is delivered by hand
    // to make the control store the choice.
    SendMessageW(tree_, WM_COMMAND, MAKEWPARAM(TREELIST_EDITOR_ID, TLEN_ACCEPT), (LPARAM)editor);
    EXPECT_EQ(L"three", Text(parentItem, 1));
    EXPECT_EQ(tree_, GetFocus());
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE | TLIF_COLUMN;
    tv.hItem = parentItem;
    tv.cChildren = 1;
    Send(TVM_GETITEMW, 0, (LPARAM)&tv);
    // The image base is 0, so the image equals the index of the choice: "three" is 2.
    EXPECT_EQ(2, tv.iImage);
}

TEST_F(Input, ParentDestroyingTheControlInsideANotification)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    HWND tree = tree_;
    SetHandler([tree](NMHDR* h) -> LRESULT {
        // Destroys the control halfway through its own click handling. It must then stop without
        // touching the item or sending NM_CLICK.
        if (h->code == TVN_SELCHANGINGW) DestroyWindow(tree);
        return 0;
    });
    win::Click(tree_, 30, rowY);
    EXPECT_FALSE(IsWindow(tree_));
    EXPECT_TRUE(Of(NM_CLICK).empty());
}

TEST_F(Input, ParentCallingBackInsideNotificationsFindsTheLockFree)
{
    Build(TVS_HASBUTTONS | TVS_LINESATROOT);
    HWND tree = tree_;
    int calls = 0;
    SetHandler([&, tree](NMHDR* h) -> LRESULT {
        if (h->code == TVN_SELCHANGEDW || h->code == NM_CLICK) {
            ++calls;
            // These calls re-enter the control while it waits for the parent's answer. They
            // succeed only if it holds no lock and its tree is consistent while it notifies.
            EXPECT_EQ(2, SendMessageW(tree, TVM_GETCOUNT, 0, 0));
            EXPECT_NE(0, SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
            TVITEMW tv{};
            tv.mask = TVIF_STATE;
            tv.hItem = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
            tv.stateMask = 0xFFFF;
            EXPECT_EQ(1, SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv));
        }
        return 0;
    });
    win::Click(tree_, 30, rowY);
    // One call for the changed selection and one for the click.
    EXPECT_EQ(2, calls);
}

}  // namespace
}  // namespace treelisttest
