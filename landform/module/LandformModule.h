#pragma once
// Module-wide values of landform: they live from load to unload, are shared by both variants and every
// open drawing, and are never saved. The layer sets of the two variants.
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

// The layer standard entries one variant works on: natural ground (section "地形") or the design surface
// (section "土方"). Commands use the layer name an entry configures, never the key.
struct LandformLayers {
    const wchar_t* group;
    const wchar_t* contour;
    const wchar_t* contourLabel;
    const wchar_t* spot;
    const wchar_t* spotText;
    const wchar_t* spotCircle;
};
// natural 1: the natural ground's entries; 0: the design surface's.
const LandformLayers& LayersOf(int natural);
// The configured name of a layer entry, the key itself when the entry is missing.
CString LayerNameOf(const wchar_t* group, const wchar_t* key);

namespace landformmodule {

PLUGIN_INSTANCE()
// Folder(): the folder of the module file; set at load.
PLUGIN_FOLDER()
// The parent of the module folder with a trailing backslash: where Sys\ lies.
CString InstallRoot();
// Back to the values of a fresh load.
void ResetValues();

// Makes the module's resources current for its scope, also when it is left by an exception.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace landformmodule

// Contour interval and first contour elevation, as the settings dialog edits them.
extern CString g_contourInterval;
extern CString g_firstContour;
// Spot label switches: the elevation text and the marker circle.
extern int g_labelText;
extern int g_labelCircle;
// Text height × drawing scale, recomputed by the commands that draw labels.
extern double g_labelSize;
// Contour labels along the line (1) or horizontal (0).
extern int g_labelAlong;
// The contour palette, made by the first K37_DGX.

// Recomputes g_labelSize from the drawing's text height and scale and answers it.
double UpdateLabelSize();
