#pragma once
// Break lines that cross earlier ones, found over a uniform grid of the segments instead of a
// triangulation of them.
#include <vector>

#include "base/terrain/internal/CdtBuild.h"

namespace dtm {

// Removes, in order, every segment whose plan crosses one kept before it, earlier segments winning.
// Segments that only meet (at an end, along a stretch, or where one ends on the other) are kept, and
// so are crossings exactly at an end of a segment kept before: the triangulation then has a vertex
// there, on both.
void dropCrossingSegments(std::vector<Segment3>& segments, BuildProgress& progress);

}  // namespace dtm
