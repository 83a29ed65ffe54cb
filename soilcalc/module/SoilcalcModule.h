#pragma once
// Module-wide values of soilcalc: they live from load to unload, are shared by
// every open drawing and are never saved. The four soil settings are texts as
// the settings dialog edits them; readers take them as numbers (the leading
// number of the text as the C runtime reads it: "12a" counts 12, "abc" 0).
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

class CXgBgDlg;

extern CString g_looseFactor;    // final loosening factor
extern CString g_compactFactor;  // final compaction factor
extern CString g_borrowVolume;   // m³, subtracted from the cut total
extern CString g_spoilVolume;    // m³, subtracted from the fill total
// Text height × drawing scale of the drawing; recomputed by every command that
// writes labels.
extern double g_labelUnit;
// Uniform scale of the corner and cell label blocks of a grid on an outline.
extern double g_gridLabelScale;
// How many cells of largest net cut and of largest net fill K37_JXD marks per region.
extern int g_extremeCount;
// The one modeless corner-elevation dialog, made on first use.
extern CXgBgDlg* g_pXgBgDlg;

namespace soilcalcmodule {

PLUGIN_INSTANCE()
// Back to the values of a fresh load.
void ResetValues();

// Makes the module's resources current for its scope.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace soilcalcmodule

// Recomputes g_labelUnit from the drawing's text height and scale and answers
// it.
double UpdateLabelUnit();
// A text as the C runtime reads it: its leading number ("12a" is 12), 0 when it has none ("abc", "nan").
double TextToNumber(const CString& text);
