#pragma once
// base started in the test process with soilcalc's commands registered and the
// installed layer standard.
#include "base/testing/BaseSession.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class SoilcalcSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
// A closed lightweight polyline through the points, on the layer when given.
AcDbObjectId AddOutline(const AcArray<AcGePoint2d>& points, const wchar_t* layer = nullptr);
AcDbObjectId AddRectangle(double x0, double y0, double x1, double y1, const wchar_t* layer = nullptr);
// Every entity of the DXF type on the layer.
AcDbObjectIdArray EntitiesOn(const wchar_t* dxfType, const wchar_t* layer);
