/*
 * Covers numbering regions, finding them again and drawing their outlines. The tests make regions
 * either directly with AddRegion, which writes only the outline and its record, or through the
 * command K37_tfqy, which also draws a marker. The lookups then find a region by number, by a
 * point inside it or by a scripted answer to PickRegion.
 */
#include <gtest/gtest.h>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/hostonly/HostScript.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class Regions : public SoilcalcSession {};

// Skips the command and its checks, so a test can give two regions the same number. The layer is
// created first because the rectangle is put on it.
AcDbObjectId AddRegion(double x0, double y0, double x1, double y1, int number)
{
    CreateLayer(_T("土方"), _T("土方区域"));
    AcDbObjectId id = AddRectangle(x0, y0, x1, y1, L"土方区域");
    CTfqy region;
    region.number = number;
    region.SetTo(id);
    return id;
}

// An entity without a region record gives -1.
int NumberOf(AcDbObjectId id)
{
    CTfqy region;
    return region.GetFrom(id) ? region.number : -1;
}

}  // namespace

TEST_F(Regions, DefineRefusesUsedNumbersAndProposesTheNext)
{
    // Number 2 is drawn before number 1, so the sorted list below cannot come from drawing order.
    AddRegion(0, 0, 10, 10, 2);
    AddRegion(20, 0, 30, 10, 1);
    AcDbObjectId third = AddRectangle(40, 0, 60, 20);
    AcDbObjectId fourth = AddRectangle(70, 0, 80, 10);
    AcDbCircle* pCircle = new AcDbCircle(AcGePoint3d(100, 100, 0), AcGeVector3d::kZAxis, 5);
    pCircle->setDatabaseDefaults();
    AcDbObjectId circle;
    ASSERT_EQ(AddEntToDb(pCircle, circle), 1);

    // The third outline is refused number 1, which is taken, and gets 3. The circle is turned down
    // and asked for again. The fourth outline takes the proposed 4 with an empty answer, and the
    // last empty answer ends the command.
    ASSERT_TRUE(Run({L"K37_tfqy", Pick(third), L"1", L"3", Pick(circle), Pick(fourth), L"", L""}));
    std::wstring out = Transcript();
    EXPECT_NE(out.find(L"\n输入区域编号(1-9)<1>:"), std::wstring::npos);
    EXPECT_NE(out.find(L"该编号已被使用,请重新输入"), std::wstring::npos);
    EXPECT_NE(out.find(L"选择错误,请重新选择!"), std::wstring::npos);
    EXPECT_NE(out.find(L"<4>:"), std::wstring::npos);
    EXPECT_EQ(NumberOf(third), 3);
    EXPECT_EQ(NumberOf(fourth), 4);
    EXPECT_EQ(NumberOf(circle), -1);

    AcDbObjectIdArray ids;
    AcArray<int> numbers;
    CollectRegions(ids, numbers);
    ASSERT_EQ(numbers.length(), 4);
    // The list runs by number, 1, 2, 3, 4, and ids keeps the same order, so index 2 is region 3 in
    // both.
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[2], 3);
    EXPECT_EQ(ids[2], third);
    // The picked outline moved onto the region layer; its marker: a circle and
    // the number at the centre.
    AcDbEntity* pEnt = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(pEnt, third, AcDb::kForRead), Acad::eOk);
    ACHAR* layer = pEnt->layer();
    EXPECT_EQ(CString(layer), _T("土方区域"));
    // layer() hands out a copy that the caller has to free.
    acutDelString(layer);
    pEnt->close();
    AcDbObjectIdArray texts = EntitiesOn(L"TEXT", L"土方区域");
    // Two markers, not four: the regions from AddRegion have none.
    ASSERT_EQ(texts.length(), 2);
    AcDbText* pText = nullptr;
    ASSERT_EQ(acdbOpenObject(pText, texts[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(CString(pText->textStringConst()), _T("3"));
    // Halfway between (40, 0) and (60, 20). For justified text the alignment point holds the
    // place, not the position.
    EXPECT_EQ(pText->alignmentPoint(), AcGePoint3d(50, 10, 0));
    pText->close();
    EXPECT_EQ(EntitiesOn(L"CIRCLE", L"土方区域").length(), 2);
}

TEST_F(Regions, LookupsByNumberPointAndPick)
{
    AcDbObjectId a = AddRegion(0, 0, 10, 10, 5);
    AcDbObjectId b = AddRegion(20, 0, 30, 10, 7);
    AddRegion(40, 0, 50, 10, 5);  // a copy: the first one found wins
    EXPECT_EQ(FindRegionByNumber(7), b);
    EXPECT_EQ(FindRegionByNumber(5), a);
    EXPECT_TRUE(FindRegionByNumber(6).isNull());
    AcDbObjectId at;
    ASSERT_EQ(FindRegionAtPoint(AcGePoint3d(25, 5, 0), at), 1);
    EXPECT_EQ(at, b);
    // x = 15 lies in the gap between the two outlines.
    EXPECT_EQ(FindRegionAtPoint(AcGePoint3d(15, 5, 0), at), 0);

    // On the region layer but without a record, so picking it must fail.
    AcDbObjectId plain = AddRectangle(0, 50, 10, 60, L"土方区域");
    struct Row {
        std::vector<std::wstring> input;
        int result;
        AcDbObjectId id;
    };
    const Row rows[] = {
        {{L""}, 1, a},   {{L"7"}, 1, b}, {{L"8"}, 0, {}}, {{L"S", Pick(b)}, 1, b}, {{L"S", Pick(plain)}, 0, {}},
        {{L"X"}, 0, {}},
    };
    for (const Row& row : rows) {
        hostscript::feed(row.input);
        AcDbObjectId picked;
        EXPECT_EQ(PickRegion(picked), row.result) << hostscript::takeTranscript();
        EXPECT_EQ(picked, row.id);
        // An answer left unread would be taken by the next row and spoil its result.
        EXPECT_EQ(hostscript::pendingInputs(), 0u);
    }
}

TEST_F(Regions, DrawnOutlinesAndBoundaries)
{
    // After the four corners, the empty answers end the outline, accept the proposed number and
    // end the command.
    ASSERT_TRUE(Run({L"K37_tfqy", L"D", L"0,0", L"40,0", L"40,20", L"0,20", L"", L"", L""})) << Transcript();
    AcDbObjectIdArray outlines = EntitiesOn(L"LWPOLYLINE", L"土方区域");
    ASSERT_EQ(outlines.length(), 1);
    EXPECT_EQ(NumberOf(outlines[0]), 1);
    AcDbPolyline* pPline = nullptr;
    ASSERT_EQ(acdbOpenObject(pPline, outlines[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pPline->isClosed());
    pPline->close();

    // The first run stops after two points and leaves nothing; the second has three and gives the
    // one boundary. A retaining line, drawn below, needs just two.
    ASSERT_TRUE(Run({L"K37_DRAWTFBJ", L"0,0", L"10,0", L"", L"K37_DRAWTFBJ", L"0,0", L"10,0", L"5,5", L""}));
    AcDbObjectIdArray boundaries = EntitiesOn(L"LWPOLYLINE", L"土方边界");
    ASSERT_EQ(boundaries.length(), 1);
    ASSERT_TRUE(Run({L"K37_DRAWDTQ", L"0,0", L"10,0", L""}));
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"挡土墙").length(), 1);
}
