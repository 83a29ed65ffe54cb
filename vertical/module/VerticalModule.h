#pragma once
// Module-wide state of vertical: the instance handle, the folder the module was loaded from, the two road
// panels and the settings of the grade and floor elevations. They live from load to unload and are never saved.
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

class CDialog;

// The road labelling panel and the road vertical-design panel, made on first use by their commands.
extern CDialog* g_pRoadLabelPanel;
extern CDialog* g_pRoadDesignPanel;

// Destroys the window of each panel that exists and clears its pointer.
void CloseVerticalPanels();

namespace verticalmodule {

PLUGIN_INSTANCE()

// The module's resources current for the host's document manager and the class library while it lives.
using ResourceScope = plugin::ResourceScope<Instance>;

// Folder(): the module's path up to, not including, its last backslash; empty before load.
PLUGIN_FOLDER()
// The module folder's parent with a trailing backslash: the installation root.
CString InstallRoot();

// Cuts a module path before its last backslash; a path without one stays whole.
CString FolderOf(const CString& modulePath);

// The settings of the grade elevations, shared by every drawing.
struct GradeSettings {
    int form = 0;  // 0 triangle, 1 circle
    int decimals = 3;
    double textHeight = 3.0;
};
GradeSettings& Grade();

// The last indoor floor elevation, proposed when there is no surface (0.0 after load).
double& LastIndoorElevation();

// The settings of the numbers turned into outdoor elevations, apart from those of the grade elevations.
struct OutdoorSettings {
    int decimals = 2;
    double textHeight = 3.0;
};
OutdoorSettings& Outdoor();

// The chainage label settings, changed only by OK in the settings dialog.
struct ChainageLabelSettings {
    CString intervalText = _T("20");
    int stripZeros = 1;
    int tailOnly = 1;
    int padZeros = 1;
    int decimals = 2;
    CString prefix;
    int kilometre = 0;  // 0 hundred-metre stakes, 1 kilometre stakes
    int placement = 0;  // 0 tick centred on the line, 1 tick on one side with the text beyond it
};
ChainageLabelSettings& ChainageLabels();

// The slope-protection teeth, in the unit of the drawing that last used them.
struct ToothSettings {
    double spacing = 4.0;
    double length = 5.0;
    int inMetres = 1;  // 0 while the values are in millimetres
};
ToothSettings& Teeth();

}  // namespace verticalmodule
