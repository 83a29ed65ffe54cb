// The drawings the file benchmarks save and read: many mixed entities, each with its own extended data, or
// many of one kind.
#pragma once

#include "db/AcDbDatabase.h"

#include <memory>

// Lines, circles, arcs, five-vertex polylines with a bulge and texts in turn in model space, spread over
// the given number of layers ("L0", "L1", ...; one: all on layer 0).
std::unique_ptr<AcDbDatabase> buildMixedDrawing(int count, int layers = 1);

// As many blocks of the given number of mixed entities each, and a reference to each in model space.
std::unique_ptr<AcDbDatabase> buildBlockDrawing(int blocks, int perBlock);

// As many entities of one kind in model space, on layer 0 and without extended data: lines; closed 20-vertex
// polylines with arcs; hatches (solid fills of an arced polyline loop, user-defined crossings of an edge loop
// of lines and an arc with a polyline island); texts (single-line and multi-line in turn, Chinese and Latin).
enum class EntityKind { kLine, kPolyline, kHatch, kText };
std::unique_ptr<AcDbDatabase> buildUniformDrawing(EntityKind kind, int count);
