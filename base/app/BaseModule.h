#pragma once
// Module-wide state of base's application layer, created at load and released at unload: the document
// reactor. The instance handle and the module's folder sit below, in util/ModuleState.h.
#include "base/util/ModuleState.h"

class AsdkDocManagerReactor;

namespace basemodule {

// Created at load, deleted at unload; null when there is none.
AsdkDocManagerReactor*& DocReactor();

}  // namespace basemodule
