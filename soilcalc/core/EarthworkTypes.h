#pragma once
// Plain values shared by the earthwork computations.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// One grid cell, or one piece of a cell: the unit the cut-and-fill engine
// consumes.
struct TFWG {
    int regionNumber = 0;
    AcGePoint3dArray vertices;  // in order, the first not repeated
    AcGeDoubleArray natural;    // elevation at each vertex
    AcGeDoubleArray design;
    double area = 0;
    AcGePoint3d position;  // processing point or label block position
};

// The cut (≤ 0) and fill totals of one grid column.
struct EARTHWORK {
    double cut = 0;
    double fill = 0;
};

struct CTfSjx {
    AcGePoint3d corners[3];
};

// One slope level: ratio, height, width and the line it starts from.
struct BPParam {
    double ratio = 0, height = 0, width = 0;
    AcGePoint3dArray startLine;
};

// The horizontal unit direction in which a slope leaves an edge point, and a
// half-angle in radians.
struct VTParam {
    double x = 0, y = 0, z = 0, halfAngle = 0;
};

// A row of the slope earthwork statistics.
struct CQyBpTjb {
    CString name;
    double first = 0, second = 0;
};

// One section row.
struct CDmParam {
    double fillArea = 0, cutArea = 0, spacing = 0, fourth = 0, fifth = 0;
};

// One row of the earthwork summary table.
struct CBjTjbItem {
    CString first, second, third;
};
