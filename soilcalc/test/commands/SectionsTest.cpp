/*
 * Runs the section commands through scripted command input and then checks the drawing and the
 * records left on its entities. The tests start from a numbered 100 × 60 region and lay sections
 * with K37_BDMX, whose result is read back from the CTfQyDmDict on the region: its ids give the
 * section lines in order. A section line in turn carries a CTfQyDmDimDict that leads to its label
 * text. K37_TJDM and K37_DMCP change sections already laid, so they are run after K37_BDMX.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class Sections : public SoilcalcSession {
protected:
    // The CTfqy record goes onto the outline after the outline is in the drawing, because SetTo
    // needs its object id.
    AcDbObjectId SectionRegion()
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        AcDbObjectId id = AddRectangle(0, 0, 100, 60, L"土方区域");
        CTfqy region;
        region.number = 1;
        region.SetTo(id);
        return id;
    }
};

struct Segment {
    AcGePoint3d start, end;
};

// The open is checked with EXPECT because gtest's ASSERT macros need a void function. If it fails,
// the early return avoids the null pointer and hands back default points. The line is closed
// before returning so that later commands can open it for writing.
Segment LineOf(AcDbObjectId id)
{
    Segment s;
    AcDbLine* pLine = nullptr;
    EXPECT_EQ(acdbOpenObject(pLine, id, AcDb::kForRead), Acad::eOk);
    if (!pLine) return s;
    s.start = pLine->startPoint();
    s.end = pLine->endPoint();
    pLine->close();
    return s;
}

// The characters are copied into a wstring before the entity is closed, since textStringConst only
// lends a pointer into the entity. An entity that cannot be opened gives an empty string and a
// recorded failure.
std::wstring TextOf(AcDbObjectId id)
{
    AcDbText* pText = nullptr;
    EXPECT_EQ(acdbOpenObject(pText, id, AcDb::kForRead), Acad::eOk);
    if (!pText) return L"";
    std::wstring text = pText->textStringConst();
    pText->close();
    return text;
}

}  // namespace

TEST_F(Sections, BaseLineSectionsRunFromThePlusSideTwentyApart)
{
    AcDbObjectId region = SectionRegion();
    // Only field 258, the distance between samples, is set. The section spacing stays as the
    // dialog offers it, and the record must then say 20.
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog set 258 25>", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(region), 1);
    EXPECT_EQ(record.mode, 0);
    EXPECT_EQ(record.sectionSpacing, 20);
    // With no separate axis chosen (mode 0), the region's own outline is stored as the axis. In
    // mode 1 the id of the picked curve stands here instead.
    EXPECT_EQ(record.axis, region);
    // Horizontal lines at y 50, 30, 10 (the series through the pick at 30; 70 and −10 lie outside).
    ASSERT_EQ(record.ids.length(), 3);
    // The order counts as well as the positions: numbering starts at the largest y, so "断面-1"
    // belongs to y 50 and "断面-3" to y 10.
    const double ys[3] = {50, 30, 10};
    for (int i = 0; i < 3; ++i) {
        const Segment s = LineOf(record.ids[i]);
        EXPECT_NEAR(s.start.y, ys[i], 1e-9);
        // The absolute difference leaves open which way the line was drawn; what matters is that
        // it spans the full width of the region.
        EXPECT_NEAR(std::fabs(s.end.x - s.start.x), 100, 1e-9);
        CTfQyDmDimDict label;
        ASSERT_EQ(label.GetFrom(record.ids[i]), 1);
        ASSERT_EQ(label.ids.length(), 1);
        EXPECT_EQ(TextOf(label.ids[0]), L"断面-" + std::to_wstring(i + 1));
    }
    // Samples at 0, 25, 50, 75 and the end: five "dmbg" section markers per section, natural and design 0.
    AcDbObjectIdArray blocks = EntitiesOn(L"INSERT", L"断面标高点");
    EXPECT_EQ(blocks.length(), 15);
    CString natural;
    GetAttValueByTag(blocks[0], _T("设计高程"), natural);
    EXPECT_EQ(natural, L"0.0");
    // The same record type serves two levels: on a section line it lists that section's label, on
    // the region it lists the labels of all the sections, hence three here.
    CTfQyDmDimDict all;
    ASSERT_EQ(all.GetFrom(region), 1);
    EXPECT_EQ(all.ids.length(), 3);

    // Laying them again replaces them.
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"断面标高点").length(), 15);
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方断面").length(), 3);
    EXPECT_EQ(EntitiesOn(L"TEXT", L"土方断面").length(), 3);
}

TEST_F(Sections, LayoutsBeyondTheSampleBoundOrTheDoublesAreRefused)
{
    AcDbObjectId region = SectionRegion();
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    // 10⁻⁶ between samples over a 100 × 60 region; the old sections stay.
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog set 258 1e-6>", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    EXPECT_NE(Transcript().find(L"超过上限1000000个"), std::wstring::npos);
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(region), 1);
    EXPECT_EQ(record.ids.length(), 3);
    // 1e400 is beyond the range of a double. Control 2126 is ticked first because it switches to
    // the axis mode, where the cross slope in field 2051 is used. The dialog stays open after the
    // refusal, so the script has to cancel it.
    for (const wchar_t* field : {L"221", L"258", L"2051"}) {
        ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog check 2126>", std::wstring(L"<dialog set ") + field + L" 1e400>",
                         L"<dialog ok>", L"<dialog cancel>"}))
            << Transcript();
        EXPECT_NE(Transcript().find(L"断面参数必须是有限的数"), std::wstring::npos) << hostsys::toUtf8(field);
    }
}

TEST_F(Sections, AxisSectionsCarryTheAxisElevationAndItsCrossSlopes)
{
    AcDbObjectId region = SectionRegion();
    // The axis reaches 5 past the region at both ends, so a station along it is x + 5 and the pick
    // at x 50 is station 55.
    AcArray<AcGePoint2d> axisPoints;
    axisPoints.append(AcGePoint2d(-5, 30));
    axisPoints.append(AcGePoint2d(105, 30));
    AcDbPolyline* pAxis = new AcDbPolyline();
    pAxis->setDatabaseDefaults();
    pAxis->addVertexAt(0, axisPoints[0]);
    pAxis->addVertexAt(1, axisPoints[1]);
    AcDbObjectId axis;
    ASSERT_EQ(AddEntToDb(pAxis, axis), 1);
    // OSMODE gets a known value before the run so that the end of the test can tell whether the
    // command put it back.
    resbuf osmode;
    osmode.restype = RTSHORT;
    osmode.resval.rint = 4133;
    acedSetVar(_T("OSMODE"), &osmode);
    // Field 221 is the section spacing: from station 55, steps of 40 give 15 and 95. Fields 2051
    // and 2052 are the cross slopes left and right of the axis. The last two answers, 10 and 20,
    // are the elevations at the start and end of the axis.
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog check 2126>", L"<dialog set 221 40>", L"<dialog set 258 15>",
                     L"<dialog set 2051 0.1>", L"<dialog set 2052 0.2>", L"<dialog ok>", L"50,30", Pick(axis), L"50,30",
                     L"10", L"20"}))
        << Transcript();
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(region), 1);
    EXPECT_EQ(record.mode, 1);
    EXPECT_EQ(record.axis, axis);
    // Stations 15, 55, 95 of the 110 long axis (x 10, 50, 90) in ascending order.
    ASSERT_EQ(record.ids.length(), 3);
    EXPECT_NEAR(LineOf(record.ids[0]).start.x, 10, 1e-9);
    EXPECT_NEAR(LineOf(record.ids[2]).start.x, 90, 1e-9);
    // The middle section (station 55, z 10 + 10 × 55 / 110 = 15): samples at 0, 15, 30 (its middle), 45, 60 along the line.
    std::vector<std::wstring> designs;
    AcDbObjectIdArray blocks = EntitiesOn(L"INSERT", L"断面标高点");
    const Segment middle = LineOf(record.ids[1]);
    EXPECT_GT(middle.start.y, middle.end.y);  // from the left of the axis (+y) to its right
    for (int i = 0; i < blocks.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        ASSERT_EQ(acdbOpenObject(pRef, blocks[i], AcDb::kForRead), Acad::eOk);
        const AcGePoint3d at = pRef->position();
        pRef->close();
        // The blocks of all three sections share one layer. Sections stand square to the
        // horizontal axis, so x 50 picks out those of the middle one.
        if (std::fabs(at.x - 50) > 1e-9) continue;
        CString design;
        GetAttValueByTag(blocks[i], _T("设计高程"), design);
        // Distances run from the start of the section at y 60, so values below 30 lie left of the
        // axis and values above 30 lie right of it.
        const double d = at.distanceTo(middle.start);
        if (std::fabs(d - 30) < 1e-9) {
            EXPECT_EQ(design, L"15.00");
        }
        if (std::fabs(d - 15) < 1e-9) {  // left of the middle: 15 − 0.1 × 15
            EXPECT_EQ(design, L"13.50");
        }
        if (std::fabs(d - 45) < 1e-9) {  // right: 15 − 0.2 × 15
            EXPECT_EQ(design, L"12.00");
        }
        designs.push_back(design.GetString());
    }
    // The elevation checks above run just for markers found at their distances; this count
    // confirms that the middle section was matched with all five of its markers.
    EXPECT_EQ(designs.size(), 5u);
    resbuf after;
    ASSERT_EQ(acedGetVar(_T("OSMODE"), &after), RTNORM);
    EXPECT_EQ(after.resval.rint, 4133);
}

TEST_F(Sections, AddedSectionsGoWhereTheirNumberSaysAndRenumberingFollowsTheList)
{
    AcDbObjectId region = SectionRegion();
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    // The two points are the ends of the new section and the last answer is its number. Number 1
    // puts it at the front, and the three existing sections move back by one.
    ASSERT_TRUE(Run({L"K37_TJDM", L"50,30", L"20,-5", L"20,65", L"1"})) << Transcript();
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(region), 1);
    ASSERT_EQ(record.ids.length(), 4);
    EXPECT_NEAR(LineOf(record.ids[0]).start.x, 20, 1e-9);
    // Number 9 is past the end of the four sections, so the new one is appended as the fifth.
    ASSERT_TRUE(Run({L"K37_TJDM", L"50,30", L"80,-5", L"80,65", L"9"})) << Transcript();
    ASSERT_EQ(record.GetFrom(region), 1);
    ASSERT_EQ(record.ids.length(), 5);
    EXPECT_NEAR(LineOf(record.ids[4]).start.x, 80, 1e-9);
    // The old second section keeps "断面-1" until renumbering.
    CTfQyDmDimDict label;
    ASSERT_EQ(label.GetFrom(record.ids[1]), 1);
    EXPECT_EQ(TextOf(label.ids[0]), L"断面-1");
    // ERASE removes the line without going through the section commands. After K37_DMCP the record
    // must list the four remaining sections, with labels running from 1 without a gap.
    ASSERT_TRUE(Run({L"ERASE", Pick(record.ids[2]), L""})) << Transcript();
    ASSERT_TRUE(Run({L"K37_DMCP", L"50,30"})) << Transcript();
    ASSERT_EQ(record.GetFrom(region), 1);
    ASSERT_EQ(record.ids.length(), 4);
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(label.GetFrom(record.ids[k]), 1);
        EXPECT_EQ(TextOf(label.ids[0]), L"断面-" + std::to_wstring(k + 1));
    }
}

TEST_F(Sections, ALineAsAxisGivesNoSectionsButClearsTheOldOnes)
{
    AcDbObjectId region = SectionRegion();
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    // This axis is an AcDbLine, not a polyline. The command still runs to its end, and the region
    // keeps its section record, now with an empty id list.
    AcDbObjectId axis = AddLine(0, 30, 100, 30);
    ASSERT_TRUE(
        Run({L"K37_BDMX", L"<dialog check 2126>", L"<dialog ok>", L"50,30", Pick(axis), L"50,30", L"10", L"20"}))
        << Transcript();
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(region), 1);
    EXPECT_EQ(record.ids.length(), 0);
    EXPECT_EQ(EntitiesOn(L"INSERT", L"断面标高点").length(), 0);
}

TEST_F(Sections, ASpacingOfZeroIsRefused)
{
    SectionRegion();
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog set 221 0>", L"<dialog ok>", L"<dialog cancel>"})) << Transcript();
    EXPECT_NE(Transcript().find(L"断面间距和采点距离必须大于0"), std::wstring::npos);
}
