#pragma once
// Module-wide state of green: the instance handle and the two modeless dialogs (tree labels, tree
// scaling), each made on first use by its commands. They live from load to unload and are never saved.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

class CAdUiBaseDialog;

// The tree-label dialog (1252 "树木标注") and the tree-scaling dialog (1253 "树种缩放").
extern CAdUiBaseDialog* g_pDimTreeDlg;
extern CAdUiBaseDialog* g_pSzsfDlg;

// Destroys the window of each modeless dialog that exists and clears its pointer.
void CloseGreenDialogs();

namespace greenmodule {

PLUGIN_INSTANCE()

// Makes the module's resources current for its scope: the modal dialogs take their templates from green.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace greenmodule
