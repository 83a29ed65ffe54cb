#pragma once
// Draw order of model space, then one regeneration with every operation honouring it.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// The ids (entities of model space) to the top (toTop non-zero) or the bottom.
BASE_EXPORT void dist_layer_order(AcDbObjectIdArray ids, int toTop);
// Every entity on the layer; nothing when the layer holds none.
BASE_EXPORT void dist_layer_order(CString layerName, int toTop);
