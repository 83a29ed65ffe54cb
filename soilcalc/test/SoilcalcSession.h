#pragma once
// base started in the test process with soilcalc's commands registered and the
// installed layer standard.
#include <functional>
#include <string>
#include <vector>

#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class SoilcalcSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;

    // A region of the number on the outline (layer 土方区域) with a grid of 20 × 20 cells laid by K37_TFWG.
    AcDbObjectId GriddedRegion(const AcArray<AcGePoint2d>& outline, int number = 1);
    AcDbObjectId GriddedRegion(double x0, double y0, double x1, double y1, int number = 1);
    // Every corner block's natural and design elevation from its position, at full precision.
    void SetCornerElevations(const std::function<double(double, double)>& natural,
                             const std::function<double(double, double)>& design);
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
// A closed lightweight polyline through the points, on the layer when given.
AcDbObjectId AddOutline(const AcArray<AcGePoint2d>& points, const wchar_t* layer = nullptr);
AcDbObjectId AddRectangle(double x0, double y0, double x1, double y1, const wchar_t* layer = nullptr);
// The area of a lightweight polyline; −1 when it cannot be opened as one.
double PolylineArea(AcDbObjectId id);
// Every entity of the DXF type on the layer.
using basetest::EntitiesOn;
// The strings of the TEXTs on the layer, in drawing order.
std::vector<std::wstring> TextsOn(const wchar_t* layer);
