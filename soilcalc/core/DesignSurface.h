#pragma once
// The design surfaces of the elevation definition: planes through a point and two falling directions, a
// point, a direction and a second point, or three points; and the samples and edge heights of a
// quadrilateral through four points.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// a·X + b·Y + c·Z + d = 0 with (a, b, c) of unit length.
struct DesignPlane {
    double a = 0, b = 0, c = 1, d = 0;
    double ZAt(double x, double y) const { return -(a * x + b * y + d) / c; }
};

// The plane through the origin spanned by the two axes (normal u × w); false when it stands vertical
// (|c| < 1e-9) or the axes are parallel.
bool PlaneOf(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& w, DesignPlane& plane);
// The horizontal direction of the angle (degrees) falling by the slope (percent, downhill positive).
AcGeVector3d SlopeDirection(double angleDegrees, double slopePercent);

// The points of the segment at 0, 5, 10, … below its length and its end, each appended unless the list
// holds it already.
void SampleSegment(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3dArray& samples);
// The height on the first edge of the quadrilateral (P1P2, P2P3, P3P4, P4P1, in plan) whose nearest point
// lies closer than 0.01 to the point; false when none does. Edges of no length are skipped.
bool EdgeHeight(const AcGePoint3d quad[4], const AcGePoint3d& point, double& z);
