#pragma once
// The class library's windows, dialogs, controls and GDI objects.
#include "win/AfxCtrls.h"
#include "win/AfxDialog.h"
#include "win/AfxGdi.h"
#include "win/AfxMenu.h"
#include "win/AfxWnd.h"
