#pragma once
// The children of one parent in order, for the sorted insertion's binary search. Access by position and
// insertion at a position take O(log n): the entries sit in blocks of at most 2 * kBlock (an insertion moves
// entries of one block only), found through a Fenwick tree of the blocks' sizes. A block keeps the children's
// sort keys apart from their handles, 16 bytes a child, so that the search's probes read few cache lines and
// neither the nodes nor their texts. Internal to the tree-list library.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace treelist {

// What a probe compares first: a text lowered as the case-blind comparison lowers it, in UTF-8 (whose byte
// order is the characters' order), its first 15 bytes with the first on top and zeros after the text's end;
// the last byte holds flags. Comparing keys as numbers compares those bytes.
struct SortKey {
    uint64_t hi = 0, lo = kNone;
    // No key: a text the parent gives at each probe, or one holding a character outside Unicode.
    static constexpr uint64_t kNone = 1;
    static SortKey Of(const wchar_t* text);
    // The text ended within the key: equal keys are equal texts.
    bool whole() const { return (lo & 0xFF00) == 0; }
    // Below zero, zero or above as the texts compare, as far as the keys tell; equal keys of texts going on,
    // or a missing key, tell nothing (0 with decided false).
    int compare(const SortKey& other, bool& decided) const
    {
        decided = false;
        if ((lo | other.lo) & kNone) return 0;
        decided = true;
        if (hi != other.hi) return hi < other.hi ? -1 : 1;
        if (lo != other.lo) return lo < other.lo ? -1 : 1;
        decided = whole();
        return 0;
    }
    bool operator==(const SortKey& other) const { return hi == other.hi && lo == other.lo; }
};

class ChildOrder {
public:
    void clear();
    size_t size() const { return m_size; }
    const SortKey& key(size_t index) const { return block(index).keys[index]; }
    const uint32_t& handle(size_t index) const { return block(index).handles[index]; }
    void insert(size_t index, uint32_t handle, const SortKey& key);
    void push_back(uint32_t handle, const SortKey& key);
    // Every text not above the next one and none a callback: then the binary search's comparisons follow
    // from two bounds (see `bound`). Kept by the owner.
    bool ascending = false;
    // For an ascending order: the first position whose entry is not below the text (upper: is above it).
    // `compare(key, handle)` gives the text against an entry as the case-blind comparison does, reading the
    // handle only when the key does not decide. Probes the blocks' heads, which sit together, then one block.
    template <class Compare>
    size_t bound(const Compare& compare, bool upper) const
    {
        auto before = [&](const SortKey& key, const uint32_t* handle) {
            const int c = compare(key, handle);
            return upper ? c >= 0 : c > 0;
        };
        size_t lo = 0, hi = m_heads.size();  // the first block whose first entry is not before the text
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (before(m_heads[mid].key, &m_heads[mid].handle))
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo == 0) return 0;
        const Head& head = m_heads[lo - 1];
        const SortKey* keys = m_blocks[lo - 1]->keys + head.begin;
        const uint32_t* handles = m_blocks[lo - 1]->handles + head.begin;
        size_t first = 1, last = head.size;  // in the block before; its first entry is before the text
        while (first < last) {
            const size_t mid = first + (last - first) / 2;
            // The handles about the place are read next (the new item's neighbours): asked for early.
            if (last - first <= 16) __builtin_prefetch(&handles[first]);
            if (before(keys[mid], &handles[mid]))
                first = mid + 1;
            else
                last = mid;
        }
        // The accesses and the insertion that follow are in this block or next to it.
        m_last = lo - 1;
        m_lastStart = start(lo - 1);
        return m_lastStart + first;
    }

private:
    static constexpr size_t kBlock = 256, kCapacity = 2 * kBlock + 1;
    // A block's entries are a run within its arrays with room on both sides, so that an insertion moves the
    // shorter part.
    struct Block {
        SortKey keys[kCapacity];
        uint32_t handles[kCapacity];
    };
    // What the searches read of a block without touching it: its first entry, where its run starts, its size.
    struct Head {
        SortKey key;
        uint32_t handle = 0, begin = 0, size = 0;
    };
    // The block holding the position; index becomes the slot within it. The search's later probes fall in the
    // block of the one before: that block is asked first.
    const Block& block(size_t& index) const;
    size_t locate(size_t& index) const;
    size_t start(size_t block) const;  // the position of the block's first entry
    void resum();

    std::vector<std::unique_ptr<Block>> m_blocks;
    std::vector<Head> m_heads;   // by block
    std::vector<size_t> m_sums;  // Fenwick sums of the blocks' sizes (1-based ranges)
    size_t m_size = 0;
    mutable size_t m_last = SIZE_MAX, m_lastStart = 0;  // the block the last access found, and where it starts
};

}  // namespace treelist
