#pragma once
// base's about box (dialog 206 among the module's own resources); nothing in the system calls it.
#include "base/BaseExport.h"

BASE_EXPORT void ghAbout();
