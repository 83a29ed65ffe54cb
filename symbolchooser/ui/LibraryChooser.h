#pragma once
// The library chooser other plug-ins bind to by name.
#include "symbolchooser/SymbolchooserExport.h"
#include "sys/CString.h"

// Shows the library branch below rootFolder under the caption (the branch's folder name below "图块库"),
// with the drawing preselect names (with or without ".dwg") selected; 1 with the chosen block's drawing
// path and name after a double-click on a picture, 0 with both unchanged otherwise.
extern "C" SYMBOLCHOOSER_EXPORT int GetSltRcdNameAndPath(CString caption, CString rootFolder, CString preselect,
                                                         CString& drawingPath, CString& blockName);
