#pragma once
// The rules of the sheet-category dialogs on plain lists: naming a category (trimmed, no duplicate ignoring
// case) and moving sheet items between the content lists (no entry twice).
#include "sys/AfxColl.h"
#include "sys/CString.h"

enum class CategoryName { Empty, Duplicate, Usable };

// Trims the name and says whether it can be added to (or replace an entry of) the list.
CategoryName CheckCategoryName(const CStringArray& listed, CString& name);

// Appends to `chosen` every entry of `all` it does not hold yet (letter case ignored, as the list box
// searches), in the order of `all`; answers how many.
int AddMissing(const CStringArray& all, CStringArray& chosen);
