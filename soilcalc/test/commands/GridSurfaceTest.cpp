#include <gtest/gtest.h>

#include <set>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "soilcalc/core/ProfileFrame.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "testsupport/SuiteTest.h"

namespace {

class GridSurface : public SoilcalcSession {
protected:
    void SurfaceRegion(const AcArray<AcGePoint2d>& outline)
    {
        GriddedRegion(outline);
        SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 12; });
    }

    std::vector<AcGePoint3d> FaceVertices()
    {
        std::vector<AcGePoint3d> points;
        AcDbObjectIdArray faces = EntitiesOn(L"3DFACE", L"土方网格曲面");
        for (int i = 0; i < faces.length(); ++i) {
            AcDbFace* pFace = nullptr;
            EXPECT_EQ(acdbOpenObject(pFace, faces[i], AcDb::kForRead), Acad::eOk);
            for (Adesk::UInt16 k = 0; k < 4; ++k) {
                AcGePoint3d p;
                pFace->getVertexAt(k, p);
                points.push_back(p);
            }
            pFace->close();
        }
        return points;
    }
};

AcArray<AcGePoint2d> Points(std::initializer_list<AcGePoint2d> points) { return AcArray<AcGePoint2d>(points); }

}  // namespace

TEST_F(GridSurface, FacesCarryTheExaggerationWhichIsKeptAndRescaled)
{
    SurfaceRegion(Points({{0, 0}, {40, 0}, {40, 20}, {0, 20}}));
    double scale = 0;
    EXPECT_EQ(ReadSurfaceScale(scale), 0);
    ASSERT_TRUE(Run({L"K37_wgqm", L"5"})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n输入高程放大倍数<1.0>:"), std::wstring::npos);
    ASSERT_EQ(ReadSurfaceScale(scale), 1);
    EXPECT_EQ(scale, 5);
    std::vector<AcGePoint3d> vertices = FaceVertices();
    ASSERT_EQ(vertices.size(), 16u);  // two cells, two surfaces
    int natural = 0, design = 0;
    for (const AcGePoint3d& p : vertices) {
        natural += p.z == 50;
        design += p.z == 60;
    }
    EXPECT_EQ(natural, 8);
    EXPECT_EQ(design, 8);

    // 0 is refused and asked again; 10 doubles every z.
    ASSERT_TRUE(Run({L"K37_MENDQUHEIGHT", L"0", L"10"})) << Transcript();
    ASSERT_EQ(ReadSurfaceScale(scale), 1);
    EXPECT_EQ(scale, 10);
    for (const AcGePoint3d& p : FaceVertices()) EXPECT_TRUE(p.z == 100 || p.z == 120) << p.z;
}

TEST_F(GridSurface, AFiveCornerPieceGivesThreeTrianglesWithHiddenInnerEdges)
{
    // The cut corner (0,10)–(10,20) leaves the first cell five corners.
    SurfaceRegion(Points({{0, 0}, {40, 0}, {40, 20}, {10, 20}, {0, 10}}));
    ASSERT_TRUE(Run({L"K37_wgqm", L""})) << Transcript();
    AcDbObjectIdArray faces = EntitiesOn(L"3DFACE", L"土方网格曲面");
    ASSERT_EQ(faces.length(), 8);  // 3 triangles and a quadrilateral per surface
    int visible = 0, triangles = 0;
    for (int i = 0; i < faces.length(); ++i) {
        AcDbFace* pFace = nullptr;
        ASSERT_EQ(acdbOpenObject(pFace, faces[i], AcDb::kForRead), Acad::eOk);
        AcGePoint3d p0, p3;
        pFace->getVertexAt(0, p0);
        pFace->getVertexAt(3, p3);
        const bool triangle = p0 == p3;
        triangles += triangle;
        for (Adesk::UInt16 k = 0; k < 3 && triangle; ++k) {
            Adesk::Boolean shown = false;
            pFace->isEdgeVisibleAt(k, shown);
            visible += shown ? 1 : 0;
        }
        pFace->close();
    }
    EXPECT_EQ(triangles, 6);
    EXPECT_EQ(visible, 10);  // the five outline edges of each surface
}

TEST(ProfileFrame, SamplesAndRange)
{
    EXPECT_EQ(ProfileDistances(25, 10), (std::vector<double>{0, 10, 20, 25}));
    EXPECT_EQ(ProfileDistances(20, 10), (std::vector<double>{0, 10, 20}));
    const ProfileRange r = ProfileRange::Of(23.4, 31.2, 10);
    EXPECT_EQ(r.bottom, 18);
    EXPECT_EQ(r.top, 40);
    const ProfileRange negative = ProfileRange::Of(-13.4, -3, 10);
    EXPECT_LE(negative.bottom, -13.4);
    EXPECT_GE(negative.top, -3);
}

namespace {

// Natural ground rising from 23.4 at x = 0 to 31.2 at x = 25, design 25, in four elevation points.
void ProfilePoints()
{
    CreateLayer(_T("土方"), _T("土方区标高点"));
    LayerParam param;
    GetLayerParam(_T("土方"), _T("土方区标高点"), param);
    for (const AcGePoint2d& at :
         {AcGePoint2d(-10, -10), AcGePoint2d(40, -10), AcGePoint2d(40, 10), AcGePoint2d(-10, 10)}) {
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(at.x, at.y, 0));
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(param.layerName);
        AcDbObjectId id;
        EXPECT_EQ(AddEntToDb(pPoint, id), 1);
        CTfJdDict1 elevations;
        elevations.natural = 23.4 + 7.8 * at.x / 25;
        elevations.design = 25;
        elevations.SetTo(id);
    }
}

}  // namespace

TEST_F(GridSurface, ProfileOfNaturalAndDesignGround)
{
    ProfilePoints();
    ASSERT_TRUE(Run({L"K37_TFPM", L"0,0", L"25,0", L"", L"", L"", L"100,100"})) << Transcript();
    AcDbObjectIdArray lines = EntitiesOn(L"LWPOLYLINE", L"土方断面");
    ASSERT_EQ(lines.length(), 4);  // the drawn line, the frame, the natural and the design line
    AcDbPolyline* pFrame = nullptr;
    ASSERT_EQ(acdbOpenObject(pFrame, lines[1], AcDb::kForRead), Acad::eOk);
    AcGePoint3d corner;
    pFrame->getPointAt(2, corner);
    pFrame->close();
    EXPECT_NEAR(corner.x, 125, 1e-9);
    EXPECT_NEAR(corner.y, 100 + 220, 1e-9);
    AcDbPolyline* pNatural = nullptr;
    ASSERT_EQ(acdbOpenObject(pNatural, lines[2], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pNatural->numVerts(), 4u);
    AcGePoint3d last;
    pNatural->getPointAt(3, last);
    pNatural->close();
    EXPECT_NEAR(last.x, 125, 1e-9);
    EXPECT_NEAR(last.y, 100 + (31.2 - 18) * 10, 1e-6);
    std::set<std::wstring> texts;
    AcDbObjectIdArray labels = EntitiesOn(L"TEXT", L"土方断面");
    for (int i = 0; i < labels.length(); ++i) {
        AcDbText* pText = nullptr;
        ASSERT_EQ(acdbOpenObject(pText, labels[i], AcDb::kForRead), Acad::eOk);
        texts.insert(pText->textStringConst());
        pText->close();
    }
    for (const wchar_t* t : {L"18.00", L"28.00", L"38.00", L"0.00", L"自然地表面线", L"设计地表面线"})
        EXPECT_TRUE(texts.count(t)) << suite::Utf8(t);
}

TEST_F(GridSurface, ProfileStepsAndExaggerationsBeyondTheBoundAreRefused)
{
    ProfilePoints();
    // A step of 1e-7 along 25 m asks for 2.5·10⁸ samples; an exaggeration of 1e9 for 10⁹ elevation ticks.
    const std::vector<std::vector<std::wstring>> refused = {{L"1e-7", L""}, {L"", L"1e9"}};
    for (const auto& answers : refused) {
        ASSERT_TRUE(Run({L"K37_TFPM", L"0,0", L"25,0", L"", answers[0], answers[1]})) << Transcript();
        EXPECT_NE(Transcript().find(L"超过上限100000个"), std::wstring::npos) << Transcript();
    }
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方断面").length(), 2);  // the two drawn lines
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方断面").length(), 0);
    // The smallest realistic step still draws: 2,501 samples at 0.01.
    ASSERT_TRUE(Run({L"K37_TFPM", L"0,0", L"25,0", L"", L"0.01", L"", L"100,100"})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方断面").length(), 2 + 4);
}

TEST_F(GridSurface, ProfileNeedsThreeElevationPoints)
{
    ASSERT_TRUE(Run({L"K37_TFPM", L"0,0", L"25,0", L""})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n离散点数不能小于3"), std::wstring::npos);
}

TEST_F(GridSurface, BlocksOnASectionLineBySortedDistance)
{
    AcDbObjectId line = AddLine(0, 0, 100, 0);
    AcDbBlockTable* pTable = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
    pBlock->setName(L"b");
    AcDbObjectId block;
    ASSERT_EQ(pTable->add(block, pBlock), Acad::eOk);
    pBlock->close();
    pTable->close();
    AcDbObjectIdArray placed;
    for (double x : {70.0, 20.0, 50.0}) {
        AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(x, 0, 0), block);
        pRef->setDatabaseDefaults();
        AcDbObjectId id;
        ASSERT_EQ(AddEntToDb(pRef, id), 1);
        placed.append(id);
    }
    AcDbBlockReference* pOff = new AcDbBlockReference(AcGePoint3d(30, 1, 0), block);
    pOff->setDatabaseDefaults();
    AcDbObjectId off;
    ASSERT_EQ(AddEntToDb(pOff, off), 1);
    AcDbObjectIdArray blocks;
    AcGeDoubleArray distances;
    ASSERT_EQ(GetdmbgdByDmx(line, blocks, distances), 1);
    ASSERT_EQ(blocks.length(), 3);
    EXPECT_EQ(blocks[0], placed[1]);
    EXPECT_EQ(blocks[2], placed[0]);
    EXPECT_NEAR(distances[1], 50, 1e-9);
}
