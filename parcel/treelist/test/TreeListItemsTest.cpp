// The item store through its messages: limits and sizes, table growth, insert positions, sorted
// insertion, deletion and collapse with their notifications, and parents that call back into the control.
#include "parcel/treelist/test/TreeListFixture.h"

#include <functional>

namespace treelisttest {
namespace {

using Items = TreeListTest;

// Checks the item store through the control's messages: what is stored or clamped, where items
// land, which handles they get, and which notifications a change sends and in what order. Tests
// usually create a control, insert items, clear the recorded notifications where the sequence
// matters, send one message and read the result back. Child lists are read by taking the first
// child and following the next sibling. Several tests install a parent handler or a comparer that
// changes or destroys the control in mid-operation and then check that the operation ends in a
// defined state. Columns, cell data and insert marks are covered towards the end.
struct LimitCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The value -999 means that the return value is not compared.
    LRESULT result;
    UINT readBack;  // message reading the stored value, 0 = none
    LRESULT stored;
};

class Limits : public TreeListTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, StoreClampedValues)
{
    Create(TVS_HASBUTTONS);
    const LimitCase& c = GetParam();
    LRESULT r = Send(c.message, c.wParam, c.lParam);
    // The height messages return the previous height, which depends on the font, so their cases
    // leave it out and check the stored value.
    if (c.result != -999) {
        EXPECT_EQ(c.result, r);
    }
    if (c.readBack) {
        // The colour case reads back with the index it wrote, since the getter takes one too. The
        // other getters get 0: after setting an indent of 2, the 2 is not passed on.
        EXPECT_EQ(c.stored, Send(c.readBack, c.wParam < 11 && c.message == TVM_SETBKCOLOR ? c.wParam : 0));
    }
}

// Setting the indent returns the old value 19, while the getter shows the clamped one: 2 becomes 5
// and 100 becomes 64. A height of 300 is cut to 256, and 17 is rounded down to the even 16. The
// oversized data request answers -1 and leaves the size at 0, and colour index 11 answers
// 0xFFFFFFFF without storing anything to read back.
INSTANTIATE_TEST_SUITE_P(
    Messages, Limits,
    ::testing::Values(LimitCase{"IndentMin", TVM_SETINDENT, 2, 0, 19, TVM_GETINDENT, 5},
                      LimitCase{"IndentMax", TVM_SETINDENT, 100, 0, 19, TVM_GETINDENT, 64},
                      LimitCase{"HeightMax", TVM_SETITEMHEIGHT, 300, 0, -999, TVM_GETITEMHEIGHT, 256},
                      LimitCase{"HeightEven", TVM_SETITEMHEIGHT, 17, 0, -999, TVM_GETITEMHEIGHT, 16},
                      LimitCase{"DataSizeTooBig", TLM_SETITEMDATASIZE, 0, 0x1000001, -1, TLM_GETITEMDATASIZE, 0},
                      LimitCase{"DataSize", TLM_SETITEMDATASIZE, 0, 256, 256, TLM_GETITEMDATASIZE, 256},
                      LimitCase{"ColourIndexBeyond", TVM_SETBKCOLOR, 11, 0x123456, 0xFFFFFFFF, 0, 0},
                      LimitCase{"ColourSet", TVM_SETBKCOLOR, TLC_GRID, 0x123456, 0xF0F0F0, TVM_GETBKCOLOR, 0x123456},
                      LimitCase{"NextItemCode11", TVM_GETNEXTITEM, 11, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Items, OddHeightKeptWithExtendedStyle)
{
    Create(0, TLX_ODDHEIGHT);
    // The same 17 becomes 16 without the extended style.
    Send(TVM_SETITEMHEIGHT, 17);
    EXPECT_EQ(17, Send(TVM_GETITEMHEIGHT));
}

TEST_F(Items, DataSizeFixedOnceItemsExist)
{
    Create(0);
    Insert(L"a");
    // The data is part of the item, so its size can change only while the tree is empty. The
    // refused call answers 0 and the size stays 0.
    EXPECT_EQ(0, Send(TLM_SETITEMDATASIZE, 0, 256));
    EXPECT_EQ(0, Send(TLM_GETITEMDATASIZE));
}

TEST_F(Items, UserDataIsZeroedBytesOfTheItem)
{
    Create(0);
    HTREEITEM none = Insert(L"before");
    // With a data size of 0 an item has no user data, and the message returns null.
    EXPECT_EQ(0, Send(TLM_GETITEMDATA, 0, (LPARAM)none));
    // Empties the tree, because the size is refused as long as an item exists.
    Send(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
    ASSERT_EQ(256, Send(TLM_SETITEMDATASIZE, 0, 256));
    HTREEITEM a = Insert(L"a");
    unsigned char* data = (unsigned char*)Send(TLM_GETITEMDATA, 0, (LPARAM)a);
    ASSERT_NE(nullptr, data);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(0, data[i]);
    // Writes the last byte of the first item. The second item must still read 0 there, which shows
    // that the blocks do not overlap and that a new one starts zeroed.
    data[255] = 7;
    HTREEITEM b = Insert(L"b");
    EXPECT_EQ(0, ((unsigned char*)Send(TLM_GETITEMDATA, 0, (LPARAM)b))[255]);
}

TEST_F(Items, ColourBackToDefault)
{
    Create(0);
    Send(TVM_SETBKCOLOR, TLC_BACKGROUND, RGB(1, 2, 3));
    // The value -1 drops the custom colour. The return value is the colour that was set, and the
    // next read gives the system colour again.
    EXPECT_EQ((LRESULT)RGB(1, 2, 3), Send(TVM_SETBKCOLOR, TLC_BACKGROUND, -1));
    EXPECT_EQ((LRESULT)GetSysColor(COLOR_WINDOW), Send(TVM_GETBKCOLOR, TLC_BACKGROUND));
}

TEST_F(Items, DefaultColoursFollowTheFormulas)
{
    Create(0);
    COLORREF odd = GetSysColor(COLOR_INFOBK), h = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ((LRESULT)odd, Send(TVM_GETBKCOLOR, TLC_ODDROW));
    // Seven parts of the odd-row colour are mixed with one part of the highlight. Shifting by 3
    // divides each channel by 8, and the mask removes bits that slid in from the neighbouring
    // channel. Two channels of 0xFF give 31 * 7 + 31 = 248, so no channel can carry into the next.
    EXPECT_EQ((LRESULT)(((odd >> 3) & 0x1F1F1F) * 7 + ((h >> 3) & 0x1F1F1F)), Send(TVM_GETBKCOLOR, TLC_ROWMARKODD));
    // The exclusive or inverts the blue channel: black window text gives pure blue.
    EXPECT_EQ((LRESULT)(GetSysColor(COLOR_WINDOWTEXT) ^ 0xFF0000), Send(TVM_GETBKCOLOR, TLC_HOTTEXT));
    // An odd-row colour too close to the even one moves its blue channel.
    Send(TVM_SETBKCOLOR, TLC_EVENROW, GetSysColor(COLOR_INFOBK));
    // Blue is the highest of the three bytes, so this takes 8 off it: an info colour of 0xE1FFFF
    // becomes 0xD9FFFF.
    EXPECT_EQ((LRESULT)(odd - 0x080000), Send(TVM_GETBKCOLOR, TLC_ODDROW));
}

TEST_F(Items, TablesGrowTwiceForSixtyFiveItems)
{
    Create(0);
    for (int i = 0; i < 65; ++i) ASSERT_NE(nullptr, Insert(L"x"));
    EXPECT_EQ(65, Send(TVM_GETCOUNT));
    // Handles are slot numbers: the 65th item took slot 65 of a table of 160 (slot 0 unused).
    HTREEITEM last = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0);
    EXPECT_EQ((HTREEITEM)65, last);
    // Adds 94 items to the 65. The 159 items then fill slots 1 to 159, the last of the table, and
    // the newest handle equals the count.
    for (int i = 65; i < 159; ++i) Insert(L"y");
    EXPECT_EQ((HTREEITEM)159, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0));
}

TEST_F(Items, FreedHandleIsReusedAfterTheSlotsBehind)
{
    Create(0);
    HTREEITEM a = Insert(L"a");
    Insert(L"b");
    ASSERT_EQ(1, Send(TVM_DELETEITEM, 0, (LPARAM)a));
    // A freed handle is recognised as such and reads as state 0.
    EXPECT_EQ(0u, State(a));
    for (int i = 0; i < 62; ++i)  // slots 3..64
        Insert(L"fill");
    // Slot 1 was free all along, but the search went on behind the last item used. After slots 2
    // to 64 are taken it comes round to slot 1, so an old handle value can name a new item.
    EXPECT_EQ(a, Insert(L"again"));
}

struct PlaceCase {
    const char* name;
    HTREEITEM after;
    std::vector<std::wstring> order;
};

class Places : public TreeListTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Places, InsertPositions)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"a", p);
    Insert(L"b", p);
    Insert(L"c", p);
    // The three children exist already, so the position under test decides where "new" goes among
    // a, b and c.
    Insert(L"new", p, GetParam().after);
    std::vector<std::wstring> order;
    for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)p); k;
         k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
        order.push_back(Text(k));
    EXPECT_EQ(GetParam().order, order);
}

// TLI_INDEX counts from 0: index 1 puts the item between a and b. An index beyond the end and a
// handle that names no item both append.
INSTANTIATE_TEST_SUITE_P(Messages, Places,
                         ::testing::Values(PlaceCase{"First", TVI_FIRST, {L"new", L"a", L"b", L"c"}},
                                           PlaceCase{"Last", TVI_LAST, {L"a", L"b", L"c", L"new"}},
                                           PlaceCase{"Index0", TLI_INDEX(0), {L"new", L"a", L"b", L"c"}},
                                           PlaceCase{"Index1", TLI_INDEX(1), {L"a", L"new", L"b", L"c"}},
                                           PlaceCase{"Index50", TLI_INDEX(50), {L"a", L"b", L"c", L"new"}},
                                           PlaceCase{
                                               "Unknown", (HTREEITEM)(ULONG_PTR)0x7777, {L"a", L"b", L"c", L"new"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Items, BeforeAndAfterTheNamedItem)
{
    Create(0);
    HTREEITEM a = Insert(L"a");
    HTREEITEM b = Insert(L"b");
    // With these two positions the parent argument names a sibling. The list grows from a, b to a,
    // x, b, and the next insertion makes it a, y, x, b.
    Insert(L"x", b, TLI_BEFOREPARENT);
    Insert(L"y", a, TLI_AFTERPARENT);
    std::vector<std::wstring> order;
    for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_ROOT); k;
         k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
        order.push_back(Text(k));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"y", L"x", L"b"}), order);
}

TEST_F(Items, SortedInsertionIgnoresCaseAndPutsEqualsBefore)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"beta", p, TVI_SORT);
    Insert(L"Alpha", p, TVI_SORT);
    Insert(L"gamma", p, TVI_SORT);
    // "BETA" equals the stored "beta" when case is ignored, and an equal text goes in front of the
    // one already there.
    HTREEITEM upper = Insert(L"BETA", p, TVI_SORT);
    std::vector<std::wstring> order;
    for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)p); k;
         k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
        order.push_back(Text(k));
    EXPECT_EQ((std::vector<std::wstring>{L"Alpha", L"BETA", L"beta", L"gamma"}), order);
    // Identifies the second child by its handle, so the check does not rest on the spelling alone.
    EXPECT_EQ(upper, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)p)));
}

TEST_F(Items, SortedInsertionAfterOtherChangesOfTheChildList)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"b", p, TVI_SORT);
    HTREEITEM d = Insert(L"d", p, TVI_SORT);
    // Sorted insertions are mixed with other changes of the same list, and each must find its
    // place in the list as it is now. The children go from b, d to a, b, d, then a, b, c, d.
    // Deleting d leaves a, b, c; "e" goes to the end and "bb" between b and c.
    Insert(L"a", p, TVI_FIRST);
    Insert(L"c", p, TVI_SORT);
    Send(TVM_DELETEITEM, 0, (LPARAM)d);
    Insert(L"e", p, TVI_SORT);
    // A sorted insertion under another parent comes in between, and the next one under p must
    // still work on p's own list. The "0" sorts before "p" and becomes the first root item.
    Insert(L"0", TVI_ROOT, TVI_SORT);
    Insert(L"bb", p, TVI_SORT);
    std::vector<std::wstring> order;
    for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)p); k;
         k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
        order.push_back(Text(k));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b", L"bb", L"c", L"e"}), order);
    EXPECT_EQ(L"0", Text((HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_ROOT)));
}

TEST_F(Items, RootPositionWithARealParentKeepsTheLevelConsistent)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    // TVI_ROOT as the position overrides the parent argument: the item becomes a root item behind
    // p, not its child.
    HTREEITEM r = Insert(L"r", p, TVI_ROOT);
    EXPECT_EQ(nullptr, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_PARENT, (LPARAM)r));
    EXPECT_EQ(r, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)p));
    // A root item is indented like every other root item.
    RECT rp = ItemRect(p, 1), rr = ItemRect(r, 1);
    // With argument 1 the rectangle covers the label alone, so an item stored one level too deep
    // would show up as a larger left edge.
    EXPECT_EQ(rp.left, rr.left);
}

TEST_F(Items, DeletingTheCaretReportsAnEmptySelectionFirst)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    HTREEITEM c = Insert(L"c", p);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p);
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)p);
    Recorded().clear();
    ASSERT_EQ(1, Send(TVM_DELETEITEM, 0, (LPARAM)p));
    // The children go first. Before the caret item itself is deleted, the selection is reported as
    // empty, so the parent hears of the change while the old item's handle still has a meaning.
    std::vector<UINT> expected{TVN_DELETEITEMW, TVN_SELCHANGEDW, TVN_DELETEITEMW};
    EXPECT_EQ(expected, Codes());
    // Yields the old item only if the new one is null, so one comparison checks both: a delete
    // notification names its item as the old one.
    EXPECT_EQ(c, Recorded()[0].itemNew == nullptr ? Recorded()[0].itemOld : nullptr);
    EXPECT_EQ(nullptr, Recorded()[1].itemNew);
    EXPECT_EQ(p, Recorded()[1].itemOld);
    // The selected bit is already cleared in the old state that this notification carries.
    EXPECT_EQ(0u, Recorded()[1].stateOld & TVIS_SELECTED);
    EXPECT_EQ(0, Send(TVM_GETCOUNT));
    EXPECT_EQ(0, Send(TLM_GETROWCOUNT));
}

TEST_F(Items, CollapsingMovesTheCaretToTheItem)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    HTREEITEM c = Insert(L"c", p);
    HTREEITEM g = Insert(L"g", c);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)c);
    // The caret sits two levels below the item that is about to be collapsed, so it has to climb
    // past c to p.
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)g);
    Recorded().clear();
    ASSERT_EQ(1, Send(TVM_EXPAND, TVE_COLLAPSE, (LPARAM)p));
    EXPECT_EQ(p, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CARET));
    std::vector<UINT> codes = Codes();
    // Stops the test here if there are too few entries, since the next lines index the first four.
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(TVN_ITEMEXPANDINGW, codes[0]);
    // The expansion is finished and reported before the selection starts to move.
    EXPECT_EQ(TVN_ITEMEXPANDEDW, codes[1]);
    EXPECT_EQ(TVN_SELCHANGINGW, codes[2]);
    EXPECT_EQ(TVN_SELCHANGEDW, codes[3]);
    EXPECT_EQ((UINT)TVE_COLLAPSE, Recorded()[0].action);
    EXPECT_EQ(0u, Recorded()[0].stateNew & (TVIS_EXPANDED | TVIS_EXPANDEDONCE));
    // The child c is still marked as expanded, but under a collapsed p neither it nor g has a row.
    EXPECT_EQ(1, Send(TLM_GETROWCOUNT));
}

TEST_F(Items, RefusedExpansionChangesNothing)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"c", p);
    // A nonzero answer to the expanding notification refuses the change: the message returns 0 and
    // neither the state bit nor the row count moves.
    SetHandler([](NMHDR* h) -> LRESULT { return h->code == TVN_ITEMEXPANDINGW; });
    EXPECT_EQ(0, Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p));
    EXPECT_EQ(0u, State(p) & TVIS_EXPANDED);
    EXPECT_EQ(1, Send(TLM_GETROWCOUNT));
}

TEST_F(Items, ExpandedBitWithoutChildrenIsStoredSilently)
{
    Create(0);
    HTREEITEM a = Insert(L"a");
    Recorded().clear();
    TVITEMW tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = a;
    tv.state = TVIS_EXPANDED;
    tv.stateMask = TVIS_EXPANDED;
    // With no children there is nothing to open. The bit is written, no notification goes out and
    // the message answers 0.
    EXPECT_EQ(0, Send(TVM_SETITEMW, 0, (LPARAM)&tv));
    EXPECT_TRUE(State(a) & TVIS_EXPANDED);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(Items, CollapseResetDeletesTheChildren)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"a", p);
    Insert(L"b", p);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p);
    // The reset flag makes the collapse delete the children as well. The "expanded once" bit is
    // cleared with them, so the item counts as never expanded and can be filled again.
    EXPECT_EQ(1, Send(TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, (LPARAM)p));
    EXPECT_EQ(1, Send(TVM_GETCOUNT));
    EXPECT_EQ(0u, State(p) & TVIS_EXPANDEDONCE);
}

TEST_F(Items, ParentDeletingTheItemInsideANotificationFailsTheOperation)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"c", p);
    HWND tree = tree_;
    SetHandler([tree, p](NMHDR* h) -> LRESULT {
        if (h->code == TVN_ITEMEXPANDINGW) {
            // Deletes the very item whose expansion is being announced. After the notification the
            // control has to find that the item is gone and give up.
            EXPECT_EQ(1, SendMessageW(tree, TVM_DELETEITEM, 0, (LPARAM)p));
        }
        return 0;
    });
    TVITEMW tv{};
    tv.mask = TVIF_STATE;
    tv.hItem = p;
    tv.state = TVIS_EXPANDED;
    tv.stateMask = TVIS_EXPANDED;
    // The item no longer exists when the handler returns, so the call answers -1. The child went
    // with it, which leaves no items and no rows.
    EXPECT_EQ(-1, Send(TVM_SETITEMW, 0, (LPARAM)&tv));
    EXPECT_EQ(0, Send(TVM_GETCOUNT));
    EXPECT_EQ(0, Send(TLM_GETROWCOUNT));
}

TEST_F(Items, ParentInsertingDuringADeleteNotification)
{
    Create(0);
    HTREEITEM a = Insert(L"a");
    HWND tree = tree_;
    int inserted = 0;
    SetHandler([&, tree](NMHDR* h) -> LRESULT {
        // The counter goes up on delete notifications alone and lets the first one insert, so the
        // handler adds a single item however many deletions follow.
        if (h->code == TVN_DELETEITEMW && !inserted++) {
            TVINSERTSTRUCTW ins;
            ins.hParent = TVI_ROOT;
            ins.hInsertAfter = TVI_LAST;
            ins.itemex.mask = TVIF_TEXT;
            ins.itemex.pszText = const_cast<wchar_t*>(L"late");
            EXPECT_NE(0, SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&ins));
        }
        return 0;
    });
    EXPECT_EQ(1, Send(TVM_DELETEITEM, 0, (LPARAM)a));
    // One item before, one added by the handler and one deleted leave one, and the row list has to
    // agree.
    EXPECT_EQ(1, Send(TVM_GETCOUNT));
    EXPECT_EQ(1, Send(TLM_GETROWCOUNT));
    EXPECT_EQ(L"late", Text((HTREEITEM)Send(TLM_GETITEMOFROW, 0, 0)));
}

TEST_F(Items, InsertAndDeleteRefusedWhileSorting)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    Insert(L"b", p);
    Insert(L"a", p);
    struct Ctx {
        HWND tree;
        // Both start at -1, so a 0 afterwards shows that the comparer ran and that the control
        // refused the call.
        LRESULT insert = -1, remove = -1;
    } ctx{tree_};
    // The comparer is a plain function pointer and its lambda cannot capture, so it reaches the
    // test's results through a static pointer.
    static Ctx* current;
    current = &ctx;
    TVSORTCB cb;
    cb.hParent = p;
    cb.lParam = 0;
    cb.lpfnCompare = [](LPARAM, LPARAM, LPARAM) -> int {
        TVINSERTSTRUCTW ins;
        ins.hParent = TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        current->insert = SendMessageW(current->tree, TVM_INSERTITEMW, 0, (LPARAM)&ins);
        current->remove = SendMessageW(current->tree, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
        return 0;
    };
    // The refused calls do not disturb the sort, which still reports success, and all three items
    // remain.
    EXPECT_EQ(1, Send(TVM_SORTCHILDRENCB, 0, (LPARAM)&cb));
    EXPECT_EQ(0, ctx.insert);
    EXPECT_EQ(0, ctx.remove);
    EXPECT_EQ(3, Send(TVM_GETCOUNT));
}

TEST_F(Items, SortingByLabelWithRecursion)
{
    Create(0);
    HTREEITEM root = Insert(L"r");
    const wchar_t* names[] = {L"d", L"B", L"a", L"c", L"E", L"f", L"g"};
    for (const wchar_t* n : names) Insert(n, root);
    HTREEITEM single = Insert(L"single");
    Insert(L"z", single);
    Insert(L"y", single);
    // The first argument asks for recursion, so one call on the root sorts the children of both
    // root items. Upper and lower case compare as equal, which places "B" between "a" and "c".
    EXPECT_EQ(1, Send(TVM_SORTCHILDREN, 1, (LPARAM)TVI_ROOT));
    std::vector<std::wstring> order;
    for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)root); k;
         k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
        order.push_back(Text(k));
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"B", L"c", L"d", L"E", L"f", L"g"}), order);
    HTREEITEM first = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)single);
    EXPECT_EQ(L"y", Text(first));
}

TEST_F(Items, SortingASingleChildWithoutRecursionChangesNothing)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    HTREEITEM c = Insert(L"c", p);
    Insert(L"z", c);
    Insert(L"y", c);
    // A single child needs no ordering, and without recursion its own children must stay as they
    // were inserted: "z" before "y".
    EXPECT_EQ(1, Send(TVM_SORTCHILDREN, 0, (LPARAM)p));
    EXPECT_EQ(L"z", Text((HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)c)));
    // A handle that names no item makes the sort fail with 0.
    EXPECT_EQ(0, Send(TVM_SORTCHILDREN, 0, (LPARAM)(ULONG_PTR)0x999));
}

TEST_F(Items, RecursiveSortOfAParentWithOneChildLaysOutTheGrandchildren)
{
    Create(0);
    HTREEITEM p = Insert(L"p");
    HTREEITEM c = Insert(L"c", p);
    for (const wchar_t* n : {L"z", L"y", L"x"}) Insert(n, c);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p);
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)c);
    // There is nothing to order among p's children, but recursion must still go through to the
    // children of c. These are visible, so the rows have to be laid out anew as well.
    EXPECT_EQ(1, Send(TVM_SORTCHILDREN, 1, (LPARAM)p));
    std::vector<std::wstring> rows;
    // Reads the tree row by row instead of along the sibling links, which shows that the display
    // order was updated too.
    for (LRESULT r = 0; r < Send(TLM_GETROWCOUNT); ++r) rows.push_back(Text((HTREEITEM)Send(TLM_GETITEMOFROW, 0, r)));
    EXPECT_EQ((std::vector<std::wstring>{L"p", L"c", L"x", L"y", L"z"}), rows);
}

// The state block outlives the handler that runs when the parent destroys the control inside a comparer
// call or a text notification; the operation then fails.
TEST_F(Items, AParentDestroyingTheControlInsideASortOrASortedInsert)
{
    struct Case {
        const char* what;
        // True inserts the children with callback texts. A comparison then has to ask the parent
        // for each text, and that notification is where the handler destroys the control.
        bool callbackTexts;
        std::function<LRESULT(TreeListTest&, HTREEITEM)> run;
    };
    // Static because the comparer and the handler are lambdas without captures, and both need the
    // window.
    static HWND tree;
    const Case cases[] = {
        {"comparer callback", false,
         [](TreeListTest&, HTREEITEM p) {
             TVSORTCB cb{};
             cb.hParent = p;
             cb.lpfnCompare = [](LPARAM, LPARAM, LPARAM) -> int {
                 DestroyWindow(tree);
                 return 0;
             };
             return SendMessageW(tree, TVM_SORTCHILDRENCB, 1, (LPARAM)&cb);
         }},
        {"label sort, texts by notification", true,
         [](TreeListTest&, HTREEITEM p) { return SendMessageW(tree, TVM_SORTCHILDREN, 1, (LPARAM)p); }},
        {"sorted insert, texts by notification", true,
         [](TreeListTest&, HTREEITEM p) {
             TVINSERTSTRUCTW ins{};
             ins.hParent = p;
             ins.hInsertAfter = TVI_SORT;
             ins.itemex.mask = TVIF_TEXT;
             ins.itemex.pszText = const_cast<wchar_t*>(L"m");
             return SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&ins);
         }},
        {"label sort of the root level", true,
         [](TreeListTest&, HTREEITEM) { return SendMessageW(tree, TVM_SORTCHILDREN, 1, (LPARAM)TVI_ROOT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler of the previous round destroys the control on a text request, so it is
        // removed before the next control is built.
        SetHandler(nullptr);
        tree = Create(0);
        HTREEITEM p = Insert(L"p");
        // A second root item gives the root level something to order. Both root labels are stored
        // texts; in the last case the request for a text comes from p's children, which recursion
        // reaches.
        Insert(L"q");
        for (const wchar_t* n : {L"z", L"y", L"x"}) Insert(c.callbackTexts ? LPSTR_TEXTCALLBACKW : n, p);
        // Installed after the items are in place, so that the operation under test is what
        // triggers it.
        SetHandler([](NMHDR* h) -> LRESULT {
            if (h->code == TVN_GETDISPINFOW) DestroyWindow(tree);
            return 0;
        });
        // The operation has to notice that its window is gone and report failure with 0 instead of
        // going on with the list.
        EXPECT_EQ(0, c.run(*this, p));
        EXPECT_FALSE(IsWindow(tree));
    }
    SetHandler(nullptr);
    // The last control is already destroyed, so the fixture must not keep its handle.
    tree_ = nullptr;
}

// Column 0's data moves into column 1 when a column goes in before it, and back when column 0 goes: the hot
// mark and the focus outline stay on the data they marked.
TEST_F(Items, MarksFollowTheDataMovedAroundColumnZero)
{
    Create(0, TLX_CELLSELECT, 300, 100);
    AddColumn(L"name", 100);
    AddColumn(L"value", 100);
    HTREEITEM a = Insert(L"label");
    SetCell(a, 1, L"cell");
    ASSERT_EQ(1, Send(TLM_SETHOTCELL, 0, (LPARAM)a));
    LVCOLUMNW lv{};
    lv.mask = LVCF_WIDTH;
    lv.cx = 50;
    // The return value is the index of the new column. The old columns move to 1 and 2, and the
    // mark moves along with the label.
    ASSERT_EQ(0, Send(TLM_INSERTCOLUMN, 0, (LPARAM)&lv));
    EXPECT_EQ(1, Send(TVM_GETNEXTITEM, TLGN_HOTCOLUMN)) << "the hot mark is on the moved label";
    ASSERT_EQ(1, Send(TLM_DELETECOLUMN, 0));
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TLGN_HOTCOLUMN));
    // This time column 0 is the label that carries the mark, so the mark has no data left to
    // follow and is removed.
    ASSERT_EQ(1, Send(TLM_DELETECOLUMN, 0));
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TVGN_DROPHILITE)) << "the hot label went with its column";
}

TEST_F(Items, CellsAreReadAndChangedByColumn)
{
    Create(0);
    AddColumn(L"a", 100);
    AddColumn(L"b", 100);
    HTREEITEM a = Insert(L"label");
    SetCell(a, 1, L"cell");
    EXPECT_EQ(L"cell", Text(a, 1));
    EXPECT_EQ(L"label", Text(a, 0));
    // The columns are 0 and 1, so reading column 2 fails.
    EXPECT_EQ(L"<invalid>", Text(a, 2));
    TVITEMW tv{};
    // With TLIF_OWNTEXT the control supplies the pointer to the text itself; the caller passes no
    // buffer.
    tv.mask = TVIF_TEXT | TLIF_COLUMN | TLIF_OWNTEXT;
    tv.hItem = a;
    tv.cChildren = 1;
    ASSERT_EQ(1, Send(TVM_GETITEMW, 0, (LPARAM)&tv));
    EXPECT_STREQ(L"cell", tv.pszText);
    // The length includes the terminator: four characters and one null.
    EXPECT_EQ(5, tv.cchTextMax);
    // A short buffer gets the first characters.
    wchar_t buffer[3];
    TVITEMW small{};
    small.mask = TVIF_TEXT;
    small.hItem = a;
    small.pszText = buffer;
    // The size counts the terminator too, so three places hold "la" and the null.
    small.cchTextMax = 3;
    Send(TVM_GETITEMW, 0, (LPARAM)&small);
    EXPECT_STREQ(L"la", buffer);
}

TEST_F(Items, CellColours)
{
    Create(0);
    AddColumn(L"a", 100);
    AddColumn(L"b", 100);
    HTREEITEM a = Insert(L"label");
    // The value -1 means that the cell has no colour of its own. The setters return the previous
    // colour, so the first one answers -1, and setting -1 removes the colour again.
    EXPECT_EQ(-1, Send(TLM_GETTEXTCOLOR, (WPARAM)a, 1));
    EXPECT_EQ(-1, Send(TLM_SETTEXTCOLOR, TLCELL(a, 1), 255));
    EXPECT_EQ(255, Send(TLM_GETTEXTCOLOR, (WPARAM)a, 1));
    EXPECT_EQ(255, Send(TLM_SETTEXTCOLOR, TLCELL(a, 1), -1));
    EXPECT_EQ(-1, Send(TLM_GETTEXTCOLOR, (WPARAM)a, 1));
    EXPECT_EQ(-1, Send(TLM_SETBKCOLOR, TLCELL(a, 1), 0xFFFFEC));
    EXPECT_EQ(0xFFFFEC, Send(TLM_GETBKCOLOR, (WPARAM)a, 1));
    // There is no column 5. The refusal is also -1, so the return value alone does not tell it
    // from "no colour before".
    EXPECT_EQ(-1, Send(TLM_SETBKCOLOR, TLCELL(a, 5), 1));
}

TEST_F(Items, NavigationOverThePage)
{
    Create(0, 0, 200, 80);
    int height = (int)Send(TVM_GETITEMHEIGHT);
    ASSERT_GT(height, 0);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 5; ++i) items.push_back(Insert(L"i"));
    RECT client;
    GetClientRect(tree_, &client);
    int page = client.bottom / height;
    // The checks below need two rows on the page. At a row height of 16 or more, 80 pixels give at
    // most 5 rows, which keeps the index page - 1 within the five items.
    ASSERT_GE(page, 2);
    EXPECT_EQ(page, Send(TVM_GETVISIBLECOUNT));
    // Stepping forward stops at the last row of the page, and stepping back stops at row 0.
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)items[page - 1]));
    EXPECT_EQ(0, Send(TVM_GETNEXTITEM, TVGN_PREVIOUSVISIBLE, (LPARAM)items[0]));
    EXPECT_EQ((LRESULT)items[1], Send(TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, (LPARAM)items[0]));
    // Unlike the step above, this one is not limited to the page: it returns the last row of the
    // tree.
    EXPECT_EQ((LRESULT)items[4], Send(TVM_GETNEXTITEM, TVGN_LASTVISIBLE, 0));
}

TEST_F(Items, SingleExpandSwitchesBranches)
{
    Create(TVS_SINGLEEXPAND | TVS_HASBUTTONS);
    HTREEITEM a = Insert(L"a");
    HTREEITEM a1 = Insert(L"a1", a);
    HTREEITEM b = Insert(L"b");
    HTREEITEM b1 = Insert(L"b1", b);
    // Gives b1 a child, so that selecting it has a branch to open.
    Insert(L"b2", b1);
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)a);
    EXPECT_TRUE(State(a) & TVIS_EXPANDED);
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)a1);
    // Jumps into the other branch: a is closed although its child held the selection, b is opened
    // as the ancestor, and b1 is opened because it was selected.
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)b1);
    EXPECT_FALSE(State(a) & TVIS_EXPANDED);
    EXPECT_TRUE(State(b) & TVIS_EXPANDED);
    EXPECT_TRUE(State(b1) & TVIS_EXPANDED);
    // Turns "at least one" into 1, so further notifications do not matter.
    EXPECT_EQ(1u, Of(TVN_SINGLEEXPAND).size() >= 1 ? 1u : 0u);
}

TEST_F(Items, InsertMarkPlaceholder)
{
    Create(0);
    AddColumn(L"a", 100);
    AddColumn(L"b", 100);
    HTREEITEM a = Insert(L"a");
    HTREEITEM b = Insert(L"b");
    // The mark is a real item in the list. Argument 1 places it behind the given item and 0 in
    // front of it, and the message returns its handle.
    HTREEITEM mark = (HTREEITEM)Send(TVM_SETINSERTMARK, 1, (LPARAM)a);
    ASSERT_NE(nullptr, mark);
    EXPECT_EQ(mark, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)a));
    // The placeholder is drawn by its cell background, which carries the mark colour in column 1
    // as well.
    EXPECT_EQ((LRESULT)Send(TVM_GETINSERTMARKCOLOR), Send(TLM_GETBKCOLOR, (WPARAM)mark, 1));
    HTREEITEM moved = (HTREEITEM)Send(TVM_SETINSERTMARK, 0, (LPARAM)b);
    EXPECT_EQ(moved, (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_PREVIOUS, (LPARAM)b));
    // Moving the mark does not leave the old one behind: two items and one placeholder.
    EXPECT_EQ(3, Send(TVM_GETCOUNT));
    // A null item removes the placeholder, and the count falls back to 2.
    EXPECT_EQ(1, Send(TVM_SETINSERTMARK, 0, 0));
    EXPECT_EQ(2, Send(TVM_GETCOUNT));
}

TEST_F(Items, ThirtyThirdColumnRefused)
{
    Create(0);
    for (int i = 0; i < 32; ++i) AddColumn(L"c", 10);
    EXPECT_EQ(32, Send(TLM_GETCOLUMNCOUNT));
    LVCOLUMNW lv{};
    lv.mask = LVCF_WIDTH;
    lv.cx = 10;
    // With 32 columns, index 32 would be the 33rd. It is refused with -1, which cannot be mistaken
    // for a column index.
    EXPECT_EQ(-1, Send(TLM_INSERTCOLUMN, 32, (LPARAM)&lv));
}

TEST_F(Items, CellDataMovesWithTheColumnsAroundColumnZero)
{
    Create(0, 0, 300, 100);
    AddColumn(L"name", 100);
    AddColumn(L"value", 100);
    HTREEITEM a = Insert(L"label");
    SetCell(a, 1, L"cell");
    // Colours the label's cell, to check that a cell's colour moves together with its text.
    Send(TLM_SETTEXTCOLOR, TLCELL(a, 0), 255);
    LVCOLUMNW lv{};
    lv.mask = LVCF_WIDTH;
    lv.cx = 50;
    // The label goes from column 0 to 1 and the cell from 1 to 2, and the new column 0 starts
    // empty. Deleting that column reverses both moves.
    ASSERT_EQ(0, Send(TLM_INSERTCOLUMN, 0, (LPARAM)&lv));
    EXPECT_EQ(L"", Text(a, 0));
    EXPECT_EQ(L"label", Text(a, 1));
    EXPECT_EQ(L"cell", Text(a, 2));
    EXPECT_EQ(255, Send(TLM_GETTEXTCOLOR, (WPARAM)a, 1));
    ASSERT_EQ(1, Send(TLM_DELETECOLUMN, 0));
    EXPECT_EQ(L"label", Text(a, 0));
    EXPECT_EQ(L"cell", Text(a, 1));
    EXPECT_EQ(255, Send(TLM_GETTEXTCOLOR, (WPARAM)a, 0));
}

TEST_F(Items, AutomaticWidthsStayStableOverRepeatedResizing)
{
    Create(0, 0, 300, 100);
    LVCOLUMNW lv{};
    // The mask is empty, so no width is given and the control shares out the client width itself.
    Send(TLM_INSERTCOLUMN, 0, (LPARAM)&lv);
    Send(TLM_INSERTCOLUMN, 1, (LPARAM)&lv);
    LRESULT w0 = Send(TLM_GETCOLUMNWIDTH, 0), w1 = Send(TLM_GETCOLUMNWIDTH, 1);
    for (int i = 0; i < 5; ++i) {
        // Wider and back again, five times: a rounding error in sharing the width would add up and
        // show as a changed column.
        MoveWindow(tree_, 0, 0, 400, 100, FALSE);
        MoveWindow(tree_, 0, 0, 300, 100, FALSE);
    }
    EXPECT_EQ(w0, Send(TLM_GETCOLUMNWIDTH, 0));
    EXPECT_EQ(w1, Send(TLM_GETCOLUMNWIDTH, 1));
    MoveWindow(tree_, 0, 0, 400, 100, FALSE);
    // The 100 added pixels are shared out completely. How they are split between the two columns
    // is left open.
    EXPECT_EQ(w0 + w1 + 100, Send(TLM_GETCOLUMNWIDTH, 0) + Send(TLM_GETCOLUMNWIDTH, 1));
}

TEST_F(Items, LastColumnGoneRemovesTheHeader)
{
    Create(0);
    AddColumn(L"a", 100);
    EXPECT_NE(0, Send(TLM_GETHEADER));
    EXPECT_EQ(1, Send(TLM_DELETECOLUMN, 0));
    // Deleting the last column removes the header window too, and deleting again finds no column
    // and answers 0.
    EXPECT_EQ(0, Send(TLM_GETHEADER));
    EXPECT_EQ(0, Send(TLM_DELETECOLUMN, 0));
}

TEST_F(Items, EnablingSendsNoFocusNotification)
{
    Create(0);
    Recorded().clear();
    // Disabling and enabling must not be mistaken for a change of focus, so neither notification
    // may appear.
    EnableWindow(tree_, FALSE);
    EnableWindow(tree_, TRUE);
    EXPECT_TRUE(Of(NM_SETFOCUS).empty());
    EXPECT_TRUE(Of(NM_KILLFOCUS).empty());
}

}  // namespace
}  // namespace treelisttest
