#pragma once
// The offset cut at every crossing of its raw form, leaving out none of the parts that cannot bound a kept
// piece: the plain form of acgeOffsetPolyline, which its tests compare it with.
#include "ge/AcGeOffset2d.h"

AcGeOffsetStatus acgeOffsetPolylineCuttingEveryCrossing(const AcGeBulgePolyline& source, double distance,
                                                        std::vector<AcGeBulgePolyline>& result);
