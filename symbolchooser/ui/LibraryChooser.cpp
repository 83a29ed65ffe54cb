/*
 * Runs the library dialog modally for a caller in another module and hands back the chosen drawing
 * path and block name. The resource scope is declared first so that it outlives the dialog.
 */
#include "symbolchooser/ui/LibraryChooser.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/ui/DockDialog.h"

int GetSltRcdNameAndPath(CString caption, CString rootFolder, CString preselect, CString& drawingPath,
                         CString& blockName)
{
    symbolchooser::ResourceScope resources;
    symbolchooser::CDockDialog dialog;
    dialog.m_caption = caption;
    dialog.m_rootFolder = rootFolder;
    dialog.m_preselect = preselect;
    dialog.DoModal();
    // The flag decides, not the result of DoModal; returning here keeps both output strings as the
    // caller passed them.
    if (dialog.m_chosen != 1) return 0;
    drawingPath = dialog.m_drawingPath;
    blockName = dialog.m_blockName;
    return 1;
}
