#pragma once
// The blocks of a library drawing in the pane's list view, and the drawings the host has open.
#include "sys/CString.h"

class AcApDocument;

namespace drawinglib {

class CDockDialog;

// The open document whose file name is the path (compared without regard to case).
bool FindOpenDocument(const CString& path, AcApDocument*& document);
// Fills the list view with the drawing's blocks and their pictures (icon 203 for a block without one),
// read from its document when the host has it open, else from the file.
void ListDrawingBlocks(CDockDialog& dialog, const CString& drawingPath);

}  // namespace drawinglib
