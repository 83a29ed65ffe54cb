#pragma once
// The preview pictures of the site element dialogs, drawn as bitmap resources of the module.
#include "sys/WinTypes.h"

void RegisterSitePictures(HINSTANCE module);
