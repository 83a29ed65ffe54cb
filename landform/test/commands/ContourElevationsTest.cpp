// Contours drawn by hand and curves given elevations: rising elevations by hand, by picks and along a
// fence, each curve kind taking the elevation in its own geometry, sample layers moved over.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Holds the configured contour layer name and reads elevations and layers back from the drawing.
// The layer is not added here, unlike the sample layers that one test makes for itself.
class ContourElevations : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        contours = LayerOf(L"地形", L"原始地形等高线");
    }
    // Checks at each call that the polyline is also a fit curve, so the hand-drawn contours are
    // tested for their smoothing along with their elevation.
    double Elevation2d(AcDbObjectId id)
    {
        AcDb2dPolyline* pPline = nullptr;
        EXPECT_EQ(acdbOpenObject(pPline, id, AcDb::kForRead), Acad::eOk);
        // EXPECT doesn't stop the function, so this return keeps a failed open from being followed
        // through a null pointer; -1 matches no elevation used here.
        if (!pPline) return -1;
        const double z = pPline->elevation();
        EXPECT_EQ(pPline->polyType(), AcDb::k2dFitCurvePoly);
        pPline->close();
        return z;
    }
    // The flag chooses the end point over the start point; checking both shows that a line was
    // levelled and not just moved at one end.
    double LineZ(AcDbObjectId id, bool end)
    {
        AcDbLine* pLine = nullptr;
        EXPECT_EQ(acdbOpenObject(pLine, id, AcDb::kForRead), Acad::eOk);
        if (!pLine) return -1;
        const double z = end ? pLine->endPoint().z : pLine->startPoint().z;
        pLine->close();
        return z;
    }
    CString LayerNameOf(AcDbObjectId id)
    {
        AcDbEntity* pEnt = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead), Acad::eOk);
        ACHAR* name = pEnt->layer();
        CString layer = name;
        // The name from layer() is the caller's to free, and is freed only after the CString has
        // copied it.
        acutDelString(name);
        pEnt->close();
        return layer;
    }
    CString contours;
};

}  // namespace

TEST_F(ContourElevations, HandDrawnContoursRiseByTheIntervalOrTakeTheTypedElevation)
{
    // Elevations start at 10 and rise by 2 from the last one used. A typed value becomes the new
    // base: after 15 the proposal is 17, not 14.
    ASSERT_TRUE(Run({L"K37_HZZRDGX", L"0,0", L"10,0", L"20,5", L"",  // the first at 10 without a prompt
                     L"", L"0,10", L"10,10", L"",                    // 12.0 proposed and kept
                     L"15", L"0,20", L"10,20", L"",                  // 15 typed
                     L"", L""}));                                    // 17.0 proposed, nothing drawn
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"输入等高线高程(12.0):"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"输入等高线高程(17.0):"), std::wstring::npos);
    const AcDbObjectIdArray ids = EntitiesOn(L"POLYLINE", contours);
    // The fourth round took the proposed 17 but got no points, so it must leave no polyline
    // behind.
    ASSERT_EQ(ids.length(), 3) << hostsys::toUtf8(transcript);
    EXPECT_EQ(Elevation2d(ids[0]), 10);
    EXPECT_EQ(Elevation2d(ids[1]), 12);
    EXPECT_EQ(Elevation2d(ids[2]), 15);
    // The picked points are the polyline's own vertices.
    AcDb2dPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, ids[0], AcDb::kForRead), Acad::eOk);
    std::vector<AcGePoint3d> picks;
    AcDbObjectIterator* it = pPline->vertexIterator();
    for (it->start(); !it->done(); it->step()) {
        const AcDb2dVertex* pVert = AcDb2dVertex::cast(it->entity());
        // Curve fitting inserts vertices of its own between the picked ones; without this test the
        // count below would exceed the three picks.
        if (pVert->vertexType() != AcDb::k2dCurveFitVertex) picks.push_back(pVert->position());
    }
    delete it;
    pPline->close();
    ASSERT_EQ(picks.size(), 3u);
    // Either z is accepted, as the elevation is held by the polyline and checked separately above;
    // only x and y of the pick matter.
    EXPECT_TRUE(picks[2].isEqualTo(AcGePoint3d(20, 5, 10)) || picks[2].isEqualTo(AcGePoint3d(20, 5, 0)));
    EXPECT_EQ(picks[0].x, 0);
}

TEST_F(ContourElevations, AFenceOrdersTheCurvesByTheirNearestCrossing)
{
    // Added in the order 30, 10, 20, so that neither creation order nor its reverse could produce
    // the expected elevations.
    const AcDbObjectId at30 = AddLine(30, 0, 30, 10);
    const AcDbObjectId at10 = AddLine(10, 0, 10, 10);
    const AcDbObjectId at20 = AddLine(20, 0, 20, 10);
    // The U meets the fence y = 5 at x = 5 and again at x = 35. Counted by its nearest crossing it
    // comes first and takes 10; the lines at 10, 20 and 30 then take 12, 14 and 16. The second
    // crossing uses up no elevation.
    AcDbPolyline* pU = new AcDbPolyline();
    const AcGePoint2d u[4] = {{5, 10}, {5, 0}, {35, 0}, {35, 10}};
    for (unsigned i = 0; i < 4; ++i) pU->addVertexAt(i, u[i]);
    AcDbObjectId twice;
    ASSERT_EQ(AddEntToDb(pU, twice), 1);
    ASSERT_TRUE(Run({L"K37_GROUPZRDGX", L"0,5", L"40,5", L""}));
    Transcript();
    EXPECT_EQ(LineZ(at10, false), 12);
    EXPECT_EQ(LineZ(at10, true), 12);
    EXPECT_EQ(LineZ(at20, false), 14);
    EXPECT_EQ(LineZ(at30, true), 16);
    AcDbPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, twice, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pPline->elevation(), 10);
    pPline->close();
    EXPECT_EQ(LayerNameOf(at20), contours);
    // The settings changed on the way (numbers that are not finite refused); a fence that crosses nothing is said
    // and goes too.
    win::DialogScript::PushAll(
        {L"expect 2022", L"set 209 1e400", L"ok", L"set 209 5", L"set 2015 1e400", L"ok", L"set 2015 100", L"ok"});
    // The dialog answers are queued beforehand because S opens the dialog inside this run. 1e400
    // overflows a double, so the first two ok presses are refused and the dialog stays open; the
    // third accepts 5 and 100. The fence at y = 100 lies clear of the curves, which end at y = 10.
    ASSERT_TRUE(Run({L"K37_GROUPZRDGX", L"S", L"0,100", L"40,100", L""}));
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"<等高距-5  首条高程-100>"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"没有与之相交的线"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"等高距离和首条等高线高程必须是有限的数"), std::wstring::npos);
    // The one polyline here is the U from the first run, and none on layer 0 means that the fence
    // was not left in the drawing.
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", contours).length(), 1);
    EXPECT_TRUE(EntitiesOn(L"LWPOLYLINE", L"0").isEmpty());
}

TEST_F(ContourElevations, EveryCurveKindTakesTheElevationAndOthersAreCounted)
{
    // Sloped from 0 to 5, so that equal ends afterwards prove the line was flattened and not
    // shifted.
    AcDbLine* pSloped = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 5));
    AcDbObjectId line;
    ASSERT_EQ(AddEntToDb(pSloped, line), 1);
    // The fit points lie at 0, 1 and 2, so a common elevation can only come from setting each of
    // them.
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 20, 0));
    fit.append(AcGePoint3d(10, 25, 1));
    fit.append(AcGePoint3d(20, 20, 2));
    AcDbObjectId fitted;
    ASSERT_EQ(AddEntToDb(new AcDbSpline(fit), fitted), 1);
    AcGePoint3dArray control;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 40, 0), AcGePoint3d(10, 50, 3), AcGePoint3d(20, 40, 6)})
        control.append(p);
    // Degree 2 with 3 control points needs 3 + 2 + 1 = 6 knots. The weights stay empty because the
    // spline is not rational.
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
    AcDbObjectId controlled;
    ASSERT_EQ(AddEntToDb(new AcDbSpline(2, false, false, false, control, knots, weights), controlled), 1);
    AcDbObjectId text;
    ASSERT_EQ(AddEntToDb(new AcDbText(AcGePoint3d(50, 50, 0), L"12.5"), text), 1);

    ASSERT_TRUE(Run({L"K37_CONVERTZRDGX", L"", L"", Pick(line), Pick(fitted), Pick(text), Pick(controlled), L""}));
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"1个对象不是曲线"), std::wstring::npos) << hostsys::toUtf8(transcript);
    EXPECT_EQ(LineZ(line, false), 10);
    EXPECT_EQ(LineZ(line, true), 10);
    AcDbSpline* pSpline = nullptr;
    ASSERT_EQ(acdbOpenObject(pSpline, fitted, AcDb::kForRead), Acad::eOk);
    for (int i = 0; i < pSpline->numFitPoints(); ++i) {
        AcGePoint3d p;
        pSpline->getFitPointAt(i, p);
        EXPECT_EQ(p.z, 12);
    }
    pSpline->close();
    // The text used up no elevation.
    ASSERT_EQ(acdbOpenObject(pSpline, controlled, AcDb::kForRead), Acad::eOk);
    for (int i = 0; i < pSpline->numControlPoints(); ++i) {
        AcGePoint3d p;
        pSpline->getControlPointAt(i, p);
        EXPECT_EQ(p.z, 14);
    }
    pSpline->close();
    // An object that is no curve also keeps its layer.
    EXPECT_EQ(LayerNameOf(text), L"0");
    EXPECT_EQ(LayerNameOf(controlled), contours);
}

TEST_F(ContourElevations, OneElevationForASelectionAndSampleLayersMovedOver)
{
    // The layers must exist before lines are put on them.
    AddLayer(L"A");
    AddLayer(L"B");
    AddLayer(L"C");
    const AcDbObjectId a = AddLine(0, 0, 10, 0, L"A");
    const AcDbObjectId b = AddLine(0, 10, 10, 10, L"B");
    const AcDbObjectId a2 = AddLine(0, 20, 10, 20, L"A");
    const AcDbObjectId c = AddLine(0, 30, 10, 30, L"C");
    // a and b serve as samples for layers A and B; the empty input ends the picking and ALL is the
    // selection they filter. a2 was never picked but lies on A, so it moves over, while c on C
    // stays.
    ASSERT_TRUE(Run({L"K37_qszhzrdgx", Pick(a), Pick(b), L"", L"ALL", L""}));
    EXPECT_NE(Transcript().find(L"选择在  \"A,B\"  层上"), std::wstring::npos);
    EXPECT_EQ(LayerNameOf(a2), contours);
    EXPECT_EQ(LayerNameOf(b), contours);
    EXPECT_EQ(LayerNameOf(c), L"C");
    // This command changes only the layer; the elevation remains 0.
    EXPECT_EQ(LineZ(a2, true), 0);
    // Here the picked curves themselves are changed: c takes 7.5 and goes to the design contour
    // layer, not to the one in contours.
    ASSERT_TRUE(Run({L"K37_sgdysjdgx", Pick(a), Pick(c), L"", L"7.5"}));
    EXPECT_EQ(LineZ(c, true), 7.5);
    EXPECT_EQ(LayerNameOf(c), LayerOf(L"土方", L"设计等高线"));
}
