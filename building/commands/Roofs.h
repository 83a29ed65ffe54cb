#pragma once
// Roofs over building outlines: the flat roof from a dialog (the slab and parapet of the roof library) and
// the sloped roof from a ridge line: one plane per eave edge up to the ridge points nearest its corners,
// and for a closed ridge a flat top cut into triangles.
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// A triangle of the flat top.
struct CSjx {
    AcGePoint3d p1, p2, p3;
};

// Ear clipping of the polygon through the points (the first call passes them closed, the first point
// repeated at the end); the triangles in the order they are cut (commands/RoofTriangulation.cpp).
void TriangulateRoof(std::vector<AcGePoint3d> points, std::vector<CSjx>& triangles);
// The same clipping done literally, every pass testing the corners in order against the whole boundary:
// what TriangulateRoof does for a ridge that crosses itself, repeats a point or has no area.
void TriangulateRoofByScan(std::vector<AcGePoint3d> points, std::vector<CSjx>& triangles);
// The list point nearest to the point (the first of equals); nothing for an empty list.
void NearestPoint(AcGePoint3d point, const std::vector<AcGePoint3d>& points, AcGePoint3d& nearest);
// One closed 3D polyline and one 3D face (colour 8) per edge of the outline pushed out by the eave width.
void BuildSlopedRoofFaces(AcDbObjectId outlineId, const std::vector<AcGePoint3d>& ridge, const CString& layer,
                          double eave);
