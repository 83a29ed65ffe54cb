#pragma once
// The pane's commands: CREATEDC opens the library pane; opendoc lists the blocks of the library drawing
// the list view names in g_refreshDwg and shows the pane.
void CmdCreateDc();
void CmdOpenDoc();
