/*
 * Runs the picker dialog modally with the plug-in's resource scope held around it, and copies the
 * block name out only after IDOK.
 */
#include "symbolchooser/ui/BlockPicker.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/ui/SymbolchooserDlg.h"

int GetSltRcdName(CString drawingPath, CString& blockName)
{
    symbolchooser::ResourceScope resources;
    symbolchooser::CSymbolchooserDlg dialog;
    dialog.m_drawingPath = drawingPath;
    if (dialog.DoModal() != IDOK) return 0;
    blockName = dialog.m_blockName;
    return 1;
}
