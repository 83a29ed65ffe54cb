#pragma once
// base started in the test process with parcel's command table registered, the installed layer standard
// and parcel configuration in the test's root, and the current drawing set up as parcel sets it up.
#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class ParcelSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
// A closed lightweight polyline of the rectangle, on the layer when given.
AcDbObjectId AddRect(double x0, double y0, double x1, double y1, const wchar_t* layer = nullptr);
// Every entity of the drawing of the DXF type, in creation order; an entity's layer.
using basetest::EntitiesOf;
using basetest::LayerOf;
// The parcel layer of the key ("地块边界", "地块标注", "地块填充").
CString ParcelLayer(const wchar_t* key);
// The label's attribute of the tag ("" when it has none).
CString Att(AcDbObjectId labelId, const wchar_t* tag);
// "x,y" for a script.
std::wstring At(double x, double y);
