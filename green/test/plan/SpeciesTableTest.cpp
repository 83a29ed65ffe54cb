// The species statistics table on base's session: drawn columns and widths by the flags, the second table of
// hatched species beside the trees, padded grids, legends and the texts of areas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "green/plan/SpeciesTable.h"
#include "testsupport/DbFixture.h"

namespace {

// What the drawing holds, sorted by kind. Texts and lines are copied out, so the checks need no
// open entity; legends stay ids, because a test reopens the block reference to read its scale and
// position.
struct Drawn {
    std::vector<std::pair<std::wstring, AcGePoint3d>> texts;  // text, alignment point
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<AcDbObjectId> legends;
    int hatches = 0;
};

// Walks the whole drawing, not one table: after a second DrawSpeciesTable in the same test the
// result also holds what the first one drew.
Drawn Everything()
{
    Drawn drawn;
    ads_name at, next;
    // The step stores the result of acdbEntNext in rc and then copies next into at. The copy has
    // to follow the call, which still needs the old name to find its successor.
    for (int rc = acdbEntNext(nullptr, at); rc == RTNORM; rc = acdbEntNext(at, next), ads_name_set(next, at)) {
        AcDbObjectId id;
        acdbGetObjectId(id, at);
        AcDbEntityPointer e(id, AcDb::kForRead);
        if (e.openStatus() != Acad::eOk) continue;
        // For justified text the alignment point is the anchor, so a centred title can be checked
        // without knowing the width of its glyphs.
        if (auto* t = AcDbText::cast(e.object())) drawn.texts.push_back({t->textStringConst(), t->alignmentPoint()});
        if (auto* l = AcDbLine::cast(e.object())) drawn.lines.push_back({l->startPoint(), l->endPoint()});
        if (AcDbBlockReference::cast(e.object())) drawn.legends.push_back(id);
        if (AcDbHatch::cast(e.object())) ++drawn.hatches;
    }
    return drawn;
}

// Splits eleven comma-separated flags and inserts a twelfth, 是, at index 1; the second typed flag
// therefore lands at index 2. Eleven times 否 still gives one 是.
void Flags(const wchar_t* eleven, CStringArray& flags)
{
    CString text(eleven);
    for (int at = 0; at >= 0;) {
        const int comma = text.Find(L',', at);
        flags.Add(comma < 0 ? text.Mid(at) : text.Mid(at, comma - at));
        at = comma < 0 ? -1 : comma + 1;
    }
    flags.InsertAt(1, CString(L"是"));
}

// Block and species share one name, so a test finds the row's text by the block name. The quantity
// is text here, while a hatched row carries its area as a number.
SpeciesRow TreeRow(const wchar_t* block, const wchar_t* count)
{
    SpeciesRow row;
    row.kind = 1;
    row.blockName = row.speciesName = block;
    row.quantity = count;
    return row;
}

SpeciesRow HatchRow(const wchar_t* pattern, double area)
{
    SpeciesRow row;
    row.kind = 0;
    row.patternName = row.speciesName = row.blockName = pattern;
    row.area = area;
    return row;
}

// Horizontal lines of the grid whose left end is at x.
int RowLinesAt(const Drawn& d, double x)
{
    int n = 0;
    // The start point is what is compared with x, so two tables side by side are counted apart
    // although the right edge of one is the left edge of the other.
    for (const auto& l : d.lines)
        if (std::fabs(l.first.y - l.second.y) < 1e-9 && std::fabs(l.first.x - x) < 1e-9) ++n;
    return n;
}

bool HasText(const Drawn& d, const wchar_t* text)
{
    for (const auto& t : d.texts)
        if (t.first == text) return true;
    return false;
}

using SpeciesTable = BaseSession;

// Four of the typed flags are 是 and Flags adds the fifth, which makes five columns.
TEST_F(SpeciesTable, DefaultFlagsDrawFiveColumnsAndTheLegendAlways)
{
    SpeciesRowArray rows;
    SpeciesRow tree = TreeRow(L"A", L"3");
    rows.Add(tree);
    // A circle of radius 2 makes the block 4 high. Half of a row 2 high is 1, hence the expected
    // scale of 1 / 4 = 0.25.
    AddBlock(acdbHostApplicationServices()->workingDatabase(), L"A",
             {new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0)});
    CStringArray flags;
    Flags(L"是,是,否,否,否,否,否,是,否,否,是", flags);
    DrawSpeciesTable(rows, flags, 0, AcGePoint3d(0, 0, 0), 1.0);
    Drawn d = Everything();
    for (const wchar_t* heading : {L"编号", L"图例", L"树种名称", L"数量/面积(M2)", L"备注", L"树种统计表", L"A", L"3"})
        EXPECT_TRUE(HasText(d, heading)) << hostsys::toUtf8(heading);
    EXPECT_FALSE(HasText(d, L"拉丁文名"));
    // Width 5 × 8.3; the title centred 2 text heights above.
    double right = 0;
    for (const auto& l : d.lines) right = std::max(right, std::max(l.first.x, l.second.x));
    EXPECT_NEAR(41.5, right, 1e-9);
    for (const auto& t : d.texts)
        if (t.first == L"树种统计表") {
            // The title is centred over the full width: 41.5 / 2 = 20.75.
            EXPECT_TRUE(t.second.isEqualTo(AcGePoint3d(20.75, 2, 0)));
        }
    // Header and one row: three horizontal lines.
    EXPECT_EQ(3, RowLinesAt(d, 0));
    // The legend is half a row high (the block 4 high, the row 2).
    ASSERT_EQ(1u, d.legends.size());
    AcDbObjectPointer<AcDbBlockReference> legend(d.legends[0], AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, legend.openStatus());
    EXPECT_NEAR(0.25, legend->scaleFactors().sx, 1e-9);
    // The header takes y from 0 to -2 and the first row from -2 to -4, so the legend sits at the
    // middle of that row, -3.
    EXPECT_TRUE(legend->position().isEqualTo(AcGePoint3d(7.5, -3, 0)));
}

// The one flag that is on is the 是 inserted by Flags, and with no rows at all the headings must
// still appear.
TEST_F(SpeciesTable, EveryFlagOffStillDrawsTheLegendColumn)
{
    SpeciesRowArray rows;
    CStringArray flags;
    Flags(L"否,否,否,否,否,否,否,否,否,否,否", flags);
    DrawSpeciesTable(rows, flags, 0, AcGePoint3d(0, 0, 0), 1.0);
    Drawn d = Everything();
    EXPECT_TRUE(HasText(d, L"图例"));
    EXPECT_FALSE(HasText(d, L"编号"));
}

// Three trees and two hatched species give tables of unequal length, so the effect of the pad
// argument shows in the line count of the second one.
TEST_F(SpeciesTable, HatchedSpeciesAfterTreesStartASecondTablePaddedOnRequest)
{
    SpeciesRowArray rows;
    for (const wchar_t* block : {L"A", L"B", L"C"}) {
        SpeciesRow tree = TreeRow(block, L"1");
        rows.Add(tree);
    }
    SpeciesRow grass = HatchRow(L"GRASS", 12.34567), net = HatchRow(L"NET", 1);
    rows.Add(grass);
    rows.Add(net);
    CStringArray flags;
    Flags(L"是,是,否,否,否,否,否,是,否,否,是", flags);
    const double width = 5 * 8.3;
    for (int pad : {0, 1}) {
        // Each pass at its own place.
        const double x = 1000.0 * pad;
        DrawSpeciesTable(rows, flags, pad, AcGePoint3d(x, 0, 0), 1.0);
        Drawn d = Everything();
        // A grid has one line more than it has rows: a header and three trees make 4 rows and 5
        // lines, a header and two hatched species make 3 rows and 4 lines.
        EXPECT_EQ(5, RowLinesAt(d, x)) << pad;                    // 4 rows
        EXPECT_EQ(pad ? 5 : 4, RowLinesAt(d, x + width)) << pad;  // 3 rows, or padded to 4
        EXPECT_TRUE(HasText(d, L"12.35"));
        // Both passes draw into the same drawing, so the two hatches of the first are counted
        // again in the second: 2, then 4.
        EXPECT_EQ(2 * (pad + 1), d.hatches);
        // The bound on x leaves out the first pass's title at 41.5 when the second pass looks from
        // 1000 on. The title belongs to both tables together, so its centre is their shared edge,
        // x + width.
        for (const auto& t : d.texts)
            if (t.first == L"树种统计表" && t.second.x >= x) {
                EXPECT_NEAR(x + width, t.second.x, 1e-9);
            }
    }
}

// Without trees the hatched species take the first place, at the insertion point. Padding is on
// but there is no longer table to match: a header and two rows give 4 lines.
TEST_F(SpeciesTable, OnlyHatchedSpeciesMakeOneTable)
{
    SpeciesRowArray rows;
    SpeciesRow grass = HatchRow(L"GRASS", 20), net = HatchRow(L"NET", 1);
    rows.Add(grass);
    rows.Add(net);
    CStringArray flags;
    Flags(L"是,是,否,否,否,否,否,是,否,否,是", flags);
    DrawSpeciesTable(rows, flags, 1, AcGePoint3d(10, 10, 0), 1.0);
    Drawn d = Everything();
    EXPECT_EQ(4, RowLinesAt(d, 10));
    EXPECT_EQ(0, RowLinesAt(d, 10 + 5 * 8.3));
    EXPECT_TRUE(HasText(d, L"20.00"));
}

}  // namespace
