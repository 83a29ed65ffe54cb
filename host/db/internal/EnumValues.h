#pragma once
// Enumerations read from files: only the defined values are taken (anything else falls back to the default),
// because converting an out-of-range number to an enumeration is undefined.
#include "db/AcDb.h"

inline AcDb::LineWeight acdbLineWeightFrom(int v, AcDb::LineWeight fallback = AcDb::kLnWtByLayer)
{
    static const int valid[] = {0,  5,  9,  13,  15,  18,  20,  25,  30,  35,  40, 50, 53, 60,
                                70, 80, 90, 100, 106, 120, 140, 158, 200, 211, -1, -2, -3};
    for (int w : valid)
        if (w == v) return AcDb::LineWeight(v);
    return fallback;
}

inline AcDb::DuplicateRecordCloning acdbDrcFrom(int v)
{
    return v >= AcDb::kDrcNotApplicable && v <= AcDb::kDrcUnmangleName ? AcDb::DuplicateRecordCloning(v)
                                                                       : AcDb::kDrcIgnore;
}
