#pragma once
// The pictures of building's dialogs, drawn as bitmap resources of the module: the site element previews,
// the legend dialog's button images and the table styles.
#include "sys/WinTypes.h"

void RegisterDialogPictures(HINSTANCE module);
