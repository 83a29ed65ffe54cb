// Sorting the children of an item: by label, with a TVSORTCB comparer or with the six-argument comparer,
// by the quicksort the control has always used (middle pivot, smaller part first, a stack of 32 ranges).
#include <cwchar>
#include <utility>
#include <vector>

#include "parcel/treelist/TreeListInternal.h"

namespace treelist {
namespace {

struct Comparer {
    S& s;
    int kind;
    LPARAM sort;
    std::wstring pivotText;
    uint32_t pivot = 0;

    void SetPivot(uint32_t h)
    {
        pivot = h;
        if (kind == 0 && !s.destroyed) {
            int len = 0;
            // The comparer runs with the lock released; take it for the fetch.
            s.lock.Acquire();
            const wchar_t* t = CellText(s, h, 0, s.textBuffer2, &len);
            pivotText = t ? t : L"";
            s.lock.Release();
        }
    }
    int operator()(uint32_t h)
    {
        // A parent that destroyed the control inside a comparer call: the rest of the sort is moot.
        if (s.destroyed) return 0;
        if (kind == 0) {
            s.lock.Acquire();
            int len = 0;
            const wchar_t* t = CellText(s, h, 0, s.textBuffer1, &len);
            std::wstring mine = t ? t : L"";
            s.lock.Release();
            return wcscasecmp(mine.c_str(), pivotText.c_str());
        }
        LPARAM a = s.Node(h) ? s.nodes[h]->lParam : 0, b = s.Node(pivot) ? s.nodes[pivot]->lParam : 0;
        if (kind == 1) {
            const TVSORTCB* cb = (const TVSORTCB*)sort;
            return cb->lpfnCompare ? cb->lpfnCompare(a, b, cb->lParam) : 0;
        }
        const TVSORTEX* cb = (const TVSORTEX*)sort;
        return cb->lpfnCompare ? cb->lpfnCompare(s.hwnd, Item(h), Item(pivot), a, b, cb->lParam) : 0;
    }
};

// Labels that are all the items' own: nobody is called while they are compared, so the sort keeps the lock
// and compares the keys made once (they answer as the texts do), the texts only where the keys tie.
struct Keyed {
    SortKey key;
    uint32_t h = 0;
};

struct OwnTextComparer {
    const S& s;
    Keyed pivot;

    void SetPivot(const Keyed& p) { pivot = p; }
    int operator()(const Keyed& e) const
    {
        bool decided = false;
        const int cmp = e.key.compare(pivot.key, decided);
        return decided ? cmp : wcscasecmp(s.nodes[e.h]->text.c_str(), s.nodes[pivot.h]->text.c_str());
    }
};

template <class T, class Compare>
void QuickSort(std::vector<T>& a, Compare& cmp)
{
    struct Range {
        int lo, hi;
    };
    Range stack[32];
    int depth = 0;
    int lo = 0, hi = (int)a.size() - 1;
    for (;;) {
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            std::swap(a[lo], a[mid]);
            cmp.SetPivot(a[lo]);
            int i = lo + 1, j = hi;
            for (;;) {
                while (i <= j && cmp(a[i]) <= 0) ++i;
                while (j >= i && cmp(a[j]) >= 0) --j;
                if (i >= j) break;
                std::swap(a[i], a[j]);
                ++i;
                --j;
            }
            std::swap(a[lo], a[i - 1]);
            int p = i - 1;
            // Smaller part next; the larger waits on the stack (it can never need more than 32 places).
            if (p - lo < hi - p) {
                if (p + 1 < hi) stack[depth++] = Range{p + 1, hi};
                hi = p - 1;
            } else {
                if (lo < p - 1) stack[depth++] = Range{lo, p - 1};
                lo = p + 1;
            }
        }
        if (depth == 0) break;
        --depth;
        lo = stack[depth].lo;
        hi = stack[depth].hi;
    }
}

// Lays out the rows again after the outermost sort (the rows of the sorted parent, or all of them).
void RelayOutSorted(S& s, uint32_t parent)
{
    if (!parent)
        RebuildRows(s, 0);
    else if (s.nodes[parent]->row)
        RebuildRows(s, parent);
    if ((s.style & TVS_SHOWSELALWAYS) && s.caretItem) EnsureVisible(s, s.caretItem, s.caretColumn);
}

// 0 when the control was destroyed meanwhile (its items are gone) or the parent vanished.
LRESULT SortLevel(S& s, uint32_t parent, bool recurse, int kind, LPARAM sort, bool outermost)
{
    uint32_t first = parent ? s.nodes[parent]->firstChild : s.firstRoot;
    if (!first) return 1;
    if (recurse) {
        for (uint32_t c = first; c; c = s.Node(c) ? s.Next(c) : 0) {
            if (s.nodes[c]->firstChild && !SortLevel(s, c, true, kind, sort, false) && s.destroyed) return 0;
        }
    }
    first = parent ? (s.Node(parent) ? s.nodes[parent]->firstChild : 0) : s.firstRoot;
    if (!first) return 1;
    // A single child needs no sorting, but its sorted descendants need their rows laid out.
    if (s.Next(first) == 0) {
        if (outermost && recurse) RelayOutSorted(s, parent);
        return 1;
    }
    std::vector<uint32_t> a;
    a.reserve(128);
    bool ownTexts = kind == 0;
    for (uint32_t c = first; c; c = s.Next(c)) {
        a.push_back(c);
        if (s.nodes[c]->callbackFlags & CB_TEXT) ownTexts = false;
    }
    if (ownTexts) {
        std::vector<Keyed> keyed;
        keyed.reserve(a.size());
        for (uint32_t h : a) keyed.push_back(Keyed{SortKey::Of(s.nodes[h]->text.c_str()), h});
        OwnTextComparer cmp{s, Keyed{}};
        QuickSort(keyed, cmp);
        for (size_t i = 0; i < a.size(); ++i) a[i] = keyed[i].h;
    } else {
        s.busy = true;
        s.lock.Release();
        Comparer cmp{s, kind, sort};
        QuickSort(a, cmp);
        s.lock.Acquire();
        s.busy = false;
        if (s.destroyed || (parent && !s.Node(parent))) return 0;
    }
    s.sortedValid = false;
    uint32_t prev = 0;
    for (uint32_t h : a) {
        s.Prev(h) = prev;
        s.Next(h) = 0;
        if (prev) s.Next(prev) = h;
        prev = h;
    }
    if (parent) {
        s.nodes[parent]->firstChild = a.front();
        s.nodes[parent]->lastChild = a.back();
    } else {
        s.firstRoot = a.front();
        s.lastRoot = a.back();
    }
    if (outermost) RelayOutSorted(s, parent);
    return 1;
}

}  // namespace

LRESULT SortChildren(S& s, uint32_t parent, bool recurse, int kind, LPARAM sort)
{
    if (parent == kRoot || parent == 0)
        parent = 0;
    else if (!s.Node(parent))
        return 0;
    if (s.busy) return 0;
    return SortLevel(s, parent, recurse, kind, sort, true);
}

}  // namespace treelist
