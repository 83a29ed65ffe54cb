// Recorded painting: row heights, label truncation, row and cell colours, disabled rows, and the drag image.
#include <algorithm>
#include <cwchar>

#include "parcel/treelist/test/TreeListFixture.h"

namespace treelisttest {
namespace {

// Fixture for tests that set up a tree, repaint it once and check the recorded drawing operations.
// PaintNow supplies the record, Texts and FillsAt cut it down to strings or colours in drawing
// order, and Has searches the colours.
class Painting : public TreeListTest {
protected:
    // UpdateWindow sends WM_PAINT before it returns, so the log is complete when it is copied out.
    // The copy is the caller's own, and a later repaint does not change it.
    std::vector<win::GdiOp> PaintNow()
    {
        // Without this, drawing left over from creation or earlier updates would be counted with
        // the repaint under test.
        win::PaintLog(tree_).clear();
        InvalidateRect(tree_, nullptr, FALSE);
        UpdateWindow(tree_);
        return win::PaintLog(tree_);
    }
    static std::vector<std::wstring> Texts(const std::vector<win::GdiOp>& ops)
    {
        std::vector<std::wstring> out;
        for (const win::GdiOp& op : ops)
            if (op.kind == win::GdiOpKind::Text) out.push_back(op.text);
        return out;
    }
    // Colours of the fills that cover the row band starting at y (at least `minWidth` wide).
    static std::vector<COLORREF> FillsAt(const std::vector<win::GdiOp>& ops, int y, int minWidth)
    {
        std::vector<COLORREF> out;
        // The top edge must equal y exactly. A fill that starts higher and merely passes through
        // the band is left out, so callers must compute the row's first pixel.
        for (const win::GdiOp& op : ops)
            if (op.kind == win::GdiOpKind::FillRect && op.rect.top == y && op.rect.right - op.rect.left >= minWidth)
                out.push_back(op.color);
        return out;
    }
    static bool Has(const std::vector<COLORREF>& v, COLORREF c) { return std::find(v.begin(), v.end(), c) != v.end(); }
};

struct HeightCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    int height;
};

// Runs the same height check once per HeightCase. With 16-pixel images the plain row is 18 high,
// grid lines make it 19, and grid lines together with TVS_NONEVENHEIGHT make it 20.
class RowHeights : public Painting, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(RowHeights, FromFontImagesAndStyles)
{
    Create(GetParam().style, GetParam().exStyle);
    HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1);
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)images);
    EXPECT_EQ(GetParam().height, Send(TVM_GETITEMHEIGHT));
    // The list is detached before it is destroyed, so the control is not left holding a dead
    // handle.
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    ImageList_Destroy(images);
}

INSTANTIATE_TEST_SUITE_P(Styles, RowHeights,
                         ::testing::Values(HeightCase{"Plain", 0, 0, 18}, HeightCase{"Grid", 0, TLX_GRIDLINES, 19},
                                           HeightCase{"NonEven", TVS_NONEVENHEIGHT, 0, 18},
                                           HeightCase{"NonEvenGrid", TVS_NONEVENHEIGHT, TLX_GRIDLINES, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Painting, FontHeightGivesTheRowHeightWithoutImages)
{
    Create(0);
    EXPECT_EQ(15, Send(TVM_GETITEMHEIGHT));  // 13-pixel GUI font + 2
}

TEST_F(Painting, LongLabelsEndInAnEllipsis)
{
    Create(0, 0, 300, 100);
    AddColumn(L"name", 80);
    AddColumn(L"narrow", 10);
    HTREEITEM a = Insert(L"abcdefghijklmnopqrstuvwxyz");
    SetCell(a, 1, L"cell text");
    std::vector<std::wstring> texts = Texts(PaintNow());
    // One row with two cells gives two texts, so the column titles are not among the operations
    // logged for this window.
    ASSERT_EQ(2u, texts.size());
    // Column 0 ends at 79; the label area starts at 2 and its text box is 4 narrower (73), less "..." (9)
    // and 2: eight characters of 7 pixels.
    EXPECT_EQ(L"abcdefgh...", texts[0]);
    // By the same sum as above, 73 - 9 - 2 leaves 62 pixels, and 62 / 7 gives eight whole letters.
    // The 10-pixel column has no room for even one letter, and its text shrinks to the dots alone.
    EXPECT_EQ(L"...", texts[1]);
}

TEST_F(Painting, ShortLabelsAreDrawnWhole)
{
    Create(0, 0, 300, 100);
    Insert(L"short");
    std::vector<std::wstring> texts = Texts(PaintNow());
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(L"short", texts[0]);
}

// The tree has three rows so that one odd and one even row stay unselected. Row 0 is selected and
// shows the mark colour instead.
TEST_F(Painting, AlternatingRowsAndTheFullRowMark)
{
    Create(0, TLX_ALTROWCOLOR | TLX_FULLROWMARK, 300, 100);
    AddColumn(L"name", 100);
    AddColumn(L"value", 100);
    HTREEITEM a = Insert(L"even");
    HTREEITEM b = Insert(L"odd");
    Insert(L"even2");
    SetCell(b, 1, L"x");
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)a);
    // Rows start below the header, so row i has its top at header + i * h.
    int header = GetSystemMetrics(SM_CYHSCROLL), h = (int)Send(TVM_GETITEMHEIGHT);
    std::vector<win::GdiOp> ops = PaintNow();
    EXPECT_TRUE(Has(FillsAt(ops, header + h, 50), (COLORREF)Send(TVM_GETBKCOLOR, TLC_ODDROW)));
    EXPECT_TRUE(Has(FillsAt(ops, header + 2 * h, 50), (COLORREF)Send(TVM_GETBKCOLOR, TLC_EVENROW)));
    // The selected row 0 (even) is marked across both columns in the even mark colour.
    std::vector<COLORREF> marked = FillsAt(ops, header, 50);
    // Two fills are expected because the mark is drawn per column. Both columns are 100 wide, well
    // over the minimum of 50, and further fills in the same colour do no harm.
    EXPECT_GE(std::count(marked.begin(), marked.end(), (COLORREF)Send(TVM_GETBKCOLOR, TLC_ROWMARKEVEN)), 2);
}

TEST_F(Painting, OwnCellColours)
{
    Create(0, 0, 300, 100);
    AddColumn(L"name", 100);
    AddColumn(L"value", 100);
    HTREEITEM a = Insert(L"a");
    SetCell(a, 1, L"red");
    Send(TLM_SETTEXTCOLOR, TLCELL(a, 1), RGB(255, 0, 0));
    // A COLORREF keeps blue in the high byte, so 0xFFFFEC means red 0xEC with full green and blue.
    Send(TLM_SETBKCOLOR, TLCELL(a, 1), 0xFFFFEC);
    std::vector<win::GdiOp> ops = PaintNow();
    auto text = std::find_if(ops.begin(), ops.end(),
                             [](const win::GdiOp& op) { return op.kind == win::GdiOpKind::Text && op.text == L"red"; });
    ASSERT_NE(ops.end(), text);
    EXPECT_EQ(RGB(255, 0, 0), text->color);
    EXPECT_TRUE(Has(FillsAt(ops, GetSystemMetrics(SM_CYHSCROLL), 50), 0xFFFFEC));
}

TEST_F(Painting, DisabledRowsInTheScrollBarColour)
{
    Create(0, 0, 300, 100);
    Insert(L"a");
    EnableWindow(tree_, FALSE);
    std::vector<win::GdiOp> ops = PaintNow();
    // No column was added, so there is no header and the first row starts at 0.
    std::vector<COLORREF> row = FillsAt(ops, 0, 50);
    EXPECT_TRUE(Has(row, GetSysColor(COLOR_SCROLLBAR)));
    EXPECT_FALSE(Has(row, GetSysColor(COLOR_WINDOW)));
}

// Needs both the selection and the keyboard focus. The same repaint must hold a fill in the
// highlight colour and a focus rectangle.
TEST_F(Painting, SelectedLabelWithTheFocusIsHighlighted)
{
    Create(0, 0, 300, 100);
    HTREEITEM a = Insert(L"a");
    Send(TVM_SELECTITEM, TVGN_CARET, (LPARAM)a);
    SetFocus(tree_);
    std::vector<win::GdiOp> ops = PaintNow();
    bool highlighted = std::any_of(ops.begin(), ops.end(), [](const win::GdiOp& op) {
        return op.kind == win::GdiOpKind::FillRect && op.color == GetSysColor(COLOR_HIGHLIGHT);
    });
    EXPECT_TRUE(highlighted);
    bool outlined =
        std::any_of(ops.begin(), ops.end(), [](const win::GdiOp& op) { return op.kind == win::GdiOpKind::FocusRect; });
    EXPECT_TRUE(outlined);
}

TEST_F(Painting, ExpandButtonShowsPlusUntilExpanded)
{
    Create(TVS_HASBUTTONS | TVS_LINESATROOT, 0, 300, 100);
    HTREEITEM p = Insert(L"p");
    Insert(L"c", p);
    COLORREF sign = (COLORREF)Send(TVM_GETLINECOLOR);
    // Counts the strokes of the button's sign: a plus is two bars, a minus one. The width limit of
    // 5 keeps wider fills in the line colour out of the count.
    auto bars = [&](const std::vector<win::GdiOp>& ops) {
        return std::count_if(ops.begin(), ops.end(), [&](const win::GdiOp& op) {
            return op.kind == win::GdiOpKind::FillRect && op.color == sign && op.rect.right - op.rect.left <= 5;
        });
    };
    EXPECT_EQ(2, bars(PaintNow()));
    Send(TVM_EXPAND, TVE_EXPAND, (LPARAM)p);
    EXPECT_EQ(1, bars(PaintNow()));
}

TEST_F(Painting, PageIsPaintedFromTheTopRowOnly)
{
    Create(0, 0, 300, 100);
    for (int i = 0; i < 200; ++i) Insert(L"row");
    // Position 150 of 200 leaves plenty of rows below the top one, so the page is full down to its
    // lower edge.
    Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 150));
    std::vector<std::wstring> texts = Texts(PaintNow());
    RECT client;
    GetClientRect(tree_, &client);
    int h = (int)Send(TVM_GETITEMHEIGHT);
    // Rounds up, because a row cut off at the bottom is painted too. For example, a client height
    // of 100 with 15-pixel rows gives (100 + 14) / 15 = 7.
    EXPECT_EQ((size_t)((client.bottom + h - 1) / h), texts.size());
}

TEST_F(Painting, CallbackTextsAndButtonsAreAskedFromTheParent)
{
    Create(TVS_HASBUTTONS | TVS_LINESATROOT, 0, 300, 100);
    // Plays the parent that supplies the text and the child count on demand. The text is written
    // through pszText, so it goes into memory provided with the notification.
    SetHandler([](NMHDR* h) -> LRESULT {
        if (h->code == TVN_GETDISPINFOW) {
            NMTVDISPINFOW* d = (NMTVDISPINFOW*)h;
            if (d->item.mask & TVIF_TEXT) wcscpy(d->item.pszText, L"asked");
            // A count of 1 is enough for an expand button, though no child is ever inserted. The
            // hit test below relies on that.
            if (d->item.mask & TVIF_CHILDREN) d->item.cChildren = 1;
        }
        return 0;
    });
    TVINSERTSTRUCTW ins;
    ins.hParent = TVI_ROOT;
    ins.hInsertAfter = TVI_LAST;
    ins.itemex.mask = TVIF_TEXT | TVIF_CHILDREN;
    ins.itemex.pszText = LPSTR_TEXTCALLBACKW;
    ins.itemex.cChildren = I_CHILDRENCALLBACK;
    HTREEITEM a = (HTREEITEM)Send(TVM_INSERTITEMW, 0, (LPARAM)&ins);
    std::vector<win::GdiOp> ops = PaintNow();
    EXPECT_EQ(std::vector<std::wstring>{L"asked"}, Texts(ops));
    TVHITTESTINFO hit{};
    // Without columns there is no header, so half a row height is the middle of the first row, and
    // x = 7 falls on its button.
    hit.pt = POINT{7, (int)Send(TVM_GETITEMHEIGHT) / 2};
    EXPECT_EQ(a, (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)&hit));
    EXPECT_EQ((UINT)TVHT_ONITEMBUTTON, hit.flags);
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = a;
    wchar_t buffer[8];
    tv.pszText = buffer;
    tv.cchTextMax = 8;
    Send(TVM_GETITEMW, 0, (LPARAM)&tv);
    // The item still reports the callback marker and not "asked": the answer given for painting
    // was not stored as its text. The pointer itself is replaced, so buffer is not what the caller
    // reads.
    EXPECT_EQ(LPSTR_TEXTCALLBACKW, tv.pszText);
}

// Here wParam is the column. The image is as large as the label's text, and the caller must
// destroy the list it receives.
TEST_F(Painting, DragImageOfACell)
{
    Create(0, 0, 300, 100);
    HTREEITEM a = Insert(L"drag");
    UpdateWindow(tree_);
    HIMAGELIST list = (HIMAGELIST)Send(TVM_CREATEDRAGIMAGE, 0, (LPARAM)a);
    ASSERT_NE(nullptr, list);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(28, cx);  // four characters of 7 pixels
    EXPECT_EQ(13, cy);
    ImageList_Destroy(list);
    // The tree has no column 3, so no image is made and there is nothing to destroy.
    EXPECT_EQ(0, Send(TVM_CREATEDRAGIMAGE, 3, (LPARAM)a));
}

}  // namespace
}  // namespace treelisttest
