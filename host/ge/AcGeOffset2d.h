#pragma once
// Offsetting bulged polylines with arcs kept as arcs. The contract is written in OFFSETS.md next to
// this header: a positive distance offsets to the right of the direction of travel (outwards for a
// counter-clockwise closed polyline and for arcs, which run counter-clockwise), a negative one to the
// left; an ordinary offset is one curve, a self-intersecting one the pieces that keep the full
// distance from the source, a vanished one nothing.
#include "ge/AcGeBulgePolyline.h"

#include <vector>

enum class AcGeOffsetStatus {
    kOk,            // the result (possibly empty: the offset vanished) is in the output
    kInvalidInput,  // non-finite coordinates, bulges or distance
    kDegenerate     // fewer than two distinct vertices
};

AcGeOffsetStatus acgeOffsetPolyline(const AcGeBulgePolyline& source, double distance,
                                    std::vector<AcGeBulgePolyline>& result);
