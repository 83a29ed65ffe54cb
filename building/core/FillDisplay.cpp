/*
 * Decides fill visibility from two integers; an unknown mode hides everything.
 */
#include "building/core/FillDisplay.h"

bool FillShown(int mode, int fillKind)
{
    switch (mode) {
        case 0: return fillKind == 0;
        case 1: return fillKind == 1;
        case 2: return true;
        default: return false;
    }
}
