#pragma once
// The geometry library's basic types.
#include "ge/AcArray.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeConstants.h"
