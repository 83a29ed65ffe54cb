#pragma once
// vertical's resources: the chainage label settings, ditch and cross-section dialogs with their pictures, and
// the two road panels.
#include "sys/WinTypes.h"

class CWnd;

void RegisterVerticalResources(HINSTANCE module);

// A dialog of the module as it opens: the big and the small icon of its parent window, centred.
void TakeParentLook(CWnd& dialog);
