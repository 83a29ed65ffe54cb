#pragma once
// The block picker other plug-ins bind to by name.
#include "symbolchooser/SymbolchooserExport.h"
#include "sys/CString.h"

// Shows the blocks with pictures of the drawing file; 1 and the double-clicked block's name, or 0 with the
// name unchanged when the dialog was left otherwise (Escape, the close box, Enter).
extern "C" SYMBOLCHOOSER_EXPORT int GetSltRcdName(CString drawingPath, CString& blockName);
