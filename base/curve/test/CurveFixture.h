#pragma once
// A fresh drawing for each test, and curves added to its model space from short descriptions.
#include <gtest/gtest.h>

#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

struct Vert {
    double x, y, bulge;
};

class CurveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

AcDbObjectId AddEnt(class AcDbEntity* pEnt);
AcDbObjectId AddPline(const std::vector<Vert>& verts, bool closed = false);
AcDbObjectId AddLine(double x1, double y1, double x2, double y2);
// Angles in degrees; a normal pointing down when mirrored.
AcDbObjectId AddArc(double cx, double cy, double r, double startDeg, double endDeg, bool mirrored = false);
AcDbObjectId AddCircle(double cx, double cy, double r);

// Lists of the curve as GetEntVertPntsAndBlgs gives them.
struct Lists {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
};
Lists ListsOf(AcDbObjectId id);
inline AcGeDoubleArray B(std::initializer_list<double> bulges) { return AcGeDoubleArray(bulges); }
bool IsErased(AcDbObjectId id);
int EntityCount();

::testing::AssertionResult PointNear(const AcGePoint3d& actual, double x, double y, double tol = 1e-9);
#define EXPECT_PT(actual, x, y) EXPECT_TRUE(PointNear((actual), (x), (y)))
