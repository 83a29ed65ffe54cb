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

struct OrderEntry {
    const wchar_t* text = nullptr;  // the child's own text; null for a text the parent gives at each probe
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
    static constexpr size_t kBlock = 512;
    // The block holding the position; index becomes the position within it.
    size_t locate(size_t& index) const;
    void resum();

    std::vector<std::vector<OrderEntry>> m_blocks;
    std::vector<size_t> m_sums;  // Fenwick sums of the blocks' sizes (1-based ranges)
    size_t m_size = 0;
};

}  // namespace treelist
