/*
 * Upper-cases names one character at a time and keeps two process-wide counters, which a cache
 * compares with the value it remembered to learn that it is stale.
 */
#include "db/internal/NameIndex.h"

#include <cwctype>

namespace hostdb {

namespace {
std::uint64_t g_epoch = 1;
}

std::wstring foldedName(const wchar_t* name)
{
    std::wstring folded;
    for (const wchar_t* p = name; *p; ++p)
        folded.push_back(static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(*p))));
    return folded;
}

std::uint64_t symbolNameEpoch() { return g_epoch; }

void bumpSymbolNameEpoch() { ++g_epoch; }

namespace {
std::uint64_t g_blockEraseEpoch = 1;
}

std::uint64_t blockEraseEpoch() { return g_blockEraseEpoch; }

void bumpBlockEraseEpoch() { ++g_blockEraseEpoch; }

}  // namespace hostdb
