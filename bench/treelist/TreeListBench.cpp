// The tree-list control with many items: appending, inserting at the front and sorted, sorting the
// children of one parent, and painting one page (which must not depend on the number of items).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "parcel/treelist/TreeList.h"
#include "win/hostonly/HeadlessWin.h"

namespace {

// One tree-list control in an otherwise empty set of windows. Constructor and destructor both
// destroy every window, so two Controls must not live at once: making the second would take away
// the first one's window.
struct Control {
    HWND tree = nullptr;
    explicit Control(int width = 400, int height = 300)
    {
        win::DestroyAllWindows();
        RegisterTreeListClass();
        tree = CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES, 0, 0, width,
                               height, nullptr, nullptr, nullptr, nullptr);
    }
    ~Control() { win::DestroyAllWindows(); }
    // Only the text is marked valid in the mask; the other itemex fields stay uninitialised, so a
    // new field needs its flag as well as its value.
    HTREEITEM Insert(const wchar_t* text, HTREEITEM parent, HTREEITEM after)
    {
        TVINSERTSTRUCTW ins;
        ins.hParent = parent;
        ins.hInsertAfter = after;
        ins.itemex.mask = TVIF_TEXT;
        ins.itemex.pszText = const_cast<wchar_t*>(text);
        return (HTREEITEM)SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&ins);
    }
};

// Labels in a scrambled but repeatable order.
std::vector<std::wstring> Labels(int n)
{
    std::vector<std::wstring> out;
    out.reserve(n);
    unsigned x = 12345;
    for (int i = 0; i < n; ++i) {
        // Unsigned overflow wraps by definition, so the fixed seed gives the same sequence in
        // every run.
        x = x * 1103515245u + 12345u;
        // The remainder may repeat, but the index after the dash keeps every label distinct, so a
        // sort meets no equal texts.
        out.push_back(L"item " + std::to_wstring(x % 1000003u) + L"-" + std::to_wstring(i));
    }
    return out;
}

void BM_Insert(benchmark::State& state, HTREEITEM after)
{
    int n = (int)state.range(0);
    std::vector<std::wstring> labels = Labels(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Control>();
        HTREEITEM parent = c->Insert(L"parent", TVI_ROOT, TVI_LAST);
        state.ResumeTiming();
        for (const std::wstring& l : labels) c->Insert(l.c_str(), parent, after);
        state.PauseTiming();
        // Destroyed here while the clock is stopped; left to the end of the scope, the teardown
        // would be timed.
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_CAPTURE(BM_Insert, Append, TVI_LAST)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Insert, Front, TVI_FIRST)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Insert, Sorted, TVI_SORT)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_SortChildren(benchmark::State& state)
{
    int n = (int)state.range(0);
    std::vector<std::wstring> labels = Labels(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<Control>();
        HTREEITEM parent = c->Insert(L"parent", TVI_ROOT, TVI_LAST);
        // Appending keeps the scrambled order, and each iteration fills a new control, as a second
        // sort of the same one would start from sorted children.
        for (const std::wstring& l : labels) c->Insert(l.c_str(), parent, TVI_LAST);
        state.ResumeTiming();
        SendMessageW(c->tree, TVM_SORTCHILDREN, 0, (LPARAM)parent);
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortChildren)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_PaintPage(benchmark::State& state)
{
    int n = (int)state.range(0);
    Control c;
    std::vector<std::wstring> labels = Labels(n);
    for (const std::wstring& l : labels) c.Insert(l.c_str(), TVI_ROOT, TVI_LAST);
    // Starts from the middle of the list. MAKEWPARAM keeps 16 bits of the position: 100000 items
    // give 50000, which fits, but from 131072 items on n / 2 would wrap.
    SendMessageW(c.tree, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, n / 2), 0);
    HDC dc = GetDC(c.tree);
    for (auto _ : state) {
        SendMessageW(c.tree, WM_PAINT, (WPARAM)dc, 0);
        // Emptied in every pass so that the log does not grow with the number of iterations; the
        // clearing is part of the measured time.
        win::PaintLog(c.tree).clear();
    }
    ReleaseDC(c.tree, dc);
}
BENCHMARK(BM_PaintPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
