// Sorted insertion probes a kept order of the children: where an item goes and which texts the parent is asked
// for must be those of the plain binary search over the child list as it stands, through sorted, first and last
// insertions, deletions, text changes (own and callback texts), two parents in turn, and a parent that changes
// a text inside a callback; over texts of many scripts, with duplicates and long shared beginnings, the list
// sorted insertions make is the one a stable sort makes, up to texts that compare equal.
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "parcel/treelist/test/TreeListFixture.h"
#include "parcel/treelist/TreeListOrder.h"

namespace {

using namespace treelisttest;

class Order : public TreeListTest {};

// The plain binary search over n children: `compare(i)` gives the new text against child i.
template <class Compare>
size_t PlainPlace(size_t n, Compare compare)
{
    size_t start = 0, place = 0, c = n;
    while (c > 0) {
        const size_t probe = start + c / 2;
        const int cmp = compare(probe);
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
    return place;
}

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
            const size_t place = PlainPlace(kids.size(), [&](size_t probe) {
                if (kids[probe].callback) ask(kids[probe].id);
                return wcscasecmp(texts[size_t(id)].c_str(), texts[size_t(kids[probe].id)].c_str());
            });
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

// Once a callback text is among ascending own texts, the search asks for it whenever it probes it.
TEST_F(Order, ACallbackTextAmongAscendingOwnTextsIsAskedForAtEveryProbe)
{
    Create(0);
    int asked = 0;
    SetHandler([&](NMHDR* h) -> LRESULT {
        if (h->code != TVN_GETDISPINFOW) return 0;
        auto* d = reinterpret_cast<NMTVDISPINFOW*>(h);
        ++asked;
        std::wcsncpy(d->item.pszText, L"m", size_t(d->item.cchTextMax) - 1);
        return 0;
    });
    const HTREEITEM parent = Insert(L"p");
    std::vector<std::pair<std::wstring, bool>> list;  // the children's texts, and whether they are callbacks
    auto sorted = [&](const wchar_t* text, bool callback) {
        TVINSERTSTRUCTW ins{};
        ins.hParent = parent;
        ins.hInsertAfter = TVI_SORT;
        ins.itemex.mask = TVIF_TEXT;
        ins.itemex.pszText = callback ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(text);
        int asks = callback ? 1 : 0;  // the new item's own text first
        const size_t place = PlainPlace(list.size(), [&](size_t probe) {
            if (list[probe].second) ++asks;
            return wcscasecmp(text, list[probe].first.c_str());
        });
        list.insert(list.begin() + std::ptrdiff_t(place), {text, callback});
        asked = 0;
        ASSERT_NE(nullptr, (HTREEITEM)Send(TVM_INSERTITEMW, 0, (LPARAM)&ins));
        EXPECT_EQ(asks, asked) << list.size();
    };
    for (const wchar_t* t : {L"a", L"c", L"e", L"g", L"i", L"k", L"o", L"q", L"s", L"u", L"w", L"y"}) sorted(t, false);
    sorted(L"m", true);
    for (const wchar_t* t : {L"b", L"n", L"l", L"z", L"m", L"d", L"p", L"mm", L"x"}) sorted(t, false);
    SetHandler(nullptr);
}

// The kept order itself: entries at every position through insertions anywhere (blocks filling from either
// side and splitting), and the bounds of equal keys in an ascending order.
TEST(ChildOrder, HoldsWhatAPlainListHoldsAndFindsTheBoundsOfEqualKeys)
{
    std::mt19937 rng(5);
    treelist::ChildOrder order;
    std::vector<std::pair<unsigned, uint32_t>> plain;  // (number the key is made of, handle)
    auto keyOf = [](unsigned number) {
        const std::wstring text = std::to_wstring(100000 + number);
        return treelist::SortKey::Of(text.c_str());
    };
    auto same = [&] {
        ASSERT_EQ(plain.size(), order.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(plain[i].second, order.handle(i)) << i;
            ASSERT_TRUE(keyOf(plain[i].first) == order.key(i)) << i;
        }
    };
    for (uint32_t h = 1; h <= 700; ++h) {  // made in order, as from a child list
        plain.push_back({h * 10, h});
        order.push_back(h, keyOf(h * 10));
    }
    same();
    for (uint32_t h = 701; h <= 6000; ++h) {
        // Mostly where the number belongs (ascending), sometimes at either end or anywhere.
        const unsigned number = unsigned(rng() % 8000);
        size_t at;
        switch (rng() % 8) {
            case 0: at = 0; break;
            case 1: at = plain.size(); break;
            case 2: at = rng() % (plain.size() + 1); break;
            default:
                at = size_t(std::upper_bound(plain.begin(), plain.end(), std::make_pair(number, UINT32_MAX)) -
                            plain.begin());
        }
        plain.insert(plain.begin() + std::ptrdiff_t(at), {number, h});
        order.insert(at, h, keyOf(number));
        if (h % 500 == 0) same();
    }
    same();
    // An ascending order: the bounds by the keys equal the plain list's.
    order.clear();
    plain.clear();
    for (uint32_t h = 1; h <= 3000; ++h) {
        const unsigned number = unsigned(rng() % 400);
        const size_t at =
            size_t(std::upper_bound(plain.begin(), plain.end(), std::make_pair(number, UINT32_MAX)) - plain.begin());
        plain.insert(plain.begin() + std::ptrdiff_t(at), {number, h});
        order.insert(at, h, keyOf(number));
    }
    for (unsigned number = 0; number <= 400; ++number) {
        const treelist::SortKey key = keyOf(number);
        auto compare = [&](const treelist::SortKey& other, const uint32_t*) {
            bool decided = false;
            const int cmp = key.compare(other, decided);
            EXPECT_TRUE(decided);
            return cmp;
        };
        const auto lower = std::lower_bound(plain.begin(), plain.end(), std::make_pair(number, 0u));
        const auto upper = std::upper_bound(plain.begin(), plain.end(), std::make_pair(number, UINT32_MAX));
        EXPECT_EQ(size_t(lower - plain.begin()), order.bound(compare, false)) << number;
        EXPECT_EQ(size_t(upper - plain.begin()), order.bound(compare, true)) << number;
    }
}

// Case folding beyond ASCII, for the duration of a test.
struct Utf8Ctype {
    std::string before = std::setlocale(LC_CTYPE, nullptr);
    Utf8Ctype() { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Ctype() { std::setlocale(LC_CTYPE, before.c_str()); }
};

// Texts of many scripts: pieces whose lowered forms differ in length in UTF-8 (dotted capital I, Kelvin
// sign), letters beyond 16 bits, beginnings longer than a key, and duplicates in either case.
struct ManyScriptTexts {
    std::mt19937& rng;
    std::vector<std::wstring> made;

    std::wstring pieces(const std::wstring& beginning)
    {
        static const wchar_t* const kPieces[] = {L"a",
                                                 L"A",
                                                 L"k",
                                                 L"\u212A",
                                                 L"\u0130",
                                                 L"i",
                                                 L"\u00E9",
                                                 L"\u00C9",
                                                 L"\u00DF",
                                                 L"\u00FF",
                                                 L"\u03A3",
                                                 L"\u03C3",
                                                 L"\u03C2",
                                                 L"\u0416",
                                                 L"\u0436",
                                                 L"\u5730\u5757",
                                                 L"\u9053\u8DEF",
                                                 L"\U0001F600",
                                                 L"\U00010400",
                                                 L"\U00010428",
                                                 L"1",
                                                 L"9",
                                                 L"-",
                                                 L" "};
        std::wstring t = beginning;
        for (unsigned n = 1 + rng() % 6; n > 0; --n) t += kPieces[rng() % std::size(kPieces)];
        return t;
    }
    // keyed: all after one beginning longer than a key.
    std::wstring next(bool keyed = false)
    {
        static const wchar_t* const kBeginnings[] = {L"", L"", L"Parcel boundary ",
                                                     L"\u9053\u8DEF\u7EA2\u7EBF\u9053\u8DEF ",
                                                     L"\U0001F600\U0001F600\U0001F600\U0001F600 "};
        if (keyed) return pieces(kBeginnings[2]);
        if (!made.empty() && rng() % 4 == 0) {
            std::wstring t = made[rng() % made.size()];
            if (rng() % 2)
                std::transform(t.begin(), t.end(), t.begin(),
                               [](wchar_t c) { return wchar_t(std::towupper(std::wint_t(c))); });
            return t;
        }
        made.push_back(pieces(kBeginnings[rng() % std::size(kBeginnings)]));
        return made.back();
    }
};

TEST_F(Order, TextsOfManyScriptsGoWhereThePlainSearchPutsThemAndListAsAStableSort)
{
    const Utf8Ctype ctype;
    Create(0);
    std::mt19937 rng(8);
    ManyScriptTexts texts8{rng};
    auto newText = [&](bool keyed = false) { return texts8.next(keyed); };
    auto plainPlace = [](const std::vector<std::wstring>& list, const std::wstring& text) {
        return PlainPlace(list.size(), [&](size_t probe) { return wcscasecmp(text.c_str(), list[probe].c_str()); });
    };
    auto insert = [&](HTREEITEM parent, HTREEITEM after, const std::wstring& text) {
        HTREEITEM item = Insert(text.c_str(), parent, after);
        EXPECT_NE(nullptr, item);
        return item;
    };
    auto children = [&](HTREEITEM parent) {
        std::vector<HTREEITEM> out;
        for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)parent); k;
             k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k))
            out.push_back(k);
        return out;
    };
    auto texts = [&](HTREEITEM parent) {
        std::vector<std::wstring> out;
        for (HTREEITEM k : children(parent)) out.push_back(Text(k));
        return out;
    };
    // Sorted insertions alone, into one list each round.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const HTREEITEM parent = Insert(L"sorted");
        std::vector<std::wstring> expected, given;
        for (int i = 0; i < 700; ++i) {
            const std::wstring t = newText();
            expected.insert(expected.begin() + std::ptrdiff_t(plainPlace(expected, t)), t);
            given.push_back(t);
            insert(parent, TVI_SORT, t);
        }
        const std::vector<std::wstring> listed = texts(parent);
        ASSERT_EQ(expected, listed);
        std::stable_sort(given.begin(), given.end(), [](const std::wstring& a, const std::wstring& b) {
            return wcscasecmp(a.c_str(), b.c_str()) < 0;
        });
        for (size_t i = 0; i < given.size(); ++i) ASSERT_EQ(0, wcscasecmp(given[i].c_str(), listed[i].c_str())) << i;
    }
    // Mixed with renames and deletions, and insertions out of order; in every other round, texts whose
    // beginnings fill the key, renamed to others with the same key that stand elsewhere in the order.
    for (int round = 0; round < 8; ++round) {
        const bool keyed = round % 2 == 0;
        const HTREEITEM parent = Insert(L"mixed");
        std::vector<std::wstring> expected;
        for (int step = 0; step < 300; ++step) {
            SCOPED_TRACE(testing::Message() << "round " << round << " step " << step);
            const unsigned op = rng() % 20;
            std::vector<HTREEITEM> items = children(parent);
            if (op < 15 || items.empty()) {
                const std::wstring t = newText(keyed);
                expected.insert(expected.begin() + std::ptrdiff_t(plainPlace(expected, t)), t);
                insert(parent, TVI_SORT, t);
            } else if (op < 16 && !keyed) {
                const std::wstring t = newText();
                expected.push_back(t);
                insert(parent, TVI_LAST, t);
            } else if (op < 18) {
                // The middle one is the search's first probe.
                const size_t i = keyed || rng() % 2 ? items.size() / 2 : rng() % items.size();
                expected[i] = newText(keyed);
                TVITEMW tv{};
                tv.mask = TVIF_TEXT;
                tv.hItem = items[i];
                tv.pszText = const_cast<wchar_t*>(expected[i].c_str());
                Send(TVM_SETITEMW, 0, (LPARAM)&tv);
            } else if (!keyed) {
                const size_t i = rng() % items.size();
                Send(TVM_DELETEITEM, 0, (LPARAM)items[i]);
                expected.erase(expected.begin() + std::ptrdiff_t(i));
            }
            ASSERT_EQ(expected, texts(parent));
        }
    }
}

// Sorting children whose labels are all their own compares keys made once; the order, ties included, is the
// one the same sort gives when the labels are asked from the parent.
TEST_F(Order, SortingOwnLabelsOrdersAsSortingLabelsTheParentGives)
{
    const Utf8Ctype ctype;
    Create(0);
    std::mt19937 rng(12);
    ManyScriptTexts many{rng};
    std::vector<std::wstring> texts;
    for (int i = 0; i < 900; ++i) texts.push_back(many.next(i % 3 == 0));
    SetHandler([&](NMHDR* h) -> LRESULT {
        if (h->code != TVN_GETDISPINFOW) return 0;
        auto* d = reinterpret_cast<NMTVDISPINFOW*>(h);
        std::wcsncpy(d->item.pszText, texts[size_t(d->item.lParam)].c_str(), size_t(d->item.cchTextMax) - 1);
        return 0;
    });
    const HTREEITEM own = Insert(L"own"), asked = Insert(L"asked");
    for (size_t i = 0; i < texts.size(); ++i)
        for (const HTREEITEM parent : {own, asked}) {
            TVINSERTSTRUCTW ins{};
            ins.hParent = parent;
            ins.hInsertAfter = TVI_LAST;
            ins.itemex.mask = TVIF_TEXT | TVIF_PARAM;
            ins.itemex.lParam = LPARAM(i);
            // One label the parent gives makes the whole list ask.
            ins.itemex.pszText =
                parent == asked && i == 0 ? LPSTR_TEXTCALLBACKW : const_cast<wchar_t*>(texts[i].c_str());
            ASSERT_NE(nullptr, (HTREEITEM)Send(TVM_INSERTITEMW, 0, (LPARAM)&ins));
        }
    auto sortedParams = [&](HTREEITEM parent) {
        EXPECT_EQ(1, Send(TVM_SORTCHILDREN, 0, (LPARAM)parent));
        std::vector<LPARAM> out;
        for (HTREEITEM k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)parent); k;
             k = (HTREEITEM)Send(TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)k)) {
            TVITEMW tv{};
            tv.mask = TVIF_PARAM;
            tv.hItem = k;
            Send(TVM_GETITEMW, 0, (LPARAM)&tv);
            out.push_back(tv.lParam);
        }
        return out;
    };
    const std::vector<LPARAM> byKeys = sortedParams(own);
    EXPECT_EQ(sortedParams(asked), byKeys);
    for (size_t i = 1; i < byKeys.size(); ++i)
        ASSERT_LE(wcscasecmp(texts[size_t(byKeys[i - 1])].c_str(), texts[size_t(byKeys[i])].c_str()), 0) << i;
    SetHandler(nullptr);
}

}  // namespace
