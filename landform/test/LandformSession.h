#pragma once
// base started in the test process with landform loaded through its application object over the test's
// root (the installed layer standard and point-file templates), and the label decimals of GetBzWs set by
// the test.
#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "landform/app/LandformApp.h"

// What the fixture's GetBzWs answers (optbook's own answers 3 without a stored value).
extern int g_testDecimals;

class LandformSession : public BaseSession {
protected:
    void SetUp() override;
    void TearDown() override;

    CDereDuvo2004App m_app;
};

// "<handle N>" picking the entity.
std::wstring Pick(AcDbObjectId id);
// Every entity of the DXF type on the layer, in creation order.
using basetest::EntitiesOn;
AcDbObjectId AddPoint(const AcGePoint3d& p, const wchar_t* layer);
AcGePoint3d PointOf(AcDbObjectId id);
// The configured name of the layer standard entry.
CString LayerOf(const wchar_t* group, const wchar_t* key);
