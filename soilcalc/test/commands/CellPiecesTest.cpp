/*
 * Checks how grid cells and outlines are cut along scarp and step lines, and which heights the
 * pieces take. Boundary draws a line on its layer and stores two height lists with it;
 * SplitAlongBoundaries gets the ids of such lines and fills an array of pieces from a cell built
 * in memory. Scarps change natural heights and steps change design heights, which is why they are
 * passed in separate arrays. The tests that run commands or split a drawn outline read their
 * results back from the drawing instead.
 */
#include <gtest/gtest.h>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class CellPieces : public SoilcalcSession {};

// An open boundary on the layer of (土方, key) with its two height lists.
AcDbObjectId Boundary(const wchar_t* key, AcGePoint2d from, AcGePoint2d to, const wchar_t* left, const wchar_t* right)
{
    // setLayer further down can only name a layer the drawing already has, so the layer is created
    // first.
    CreateLayer(_T("土方"), key);
    LayerParam param;
    GetLayerParam(_T("土方"), key, param);
    AcDbPolyline* pPline = new AcDbPolyline();
    pPline->setDatabaseDefaults();
    pPline->addVertexAt(0, from);
    pPline->addVertexAt(1, to);
    pPline->setLayer(param.layerName);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPline, id), 1);
    CDouKanDict record;
    // List A belongs to the left of the direction from → to and list B to the right, with one
    // height for each vertex, so two in each.
    record.heightsA = left;
    record.heightsB = right;
    // The record is attached by id, so the line must already be in the database.
    record.SetTo(id);
    return id;
}

// A 20 by 20 cell, counterclockwise from the origin, with natural height 10 and design height 11
// at each corner. The area is set by hand and must match the vertices, since the tests compare the
// sum of the pieces with 400.
TFWG Square20()
{
    TFWG cell;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(20, 20, 0), AcGePoint3d(0, 20, 0)}) {
        cell.vertices.append(p);
        cell.natural.append(10);
        cell.design.append(11);
    }
    cell.area = 400;
    return cell;
}

AcDbObjectId Scarp(AcGePoint2d from, AcGePoint2d to, const wchar_t* left, const wchar_t* right)
{
    return Boundary(L"陡坎边界", from, to, left, right);
}

}  // namespace

TEST_F(CellPieces, ADiagonalScarpGivesTwoPiecesWithTheHeightsOfTheirSides)
{
    AcDbObjectIdArray scarps, steps;
    // The line runs past the corners (0, 0) and (20, 20), so it cuts the cell completely. The
    // blank in the first list checks that a space after the comma does no harm.
    scarps.append(Scarp(AcGePoint2d(-5, -5), AcGePoint2d(25, 25), L"12, 12", L"8,8"));
    AcArray<TFWG> pieces;
    SplitAlongBoundaries(Square20(), scarps, steps, pieces);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_NEAR(pieces[0].area + pieces[1].area, 400, 1e-9);
    for (int p = 0; p < 2; ++p) {
        const TFWG& piece = pieces[p];
        ASSERT_EQ(piece.natural.length(), piece.vertices.length());
        // Left of the scarp's direction lies the corner (0, 20): that side has list A.
        bool left = false;
        for (int v = 0; v < piece.vertices.length(); ++v)
            left = left || piece.vertices[v].isEqualTo(AcGePoint3d(0, 20, 0));
        for (int v = 0; v < piece.vertices.length(); ++v) {
            const AcGePoint3d& q = piece.vertices[v];
            const bool onScarp = std::abs(q.x - q.y) < 1e-9;
            // Only vertices on the cut take the scarp's heights, 12 on the left piece and 8 on the
            // right. The corners (20, 0) and (0, 20) lie off it and keep 10.
            EXPECT_EQ(piece.natural[v], onScarp ? (left ? 12 : 8) : 10) << p << " " << q.x << "," << q.y;
            EXPECT_NEAR(piece.design[v], 11, 1e-9);
        }
    }
}

TEST_F(CellPieces, AScarpAlongAnEdgeLeavesTheCellWhole)
{
    AcDbObjectIdArray scarps, steps;
    // The line covers the bottom edge y = 0, so nothing of the cell lies on its right and there is
    // nothing to cut off.
    scarps.append(Scarp(AcGePoint2d(-5, 0), AcGePoint2d(25, 0), L"1,1", L"1,1"));
    AcArray<TFWG> pieces;
    SplitAlongBoundaries(Square20(), scarps, steps, pieces);
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_EQ(pieces[0].area, 400);
}

TEST_F(CellPieces, AStepAcrossTheCellTakesItsDesignHeights)
{
    AcDbObjectIdArray scarps, steps;
    // The step rises 10 over a run of 40, so it meets the left edge at 5 + 10 · 10/40 = 7.5 and
    // the right edge at 12.5.
    AcDbObjectId step = Boundary(L"台阶边界", AcGePoint2d(-10, 5), AcGePoint2d(30, 15), L"13,15", L"9,9");
    steps.append(step);
    AcArray<TFWG> pieces;
    SplitAlongBoundaries(Square20(), scarps, steps, pieces);
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_NEAR(pieces[0].area + pieces[1].area, 400, 1e-9);
    // The crossing on the left edge (0, 7.5) lies a quarter along the step: 13.5 on its left side.
    bool found = false;
    // Both pieces have a vertex at (0, 7.5). The one right of the step carries 9 from list B, so
    // leaving out 9 picks the left piece, where 13 + (15 − 13)/4 = 13.5.
    for (int p = 0; p < 2; ++p)
        for (int v = 0; v < pieces[p].vertices.length(); ++v)
            if (pieces[p].vertices[v].isEqualTo(AcGePoint3d(0, 7.5, 0)) && pieces[p].design[v] != 9) {
                EXPECT_NEAR(pieces[p].design[v], 13.5, 1e-9);
                EXPECT_NEAR(pieces[p].natural[v], 10, 1e-9);
                found = true;
            }
    // Without this check the test would pass even if no piece had a vertex at the crossing.
    EXPECT_TRUE(found);
}

TEST(CellLookups, SegmentsHoldOnlyPointsWithinThem)
{
    AcGePoint3dArray chain;
    chain.append(AcGePoint3d(0, 0, 0));
    chain.append(AcGePoint3d(10, 0, 0));
    chain.append(AcGePoint3d(10, 10, 0));
    int index = -1;
    // The index is that of the segment's first point: (5, 0) is on segment 0 and (10, 4) on
    // segment 1. (10, 15) lies on the line through segment 1 but past its end at y = 10, so it is
    // not found.
    EXPECT_EQ(FindSegmentOfPoint(chain, AcGePoint3d(5, 0, 0), index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindSegmentOfPoint(chain, AcGePoint3d(10, 4, 0), index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindSegmentOfPoint(chain, AcGePoint3d(10, 15, 0), index), 0);
    // The tolerance itself is excluded: a point 0.0005 away matches, one 0.001 away does not.
    EXPECT_EQ(FindPointIndex(chain, AcGePoint3d(10, 0.0005, 0), 0.001, index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindPointIndex(chain, AcGePoint3d(10, 0.001, 0), 0.001, index), 0);
}

TEST_F(CellPieces, DiagnosticsLabelOneCellAndDrawTriangles)
{
    AcDbObjectId cell = AddRectangle(0, 0, 20, 20);
    ASSERT_TRUE(Run({L"K37_TESTTFWG", Pick(cell)})) << Transcript();
    // Differences −3, 2, −3, −3 averaged over the two triangles: −800/3 and −600.
    bool found = false;
    AcDbObjectIdArray texts;
    SelectOnLayer(_T("TEXT"), _T("0"), texts);
    for (int i = 0; i < texts.length(); ++i) {
        AcDbText* pText = nullptr;
        ASSERT_EQ(acdbOpenObject(pText, texts[i], AcDb::kForRead), Acad::eOk);
        // 800/3 + 600 = 866.667, shown without its sign. The line break at the front is part of
        // the stored text.
        found = found || std::wstring(pText->textStringConst()) == L"\n挖方面积:400.000(m2)  挖方量:866.667方";
        pText->close();
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(texts.length(), 6);

    AcArray<AcGePoint2d> ell;
    for (const AcGePoint2d& p : {AcGePoint2d(30, 0), AcGePoint2d(50, 0), AcGePoint2d(50, 10), AcGePoint2d(40, 10),
                                 AcGePoint2d(40, 20), AcGePoint2d(30, 20)})
        ell.append(p);
    AcDbObjectId outline = AddOutline(ell);
    ASSERT_TRUE(Run({L"K37_TESTCREATESJX", Pick(outline)})) << Transcript();
    AcDbObjectIdArray triangles;
    SelectOnLayer(_T("POLYLINE"), _T("0"), triangles);
    // A simple polygon with n corners falls into n − 2 triangles, so the six corners of the L give
    // 4.
    EXPECT_EQ(triangles.length(), 4);
}

TEST_F(CellPieces, SplittingAnOutlineAddsTwoOutlinesWithItsAssociation)
{
    AcDbObjectId cell = AddRectangle(0, 0, 20, 20);
    // The outline is associated with itself, which gives the split a record of one id to copy to
    // the new outline checked below.
    CBjDict association;
    association.ids.append(cell);
    association.SetTo(cell);
    AcDbObjectId scarp = Scarp(AcGePoint2d(-5, 5), AcGePoint2d(25, 15), L"1,1", L"1,1");
    AcDbObjectId a, b;
    AcGePoint3d first, second;
    ASSERT_EQ(SplitCellByCurveId(cell, scarp, a, b, first, second), 1);
    double areaA = 0, areaB = 0;
    GetCurveArea(a, areaA);
    GetCurveArea(b, areaB);
    EXPECT_NEAR(areaA + areaB, 400, 1e-9);
    CBjDict copied;
    ASSERT_EQ(copied.GetFrom(a), 1);
    EXPECT_EQ(copied.ids.length(), 1);
    int side = -1;
    ASSERT_EQ(SideOfBoundary(a, scarp, side), 1);
    int otherSide = -1;
    SideOfBoundary(b, scarp, otherSide);
    // Which value stands for which side is left open; the two pieces only have to differ.
    EXPECT_NE(side, otherSide);

    // A curve crossing once adds nothing.
    AcDbObjectId stub = Scarp(AcGePoint2d(-5, 5), AcGePoint2d(10, 5), L"1,1", L"1,1");
    // Counted after the successful split, so outlines added by that one cannot be mistaken for
    // outlines of the refused one.
    const int before = EntitiesOn(L"LWPOLYLINE", L"0").length();
    EXPECT_EQ(SplitCellByCurveId(cell, stub, a, b, first, second), 0);
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"0").length(), before);
}
