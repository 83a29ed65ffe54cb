#pragma once
// The layers of the parcel objects: section "地块" of the layer standard, one key each.
#include "sys/CString.h"

namespace parcellayer {

const wchar_t* const kBoundary = L"地块边界";  // boundary polylines
const wchar_t* const kLabel = L"地块标注";     // label block references
const wchar_t* const kFill = L"地块填充";      // parcel hatches
const wchar_t* const kCode = L"用地代码";      // land-use code texts
const wchar_t* const kSection = L"地块";

}  // namespace parcellayer

// The name of the layer the standard gives the key of section "地块" (the key itself when it has none).
CString ParcelLayerName(const wchar_t* key);
