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
// A well-mixed hash of an address (for indexes by object id).
std::uint32_t addressHash(const void* p);

// Positions in a list by a hash of what they hold: a flat open-addressed table, so that neither adding nor
// looking up allocates per entry. Several positions may share a hash (the same name, or a collision): the
// caller looks at each candidate and tells them apart.
class HashPositions {
public:
    void clear();
    bool empty() const { return m_live == 0; }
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

private:
    static constexpr int kEmpty = -1;
    struct Slot {
        std::uint32_t hash = 0;
        int position = kEmpty;
    };
    void rehash(size_t capacity);
    std::vector<Slot> m_slots;  // a power of two long, at most half in use; removal moves the run back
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
