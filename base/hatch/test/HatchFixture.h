#pragma once
// A fresh drawing per test, with helpers to put hatches and polylines into its model space.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "db/AcDbHatch.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbEntity;

class HatchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

AcDbObjectId AddToSpace(AcDbEntity* pEnt);
AcDbObjectId AddEdgeHatch(const std::vector<AcDbHatchEdge>& edges);
AcDbHatchEdge Line(double x1, double y1, double x2, double y2);
// A counter-clockwise arc edge between the angles.
AcDbHatchEdge Arc(double cx, double cy, double r, double start, double end);
// A closed lightweight polyline through the points.
AcDbObjectId AddClosedPolyline(std::initializer_list<AcGePoint2d> points);
// Vertices of a lightweight polyline and its closed flag.
std::vector<AcGePoint2d> VerticesOf(AcDbObjectId plId, bool* closed = nullptr);
