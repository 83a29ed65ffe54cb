#pragma once
// base started in the test process with building's commands and dialogs registered and the installed
// layer standard.
#include <string>
#include <vector>

#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class BuildingSession : public BaseSession {
protected:
    // Drawing scale 1 in a metre drawing.
    void SetUp() override;
    void TearDown() override;
    // Runs the lines; a run that stops fails the test with its transcript.
    bool RunAndSay(const std::vector<std::wstring>& lines);
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
// A closed lightweight polyline through the points, on the layer when given.
AcDbObjectId AddOutline(const AcGePoint2dArray& points, const wchar_t* layer = nullptr);
AcDbObjectId AddSquare(double x0, double y0, double size, const wchar_t* layer = nullptr);
// Every entity of the drawing of the DXF type, in creation order; an entity's layer.
using basetest::EntitiesOf;
using basetest::LayerOf;
// The layer name of the current layer.
CString CurrentLayer();
// The text of a single-line text (the copy it hands out freed).
class AcDbText;
std::wstring TextOf(const AcDbText* pText);
// The layer configured for (小区, key).
CString SiteLayer(const wchar_t* key);
// The members of the group that holds the entity (the last such group), empty when none does.
AcDbObjectIdArray GroupMembers(AcDbObjectId member);
// A lightweight polyline through the points with the bulges (0 where none is given).
AcDbObjectId AddPolylineOf(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, bool closed);
