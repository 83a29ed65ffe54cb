// The drawing the file benchmarks save and read: many mixed entities, each with its own extended data.
#pragma once

#include "db/AcDbDatabase.h"

#include <memory>

// Lines, circles, arcs, five-vertex polylines with a bulge and texts in turn in model space.
std::unique_ptr<AcDbDatabase> buildMixedDrawing(int count);
