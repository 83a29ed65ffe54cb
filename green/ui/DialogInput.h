#pragma once
// What the planting dialogs share: a length picked in the drawing while the dialog hides, and the icons of
// the window they open over.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

class CAcUiDialog;

// The prompt is the format with the text as default ("\n指定宽度<%s>:"); a normal answer becomes the text in
// "%0.2f". The controls are read before and refreshed after.
void PickLengthText(CAcUiDialog& dialog, const TCHAR* format, CString& text);
// The dialog hides for "\n选择图块" (block references only): true with the reference and its block's name, the
// editor command still running for the caller to complete; false after "\n选择错误" or a cancel, the dialog
// back.
bool PickBlockReference(CAcUiDialog& dialog, AcDbObjectId& id, CString& blockName);
// The big and the small icon of the dialog's parent become its own.
void TakeParentIcons(CAcUiDialog& dialog);
