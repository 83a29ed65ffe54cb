#pragma once
// The pane's commands: CREATEDC opens the library pane; opendoc makes the block previews of the library
// drawing the list view names in g_refreshDwg again, lists its blocks and shows the pane; UpdatePreview makes the current drawing's block
// icons and copies the definitions in g_updateBlockIds, with them, into g_updateLibDwg.
void cmdOpenLibraryPane();
void cmdOpenLibraryDrawing();
void cmdUpdateBlockPreviews();
