#pragma once
// Triangles that fill the area inside closed loops (even-odd: a loop inside another is a hole), for the
// caps of extruded solids. The loops are polygons; an arc must be given as its chord points.
#include <array>
#include <vector>

#include "ge/AcGePoint.h"

std::vector<std::array<AcGePoint2d, 3>> acgeTriangulateLoops(const std::vector<std::vector<AcGePoint2d>>& loops);
