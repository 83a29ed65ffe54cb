#pragma once
// The children of one parent in order, for the sorted insertion's binary search. Access by position and
// insertion at a position take O(log n): the entries sit in blocks of at most 2 * kBlock (an insertion moves
// entries of one block only), found through a Fenwick tree of the blocks' sizes. Each entry carries the
// child's own text, so that a probe reads the entry alone instead of the node and then its text. Internal to
// the tree-list library.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace treelist {

// What a probe compares: the first kChars characters of a text lowered as the case-blind comparison lowers
// them, packed 16 bits each with the first on top (zeros after the text's end), so that comparing keys as
// numbers compares those characters. Not made (ok false) for a character beyond 16 bits.
struct SortKey {
    static constexpr int kWords = 3, kChars = 4 * kWords;
    uint64_t words[kWords] = {};
    bool ok = false;
    static SortKey Of(const wchar_t* text);
    // The text ended within the key: equal keys are equal texts.
    bool complete() const { return (words[kWords - 1] & 0xFFFF) == 0; }
    // Below zero, zero or above as the texts compare, as far as the keys tell; equal keys of texts going on
    // tell nothing (0 with decided false).
    int compare(const SortKey& other, bool& decided) const
    {
        for (int i = 0; i < kWords; ++i)
            if (words[i] != other.words[i]) {
                decided = true;
                return words[i] < other.words[i] ? -1 : 1;
            }
        decided = complete();
        return 0;
    }
    bool operator==(const SortKey& other) const
    {
        for (int i = 0; i < kWords; ++i)
            if (words[i] != other.words[i]) return false;
        return ok == other.ok;
    }
};

struct OrderEntry {
    const wchar_t* text = nullptr;  // the child's own text; null for a text the parent gives at each probe
    SortKey key;                    // of the own text
    uint32_t handle = 0;
};

class ChildOrder {
public:
    void clear();
    size_t size() const { return m_size; }
    const OrderEntry& at(size_t index) const;
    void insert(size_t index, const OrderEntry& entry);
    void push_back(const OrderEntry& entry);

private:
    static constexpr size_t kBlock = 128;
    // The block holding the position; index becomes the position within it.
    size_t locate(size_t& index) const;
    void resum();

    std::vector<std::vector<OrderEntry>> m_blocks;
    std::vector<size_t> m_sums;  // Fenwick sums of the blocks' sizes (1-based ranges)
    size_t m_size = 0;
    mutable size_t m_last = SIZE_MAX, m_lastStart = 0;  // the block the last access found, and where it starts
};

}  // namespace treelist
