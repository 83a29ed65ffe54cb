#include "entities/NetworkEdit.h"

namespace {

int& Depth()
{
    static int depth = 0;
    return depth;
}

}  // namespace

NetworkEditScope::NetworkEditScope() { ++Depth(); }

NetworkEditScope::~NetworkEditScope() { --Depth(); }

bool NetworkEditScope::Active() { return Depth() > 0; }
