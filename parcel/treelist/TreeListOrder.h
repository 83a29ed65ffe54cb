#pragma once
// A sequence of item handles with access by position in O(log n) and insertion at a position that moves
// at most a block of handles (blocks of up to 2,048, with the position each starts at), so that sorted
// insertion into a long child list is not quadratic. Internal to the tree-list library.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace treelist {

class ChildOrder {
public:
    void clear()
    {
        m_blocks.clear();
        m_starts.clear();
    }
    size_t size() const { return m_blocks.empty() ? 0 : m_starts.back() + m_blocks.back().size(); }
    uint32_t at(size_t index) const
    {
        const size_t k = blockOf(index);
        return m_blocks[k][index - m_starts[k]];
    }
    void insert(size_t index, uint32_t value)
    {
        if (m_blocks.empty()) {
            m_blocks.emplace_back();
            m_starts.push_back(0);
        }
        const size_t k = index >= size() ? m_blocks.size() - 1 : blockOf(index);
        std::vector<uint32_t>& block = m_blocks[k];
        block.insert(block.begin() + std::ptrdiff_t(index - m_starts[k]), value);
        if (block.size() > 2 * kBlock) {
            std::vector<uint32_t> upper(block.begin() + kBlock, block.end());
            block.resize(kBlock);
            m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(k + 1), std::move(upper));
            m_starts.insert(m_starts.begin() + std::ptrdiff_t(k + 1), 0);
        }
        for (size_t j = k + 1; j < m_blocks.size(); ++j) m_starts[j] = m_starts[j - 1] + m_blocks[j - 1].size();
    }
    void push_back(uint32_t value) { insert(size(), value); }

private:
    static constexpr size_t kBlock = 1024;
    size_t blockOf(size_t index) const
    {
        return size_t(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
    }

    std::vector<std::vector<uint32_t>> m_blocks;
    std::vector<size_t> m_starts;  // the position of each block's first handle
};

}  // namespace treelist
