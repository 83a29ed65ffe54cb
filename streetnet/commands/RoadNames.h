#pragma once
// K37_DLMC: one road-name label along the joined centre paths of the roads picked, over their middle 80 %.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

void cmdPlotRoadNames();
// The label along the roads' joined paths with the dialog's texts (numbers read as 0 when they are none);
// the null id when no stretch could be cut.
AcDbObjectId AddRoadNameAlong(const AcDbObjectIdArray& roads, const CString& name, const CString& height,
                              const CString& style, const CString& offset, int along);
