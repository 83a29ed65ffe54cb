#pragma once
// The one library pane of the module and what creates, shows and removes it.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

namespace drawinglib {
class CDockPane;
}

// The library pane; none until first created and none again once it was removed.
extern drawinglib::CDockPane* g_dockPane;
// The library drawing whose block previews "opendoc" refreshes (set by the list view before it sends it).
extern CString g_refreshDwg;
// What "UpdatePreview" copies: block definitions of the current drawing into this library drawing.
extern CString g_updateLibDwg;
extern AcDbObjectIdArray g_updateBlockIds;

namespace drawinglib {

// Creates the pane docked as it was last (at the left the first time) with the description bar hidden;
// selects the full path in its tree when one is given.
void CreateLibraryPane(const CString* selectPath);
// Hides the pane when it is visible, destroys its window and frees it.
void DestroyLibraryPane();
void ShowLibraryPane(bool show);

}  // namespace drawinglib
