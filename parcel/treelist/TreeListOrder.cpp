/*
 * Keeps handles and their sort keys in sequence across blocks, and turns a position into a block
 * and a slot. Blocks and heads run in parallel, and each head repeats its block's first entry, so
 * changes must keep them and the Fenwick sums in step. Lookups try the block remembered in m_last
 * before descending the sums. Insertions forget that block, then adjust the sums, or rebuild them
 * when a block is added. As const lookups write the remembered block too, even concurrent readers
 * need a lock.
 */
#include "parcel/treelist/TreeListOrder.h"

#include <algorithm>
#include <cwctype>

namespace treelist {

namespace {
// Isolates the lowest set bit: 12 gives 4. Sum number j, counted from 1, covers that many blocks
// ending with block j.
size_t lowBit(size_t k) { return k & (~k + 1); }
}  // namespace

SortKey SortKey::Of(const wchar_t* text)
{
    // Only 15 bytes are ever filled; the last stays 0, which leaves the kNone flag clear. The text
    // must not be null.
    unsigned char bytes[16] = {};
    size_t n = 0;
    for (const wchar_t* p = text; *p && n < 15; ++p) {
        const std::wint_t c = std::towlower(static_cast<std::wint_t>(*p));
        // The default key carries kNone, so comparing with it stays undecided.
        if (c > 0x10FFFF) return SortKey();
        unsigned char utf8[4];
        size_t len;
        if (c < 0x80) {
            utf8[0] = static_cast<unsigned char>(c);
            len = 1;
        } else if (c < 0x800) {
            // The lead byte takes the bits above the low six: 0xE9 becomes 0xC3 0xA9.
            utf8[0] = static_cast<unsigned char>(0xC0 | c >> 6);
            utf8[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            len = 2;
        } else if (c < 0x10000) {
            utf8[0] = static_cast<unsigned char>(0xE0 | c >> 12);
            utf8[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            utf8[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            len = 3;
        } else {
            utf8[0] = static_cast<unsigned char>(0xF0 | c >> 18);
            utf8[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
            utf8[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
            utf8[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            len = 4;
        }
        // A character cut at the key's end still orders by its first bytes.
        for (size_t i = 0; i < len && n < 15; ++i) bytes[n++] = utf8[i];
    }
    SortKey key;
    key.hi = key.lo = 0;
    // The first byte ends up on top, so "ab" gives a hi of 0x6162000000000000.
    for (int i = 0; i < 8; ++i) key.hi = key.hi << 8 | bytes[i];
    for (int i = 8; i < 16; ++i) key.lo = key.lo << 8 | bytes[i];
    return key;
}

void ChildOrder::clear()
{
    m_last = SIZE_MAX;
    m_blocks.clear();
    m_heads.clear();
    m_sums.clear();
    m_size = 0;
    ascending = false;
}

// Walks down the sums from the largest power of two, skipping blocks that end at or before the
// index. With blocks of 256, 256 and 100, index 300 gives block 1 and leaves 44. The index must be
// below the total size, or the result lies past the last block.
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

size_t ChildOrder::start(size_t block) const
{
    size_t sum = 0;
    for (size_t j = block; j > 0; j -= lowBit(j)) sum += m_sums[j - 1];
    return sum;
}

const ChildOrder::Block& ChildOrder::block(size_t& index) const
{
    if (m_last < m_heads.size() && index >= m_lastStart && index - m_lastStart < m_heads[m_last].size) {
        // The subtraction may wrap below zero, but unsigned arithmetic brings the sum back to the
        // right slot.
        index += m_heads[m_last].begin - m_lastStart;
        return *m_blocks[m_last];
    }
    const size_t whole = index;
    m_last = locate(index);
    m_lastStart = whole - index;
    index += m_heads[m_last].begin;
    return *m_blocks[m_last];
}

void ChildOrder::insert(size_t index, uint32_t handle, const SortKey& key)
{
    if (index >= m_size) {
        push_back(handle, key);
        return;
    }
    // At the end of the block last found is as good a place as at the start of the next one.
    size_t k;
    if (m_last < m_heads.size() && index >= m_lastStart && index - m_lastStart <= m_heads[m_last].size) {
        k = m_last;
        index -= m_lastStart;
    } else {
        k = locate(index);
    }
    // The insertion changes sizes and may shift block numbers, so the remembered place is dropped.
    m_last = SIZE_MAX;
    Block& b = *m_blocks[k];
    Head& head = m_heads[k];
    SortKey* keys = b.keys + head.begin;
    uint32_t* handles = b.handles + head.begin;
    // The entries before the place move down, or those after it up: the shorter part where there is room.
    if (head.begin > 0 && (index < head.size / 2 || head.begin + head.size == kCapacity)) {
        std::copy(keys, keys + index, keys - 1);
        std::copy(handles, handles + index, handles - 1);
        --head.begin;
        --keys;
        --handles;
    } else {
        std::copy_backward(keys + index, keys + head.size, keys + head.size + 1);
        std::copy_backward(handles + index, handles + head.size, handles + head.size + 1);
    }
    keys[index] = key;
    handles[index] = handle;
    // Searches read the first entry from the head, so its copy must follow.
    if (index == 0) {
        head.key = key;
        head.handle = handle;
    }
    ++head.size;
    ++m_size;
    if (head.size < kCapacity) {
        for (size_t j = k + 1; j <= m_sums.size(); j += lowBit(j)) ++m_sums[j - 1];
        return;
    }
    // A full block splits in two, each half in the middle of its arrays; the sums are made again, which a
    // block's kBlock insertions pay for.
    auto upper = std::make_unique<Block>();
    // The run now fills all 513 places from slot 0: 256 entries stay, 257 move, and both runs
    // begin at slot 128.
    const uint32_t middle = uint32_t(kBlock / 2), moved = uint32_t(kCapacity - kBlock);
    std::copy(b.keys + kBlock, b.keys + kCapacity, upper->keys + middle);
    std::copy(b.handles + kBlock, b.handles + kCapacity, upper->handles + middle);
    std::copy_backward(b.keys, b.keys + kBlock, b.keys + middle + kBlock);
    std::copy_backward(b.handles, b.handles + kBlock, b.handles + middle + kBlock);
    head.begin = middle;
    head.size = uint32_t(kBlock);
    // Reads the upper block before its pointer is moved away below. Growing the vector may also
    // invalidate `head`, which is not used again.
    m_heads.insert(m_heads.begin() + std::ptrdiff_t(k + 1),
                   Head{upper->keys[middle], upper->handles[middle], middle, moved});
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(k + 1), std::move(upper));
    resum();
}

void ChildOrder::push_back(uint32_t handle, const SortKey& key)
{
    m_last = SIZE_MAX;
    ++m_size;
    // A block filled in order holds kBlock entries in the middle of its arrays.
    if (m_heads.empty() || m_heads.back().size >= kBlock) {
        const uint32_t middle = uint32_t(kBlock / 2);
        m_blocks.push_back(std::make_unique<Block>());
        m_blocks.back()->keys[middle] = key;
        m_blocks.back()->handles[middle] = handle;
        m_heads.push_back(Head{key, handle, middle, 1});
        resum();
        return;
    }
    Block& b = *m_blocks.back();
    Head& head = m_heads.back();
    // A run starts at slot 128 or lower and holds under 256 entries here, so there is room behind
    // it.
    b.keys[head.begin + head.size] = key;
    b.handles[head.begin + head.size] = handle;
    ++head.size;
    for (size_t j = m_heads.size(); j <= m_sums.size(); j += lowBit(j)) ++m_sums[j - 1];
}

void ChildOrder::resum()
{
    m_sums.assign(m_heads.size(), 0);
    // Each sum is passed on to the next one covering it, so one pass is enough: sizes 3, 5, 2, 4
    // give 3, 8, 2, 14.
    for (size_t j = 1; j <= m_sums.size(); ++j) {
        m_sums[j - 1] += m_heads[j - 1].size;
        const size_t up = j + lowBit(j);
        if (up <= m_sums.size()) m_sums[up - 1] += m_sums[j - 1];
    }
}

}  // namespace treelist
