#pragma once
// Case-folded names for the symbol tables' and dictionaries' hash indexes. Two names are equal for the
// tables exactly when their folded forms are equal (the same per-character upper-casing the comparison uses),
// so equal names have equal folded hashes.
#include <cstdint>
#include <string>
#include <vector>

namespace hostdb {

std::wstring foldedName(const wchar_t* name);
// The hash of foldedName(name), folded as it goes (no string is made).
std::uint32_t foldedNameHash(const wchar_t* name);
// Whether the names are equal for the tables (the comparison behind acdbNamesEqual, with no string made).
bool foldedNamesEqual(const wchar_t* a, const wchar_t* b);
// A well-mixed hash of an address (for indexes by object id).
std::uint32_t addressHash(const void* p);

// Positions in a list by a hash of what they hold: a flat open-addressed table, so that neither adding nor
// looking up allocates per entry. Several positions may share a hash (the same name, or a collision): the
// caller looks at each candidate and tells them apart.
class HashPositions {
public:
    void clear();
    bool empty() const { return m_live == 0; }
    // Makes room for n positions at once, so that filling the table does not rehash on the way.
    void reserve(size_t n);
    void insert(std::uint32_t hash, int position);
    // False when the position is not held under that hash.
    bool erase(std::uint32_t hash, int position);
    // Calls f(position) for every position held under the hash, in no particular order, while f returns true;
    // false when f stopped it.
    template <class F>
    bool forEach(std::uint32_t hash, F&& f) const
    {
        if (m_slots.empty()) return true;
        const size_t mask = m_slots.size() - 1;
        for (size_t k = size_t(hash) & mask;; k = (k + 1) & mask) {
            const Slot& s = m_slots[k];
            if (s.position == kEmpty) return true;
            if (s.hash == hash && !f(s.position)) return false;
        }
    }
    // Gives every position held the place moved(position) has in the list now, keeping each under its hash:
    // closing up a list renumbers its index without hashing anything again. A table left far larger than
    // its positions need is made again at their size, so that closing up again and again stays linear.
    template <class F>
    void renumber(F&& moved)
    {
        for (Slot& s : m_slots)
            if (s.position != kEmpty) s.position = moved(s.position);
        if (m_slots.size() > 16 && 8 * m_live < m_slots.size()) shrink();
    }

private:
    static constexpr int kEmpty = -1;
    struct Slot {
        std::uint32_t hash = 0;
        int position = kEmpty;
    };
    void rehash(size_t capacity);
    void shrink();
    std::vector<Slot> m_slots;  // a power of two long, a quarter to a half in use; removal moves the run back
    size_t m_live = 0;
};

// Moves whenever a record already in a database changes its name; a table whose index was built at another
// value rebuilds it before answering.
std::uint64_t symbolNameEpoch();
void bumpSymbolNameEpoch();

// Moves whenever a block record is erased or unerased: the next anonymous number of a kind may have come free.
std::uint64_t blockEraseEpoch();
void bumpBlockEraseEpoch();

}  // namespace hostdb
