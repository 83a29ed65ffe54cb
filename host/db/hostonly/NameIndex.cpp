#include "db/hostonly/NameIndex.h"

#include <cwctype>

namespace hostdb {

namespace {
std::uint64_t g_epoch = 1;

// The last step of a 64-bit murmur hash: every input bit reaches the low bits the table indexes by.
std::uint32_t mixed(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return std::uint32_t(h);
}

wchar_t folded(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c))); }
}  // namespace

std::wstring foldedName(const wchar_t* name)
{
    std::wstring out;
    for (const wchar_t* p = name; *p; ++p) out.push_back(folded(*p));
    return out;
}

std::uint32_t foldedNameHash(const wchar_t* name)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const wchar_t* p = name; *p; ++p) h = (h ^ std::uint32_t(folded(*p))) * 0x100000001b3ULL;
    return mixed(h);
}

bool foldedNamesEqual(const wchar_t* a, const wchar_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (folded(*a) != folded(*b)) return false;
    return *a == *b;
}

std::uint32_t addressHash(const void* p) { return mixed(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }

void HashPositions::clear()
{
    m_slots.clear();
    m_live = 0;
}

void HashPositions::rehash(size_t capacity)
{
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(capacity, Slot());
    m_live = 0;
    for (const Slot& s : old)
        if (s.position != kEmpty) insert(s.hash, s.position);
}

void HashPositions::shrink()
{
    size_t capacity = 16;
    while (capacity < 4 * m_live) capacity *= 2;
    rehash(capacity);
}

void HashPositions::reserve(size_t n)
{
    size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    if (capacity > m_slots.size()) rehash(capacity);
}

void HashPositions::insert(std::uint32_t hash, int position)
{
    // Doubling when half full keeps the table a quarter to a half in use: short runs, and small enough
    // for a few thousand names to stay in the nearest cache.
    if (2 * (m_live + 1) > m_slots.size()) rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
    const size_t mask = m_slots.size() - 1;
    size_t k = size_t(hash) & mask;
    while (m_slots[k].position != kEmpty) k = (k + 1) & mask;
    m_slots[k] = Slot{hash, position};
    ++m_live;
}

bool HashPositions::erase(std::uint32_t hash, int position)
{
    if (m_slots.empty()) return false;
    const size_t mask = m_slots.size() - 1;
    size_t k = size_t(hash) & mask;
    while (m_slots[k].position != position || m_slots[k].hash != hash) {
        if (m_slots[k].position == kEmpty) return false;
        k = (k + 1) & mask;
    }
    // Close the gap by moving back every later slot of the run whose home lies at or before it, so that no
    // removed marks pile up and lookups never walk over them.
    for (size_t j = (k + 1) & mask; m_slots[j].position != kEmpty; j = (j + 1) & mask) {
        const size_t home = size_t(m_slots[j].hash) & mask;
        const bool stays = k <= j ? (k < home && home <= j) : (k < home || home <= j);
        if (stays) continue;
        m_slots[k] = m_slots[j];
        k = j;
    }
    m_slots[k] = Slot();
    --m_live;
    return true;
}

std::uint64_t symbolNameEpoch() { return g_epoch; }

void bumpSymbolNameEpoch() { ++g_epoch; }

namespace {
std::uint64_t g_blockEraseEpoch = 1;
}

std::uint64_t blockEraseEpoch() { return g_blockEraseEpoch; }

void bumpBlockEraseEpoch() { ++g_blockEraseEpoch; }

}  // namespace hostdb
