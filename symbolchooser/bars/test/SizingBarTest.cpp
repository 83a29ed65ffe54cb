// The sizing bars' row arithmetic, client areas and edges per dock side, and the painted close button and
// caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolchooser/bars/RowLayout.h"
#include "symbolchooser/bars/SizingControlBar.h"
#include "win/AfxGdi.h"
#include "win/hostonly/GdiRecord.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

using sizingbar::RowEntry;

// Builds one row entry by position: length, minimum length, thickness, minimum thickness, keep
// flag. The defaults leave 30 pixels of spare thickness, so cases about lengths can omit the rest.
RowEntry Bar(int length, int minLength, int thickness = 50, int minThickness = 20, bool keep = false)
{
    RowEntry e;
    e.length = length;
    e.minLength = minLength;
    e.thickness = thickness;
    e.minThickness = minThickness;
    e.keepSize = keep;
    return e;
}

// Reduces a row to its lengths in order, so that one comparison covers the whole row after a call
// has rewritten its entries in place.
std::vector<int> Lengths(const std::vector<RowEntry>& row)
{
    std::vector<int> out;
    for (const RowEntry& e : row) out.push_back(e.length);
    return out;
}

TEST(RowLayout, MinimumsThatDoNotFitBreakTheRow)
{
    struct Case {
        std::vector<RowEntry> row;
        int self, total;
        // Row indices of the expected cut; -1 stands for no cut of that kind.
        int breakAfter, breakBefore;
        bool lineUp;
        // Holds the bars that are cut off too: in the first case the asking bar gets 150 + 2,
        // while the second keeps its 100.
        std::vector<int> lengths;
    } cases[] = {
        // 2 + 98 + 98 > 150: the second bar does not fit; asked by the first, the row is cut before it
        // and the first takes the row (lengths less the two-pixel overlaps add up to it).
        {{Bar(100, 100), Bar(100, 100)}, 0, 150, -1, 1, true, {152, 100}},
        // Asked by a bar beyond the one that does not fit: the row breaks after that one, nothing changes.
        {{Bar(100, 100), Bar(100, 100), Bar(50, 50)}, 2, 150, 1, -1, false, {100, 100, 50}},
        // The asking bar itself does not fit: its minimum.
        {{Bar(100, 100), Bar(120, 100)}, 1, 150, -1, -1, true, {100, 100}},
        {{Bar(300, 200)}, 0, 100, -1, -1, true, {200}},
        {{Bar(80, 50)}, 0, 120, -1, -1, true, {122}},
    };
    // The reference is not const because ShareRowSpace writes the new lengths into c.row. In the
    // last case a lone bar fills 120 with a length of 122, since it also counts for two pixels
    // less than its length.
    for (Case& c : cases) {
        sizingbar::ShareResult r = sizingbar::ShareRowSpace(c.row, c.self, c.total);
        EXPECT_EQ(r.breakAfter, c.breakAfter);
        EXPECT_EQ(r.breakBefore, c.breakBefore);
        EXPECT_EQ(r.lineUp, c.lineUp);
        EXPECT_EQ(Lengths(c.row), c.lengths);
    }
}

TEST(RowLayout, ShrinkingSparesMinimumsAndKeptBarsAndTakesTheWidestThickness)
{
    // The lengths less their overlaps must come to 300: 354 shrinks by 54, the kept bar last.
    std::vector<RowEntry> row = {Bar(120, 100, 40), Bar(120, 60, 70, 20, true), Bar(120, 100, 50)};
    // The two ordinary bars give 20 each and reach 100, which covers 40 of the 54; the other 14
    // come from the kept bar, 120 - 14 = 106, still above its minimum of 60.
    sizingbar::ShareRowSpace(row, 0, 300);
    int sum = 0;
    for (const RowEntry& e : row) sum += e.length - 2;
    EXPECT_EQ(sum, 300);
    EXPECT_EQ(row[0].length, 100);
    EXPECT_EQ(row[2].length, 100);
    EXPECT_EQ(row[1].length, 106) << "the kept bar gives way only once the others are at their minimums";
    for (const RowEntry& e : row) {
        // The middle bar's 70 becomes the thickness of the whole row, and the keep flag is
        // cleared, so it holds for one sharing only.
        EXPECT_EQ(e.thickness, 70);
        EXPECT_FALSE(e.keepSize);
    }
    // Growing shares the pixels in turn.
    std::vector<RowEntry> grow = {Bar(50, 20), Bar(50, 20)};
    // The bars cover 48 + 48 = 96, leaving 11 pixels: the first bar gets 6 and the second 5, the
    // odd pixel going to the earlier one.
    sizingbar::ShareRowSpace(grow, 0, 107);
    EXPECT_EQ(Lengths(grow), (std::vector<int>{56, 55}));
}

TEST(RowLayout, LineUpOverlapsByTwoAndDragsStayInRange)
{
    std::vector<RowEntry> row = {Bar(100, 60, 50, 30), Bar(80, 50, 50, 40), Bar(70, 70, 50, 20)};
    // Each bar starts at the previous start plus the previous length less two: -2 + 98 = 96, then
    // 96 + 78 = 174. The flag only shifts the start between -2 and 0.
    EXPECT_EQ(sizingbar::LineUpPositions(row, true), (std::vector<int>{-2, 96, 174}));
    EXPECT_EQ(sizingbar::LineUpPositions(row, false), (std::vector<int>{0, 98, 176}));
    sizingbar::DragRange along = sizingbar::AlongRowRange(row, 1, 500);
    EXPECT_EQ(along.low, 460);   // the first bar's spare 40
    EXPECT_EQ(along.high, 530);  // the second's 30 and the third's 0
    sizingbar::DragRange across = sizingbar::AcrossRowRange(row, 0, true, 500, 200);
    EXPECT_EQ(across.low, 302);   // room - 2
    EXPECT_EQ(across.high, 510);  // thickness 50 - the largest minimum 40
    // The other flag value mirrors the range around 500: the 10 pixels the row can lose now lie
    // below it, and the room of 200 - 2 above it.
    across = sizingbar::AcrossRowRange(row, 0, false, 500, 200);
    EXPECT_EQ(across.low, 490);
    EXPECT_EQ(across.high, 698);
    // Of the 40 asked for only 30 are spare, so the first bar stops at 130 and the lengths still
    // add up to 250.
    sizingbar::DragAlongRow(row, 0, false, 40);
    EXPECT_EQ(Lengths(row), (std::vector<int>{130, 50, 70})) << "the second gives 30, the third nothing";
}

TEST(SizingBar, ClientAreaAndEdgesPerDockSide)
{
    struct Case {
        UINT dock;
        DWORD edge;
        CRect client;
    } cases[] = {
        {AFX_IDW_DOCKBAR_TOP, SCBS_EDGEBOTTOM, CRect(5, 5, 95, 90)},
        {AFX_IDW_DOCKBAR_LEFT, SCBS_EDGERIGHT, CRect(5, 5, 90, 95)},
        {AFX_IDW_DOCKBAR_RIGHT, SCBS_EDGELEFT, CRect(10, 5, 95, 95)},
        {AFX_IDW_DOCKBAR_BOTTOM, SCBS_EDGETOP, CRect(5, 10, 95, 95)},
        {AFX_IDW_DOCKBAR_FLOAT, 0, CRect(3, 5, 97, 97)},
    };
    for (const Case& c : cases) {
        CRect rect(0, 0, 100, 100);
        // No edge bit goes in, so the one found afterwards was added by the call. A bar docked at
        // the top loses 5 for the border and 5 more for its shown edge, which puts the client
        // bottom at 90; a floating bar has no edge to subtract.
        DWORD style = SCBS_SHOWEDGES;
        CalcSizingClientArea(rect, c.dock, style, 5);
        EXPECT_EQ(style & SCBS_EDGEALL, c.edge) << c.dock;
        EXPECT_EQ(rect, c.client) << c.dock;
    }
    CRect edge(0, 0, 100, 100);
    EXPECT_TRUE(SizingEdgeRect(edge, HTRIGHT, SCBS_EDGERIGHT, true, false, 5));
    EXPECT_EQ(edge, CRect(95, 5, 100, 95)) << "shortened at both ends along a horizontal row";
    // The rectangle is reset because the call before shrank it to the edge strip.
    edge = CRect(0, 0, 100, 100);
    EXPECT_FALSE(SizingEdgeRect(edge, HTLEFT, SCBS_EDGERIGHT, true, false, 5));
    EXPECT_EQ(CVOSizingControlBar::EdgeHitCode(3), (UINT)HTBOTTOM);
    EXPECT_EQ(CVOSizingControlBar::EdgeHitCode(4), 0u);
}

// Paints into a memory bitmap and returns the drawing operations recorded for it. The parameter is
// a plain function pointer, so the lambdas passed in cannot capture anything.
std::vector<win::GdiOp> PaintedOps(void (*paint)(CDC*))
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, 60, 40);
    CBitmap* old = screen.SelectObject(&picture);
    paint(&screen);
    // The bitmap must leave the DC before it is destroyed, because GDI does not delete a bitmap
    // that is still selected.
    screen.SelectObject(old);
    return win::BitmapLog((HBITMAP)picture.m_hObject);
}

TEST(SizingBar, CloseButtonSunkenRaisedOrFlatWithMarlettsR)
{
    auto pushed = PaintedOps([](CDC* dc) {
        CVOFlatButton b;
        b.m_bPushed = 1;
        b.Paint(dc);
    });
    auto hot = PaintedOps([](CDC* dc) {
        CVOFlatButton b;
        b.m_bHot = 1;
        b.Paint(dc);
    });
    auto flat = PaintedOps([](CDC* dc) { CVOFlatButton().Paint(dc); });
    // The frame accounts for four of the five operations and is drawn before the glyph.
    ASSERT_EQ(pushed.size(), 5u);
    ASSERT_EQ(hot.size(), 5u);
    ASSERT_EQ(flat.size(), 1u) << "no frame";
    EXPECT_EQ(pushed[0].color, GetSysColor(COLOR_BTNSHADOW)) << "sunken: shadow at the top left";
    EXPECT_EQ(hot[0].color, GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised: highlight at the top left";
    EXPECT_EQ(flat[0].kind, win::GdiOpKind::Text);
    EXPECT_EQ(flat[0].text, L"r");
    EXPECT_EQ(flat[0].fontFace, L"Marlett");
    // Button origin 0 plus the default glyph offset of 3.
    EXPECT_EQ(flat[0].rect.left, 3);
    auto caption = PaintedOps([](CDC* dc) { CVOFlatCaption().Paint(dc); });
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(caption.back().text, L"Kestra科技");
}

}  // namespace
