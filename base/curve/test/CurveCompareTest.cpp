/*
 * Tests comparing, de-duplicating and sorting curves in a drawing that is reset around each test.
 * Curves are added through the fixture, and their ids go in an array to the function under test,
 * which reorders or shortens that array in place. A copy taken beforehand therefore serves as the
 * record of the input, and expected orders are written as indices into it. Several cases contain
 * ties, so they also fix the order of equal elements.
 */
#include <vector>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/CurveCompare.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"

namespace {

using CurveCompare = CurveTest;

// Counter-clockwise and without its start repeated; whether the last edge exists depends on the
// closed flag given to AddPline.
const std::vector<Vert> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

TEST_F(CurveCompare, ShorterCurveLyingOnTheLonger)
{
    // The shorter curve may come first or second; the answer has to be the same.
    EXPECT_EQ(JudgeCureIsSame(AddLine(0, 0, 5, 0), AddLine(0, 0, 10, 0)), 1);
    EXPECT_EQ(JudgeCureIsSame(AddLine(0, 0, 10, 0), AddLine(0, 0, 5, 0)), 1);
    EXPECT_EQ(JudgeCureIsSame(AddLine(12, 0, 15, 0), AddLine(0, 0, 10, 0)), 1) << "on the extension";
    EXPECT_EQ(JudgeCureIsSame(AddLine(0, 0, 5, 0), AddLine(0, 1, 10, 1)), 0);
    EXPECT_EQ(JudgeCureIsSame(AddPline(kSquare, true), AddPline(kSquare, true)), 1);
    // The same vertices, but one edge bulges out: the areas differ.
    EXPECT_EQ(
        JudgeCureIsSame(AddPline(kSquare, true), AddPline({{0, 0, 0.2}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true)),
        0);
    EXPECT_EQ(JudgeCureIsSame(AcDbObjectId(), AddLine(0, 0, 1, 0)), 0);
}

// Lying along a longer curve is not enough to be erased here, although JudgeCureIsSame answers 1
// for such a pair. Each case checks the returned count, the shortened array and the erased state
// of the entities themselves, so the three cannot drift apart.
TEST_F(CurveCompare, OnlyRealDuplicatesAreErased)
{
    struct Case {
        const char* what;
        // A bulge belongs to the segment that starts at its vertex. Reversing a curve therefore
        // moves the bulge to the other end of the segment and flips its sign: 0.3 at (0, 0)
        // becomes -0.3 at (10, 0).
        std::vector<std::vector<Vert>> curves;
        // May be shorter than curves; a curve without an entry is drawn open.
        std::vector<bool> closed;
        int erased;
    } cases[] = {
        {"three copies", {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}}, {}, 2},
        {"a short curve along a longer one", {{{0, 0, 0}, {5, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}}, {}, 0},
        {"reversed", {{{0, 0, 0.3}, {10, 0, 0}, {10, 5, 0}}, {{10, 5, 0}, {10, 0, -0.3}, {0, 0, 0}}}, {}, 1},
        {"within the tolerance", {{{0, 0, 0}, {10, 0, 0}}, {{-0.0005, 0, 0}, {10, 0.0005, 0}}}, {}, 1},
        {"beyond the tolerance", {{{0, 0, 0}, {10, 0, 0}}, {{0.01, 0, 0}, {10, 0, 0}}}, {}, 0},
        {"the other bulge", {{{0, 0, 0.5}, {10, 0, 0}}, {{0, 0, -0.5}, {10, 0, 0}}}, {}, 0},
        {"closed from another vertex and backwards",
         {kSquare, {{10, 10, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}}},
         {true, true},
         1},
        {"closed, and open with its start repeated",
         {kSquare, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
         {true, false},
         1},
        {"closed, and open", {kSquare, kSquare}, {true, false}, 0},
        {"one vertex more", {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbObjectIdArray ids;
        for (size_t i = 0; i < c.curves.size(); ++i)
            ids.append(AddPline(c.curves[i], i < c.closed.size() && c.closed[i]));
        AcDbObjectIdArray input = ids;
        EXPECT_EQ(XcCxFun(ids), c.erased);
        EXPECT_EQ(ids.length(), input.length() - c.erased);
        int erased = 0;
        for (int i = 0; i < input.length(); ++i) erased += IsErased(input[i]) ? 1 : 0;
        EXPECT_EQ(erased, c.erased);
        if (c.erased) {
            EXPECT_FALSE(IsErased(input.last())) << "of equal curves the last in sorted order stays";
        }
    }
}

TEST_F(CurveCompare, DuplicateRemovalKeepsCurvesSortedAndDropsNonCurves)
{
    AcDbObjectIdArray ids;
    ids.append(AddLine(0, 0, 8, 0));
    ids.append(AcDbObjectId());
    ids.append(AddLine(0, 5, 2, 5));
    ids.append(AddCircle(50, 50, 1));
    ids.append(AddPline({{51, 50, 1}, {49, 50, 1}}, true));  // the same circle as a polyline
    AcDbObjectIdArray input = ids;
    EXPECT_EQ(XcCxFun(ids), 1);
    ASSERT_EQ(ids.length(), 3);
    // The lengths in order are 2, 2π ≈ 6.28 and 8. Of the five ids given, the null one is dropped
    // and the circle is erased.
    EXPECT_EQ(ids[0], input[2]);
    EXPECT_EQ(ids[1], input[4]) << "the polyline outlives the circle it repeats";
    EXPECT_EQ(ids[2], input[0]);
    AcDbObjectIdArray one;
    one.append(AddLine(0, 0, 1, 0));
    EXPECT_EQ(XcCxFun(one), 0);
}

TEST_F(CurveCompare, SortingByLengthAndArea)
{
    AcDbObjectIdArray ids;
    ids.append(AddLine(0, 0, 5, 0));
    ids.append(AddLine(0, 1, 3, 1));
    ids.append(AddLine(0, 2, 5, 2));
    ids.append(AddLine(0, 3, 1, 3));
    AcDbObjectIdArray input = ids;
    SortCurvesByLength(ids);
    // The lengths 5, 3, 5, 1 become 1, 3, 5, 5, and the two of length 5 keep their input order.
    EXPECT_EQ(ids, AcDbObjectIdArray({input[3], input[1], input[0], input[2]}));

    auto rect = [](double w, double h, double x) {
        return AddPline({{x, 0, 0}, {x + w, 0, 0}, {x + w, h, 0}, {x, h, 0}}, true);
    };
    AcDbObjectIdArray areas;
    areas.append(rect(1, 5, 0));
    areas.append(rect(2, 5, 10));
    areas.append(rect(5, 1, 20));
    areas.append(AcDbObjectId());  // no area: 0, and it stays
    AcDbObjectIdArray byArea = areas;
    PaixuCruveByArea(byArea, 0);
    // The areas given are 5, 10, 5 and 0, so mode 0 sorts them upwards as 0, 5, 5, 10.
    EXPECT_EQ(byArea, AcDbObjectIdArray({areas[3], areas[0], areas[2], areas[1]}));
    byArea = areas;
    PaixuCruveByArea(byArea, 1);
    // Mode 1 sorts downwards, yet the two areas of 5 still stand in input order, so the result is
    // not simply the mode 0 result reversed.
    EXPECT_EQ(byArea, AcDbObjectIdArray({areas[1], areas[0], areas[2], areas[3]}));
}

// With a null tag the reference gets no attribute at all, and code is not used.
AcDbObjectId AddParcelLabel(AcDbObjectId block, const wchar_t* tag, const wchar_t* code)
{
    AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(0, 0, 0), block);
    if (tag) pRef->appendAttribute(new AcDbAttribute(AcGePoint3d(0, 0, 0), code, tag));
    return AddEnt(pRef);
}

TEST_F(CurveCompare, SortingByParcelCode)
{
    AcDbBlockTable* pTable = nullptr;
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForWrite), Acad::eOk);
    AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord;
    pBlock->setName(L"DKBM");
    AcDbObjectId block;
    ASSERT_EQ(pTable->add(block, pBlock), Acad::eOk);
    // The record is added to the table first, which fills in the id the references need, and both
    // are closed before any label is made.
    pBlock->close();
    pTable->close();

    AcDbObjectIdArray ids;
    ids.append(AddParcelLabel(block, L"地块编码", L"10"));
    ids.append(AddParcelLabel(block, L"地块编码", L"A-1"));
    ids.append(AddParcelLabel(block, L"地块编码", L"9"));
    ids.append(AddParcelLabel(block, nullptr, nullptr));
    ids.append(AddParcelLabel(block, L"用地性质", L"0"));
    AcDbObjectIdArray input = ids;
    PaiXuDkCode(ids);
    // The label without attributes and the one with only another tag come first, in input order.
    // The codes follow compared as text, which puts "10" before "9" and "A-1" last.
    EXPECT_EQ(ids, AcDbObjectIdArray({input[3], input[4], input[0], input[2], input[1]}));
}

}  // namespace
