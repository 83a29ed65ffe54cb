#pragma once
// The whole platform surface of the window model, for code written against the platform's headers.
#include "win/CommCtrl.h"
#include "win/Resources.h"
#include "win/WinBase.h"
#include "win/WinControls.h"
#include "win/WinGdi.h"
#include "win/WinMenu.h"
#include "win/WinUser.h"
