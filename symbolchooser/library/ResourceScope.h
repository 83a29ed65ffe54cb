#pragma once
// The library modules name the host's resource override after what it does for them.
#include "ed/AcModuleResourceOverride.h"

using ResourceScope = CAcModuleResourceOverride;
