#pragma once
// symbolchooser's module-wide state: its instance handle (its resources are registered under it).
#include "sys/WinTypes.h"

namespace symbolchooser {

HINSTANCE& ModuleInstance();
// Dialog templates and the plug-in's other resources, registered under the instance once it is known.
void RegisterResources(HINSTANCE module);

// Resource ids.
constexpr UINT IDD_SYMBOLCHOOSER = 2120;
constexpr UINT IDD_INSERT_SWC = 202;
constexpr UINT IDD_DRAW_SWJZ = 2770;
constexpr UINT IDD_DOCKDIALOG = 2769;
constexpr int IDC_BLOCK_LIST = 200;

}  // namespace symbolchooser
