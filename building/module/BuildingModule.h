#pragma once
// Module-wide state of building: the instance handle, the one generation dialog (made by the first
// K37_SCJZ), the parking palette and the two remembered prompt defaults. They live from load to unload
// and are never saved.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

class CDrawBuildingDlg;
class CTcwDlg;

extern CDrawBuildingDlg* g_pDrawBuildingDlg;
// The parking palette, made by the first K37_tcw.
extern CTcwDlg* g_pTcwDlg;
// Floor count offered by K37_XGCS.
extern int g_floorCount;
// Outline width offered by JZWIDTH.
extern double g_outlineWidth;

namespace buildingmodule {

PLUGIN_INSTANCE()
// Back to the values of a fresh load.
void ResetValues();

// Makes the module's resources current for its scope.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace buildingmodule
