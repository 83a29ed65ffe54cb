#pragma once
// The templates of the dialogs that edit parcels and elevation labels: the code chooser 2732, the mixed-use
// dialog 2867, the parcel attribute dialog 5639 and the elevation dialog 270.
#include "sys/WinTypes.h"

void RegisterEditDialogs(HINSTANCE module);
