// The triangle net and the terrain surfaces of the natural spot heights: faces at the exaggerated
// heights, the grid's cells, the stored factor that every face follows, flat shading.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "landform/commands/SurfaceScale.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

namespace {

class Surfaces : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        spots = LayerOf(L"地形", L"原始地形离散点");
        faces = LayerOf(L"地形", L"地表三维模型");
        AddLayer(spots);
    }
    // Corner heights of every face on the surface layer, with the greatest x and y reached.
    std::vector<double> FaceHeights(double* maxX = nullptr, double* maxY = nullptr)
    {
        std::vector<double> heights;
        const AcDbObjectIdArray ids = EntitiesOn(L"3DFACE", faces);
        for (int i = 0; i < ids.length(); ++i) {
            AcDbFace* pFace = nullptr;
            if (acdbOpenObject(pFace, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                AcGePoint3d p;
                pFace->getVertexAt(k, p);
                heights.push_back(p.z);
                if (maxX) *maxX = std::max(*maxX, p.x);
                if (maxY) *maxY = std::max(*maxY, p.y);
            }
            pFace->close();
        }
        return heights;
    }
    // The dialog's answers: the type's radio, the scale, the spacings of a grid.
    void Surface(const wchar_t* type, const wchar_t* scale, const wchar_t* spacing = nullptr)
    {
        std::vector<std::wstring> actions = {L"expect 2027", std::wstring(L"check ") + type,
                                             L"set 2016 " + std::wstring(scale)};
        if (spacing) {
            actions.push_back(L"set 223 " + std::wstring(spacing));
            actions.push_back(L"set 2015 " + std::wstring(spacing));
        }
        actions.push_back(L"ok");
        win::DialogScript::PushAll(actions);
    }
    CString spots, faces;
};

}  // namespace

TEST_F(Surfaces, TheNetIsOneClosedPolylinePerTriangle)
{
    AddPoint(AcGePoint3d(0, 0, 1), spots);
    AddPoint(AcGePoint3d(10, 0, 2), spots);
    ASSERT_TRUE(Run({L"K37_DRAWSJW"}));
    EXPECT_NE(Transcript().find(L"离散点数不能小于3"), std::wstring::npos);
    AddPoint(AcGePoint3d(0, 10, 3), spots);
    ASSERT_TRUE(Run({L"K37_DRAWSJW"}));
    const AcDbObjectIdArray nets = EntitiesOn(L"POLYLINE", LayerOf(L"地形", L"等高线三角网"));
    ASSERT_EQ(nets.length(), 1) << hostsys::toUtf8(Transcript());
    AcDb3dPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, nets[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pPline->isClosed());
    pPline->close();
}

TEST_F(Surfaces, TrianglesAtTheScaleAndBackThroughTheStoredFactor)
{
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 10), AcGePoint3d(0, 10, 12)})
        AddPoint(p, spots);
    Surface(L"2125", L"5.0");
    ASSERT_TRUE(Run({L"K37_DXQM"}));
    std::vector<double> heights = FaceHeights();
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_EQ(std::count(heights.begin(), heights.end(), 50.0), 3);
    EXPECT_EQ(std::count(heights.begin(), heights.end(), 60.0), 1);
    // Fewer than 3 faces: nothing to rescale.
    ASSERT_TRUE(Run({L"K37_QMBL"}));
    EXPECT_NE(Transcript().find(L"没有生成地形曲面"), std::wstring::npos);
    AddPoint(AcGePoint3d(10, 10, 14), spots);
    Surface(L"2125", L"5.0");
    ASSERT_TRUE(Run({L"K37_DXQM"}));
    ASSERT_TRUE(Run({L"K37_QMBL", L"0", L"1"}));
    EXPECT_NE(Transcript().find(L"放大倍数必须大于0"), std::wstring::npos);
    for (double z : FaceHeights()) EXPECT_TRUE(z == 10 || z == 12 || z == 14) << z;
    double stored = 0;
    ASSERT_EQ(ReadSurfaceScale(stored), 1);
    EXPECT_EQ(stored, 1.0);
}

TEST_F(Surfaces, AGridReachesPastTheSpotsByUpToOneSpacing)
{
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 1), AcGePoint3d(45, 0, 1), AcGePoint3d(45, 30, 1), AcGePoint3d(0, 30, 1)})
        AddPoint(p, spots);
    Surface(L"2126", L"1", L"0");
    win::DialogScript::PushAll({L"set 223 20", L"set 2015 20", L"ok"});
    ASSERT_TRUE(Run({L"K37_DXQM"}));
    bool refused = false;
    for (const std::wstring& line : win::TakeOutput())
        refused = refused || line.find(L"横距和纵距必须大于0") != std::wstring::npos;
    EXPECT_TRUE(refused);
    double maxX = 0, maxY = 0;
    EXPECT_EQ(FaceHeights(&maxX, &maxY).size(), 6u * 4u);
    EXPECT_EQ(maxX, 60);
    EXPECT_EQ(maxY, 40);
}

TEST_F(Surfaces, ANewSurfaceAtAnotherScaleBringsTheOlderFacesAlong)
{
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 10), AcGePoint3d(0, 10, 10), AcGePoint3d(10, 10, 10)})
        AddPoint(p, spots);
    Surface(L"2125", L"1");
    ASSERT_TRUE(Run({L"K37_DXQM"}));
    Surface(L"2125", L"2");
    ASSERT_TRUE(Run({L"K37_DXQM"}));
    for (double z : FaceHeights()) EXPECT_EQ(z, 20);
}

TEST_F(Surfaces, FlatShading)
{
    ASSERT_TRUE(Run({L"K37_qmzs"}));
    resbuf value;
    ASSERT_EQ(acedGetVar(_T("SHADEMODE"), &value), RTNORM);
    EXPECT_EQ(value.resval.rint, 3);
}
