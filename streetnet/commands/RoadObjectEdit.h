#pragma once
// Double-click editing of road objects: the window-message filter streetnet installs at load catches a
// double-click in the drawing view on a sole selected road, road name, bus bay or coordinate label, edits it
// in its dialog and lets every other object pass to the host.
#include "db/AcDbObjectId.h"
#include "win/WinDef.h"

// Non-zero when the double-click was consumed.
BOOL StreetnetFilterWinMsg(MSG* pMsg);

// The editor of one object: true when the object was of a kind it edits (the dialog ran, OK or not).
bool EditRoadObject(AcDbObjectId id);
