#pragma once
// The check an edited species entry passes before the edit dialog closes with it.
#include <vector>

#include "base/settings/OptbookRecords.h"
#include "sys/CString.h"

// Trims the block name (the other texts stay as typed); an empty name, or in add mode a name that one of
// the keys already has (exact compare), gives the message that keeps the dialog open. Empty when it passes.
CString CheckSpeciesEntry(SZParam& entry, bool addMode, const std::vector<CString>& keys);
