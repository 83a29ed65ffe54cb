#pragma once
// vertical's resources: the templates and pictures of every dialog (each registered beside its dialog), and the
// look the dialogs take as they open.
#include "sys/WinTypes.h"

class CWnd;

void RegisterVerticalResources(HINSTANCE module);

// A dialog of the module as it opens: the big and the small icon of its parent window, centred.
void TakeParentLook(CWnd& dialog);
