#include "TreeListOrder.h"

#include <cwctype>

namespace treelist {

namespace {
size_t lowBit(size_t k) { return k & (~k + 1); }
}  // namespace

SortKey SortKey::Of(const wchar_t* text)
{
    SortKey key;
    const wchar_t* p = text;
    for (int i = 0; i < kChars; ++i) {
        const std::wint_t c = *p ? std::towlower(static_cast<std::wint_t>(*p++)) : 0;
        if (c > 0xFFFF) return SortKey();
        key.words[i / 4] = key.words[i / 4] << 16 | uint64_t(c);
    }
    key.ok = true;
    return key;
}

void ChildOrder::clear()
{
    m_last = SIZE_MAX;
    m_blocks.clear();
    m_sums.clear();
    m_size = 0;
}

size_t ChildOrder::locate(size_t& index) const
{
    size_t k = 0, step = 1;
    while (2 * step <= m_sums.size()) step *= 2;
    for (; step > 0; step /= 2)
        if (k + step <= m_sums.size() && m_sums[k + step - 1] <= index) {
            k += step;
            index -= m_sums[k - 1];
        }
    return k;
}

const OrderEntry& ChildOrder::at(size_t index) const
{
    // The search's later probes fall in the block of the one before: that block is asked first.
    if (m_last < m_blocks.size() && index >= m_lastStart && index - m_lastStart < m_blocks[m_last].size())
        return m_blocks[m_last][index - m_lastStart];
    const size_t whole = index;
    m_last = locate(index);
    m_lastStart = whole - index;
    return m_blocks[m_last][index];
}

void ChildOrder::insert(size_t index, const OrderEntry& entry)
{
    m_last = SIZE_MAX;
    if (index >= m_size) {
        push_back(entry);
        return;
    }
    const size_t k = locate(index);
    std::vector<OrderEntry>& block = m_blocks[k];
    block.insert(block.begin() + std::ptrdiff_t(index), entry);
    ++m_size;
    if (block.size() <= 2 * kBlock) {
        for (size_t j = k + 1; j <= m_sums.size(); j += lowBit(j)) ++m_sums[j - 1];
        return;
    }
    // A full block splits in two; the sums are made again, which a block's kBlock insertions pay for.
    std::vector<OrderEntry> upper(block.begin() + std::ptrdiff_t(kBlock), block.end());
    block.resize(kBlock);
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(k + 1), std::move(upper));
    resum();
}

void ChildOrder::push_back(const OrderEntry& entry)
{
    m_last = SIZE_MAX;
    if (m_blocks.empty() || m_blocks.back().size() >= kBlock) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(kBlock);
        m_blocks.back().push_back(entry);
        ++m_size;
        resum();
        return;
    }
    m_blocks.back().push_back(entry);
    ++m_size;
    for (size_t j = m_blocks.size(); j <= m_sums.size(); j += lowBit(j)) ++m_sums[j - 1];
}

void ChildOrder::resum()
{
    m_sums.assign(m_blocks.size(), 0);
    for (size_t j = 1; j <= m_sums.size(); ++j) {
        m_sums[j - 1] += m_blocks[j - 1].size();
        const size_t up = j + lowBit(j);
        if (up <= m_sums.size()) m_sums[up - 1] += m_sums[j - 1];
    }
}

}  // namespace treelist
