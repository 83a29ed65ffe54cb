#pragma once
// Module-wide state of parcel: the instance handle, the two modeless windows (the generation palette and
// the hatch chooser, each made on first use by its command) and the document reactor. They live from load
// to unload and are never saved.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"
#include "win/WinDef.h"

class CAdUiBaseDialog;

// The generation palette (2401 "地块生成") and the hatch chooser (2314 "地块填充").
extern CAdUiBaseDialog* g_pComponentInsertDlg;
extern CAdUiBaseDialog* g_pDkTcDlg;

namespace parcelmodule {

PLUGIN_INSTANCE()
// Destroys the window of each modeless dialog that exists and clears its pointer.
void CloseDialogs();
// The document-manager reactor that sets up every created or activated drawing.
void CreateDocumentReactor();
void DeleteDocumentReactor();

// Makes the module's resources current for its scope: dialogs take their templates from parcel.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace parcelmodule
