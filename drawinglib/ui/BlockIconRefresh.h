#pragma once
// The block previews stored in a library drawing made again: the drawing is opened as a document of the
// host (in its application context), its icons made, and it is saved and closed again.
#include "sys/CString.h"

namespace drawinglib {

void RefreshBlockIcons(const CString& path);
// Runs in the host's application context with the drawing's path (a buffer of 1024 characters).
void RefreshBlockIconsInAppContext(void* path);

}  // namespace drawinglib
