#pragma once
// The dialog templates of optbook, registered under the module's handle at load and dropped at unload.
#include "sys/WinTypes.h"

void RegisterOptbookDialogs(HINSTANCE module);
