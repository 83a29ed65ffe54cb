#pragma once
// The double-click filter: a double-click in the drawing view on the one entity of the pick-first set edits
// it — host dimensions and the annotation entities through the annotation editor ("k37_objedit"), elevation
// labels in the elevation dialog, parcel labels and their sheet copies in the parcel attribute dialog.
#include "sys/WinTypes.h"
#include "win/WinDef.h"

BOOL ParcelFilterWinMsg(MSG* pMsg);
