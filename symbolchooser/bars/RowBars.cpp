// A docked sizing bar's row in its dock bar's list, and the row arithmetic of RowLayout applied to it.
#include "symbolchooser/bars/RowLayout.h"
#include "symbolchooser/bars/SizingControlBar.h"

namespace {

// The real, visible bars of a range of the dock bar's list (sizing or not) with their list indices.
struct RowBar {
    CControlBar* bar;
    int index;
};

// Hidden bars and list places without a bar are skipped, so a position in the result can differ
// from the list index; the index is kept for inserting row breaks. A negative first gives an empty
// result.
std::vector<RowBar> VisibleBars(const CDockBar& dock, int first, int last)
{
    std::vector<RowBar> bars;
    for (int i = first; i >= 0 && i <= last; ++i)
        if (CControlBar* bar = dock.GetDockedControlBar(i); bar && bar->IsVisible()) bars.push_back({bar, i});
    return bars;
}

}  // namespace

// Null entries in the dock bar's list separate the rows, and the search runs from the bar itself
// to the nearest null on either side. In the list null, A, B, null, C, null the bar B gets first
// 1, last 2 and self 2. All three stay -1 when the bar is not docked or not in the list.
void CVOSizingControlBar::GetRowRange(int& first, int& last, int& self) const
{
    first = last = self = -1;
    if (!m_pDockBar) return;
    const auto& list = m_pDockBar->m_arrBars;
    self = m_pDockBar->FindBar(const_cast<CVOSizingControlBar*>(this));
    if (self < 0) return;
    first = self;
    while (first > 0 && list[static_cast<size_t>(first) - 1]) --first;
    last = self;
    while (last + 1 < static_cast<int>(list.size()) && list[static_cast<size_t>(last) + 1]) ++last;
}

// The returned place counts only visible sizing bars, unlike the list index from GetRowRange. It
// is -1 when this bar is hidden or has no row, though the other bars of an existing row are still
// collected.
int CVOSizingControlBar::CollectRowBars(std::vector<CVOSizingControlBar*>& bars) const
{
    bars.clear();
    int first, last, self;
    GetRowRange(first, last, self);
    if (self < 0) return -1;
    int place = -1;
    for (const RowBar& entry : VisibleBars(*m_pDockBar, first, last))
        if (auto* sizing = dynamic_cast<CVOSizingControlBar*>(entry.bar)) {
            if (sizing == this) place = static_cast<int>(bars.size());
            bars.push_back(sizing);
        }
    return place;
}

// Copies the row into plain entries, lets sizingbar::ShareRowSpace work on them and writes the
// outcome back. Bars of other kinds take part with their window size and are not changed. TRUE
// tells the caller to line the row up.
BOOL CVOSizingControlBar::ShareRowSpace(int total, BOOL horizontal)
{
    int first, last, self;
    GetRowRange(first, last, self);
    if (self < 0) return FALSE;
    const std::vector<RowBar> bars = VisibleBars(*m_pDockBar, first, last);
    std::vector<sizingbar::RowEntry> row;
    int place = -1;
    for (const RowBar& entry : bars) {
        sizingbar::RowEntry e;
        if (auto* sizing = dynamic_cast<CVOSizingControlBar*>(entry.bar)) {
            const CSize& size = horizontal ? sizing->m_szHorz : sizing->m_szVert;
            const CSize& minimum = horizontal ? sizing->m_szMinHorz : sizing->m_szMinVert;
            e.length = horizontal ? size.cx : size.cy;
            e.thickness = horizontal ? size.cy : size.cx;
            e.minLength = horizontal ? minimum.cx : minimum.cy;
            e.minThickness = horizontal ? minimum.cy : minimum.cx;
            e.keepSize = sizing->m_bKeepSize != FALSE;
        } else {
            CRect r;
            entry.bar->GetWindowRect(&r);
            e.sizing = false;
            e.length = horizontal ? r.Width() : r.Height();
            e.thickness = horizontal ? r.Height() : r.Width();
        }
        // Here the place counts the other visible bars too, because the shared arithmetic needs to
        // see everything that takes up length.
        if (entry.bar == this) place = static_cast<int>(row.size());
        row.push_back(e);
    }
    if (place < 0) return FALSE;
    const sizingbar::ShareResult result = sizingbar::ShareRowSpace(row, place, total);
    auto& list = m_pDockBar->m_arrBars;
    if (result.breakAfter >= 0) {
        // The null goes right behind the bar's list index: for a bar at 3 it lands at 4. No sizes
        // are written, as the arithmetic stopped before changing them.
        list.insert(list.begin() + bars[static_cast<size_t>(result.breakAfter)].index + 1, nullptr);
        return FALSE;
    }
    // Sizes are stored before a break is inserted, while the list indices in bars still hold.
    // Entries behind the break were left untouched and get their own values back.
    for (size_t i = 0; i < bars.size(); ++i)
        if (auto* sizing = dynamic_cast<CVOSizingControlBar*>(bars[i].bar)) {
            CSize& size = horizontal ? sizing->m_szHorz : sizing->m_szVert;
            (horizontal ? size.cx : size.cy) = row[i].length;
            (horizontal ? size.cy : size.cx) = row[i].thickness;
            sizing->m_bKeepSize = row[i].keepSize ? TRUE : FALSE;
        }
    if (result.breakBefore >= 0)
        list.insert(list.begin() + bars[static_cast<size_t>(result.breakBefore)].index, nullptr);
    return result.lineUp ? TRUE : FALSE;
}

void CVOSizingControlBar::LineUpRowBars()
{
    int first, last, self;
    GetRowRange(first, last, self);
    if (self < 0) return;
    const bool horizontal = IsDockedHorizontally() != FALSE;
    // Each bar overlaps the one before it by two pixels. Horizontally a first bar 100 wide spans
    // -2 to 98, and the next starts at 96.
    int position = horizontal ? -2 : 0;
    bool moved = false;
    for (const RowBar& entry : VisibleBars(*m_pDockBar, first, last)) {
        CRect now;
        entry.bar->GetWindowRect(&now);
        m_pDockBar->ScreenToClient(&now);
        CRect r = now;
        if (auto* sizing = dynamic_cast<CVOSizingControlBar*>(entry.bar))
            r = CRect(r.TopLeft(), horizontal ? sizing->m_szHorz : sizing->m_szVert);
        // A vertical bar rests two pixels above position, so this test also holds for one already
        // in place. The offset is then 0, and the comparison with now below leaves the bar alone.
        if ((horizontal ? r.left : r.top) != position) {
            if (horizontal)
                r.OffsetRect(position - r.left, m_nDockBarID == AFX_IDW_DOCKBAR_TOP ? -2 : 0);
            else
                r.OffsetRect(0, position - r.top - 2);
        }
        // Only a real change asks for another layout (which lines the row up again).
        if (r != now) {
            entry.bar->MoveWindow(&r);
            moved = true;
        }
        position += (horizontal ? r.Width() : r.Height()) - 2;
    }
    if (moved)
        if (CFrameWnd* frame = GetDockingFrame()) frame->DelayRecalcLayout();
}
