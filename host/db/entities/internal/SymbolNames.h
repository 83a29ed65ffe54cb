#pragma once
// Symbol table records by name and back, for the exchange format, which names styles and blocks instead of
// pointing at them. These look at the objects directly: filing happens while the database works on them.
#include "db/AcDbObjectId.h"

#include <string>

class AcDbDatabase;

namespace hostdb::names {

enum class Table { kBlock, kTextStyle, kDimStyle, kLayer, kLinetype };

// The record's name, or the fallback for a null or foreign id.
std::wstring nameOf(AcDbObjectId record, const wchar_t* fallback);
// The record of that name in the database's table, or null.
AcDbObjectId idOf(AcDbDatabase* db, Table table, const std::wstring& name);

}  // namespace hostdb::names
