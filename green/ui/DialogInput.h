#pragma once
// What the planting dialogs share: a length picked in the drawing while the dialog hides, and the icons of
// the window they open over.
#include "sys/CString.h"

class CAcUiDialog;

// The prompt is the format with the text as default ("\n指定宽度<%s>:"); a normal answer becomes the text in
// "%0.2f". The controls are read before and refreshed after.
void PickLengthText(CAcUiDialog& dialog, const TCHAR* format, CString& text);
// The big and the small icon of the dialog's parent become its own.
void TakeParentIcons(CAcUiDialog& dialog);
