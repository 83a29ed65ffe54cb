// Area planting on base's session: rings one density apart with trees every 1.5 densities, the wrong side
// of an offset corrected, symbols and dots, and the species blocks scaled to their crowns.
#include <gtest/gtest.h>

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/AcEdCommandStack.h"
#include "green/plan/AreaPlanting.h"
#include "sys/Crt.h"
#include "testsupport/DbFixture.h"

namespace {

class AreaPlanting : public BaseSession {
protected:
    void TearDown() override
    {
        g_Optbook.unitConversion = 0;
        BaseSession::TearDown();
    }
    AcDbDatabase* Db() { return acdbHostApplicationServices()->workingDatabase(); }
    // A block of a circle of the radius about its origin.
    AcDbObjectId Block(const wchar_t* name, double radius)
    {
        return AddBlock(Db(), name, {new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, radius)});
    }
    // The entities of the drawing, by creation order.
    static int EntityCount()
    {
        int n = 0;
        ads_name at, next;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM; rc = acdbEntNext(at, next), ads_name_set(next, at)) ++n;
        return n;
    }
};

// Distance of the point from the boundary of the axis-parallel square [lo, hi]².
double OffSquare(const AcGePoint3d& p, double lo, double hi)
{
    const double dx = std::max(lo - p.x, p.x - hi), dy = std::max(lo - p.y, p.y - hi);
    if (dx > 1e-6 || dy > 1e-6) return std::max(dx, dy);
    return std::min(std::min(p.x - lo, hi - p.x), std::min(p.y - lo, hi - p.y));
}

TEST_F(AreaPlanting, RingsLieOneDensityApartWithTreesEveryOneAndAHalf)
{
    const AcDbObjectId outline = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 40, 0));
    const AcDbObjectId block = Block(L"A", 1.0);
    AcDbObjectIdArray blocks;
    blocks.append(block);
    ScaleArray scales;
    AcGeScale3d unit(1.0);
    scales.Add(unit);
    // Both sides: the counter-clockwise outline's inside is the negative offset; the wrong flag is corrected.
    for (int flag : {0, 1}) {
        int inward = flag;
        AcDbObjectIdArray trees;
        FillOutlineWithTrees(outline, 8.0, blocks, scales, inward, trees);
        EXPECT_EQ(0, inward);
        // Rings 24 and 8 wide: 96 / 12 = 8 trees and 3 at 0, 12, 24; one species is never shifted.
        ASSERT_EQ(11, trees.length()) << flag;
        int outer = 0, inner = 0;
        for (int i = 0; i < trees.length(); ++i) {
            AcDbObjectPointer<AcDbBlockReference> tree(trees[i], AcDb::kForRead);
            ASSERT_EQ(Acad::eOk, tree.openStatus());
            if (std::fabs(OffSquare(tree->position(), 8, 32)) < 1e-6) ++outer;
            if (std::fabs(OffSquare(tree->position(), 16, 24)) < 1e-6) ++inner;
        }
        EXPECT_EQ(8, outer);
        EXPECT_EQ(3, inner);
        // The rings are gone: the outline and the trees are left (and those of the first pass).
        EXPECT_EQ(1 + 11 * (flag + 1), EntityCount());
    }
    EXPECT_NE(std::wstring::npos, Transcript().find(L"出现异常"));
}

TEST_F(AreaPlanting, AnOutlineNarrowerThanTwoDensitiesGetsNothing)
{
    const AcDbObjectId outline = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    AcDbObjectIdArray result;
    int inward = 0;
    FillOutlineWithSymbols(outline, 8.0, Block(L"F", 0.5), inward, result);
    EXPECT_EQ(0, result.length());
    EXPECT_EQ(1, EntityCount());
}

TEST_F(AreaPlanting, SymbolsAreDotsOrBlocksOfScaleOneToFour)
{
    hostsys::crtSrand(7);
    const AcDbObjectId outline = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(60, 60, 0));
    AcDbObjectIdArray result;
    int inward = 0;
    FillOutlineWithSymbols(outline, 3.0, Block(L"F", 0.5), inward, result);
    ASSERT_GT(result.length(), 50);
    int dots = 0, symbols = 0;
    for (int i = 0; i < result.length(); ++i) {
        AcDbEntityPointer entity(result[i], AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, entity.openStatus());
        if (AcDbPoint::cast(entity.object())) {
            ++dots;
        } else if (auto* symbol = AcDbBlockReference::cast(entity.object())) {
            ++symbols;
            const double s = symbol->scaleFactors().sx;
            EXPECT_TRUE(s >= 1.0 && s <= 4.0 && s == std::floor(s)) << s;
        }
    }
    EXPECT_EQ(result.length(), dots + symbols);
    EXPECT_GT(dots, 3 * symbols);
}

TEST_F(AreaPlanting, SpeciesBlocksAreScaledToTheirCrowns)
{
    Block(L"A", 2.0);  // 4 wide
    AddBlock(Db(), L"Flat", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0))});
    CStringArray names, diameters;
    for (const wchar_t* n : {L"A", L"nosuch", L"Flat", L"A"}) names.Add(CString(n));
    for (const wchar_t* d : {L"6", L"5", L"5", L"9"}) diameters.Add(CString(d));
    for (int unit : {0, 1}) {
        g_Optbook.unitConversion = unit;
        AcDbObjectIdArray blocks;
        ScaleArray scales;
        // A missing block, one without height and a repeated one are left out; the first diameter counts.
        ResolveSpeciesBlocks(names, diameters, blocks, scales);
        ASSERT_EQ(1, blocks.length());
        EXPECT_DOUBLE_EQ(unit ? 1500.0 : 1.5, scales[0].sx);
        EXPECT_DOUBLE_EQ(unit ? 1500.0 : 1.5, scales[0].sy);
        EXPECT_DOUBLE_EQ(1.0, scales[0].sz);
    }
}

}  // namespace
