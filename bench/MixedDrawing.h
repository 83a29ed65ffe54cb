// The drawings the file benchmarks save and read: many mixed entities, each with its own extended data.
#pragma once

#include "db/AcDbDatabase.h"

#include <memory>

// Lines, circles, arcs, five-vertex polylines with a bulge and texts in turn in model space, spread over
// the given number of layers ("L0", "L1", ...; one: all on layer 0).
std::unique_ptr<AcDbDatabase> buildMixedDrawing(int count, int layers = 1);

// As many blocks of the given number of mixed entities each, and a reference to each in model space.
std::unique_ptr<AcDbDatabase> buildBlockDrawing(int blocks, int perBlock);
