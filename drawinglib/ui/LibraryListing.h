#pragma once
// The blocks of a library drawing in the pane's list view, and the drawings the host has open.
#include <vector>

#include "symbolchooser/library/LibraryBlocks.h"
#include "sys/CString.h"
#include "win/afxcmn.h"

class AcApDocument;

namespace drawinglib {

class CDockDialog;

// The open document whose file name is the path (compared without regard to case).
bool FindOpenDocument(const CString& path, AcApDocument*& document);
// The library items of the blocks with their pictures (icon 203 for a block without one), item i with
// image i, in both image-list slots.
void FillBlockList(CListCtrl& list, CImageList& images, const std::vector<LibraryBlock>& blocks);
// Fills the list view with the drawing's blocks and their pictures (icon 203 for a block without one),
// read from its document when the host has it open, else from the file.
void ListDrawingBlocks(CDockDialog& dialog, const CString& drawingPath);

}  // namespace drawinglib
