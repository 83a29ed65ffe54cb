// The item store: insertion (positional and sorted), deletion, reading and changing items and cells,
// expansion, and the row table that lists the shown items in display order.
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cstddef>
#include <new>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

// Grows the tables before anything is copied; false (old tables intact) when memory runs out.
bool GrowTables(S& s)
{
    // The tables grow by half plus 64, so 64 handles become 160 and then 304, which keeps repeated
    // insertions from copying them each time.
    uint32_t newMax = s.maxHandle ? s.maxHandle + s.maxHandle / 2 + 64 : 64;
    try {
        // One entry more than there are handles: 0 means "no item", so handles run from 1 to
        // newMax.
        std::vector<TreeListNode*> nodes(newMax + 1, nullptr);
        std::vector<S::Siblings> siblings(newMax + 1);
        std::vector<std::vector<TreeListCell*>> cells;
        // Column 0 is the node itself, so a control with three columns needs two cell tables.
        int extra = s.columnCount > 1 ? s.columnCount - 1 : 0;
        for (int c = 0; c < extra; ++c) cells.emplace_back(newMax + 1, nullptr);
        // Reserving may throw, so it comes before the first swap, while the members still hold
        // their old tables.
        s.rows.reserve(newMax);
        std::copy(s.nodes.begin(), s.nodes.end(), nodes.begin());
        s.nodes.swap(nodes);
        std::copy(s.siblings.begin(), s.siblings.end(), siblings.begin());
        s.siblings.swap(siblings);
        for (int c = 0; c < extra; ++c) {
            std::copy(s.cells[c].begin(), s.cells[c].end(), cells[c].begin());
            s.cells[c].swap(cells[c]);
        }
        for (int c = extra; c < kMaxColumns - 1; ++c) s.cells[c].assign(newMax + 1, nullptr);
    } catch (const std::bad_alloc&) {
        return false;
    }
    s.maxHandle = newMax;
    return true;
}

// Gets zeroed memory for the node and, behind it, userDataSize extra bytes, then constructs the
// node in place. Such a node must go through FreeNode; plain delete does not match calloc. Returns
// null when memory runs out.
TreeListNode* NewNode(S& s)
{
    void* mem = std::calloc(1, sizeof(TreeListNode) + s.userDataSize);
    return mem ? new (mem) TreeListNode : nullptr;
}

// The counterpart of NewNode: the destructor is run by hand to release the node's string, then the
// block goes back to the C heap.
void FreeNode(TreeListNode* n)
{
    n->~TreeListNode();
    std::free(n);
}

// Returned by reference so that linking and unlinking treat the root level (parent 0) like any
// other child list. A parent other than 0 must be a live handle.
uint32_t& FirstChildRef(S& s, uint32_t parent) { return parent ? s.nodes[parent]->firstChild : s.firstRoot; }
uint32_t& LastChildRef(S& s, uint32_t parent) { return parent ? s.nodes[parent]->lastChild : s.lastRoot; }

// Links h under `parent` between `after` (0 = first) and `next`, the child that follows it (0 = none).
void LinkBetween(S& s, uint32_t h, uint32_t parent, uint32_t after, uint32_t next)
{
    // A changed child list no longer matches the cached order. The sorted insert reads the flag
    // before it calls here, and sets it again once it has put the new handle into the order too.
    s.sortedValid = false;
    TreeListNode* n = s.nodes[h];
    n->parent = parent;
    s.Prev(h) = after;
    s.Next(h) = next;
    // Without a predecessor h becomes the first child; without a follower, below, it becomes the
    // last. In an empty list it becomes both.
    if (after)
        s.Next(after) = h;
    else
        FirstChildRef(s, parent) = h;
    if (next)
        s.Prev(next) = h;
    else
        LastChildRef(s, parent) = h;
}

// Links h under `parent` after `after` (0 = first).
void LinkAfter(S& s, uint32_t h, uint32_t parent, uint32_t after)
{
    // The follower is read here, before LinkBetween overwrites the very link it is read from.
    LinkBetween(s, h, parent, after, after ? s.Next(after) : FirstChildRef(s, parent));
}

// Takes h out of its sibling list but leaves the node, its parent field and its row alone.
// Children are not looked at, so DeleteOne removes them first.
void Unlink(S& s, uint32_t h)
{
    s.sortedValid = false;
    TreeListNode* n = s.nodes[h];
    const uint32_t prev = s.Prev(h), next = s.Next(h);
    if (prev)
        s.Next(prev) = next;
    else
        FirstChildRef(s, n->parent) = next;
    if (next)
        s.Prev(next) = prev;
    else
        LastChildRef(s, n->parent) = prev;
    // The parent just lost its last child and with it the button. NF_AUTOBUTTON stays set, so the
    // next child inserted brings the button back.
    if (n->parent && !s.nodes[n->parent]->firstChild) s.nodes[n->parent]->flags &= ~NF_BUTTON;
    // Callers that still need the neighbours must read them before this, as DeleteOne does.
    s.Prev(h) = s.Next(h) = 0;
}

// What the child order keeps of an item's text: its key, none when the parent gives it at each probe.
SortKey KeyOf(S& s, uint32_t h)
{
    const TreeListNode* n = s.nodes[h];
    return n->callbackFlags & CB_TEXT ? SortKey() : SortKey::Of(n->text.c_str());
}

// The text of a child against another text, as the case-blind comparison orders them: by their keys where
// these decide, else by the child's text as it has it now (asked from the parent for a callback text).
int CompareChild(S& s, const wchar_t* text, const SortKey& textKey, const SortKey& key, const uint32_t* child)
{
    // A negative result puts `text` before the child, a positive one after it. When the keys leave
    // it undecided, a callback child costs a call to the parent window.
    bool decided = false;
    const int cmp = textKey.compare(key, decided);
    if (decided) return cmp;
    int len = 0;
    // The child's text goes into textBuffer1, while SortedPlace fetches the new item's into
    // textBuffer2, so neither fetch overwrites the other.
    const wchar_t* t = CellText(s, *child, 0, s.textBuffer1, &len);
    return wcscasecmp(text, t ? t : L"");
}

// Makes the order of the parent's children, and finds whether it ascends.
void MakeOrder(S& s, uint32_t parent)
{
    ChildOrder& order = s.sortedChildren;
    order.clear();
    // Stays true while each own text is no smaller than the one before it: "a", "b", "b" ascends,
    // "b", "a" does not. A single callback text makes it false, since its value may differ at each
    // probe.
    bool ascending = true;
    const TreeListNode* previous = nullptr;
    SortKey previousKey;
    for (uint32_t k = FirstChildRef(s, parent); k; k = s.Next(k)) {
        const TreeListNode* n = s.nodes[k];
        const SortKey key = KeyOf(s, k);
        if (n->callbackFlags & CB_TEXT)
            ascending = false;
        else if (ascending && previous) {
            bool decided = false;
            const int cmp = previousKey.compare(key, decided);
            ascending = (decided ? cmp : wcscasecmp(previous->text.c_str(), n->text.c_str())) <= 0;
        }
        // Entries are added in sibling order, so an index into the order is also the child's
        // position in the list. SortedPlace and InsertItem rely on that.
        order.push_back(k, key);
        previous = n;
        previousKey = key;
    }
    order.ascending = ascending;
    s.sortedParent = parent;
    s.sortedValid = true;
}

// The sorted place: a binary search over the child list (see the insert description); callback texts are
// fetched with the busy flag set. Returns the index in the child list where the new item goes. The keys
// decide most probes; the others read the text as the item has it now. Once a callback changed a text, the
// keys are no longer trusted for the rest of the probes.
size_t SortedPlace(S& s, uint32_t parent, uint32_t h)
{
    int newLength = 0;
    const wchar_t* newText = CellText(s, h, 0, s.textBuffer2, &newLength);
    // The text may lie in textBuffer2 or in memory of the parent's, which later callbacks can
    // overwrite, so the search works on a copy.
    std::wstring mine = newText ? newText : L"";
    const SortKey mineKey = SortKey::Of(mine.c_str());
    // A run of sorted inserts under one parent reuses the order, and the walk over the children is
    // made for the first of them only.
    if (!s.sortedValid || s.sortedParent != parent) MakeOrder(s, parent);
    const ChildOrder& kids = s.sortedChildren;
    size_t start = 0, place = 0;
    size_t c = kids.size();
    // Over ascending own texts the search's comparisons are known from where the equal texts start and end
    // (below, equal, above), and nobody sees a probe: the bounds are found through the blocks' first keys.
    size_t equalFrom = 0, equalTo = 0;
    const bool known = kids.ascending && c > 0;
    if (known) {
        auto compare = [&](const SortKey& key, const uint32_t* child) {
            return CompareChild(s, mine.c_str(), mineKey, key, child);
        };
        // The upper bound is searched only if the child at equalFrom really matches; otherwise the
        // equal range is empty and both bounds coincide.
        equalFrom = kids.bound(compare, false);
        equalTo = equalFrom < c && compare(kids.key(equalFrom), &kids.handle(equalFrom)) == 0
                      ? kids.bound(compare, true)
                      : equalFrom;
    }
    // While this is set, InsertItem and DeleteItem refuse to work, so a parent that calls back
    // from a text request cannot change the list under the search through them.
    s.busy = true;
    while (c > 0 && !s.destroyed) {
        // Example with b, d, f, h, j and a new g: probe 2 (f) is smaller, leaving start 3 and two
        // candidates; probe 4 (j) is greater, leaving one; probe 3 (h) is greater, leaving none.
        // The place is 3, between f and h. An `s.destroyed` set by a callback ends the loop early,
        // and InsertItem checks it afterwards.
        size_t probe = start + c / 2;
        int cmp;
        if (known)
            cmp = probe < equalFrom ? 1 : probe >= equalTo ? -1 : 0;
        else if (s.sortedValid)
            cmp = CompareChild(s, mine.c_str(), mineKey, kids.key(probe), &kids.handle(probe));
        else
            cmp = CompareChild(s, mine.c_str(), SortKey(), SortKey(), &kids.handle(probe));
        if (cmp < 0) {
            // The probe is excluded too: of 5 candidates the 2 before it remain. `place` needs no
            // change, as it already equals start.
            c = c / 2;
        } else if (cmp > 0) {
            place = probe + 1;
            start = probe + 1;
            c = c - c / 2 - 1;
        } else {
            // The first equal text met ends the search, and the new item goes in front of it. With
            // a, b, b, b, c and a new b that is index 2, amid the equal ones and not at either end
            // of them.
            place = probe;
            break;
        }
    }
    s.busy = false;
    return place;
}

// The k-th child (1-based), the last child when there are fewer.
uint32_t NthChild(S& s, uint32_t parent, uint32_t k)
{
    // With three children, k = 2 gives the second and k = 5 the third. An empty list gives 0.
    uint32_t c = FirstChildRef(s, parent);
    for (uint32_t i = 1; i < k && c && s.Next(c); ++i) c = s.Next(c);
    return c;
}

// `row` is the 1-based position in s.rows, so 0 means that the item is not listed, for example
// under a collapsed parent.
bool IsShown(S& s, uint32_t h) { return h && s.nodes[h] && s.nodes[h]->row; }

// Serves nodes and cells alike. The callback value is a marker compared as a pointer and not read
// as a string; a null text is stored as an empty one.
void SetTextOf(TreeListCell* c, const wchar_t* text)
{
    if (text == LPSTR_TEXTCALLBACKW) {
        c->text.clear();
        c->text.shrink_to_fit();
        c->callbackFlags |= CB_TEXT;
    } else {
        c->text.assign(text ? text : L"");
        c->callbackFlags &= ~CB_TEXT;
    }
    // The width belonged to the old text.
    c->textWidth = 0;
}

// Copies as much as fits and always terminates what it copies: five characters into a buffer of 5
// give four and the terminator, into one of 6 all five. Without a buffer or with no room nothing
// is written.
void CopyOut(const std::wstring& text, TVITEMW* item)
{
    if (!item->pszText || item->cchTextMax <= 0) return;
    size_t n = text.size() < (size_t)item->cchTextMax ? text.size() : (size_t)item->cchTextMax - 1;
    std::wmemcpy(item->pszText, text.data(), n);
    item->pszText[n] = 0;
}

// A callback text is reported as the callback marker; the parent is not asked for it here. This
// replaces the caller's pszText, so the caller must look at the pointer and not just at its own
// buffer.
void ReadText(TreeListCell* c, TVITEMW* item)
{
    if (c && (c->callbackFlags & CB_TEXT)) {
        item->pszText = LPSTR_TEXTCALLBACKW;
        return;
    }
    static const wchar_t empty[1] = {0};
    // Hands out the stored string itself instead of a copy. The pointer holds until the text is
    // set again or the item goes. cchTextMax becomes the length plus the terminator, or 0 for an
    // empty text.
    if (item->mask & TLIF_OWNTEXT) {
        item->pszText = c ? const_cast<wchar_t*>(c->text.c_str()) : const_cast<wchar_t*>(empty);
        item->cchTextMax = c && !c->text.empty() ? (int)c->text.size() + 1 : 0;
        return;
    }
    CopyOut(c ? c->text : std::wstring(), item);
}

}  // namespace

// Looks at linked children, not at the button, which an item can show without having any.
bool HasChildren(S& s, uint32_t h) { return s.Node(h) && s.nodes[h]->firstChild; }

// 0 takes the button away and 1 shows it, whether or not there are children. Any other value makes
// it automatic: it follows `hasChild` now, and InsertItem and Unlink adjust it as children come
// and go.
void ApplyChildrenValue(TreeListNode* n, int children, bool hasChild)
{
    if (children == 0) {
        n->flags &= ~NF_BUTTON;
    } else if (children == 1) {
        n->flags |= NF_BUTTON;
    } else {
        n->flags |= NF_AUTOBUTTON;
        if (hasChild)
            n->flags |= NF_BUTTON;
        else
            n->flags &= ~NF_BUTTON;
    }
}

// Returns null for a cell that does not exist, the stored string for an own text, and otherwise
// what the parent answers. The lock is released during that request, so callers must look up the
// item again before they use its node.
const wchar_t* CellText(S& s, uint32_t h, int column, wchar_t* buffer, int* length)
{
    TreeListCell* c = s.AnyCell(h, column);
    if (!c) {
        *length = 0;
        return nullptr;
    }
    if (!(c->callbackFlags & CB_TEXT)) {
        *length = (int)c->text.size();
        return c->text.c_str();
    }
    NMTVDISPINFOW nm{};
    FillNotifyItem(s, nm.item, h, column, TVIF_TEXT | 0x1C | (column ? TLIF_COLUMN : 0));
    // Emptied first, so that a parent which does not answer yields an empty text and not what the
    // buffer held before.
    buffer[0] = 0;
    nm.item.pszText = buffer;
    nm.item.cchTextMax = kTextBuffer;
    nm.item.iImage = nm.item.iSelectedImage = -1;
    nm.item.cChildren = column ? column : -1;
    Notify(s, TVN_GETDISPINFOW, &nm.hdr);
    // The parent may fill the buffer or point pszText at memory of its own. If it answers with
    // null or the callback marker, the buffer is used.
    const wchar_t* t = nm.item.pszText && nm.item.pszText != LPSTR_TEXTCALLBACKW ? nm.item.pszText : buffer;
    *length = (int)std::wcslen(t);
    return t;
}

// Returns -2 when there is no such cell. The selection matters for column 0 alone, where a
// selected item has its own image and its own callback flag; other columns show one image in
// either state.
int CellImage(S& s, uint32_t h, int column, bool selected)
{
    TreeListNode* n = s.Node(h);
    TreeListCell* c = s.AnyCell(h, column);
    if (!c) return -2;
    int image = column == 0 && selected ? n->selectedImage : c->image;
    bool callback = column == 0 && selected ? (n->callbackFlags & CB_SELIMAGE) : (c->callbackFlags & CB_IMAGE);
    if (!callback) return image;
    NMTVDISPINFOW nm{};
    UINT want = column == 0 && selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    FillNotifyItem(s, nm.item, h, column, want | 0x1C | (column ? TLIF_COLUMN : 0));
    // Preset so that an unanswered request returns -1.
    nm.item.iImage = nm.item.iSelectedImage = -1;
    nm.item.cChildren = column ? column : -1;
    Notify(s, TVN_GETDISPINFOW, &nm.hdr);
    return want == TVIF_SELECTEDIMAGE ? nm.item.iSelectedImage : nm.item.iImage;
}

void AskChildren(S& s, uint32_t h)
{
    TreeListNode* n = s.Node(h);
    if (!n || !(n->callbackFlags & CB_CHILDREN)) return;
    NMTVDISPINFOW nm{};
    FillNotifyItem(s, nm.item, h, 0, TVIF_CHILDREN | 0x1C);
    nm.item.iImage = nm.item.iSelectedImage = -1;
    nm.item.cChildren = -1;
    Notify(s, TVN_GETDISPINFOW, &nm.hdr);
    // The item is looked up again because the parent may have deleted it during the call. A count
    // still at -1 means no answer, and the button stays as it was.
    if ((n = s.Node(h)) != nullptr && nm.item.cChildren != -1)
        ApplyChildrenValue(n, nm.item.cChildren, n->firstChild != 0);
}

void ClampTopRow(S& s)
{
    // With 20 rows and a page of 10, topRow may reach 11. With 5 rows the limit is -4, so the test
    // against 0 has to come last.
    int limit = s.rowCount() - s.pageRows + 1;
    if (s.topRow > limit) s.topRow = limit;
    if (s.topRow < 0) s.topRow = 0;
}

// Lists the shown items anew, starting at `from` if it has a row and from the first root
// otherwise. Rows above `from` are kept, so the caller must pass an item that stands before the
// first change.
void RebuildRows(S& s, uint32_t from)
{
    int oldCount = s.rowCount();
    std::vector<uint32_t> old;
    int start;
    uint32_t h;
    if (from && s.Node(from) && s.nodes[from]->row) {
        start = (int)s.nodes[from]->row - 1;
        // The old tail serves two ends: its items lose their row numbers, so those not listed
        // again read as hidden, and it is later compared with the new tail. Handles of items
        // deleted meanwhile have no node and are skipped.
        old.assign(s.rows.begin() + start, s.rows.end());
        for (uint32_t r : old)
            if (s.nodes[r]) s.nodes[r]->row = 0;
        s.rows.resize(start);
        h = from;
    } else {
        old.swap(s.rows);
        for (uint32_t r : old)
            if (r <= s.maxHandle && s.nodes[r]) s.nodes[r]->row = 0;
        s.rows.clear();
        start = 0;
        h = s.firstRoot;
    }
    // A walk in display order: down into expanded items, then to the next sibling, else up to the
    // nearest ancestor that has one. If A is expanded over B and C is A's next sibling, a start at
    // B climbs to A and goes on to C, so everything below `from` gets listed, not just its
    // subtree.
    while (h) {
        s.rows.push_back(h);
        TreeListNode* n = s.nodes[h];
        n->row = (uint32_t)s.rows.size();
        if ((n->state & TVIS_EXPANDED) && n->firstChild) {
            h = n->firstChild;
            continue;
        }
        while (h && !s.Next(h)) h = s.nodes[h]->parent;
        if (h) h = s.Next(h);
    }
    // Leading rows that did not change need no repaint. With start 10, old 3, 4, 5 and new 3, 4,
    // 9, 5, two match and painting begins at row 12. If the lists are identical nothing is
    // painted.
    size_t same = 0;
    while (same < old.size() && start + same < s.rows.size() && old[same] == s.rows[start + same]) ++same;
    if (start + (int)same < s.rowCount() || s.rowCount() != oldCount) RepaintFromRow(s, start + (int)same);
    // The scroll range depends on the number of rows, so an equal count leaves it alone.
    if (s.rowCount() != oldCount) {
        ClampTopRow(s);
        UpdateVScroll(s);
    }
}

// Works in this order: resolve the parent, get a handle and a node, fill the node from the
// caller's data, link it, lay the rows again, then select. Returns the new handle, or 0 if
// refused, and then nothing has been linked.
uint32_t InsertItem(S& s, const TVINSERTSTRUCTW* ins)
{
    if (s.busy || !ins) return 0;
    uint32_t parent = Handle(ins->hParent);
    uint32_t after = Handle(ins->hInsertAfter);
    if (parent == kRoot) parent = 0;
    if (parent && !s.Node(parent)) return 0;
    // Relative to the item named by hParent: its parent is the new one's.
    uint32_t sibling = 0;
    if (after == kAfterParent || after == kBeforeParent) {
        if (!parent) return 0;
        sibling = parent;
        parent = s.nodes[parent]->parent;
    }
    // At the root level whatever hParent says, so that level and links agree.
    if (after == kRoot) parent = 0;
    // Growing when every handle is taken also guarantees that the search for a free one below
    // comes to an end.
    if (s.itemCount + 1 > s.maxHandle && !GrowTables(s)) return 0;
    TreeListNode* n = NewNode(s);
    if (!n) return 0;
    // The search starts behind the last handle given out and wraps from maxHandle to 1, so a freed
    // handle is not normally reused at once and a stale one is less likely to name a new item.
    uint32_t h = s.lastAllocated;
    do {
        h = h >= s.maxHandle ? 1 : h + 1;
    } while (s.nodes[h]);
    s.nodes[h] = n;
    s.lastAllocated = h;

    const TVITEMEXW& it = ins->itemex;
    n->state = (it.mask & TVIF_STATE) ? (it.state & it.stateMask) : ((s.style & TVS_CHECKBOXES) ? 0x1000 : 0);
    if (it.mask & TVIF_PARAM) n->lParam = it.lParam;
    n->image = 0;
    n->selectedImage = 0;
    if (it.mask & TVIF_IMAGE) {
        n->image = it.iImage;
        // -1 is not an image index but asks the parent for the image each time it is needed;
        // CellImage goes by the flag.
        if (it.iImage == -1) n->callbackFlags |= CB_IMAGE;
    }
    if (it.mask & TVIF_SELECTEDIMAGE) {
        n->selectedImage = it.iSelectedImage;
        if (it.iSelectedImage == -1) n->callbackFlags |= CB_SELIMAGE;
    }
    if (it.mask & TVIF_CHILDREN) {
        if (it.cChildren == -1)
            n->callbackFlags |= CB_CHILDREN;
        else if (it.cChildren == 1)
            n->flags |= NF_BUTTON;
        else if (it.cChildren != 0)
            n->flags |= NF_AUTOBUTTON;
    } else {
        // Callers that say nothing about children get the automatic button.
        n->flags |= NF_AUTOBUTTON;
    }
    // In this style an item cannot be inserted expanded; SetItem likewise ignores the expanded bit
    // then.
    if (s.style & TVS_SINGLEEXPAND) n->state &= ~TVIS_EXPANDED;
    n->state |= TVIS_EXPANDEDONCE;
    if (it.mask & TVIF_TEXT) SetTextOf(n, it.pszText);
    n->level = parent ? s.nodes[parent]->level + 1 : 0;
    if (parent && (s.nodes[parent]->flags & NF_AUTOBUTTON)) s.nodes[parent]->flags |= NF_BUTTON;
    // Must be read before linking, after which the parent has a child in any case.
    bool parentHadChildren = parent && s.nodes[parent]->firstChild;

    // The sibling after which the new item goes, 0 for the first place. An index counts the
    // children before it: kIndexBase + 3 puts the item behind the third child, or behind the last
    // if there are fewer. A handle that is not a child of this parent falls back to the end, as
    // does one equal to h, which can only be a handle that was free when the caller named it.
    uint32_t place;
    if (sibling)
        place = after == kAfterParent ? sibling : s.Prev(sibling);
    else if (after == kFirst)
        place = 0;
    else if (after == kLast || after == kRoot)
        place = LastChildRef(s, parent);
    else if (after == kSort) {
        n->parent = parent;  // not linked yet while the search asks the parent for texts
        size_t index = SortedPlace(s, parent, h);
        // The parent window may have destroyed the control, or deleted the parent item, while it gave a text.
        if (s.destroyed || (parent && !s.Node(parent))) {
            // The item is neither linked nor counted yet, so emptying its slot and freeing the
            // node undoes everything.
            s.nodes[h] = nullptr;
            FreeNode(n);
            return 0;
        }
        // Index 0 has no predecessor and an index at the end has no follower; 0 stands for both.
        place = index ? s.sortedChildren.handle(index - 1) : 0;
        const uint32_t next = index < s.sortedChildren.size() ? s.sortedChildren.handle(index) : 0;
        // The neighbours' sibling entries are asked for while the new key is made.
        __builtin_prefetch(&s.siblings[place], 1);
        __builtin_prefetch(&s.siblings[next], 1);
        const SortKey key = KeyOf(s, h);
        // A text changed inside a callback drops the order: it is made afresh at the next sorted insert.
        const bool keep = s.sortedValid;
        // The order names the child that follows too: the neighbours' records are written, not read.
        LinkBetween(s, h, parent, place, next);
        if (keep) {
            // Inserted at the index the list position came from, so order and list stay in step
            // without a new walk. An own text put at its sorted place keeps an ascending order
            // ascending; a callback text does not.
            s.sortedChildren.insert(index, h, key);
            if (n->callbackFlags & CB_TEXT) s.sortedChildren.ascending = false;
            s.sortedValid = true;
        }
    } else if (after >= kIndexBase && after < kIndexBase + 0x100000)
        place = after == kIndexBase ? 0 : NthChild(s, parent, after - kIndexBase);
    else if (s.Node(after) && s.nodes[after]->parent == parent && after != h)
        place = after;
    else
        place = LastChildRef(s, parent);
    // The sorted case has linked the item already.
    if (after != kSort) LinkAfter(s, h, parent, place);
    ++s.itemCount;

    // Another child under a collapsed parent changes no row, so inserting many of them does not
    // walk the rows each time.
    if (!(parent && parentHadChildren && !(s.nodes[parent]->state & TVIS_EXPANDED))) {
        // The previous sibling or the parent is the nearest item before h whose row stays where it
        // is. If that one is hidden, so is h, and nothing is laid out. Only a new first root has
        // neither and needs the full walk.
        uint32_t from = s.Prev(h) ? s.Prev(h) : parent;
        if (!from)
            RebuildRows(s, 0);
        else if (IsShown(s, from))
            RebuildRows(s, from);
    }
    if (n->state & TVIS_SELECTED) {
        // The bit is removed and the change left to Select, because setting it here would bypass
        // caretItem and selectedCount.
        n->state &= ~TVIS_SELECTED;
        Select(s, h, 0, 0);
    }
    return h;
}

// Deletes one item and its subtree; `top` re-lays the rows for the item the caller named.
static LRESULT DeleteOne(S& s, uint32_t h, bool top)
{
    // Deletes children first, last to first, and tells the parent window about each item while it
    // still exists. Each notification releases the lock and may delete items, so the node is
    // looked up again after it. Returns 0 if the item was already gone.
    TreeListNode* n = s.Node(h);
    if (!n) return 0;
    // The last child is read afresh in each round, since a notification may have changed the list.
    // A child that cannot be deleted ends the loop instead of repeating it for ever.
    while (s.Node(h) && s.nodes[h]->lastChild)
        if (!DeleteOne(s, s.nodes[h]->lastChild, false)) break;
    if (!s.Node(h)) return 0;
    if (s.caretItem == h) {
        NMTREEVIEWW nm{};
        FillNotifyItem(s, nm.itemOld, h, 0, 0x801C);
        nm.itemOld.state &= ~TVIS_SELECTED;
        FillNotifyItem(s, nm.itemNew, 0, 0, 0x801C);
        Notify(s, TVN_SELCHANGEDW, &nm.hdr);
        // The parent may have moved the caret during the notification; a new caret is left alone.
        if (s.caretItem == h) s.caretItem = 0;
    }
    {
        NMTREEVIEWW nm{};
        FillNotifyItem(s, nm.itemOld, h, 0, 0x14);
        FillNotifyItem(s, nm.itemNew, 0, 0, 0);
        Notify(s, TVN_DELETEITEMW, &nm.hdr);
    }
    // The pointer from before the notifications may be dangling by now.
    n = s.Node(h);
    if (!n) return 0;
    // Handles are reused, so a remembered one left behind would later point to an unrelated item.
    if (s.hotItem == h) {
        s.hotItem = 0;
        s.hotColumn = 0;
    }
    if (s.insertMarkItem == h) s.insertMarkItem = 0;
    if (s.caretItem == h) s.caretItem = 0;
    if (s.anchorItem == h) s.anchorItem = 0;
    if (s.focusItem == h) s.focusItem = 0;
    if (s.tipItem == h) s.tipItem = 0;
    if (s.dragItem == h) s.dragButton = 0;
    if (s.editItem == h) s.editItem = 0;
    // Unlink clears the links and FreeNode the rest, so what the new layout needs is saved first.
    uint32_t prev = s.Prev(h), parent = n->parent;
    bool shown = n->row != 0;
    Unlink(s, h);
    for (auto& table : s.cells) {
        if (h < table.size()) {
            delete table[h];
            table[h] = nullptr;
        }
    }
    if (n->state & TVIS_SELECTED) --s.selectedCount;
    s.nodes[h] = nullptr;
    FreeNode(n);
    --s.itemCount;
    // Items deleted as part of a subtree leave stale entries in s.rows; one rebuild for the item
    // at the top clears them, instead of one for each descendant.
    if (top && shown) {
        uint32_t from = prev ? prev : parent;
        RebuildRows(s, from && IsShown(s, from) ? from : 0);
        ClampTopRow(s);
    }
    return 1;
}

void DeleteAllItems(S& s, bool relayout)
{
    // Stops at the first root that cannot be deleted. Items that survive lose their rows below, so
    // that no row number points into the emptied table.
    while (s.lastRoot)
        if (!DeleteOne(s, s.lastRoot, false)) break;
    for (uint32_t r : s.rows)
        if (r <= s.maxHandle && s.nodes[r]) s.nodes[r]->row = 0;
    s.rows.clear();
    s.topRow = 0;
    if (relayout) {
        UpdateVScroll(s);
        RepaintRows(s);
    }
}

LRESULT DeleteItem(S& s, uint32_t h)
{
    if (s.busy) return 0;
    // Handle 0 means everything as long as there are items; in an empty control it falls through
    // to the failed lookup and returns 0.
    if (h == kRoot || (h == 0 && s.itemCount)) {
        DeleteAllItems(s, true);
        return 1;
    }
    if (!s.Node(h)) return 0;
    return DeleteOne(s, h, true);
}

LRESULT GetItem(S& s, TVITEMW* item)
{
    if (!item) return 0;
    uint32_t h = Handle(item->hItem);
    TreeListNode* n = s.Node(h);
    if (!n) return 0;
    // With TLIF_COLUMN, cChildren carries the column number in. Column 0 is read from the node, as
    // without the flag.
    int c = (item->mask & TLIF_COLUMN) ? item->cChildren : 0;
    if (c > 0) {
        if (c >= s.columnCount) return 0;
        // Even a read may create the cell, so it can fail for lack of memory.
        TreeListCell* cell = s.CellOrCreate(h, c);
        if (!cell) return 0;
        if (item->mask & TVIF_PARAM) item->lParam = n->lParam;
        if (item->mask & TVIF_IMAGE) item->iImage = cell->image;
        // The bits of 0xE2 are not reported for a cell; SetItem applies the selected and expanded
        // ones to the whole item.
        if (item->mask & TVIF_STATE) item->state = cell->state & item->stateMask & ~0xE2u;
        if (item->mask & TVIF_TEXT) ReadText(cell, item);
        return 1;
    }
    if (item->mask & TVIF_PARAM) item->lParam = n->lParam;
    if (item->mask & TVIF_IMAGE) item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
    // Reports whether children are linked, not whether a button shows. For column 0 this
    // overwrites the column number passed in.
    if ((item->mask & TVIF_CHILDREN) || (item->mask & TLIF_COLUMN))
        item->cChildren = (n->callbackFlags & CB_CHILDREN) ? I_CHILDRENCALLBACK : n->firstChild ? 1 : 0;
    if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
    if (item->mask & TVIF_TEXT) ReadText(n, item);
    return 1;
}

// Returns 0 on success and -1 for a missing item or column, or when the item vanished while the
// parent was being notified.
LRESULT SetItem(S& s, TVITEMW* item)
{
    if (!item) return -1;
    uint32_t h = Handle(item->hItem);
    TreeListNode* n = s.Node(h);
    if (!n) return -1;
    int c = (item->mask & TLIF_COLUMN) ? item->cChildren : 0;
    if (c > 0) {
        if (c >= s.columnCount) return -1;
        TreeListCell* cell = s.CellOrCreate(h, c);
        if (!cell) return -1;
        bool visible = false;
        // The parameter belongs to the item, whichever column is addressed.
        if (item->mask & TVIF_PARAM) n->lParam = item->lParam;
        if ((item->mask & TVIF_IMAGE) && item->iImage != cell->image) {
            cell->image = item->iImage;
            visible |= s.normalImages != nullptr;
        }
        if (item->mask & TVIF_IMAGE) {
            if (item->iImage == -1)
                cell->callbackFlags |= CB_IMAGE;
            else
                cell->callbackFlags &= ~CB_IMAGE;
        }
        if (item->mask & TVIF_TEXT) {
            SetTextOf(cell, item->pszText);
            visible = true;
        }
        if (item->mask & TVIF_STATE) {
            UINT keep = item->stateMask & ~0xE2u;
            UINT old = cell->state;
            // Bits outside the mask survive: with mask 0x18, old 0x10 and new 0x08 give 0x08,
            // while an old bit outside 0x18 would remain.
            cell->state = (old & ~keep) | (item->state & keep);
            if ((old ^ cell->state) & (TVIS_BOLD | TVIS_DROPHILITED)) cell->textWidth = 0;
            visible |= old != cell->state;
            UINT rowMask = item->stateMask & 0xE2;
            // Taken before Expand and Select run, as the difference between the item's present
            // state and the requested one.
            UINT rowChange = (n->state ^ item->state) & rowMask;
            if ((rowChange & TVIS_EXPANDED) && n->firstChild) {
                if (Expand(s, h, false) < 0) return -1;
            }
            if (rowChange & TVIS_SELECTED) {
                // Without cell selection the whole row is selected, which is expressed as column
                // 0.
                int col = (s.exStyle & TLX_CELLSELECT) ? c : 0;
                if (item->state & TVIS_SELECTED)
                    Select(s, h, col, 0);
                else if (s.caretItem == h)
                    Select(s, 0, 0, 0);
                else if (s.exStyle & TLX_MULTISELECT)
                    ToggleSelection(s, h, col, 0);
                // Selecting notifies the parent, which may have deleted the item.
                if (!s.Node(h)) return -1;
            }
        }
        if (visible) RepaintCell(s, h, c);
        return 0;
    }
    bool visible = false;
    bool selected = (n->state & TVIS_SELECTED) != 0;
    if (item->mask & TVIF_PARAM) n->lParam = item->lParam;
    if (item->mask & TVIF_IMAGE) {
        // Only the image on display matters: the normal one while the item is not selected, the
        // other one below while it is.
        if (item->iImage != n->image && !selected) visible |= s.normalImages != nullptr;
        n->image = item->iImage;
        if (item->iImage == -1)
            n->callbackFlags |= CB_IMAGE;
        else
            n->callbackFlags &= ~CB_IMAGE;
    }
    if (item->mask & TVIF_SELECTEDIMAGE) {
        if (item->iSelectedImage != n->selectedImage && selected) visible |= s.normalImages != nullptr;
        n->selectedImage = item->iSelectedImage;
        if (item->iSelectedImage == -1)
            n->callbackFlags |= CB_SELIMAGE;
        else
            n->callbackFlags &= ~CB_SELIMAGE;
    }
    if (item->mask & TVIF_CHILDREN) {
        if (item->cChildren == -1) {
            n->callbackFlags |= CB_CHILDREN;
        } else {
            n->callbackFlags &= ~CB_CHILDREN;
            ApplyChildrenValue(n, item->cChildren, n->firstChild != 0);
        }
        visible = true;
    }
    if (item->mask & TVIF_TEXT) {
        const SortKey before = KeyOf(s, h);
        SetTextOf(n, item->pszText);
        // The child order keeps the texts' keys: a text whose key changed (or that became or stopped being a
        // callback) drops it; another may now stand out of order.
        if (n->parent == s.sortedParent) {
            if (!(KeyOf(s, h) == before)) s.sortedValid = false;
            s.sortedChildren.ascending = false;
        }
        visible = true;
    }
    if (item->mask & TVIF_STATE) {
        UINT mask = item->stateMask;
        if (s.style & TVS_SINGLEEXPAND) mask &= ~TVIS_EXPANDED;
        UINT old = n->state;
        // Selection goes through Select, and expansion through Expand if there are children,
        // because both notify the parent and update more than this bit. An item without children
        // just gets the expanded bit, with no notification.
        UINT direct = mask & ~(TVIS_SELECTED | (n->firstChild ? TVIS_EXPANDED : 0u));
        n->state = (old & ~direct) | (item->state & direct);
        UINT changed = old ^ n->state;
        if ((changed & 0x0F04) && s.normalImages) visible = true;
        if ((changed & 0xF000) && s.stateImages) visible = true;
        if (changed & (TVIS_BOLD | TVIS_DROPHILITED)) {
            n->textWidth = 0;
            visible = true;
        }
        if (changed & (TVIS_FOCUSED)) visible = true;
        if ((mask & TVIS_SELECTED) && ((old ^ item->state) & TVIS_SELECTED)) {
            if (item->state & TVIS_SELECTED)
                Select(s, h, 0, 0);
            else if (s.caretItem == h)
                Select(s, 0, 0, 0);
            else if (s.exStyle & TLX_MULTISELECT)
                ToggleSelection(s, h, 0, 0);
            // Fetched again, since the expansion step below still uses the node.
            n = s.Node(h);
            if (!n) return -1;
        }
        if ((mask & TVIS_EXPANDED) && n->firstChild && ((n->state ^ item->state) & TVIS_EXPANDED)) {
            int r = Expand(s, h, false);
            if (r < 0) return -1;
            // Expand has already repainted the row. After a refusal the code goes on, so that the
            // other changes get painted.
            if (r == 0) return 0;
        }
    }
    if (visible && s.Node(h)) RepaintRow(s, h);
    return 0;
}

// Flips the expanded state, whichever it is: an expanded item collapses. Callers therefore test
// the state first.
int Expand(S& s, uint32_t h, bool partial)
{
    TreeListNode* n = s.Node(h);
    if (!n) return -1;
    bool collapsing = (n->state & TVIS_EXPANDED) != 0;
    UINT after = ((n->state & ~TVIS_EXPANDPARTIAL) ^ TVIS_EXPANDED) | (partial ? TVIS_EXPANDPARTIAL : 0);
    NMTREEVIEWW nm{};
    nm.action = collapsing ? TVE_COLLAPSE : TVE_EXPAND;
    FillNotifyItem(s, nm.itemOld, 0, 0, 0);
    FillNotifyItem(s, nm.itemNew, h, 0, 0x1C);
    // When collapsing, the parent is shown the state without TVIS_EXPANDEDONCE, although the
    // stored state keeps it.
    nm.itemNew.state = collapsing ? after & ~TVIS_EXPANDEDONCE : after;
    // A nonzero answer forbids the change, and nothing has been stored yet.
    if (Notify(s, TVN_ITEMEXPANDINGW, &nm.hdr)) return 1;
    n = s.Node(h);
    if (!n) return -1;
    n->state = after;
    // A hidden item has no rows to lay; its new state takes effect when an ancestor is expanded.
    if (n->row) RebuildRows(s, h);
    RepaintRow(s, h);
    NMTREEVIEWW done{};
    done.action = nm.action;
    FillNotifyItem(s, done.itemOld, 0, 0, 0);
    FillNotifyItem(s, done.itemNew, h, 0, 0x1C);
    done.itemNew.state = collapsing ? after & ~TVIS_EXPANDEDONCE : after;
    Notify(s, TVN_ITEMEXPANDEDW, &done.hdr);
    // A collapse can hide the caret. It then moves up to the nearest ancestor that has a row, so
    // with A over B over the caret, collapsing A selects A.
    if (s.caretItem && s.Node(s.caretItem) && !s.nodes[s.caretItem]->row) {
        uint32_t a = s.nodes[s.caretItem]->parent;
        while (a && !s.nodes[a]->row) a = s.nodes[a]->parent;
        if (a) Select(s, a, s.caretColumn, 0);
    }
    return 0;
}

// Carries out a TVE_ request. Where the item is already in the requested state, only the partial
// flag is adjusted and the request counts as done.
LRESULT ExpandMessage(S& s, WPARAM wParam, uint32_t h)
{
    TreeListNode* n = s.Node(h);
    if (!n) return 0;
    UINT action = wParam & 0xF;
    bool partial = (wParam & TVE_EXPANDPARTIAL) != 0;
    bool expanded = (n->state & TVIS_EXPANDED) != 0;
    auto setPartial = [&](bool on) {
        UINT old = n->state;
        n->state = on ? n->state | TVIS_EXPANDPARTIAL : n->state & ~TVIS_EXPANDPARTIAL;
        if (old != n->state) RepaintRow(s, h);
        return (LRESULT)1;
    };
    LRESULT result;
    switch (action) {
        case TVE_COLLAPSE: result = expanded ? Expand(s, h, false) == 0 : setPartial(false); break;
        case TVE_EXPAND: result = expanded ? setPartial(partial) : Expand(s, h, partial) == 0; break;
        case TVE_TOGGLE:
            // Toggling a partially expanded item completes the expansion instead of collapsing it.
            result = expanded && (n->state & TVIS_EXPANDPARTIAL) ? setPartial(false) : Expand(s, h, false) == 0;
            break;
        default: return 0;
    }
    if (action == TVE_COLLAPSE && (wParam & TVE_COLLAPSERESET) && s.Node(h)) {
        s.nodes[h]->state &= ~TVIS_EXPANDEDONCE;
        // Goes through DeleteItem, so rows are laid anew after each child. It returns 0 while the
        // control is busy, and the break then prevents an endless loop.
        while (s.Node(h) && s.nodes[h]->lastChild)
            if (!DeleteItem(s, s.nodes[h]->lastChild)) break;
    }
    return result;
}

}  // namespace treelist
