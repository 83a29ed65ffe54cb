// Sorted insertion probes a kept order of the children: where an item goes and which texts the parent is asked
// for must be those of the plain binary search over the child list as it stands, through sorted, first and last
// insertions, deletions, text changes (own and callback texts), two parents in turn, and a parent that changes
// a text inside a callback.
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

#include "TreeListFixture.h"

namespace {

using namespace treelisttest;

class Order : public TreeListTest {};

struct Child {
    HTREEITEM item = nullptr;
    LPARAM id = 0;  // the text's index in the texts table
    bool callback = false;
};

TEST_F(Order, SortedPlacesAndCallbacksEqualThePlainSearchThroughRandomChanges)
{
    Create(0);
    std::mt19937 rng(20);
    std::vector<std::wstring> texts;  // by id; callback texts are answered from here too
    auto newText = [&] {
        std::wstring t = std::wstring(1, wchar_t(L'a' + rng() % 6)) + std::to_wstring(rng() % 40);
        if (rng() % 3 == 0) t[0] = wchar_t(std::towupper(t[0]));
        // Long texts share their first characters and differ only near their end.
        if (rng() % 4 == 0)
            t += L" and a longer tail that leaves the short-string buffer " + std::to_wstring(rng() % 3);
        texts.push_back(t);
        return LPARAM(texts.size() - 1);
    };
    // One change of an own text inside the next callback, when armed.
    HTREEITEM mutateItem = nullptr;
    LPARAM mutateTo = 0;
    std::vector<LPARAM> asked;
    SetHandler([&](NMHDR* h) -> LRESULT {
        if (h->code != TVN_GETDISPINFOW) return 0;
        auto* d = reinterpret_cast<NMTVDISPINFOW*>(h);
        asked.push_back(d->item.lParam);
        std::wcsncpy(d->item.pszText, texts[size_t(d->item.lParam)].c_str(), size_t(d->item.cchTextMax) - 1);
        if (mutateItem) {
            TVITEMW tv{};
            tv.mask = TVIF_TEXT | TVIF_PARAM;
            tv.hItem = mutateItem;
            tv.lParam = mutateTo;
            tv.pszText = const_cast<wchar_t*>(texts[size_t(mutateTo)].c_str());
            mutateItem = nullptr;
            SendMessageW(h->hwndFrom, TVM_SETITEMW, 0, (LPARAM)&tv);
        }
        return 0;
    });
    std::vector<Child> lists[2];
    HTREEITEM parents[2] = {Insert(L"p"), Insert(L"q")};
    auto insertItem = [&](int which, HTREEITEM after, LPARAM id, bool callback) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = parents[which];
        ins.hInsertAfter = after;
        ins.itemex.mask = TVIF_TEXT | TVIF_PARAM;
        ins.itemex.lParam = id;
        ins.itemex.pszText = callback ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(texts[size_t(id)].c_str());
        return (HTREEITEM)Send(TVM_INSERTITEMW, 0, (LPARAM)&ins);
    };
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const int which = rng() % 5 == 0 ? 1 : 0;
        std::vector<Child>& kids = lists[which];
        const unsigned op = rng() % 12;
        if (op < 7) {
            // The plain search, with the parent's change applied at its first callback.
            const LPARAM id = newText();
            const bool callback = rng() % 4 == 0;
            std::vector<LPARAM> expectedAsks;
            std::vector<size_t> owns;
            for (size_t i = 0; i < kids.size(); ++i)
                if (!kids[i].callback) owns.push_back(i);
            size_t mutated = SIZE_MAX;
            LPARAM mutatedTo = 0;
            if (rng() % 6 == 0 && !owns.empty()) {
                mutated = owns[rng() % owns.size()];
                mutatedTo = newText();
                mutateItem = kids[mutated].item;
                mutateTo = mutatedTo;
            }
            bool pending = mutated != SIZE_MAX;
            auto ask = [&](LPARAM what) {
                expectedAsks.push_back(what);
                if (pending) {
                    kids[mutated].id = mutatedTo;
                    pending = false;
                }
            };
            if (callback) ask(id);
            size_t start = 0, place = 0, c = kids.size();
            while (c > 0) {
                const size_t probe = start + c / 2;
                if (kids[probe].callback) ask(kids[probe].id);
                const int cmp = wcscasecmp(texts[size_t(id)].c_str(), texts[size_t(kids[probe].id)].c_str());
                if (cmp < 0) {
                    c = c / 2;
                } else if (cmp > 0) {
                    place = start = probe + 1;
                    c = c - c / 2 - 1;
                } else {
                    place = probe;
                    break;
                }
            }
            if (pending) mutateItem = nullptr;  // no callback comes: nothing changes
            asked.clear();
            const HTREEITEM item = insertItem(which, TVI_SORT, id, callback);
            ASSERT_NE(nullptr, item);
            EXPECT_EQ(expectedAsks, asked);
            kids.insert(kids.begin() + std::ptrdiff_t(place), Child{item, id, callback});
        } else if (op < 8) {
            const LPARAM id = newText();
            const bool first = rng() % 2 == 0;
            const HTREEITEM item = insertItem(which, first ? TVI_FIRST : TVI_LAST, id, false);
            kids.insert(first ? kids.begin() : kids.end(), Child{item, id, false});
        } else if (op < 9 && !kids.empty()) {
            const size_t i = rng() % kids.size();
            Send(TVM_DELETEITEM, 0, (LPARAM)kids[i].item);
            kids.erase(kids.begin() + std::ptrdiff_t(i));
        } else if (!kids.empty()) {
            Child& k = kids[rng() % kids.size()];
            k.id = newText();
            k.callback = rng() % 4 == 0;
            TVITEMW tv{};
            tv.mask = TVIF_TEXT | TVIF_PARAM;
            tv.hItem = k.item;
            tv.lParam = k.id;
            tv.pszText = k.callback ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(texts[size_t(k.id)].c_str());
            Send(TVM_SETITEMW, 0, (LPARAM)&tv);
        }
        std::vector<HTREEITEM> listed;
        for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)parents[which]); k;
             k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
            listed.push_back(k);
        std::vector<HTREEITEM> expected;
        for (const Child& k : kids) expected.push_back(k.item);
        ASSERT_EQ(expected, listed);
    }
    SetHandler(nullptr);
}

}  // namespace
