#pragma once
// Case-folded names for the symbol tables' hash index. Two names are equal for the tables exactly when their
// folded forms are equal (the same per-character upper-casing the comparison uses).
#include <cstdint>
#include <string>

namespace hostdb {

std::wstring foldedName(const wchar_t* name);

// Moves whenever a record already in a database changes its name; a table whose index was built at another
// value rebuilds it before answering.
std::uint64_t symbolNameEpoch();
void bumpSymbolNameEpoch();

// Moves whenever a block record is erased or unerased: the next anonymous number of a kind may have come free.
std::uint64_t blockEraseEpoch();
void bumpBlockEraseEpoch();

}  // namespace hostdb
