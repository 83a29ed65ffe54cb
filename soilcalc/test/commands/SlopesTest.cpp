/*
 * Tests the slope level table on its own and the K37_BPJS command through scripted dialogs.
 * SlopeTable holds its levels as rows of cell texts, and Levels turns them into numbers or returns
 * a message, which is empty when the rows are accepted. The command tests build on SlopeSite,
 * which supplies the region, the design elevations and the natural ground, and then read the
 * resulting faces, labels and records from the drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "soilcalc/ui/BpJsDlg.h"

namespace {

class Slopes : public SoilcalcSession {
protected:
    // Region 1 on 0..20 × 0..20 with two corner blocks at design 10 on its lower edge, flat natural ground 8.
    AcDbObjectId SlopeSite()
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        const AcDbObjectId outline = AddRectangle(0, 0, 20, 20, L"土方区域");
        CTfqy region;
        region.number = 1;
        region.SetTo(outline);
        CLayer corners(_T("土方"), _T("角点标高"), 1);
        // The block definition has to be in the drawing before references to it can be inserted
        // below.
        const AcDbObjectId block = ImportGridBlock(L"jdbg");
        CStringArray tags, values;
        // Tags and values are parallel arrays: a value fills the tag at the same index.
        tags.Add(_T("设计标高"));
        values.Add(_T("10.00"));
        // The two corners leave a 10 long stretch of the lower edge between them, and the tests
        // pick its middle at 10,0.
        for (double x : {5.0, 15.0}) {
            AcDbObjectId id;
            InsertBlkRefByRcd(block, id, AcGePoint3d(x, 0, 0), 1.0, 0, tags, values);
        }
        CreateLayer(_T("地形"), _T("原始地形离散点"));
        LayerParam spots;
        GetLayerParam(_T("地形"), _T("原始地形离散点"), spots);
        // The four points surround the site with a margin of 50, so the foot of a slope still
        // falls on ground of elevation 8.
        for (auto p :
             {AcGePoint3d(-50, -50, 8), AcGePoint3d(70, -50, 8), AcGePoint3d(70, 70, 8), AcGePoint3d(-50, 70, 8)}) {
            AcDbPoint* pPoint = new AcDbPoint(p);
            pPoint->setDatabaseDefaults();
            pPoint->setLayer(spots.layerName);
            AcDbObjectId id;
            EXPECT_EQ(AddEntToDb(pPoint, id), 1);
        }
        return outline;
    }
};

}  // namespace

TEST(SlopeTable, RowsAddBeforeTheLastAndGoFromBeforeIt)
{
    SlopeTable t;
    // A new table has two rows. The added one goes in at index 1 as level 2, and the final row,
    // with slope 0.25, moves to index 2.
    t.Add();
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[1][0], _T("2"));
    EXPECT_EQ(t.rows[2][1], _T("0.25"));
    t.Remove();
    t.Remove();
    ASSERT_EQ(t.rows.size(), 1u);
    t.Remove();  // a single row stays
    EXPECT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][0], _T("1"));
    // Column 0 holds the level number and cannot be edited, nor can a cell showing "--".
    EXPECT_FALSE(SlopeTable::Editable(0, _T("1")));
    EXPECT_FALSE(SlopeTable::Editable(2, _T("--")));
    EXPECT_TRUE(SlopeTable::Editable(1, _T("0.25")));
    std::vector<SlopeLevel> levels;
    // The one row left is the final level, which runs on until it meets the ground; with slope 0
    // it would stay level.
    t.rows[0][1] = _T("0");
    EXPECT_EQ(t.Levels(levels), _T("最后一级坡度参数不合理,\"坡度\"参数必须非0"));
    // In a fresh table row 0 is an ordinary level. Columns 2 and 3 are its height and width, and
    // with both at 0 it would have no extent.
    SlopeTable z;
    z.rows[0][2] = _T("0");
    z.rows[0][3] = _T("0");
    EXPECT_EQ(z.Levels(levels), _T("第1级参数不合理,\"宽度\"和\"高度\"参数不能同时为0"));
}

TEST_F(Slopes, AFinalSlopeFromAStraightEdgeDownToFlatGround)
{
    const AcDbObjectId outline = SlopeSite();
    resbuf osmode;
    osmode.restype = RTSHORT;
    osmode.resval.rint = 33;
    acedSetVar(_T("OSMODE"), &osmode);
    // Only the final row, its slope edited to 0.5 in the table.
    ASSERT_TRUE(Run({L"K37_BPJS", L"<dialog click 2014>", L"<dialog cell 2159 0 1 click>", L"<dialog type 0 0.5>",
                     L"<dialog key 0 enter>", L"<dialog click 208>", L"<pick 10,0>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    AcDbObjectIdArray faces = EntitiesOn(L"3DFACE", L"土方网格曲面");
    ASSERT_EQ(faces.length(), 1);
    AcDbFace* pFace = nullptr;
    ASSERT_EQ(acdbOpenObject(pFace, faces[0], AcDb::kForRead), Acad::eOk);
    AcGePoint3d corner;
    // Vertex 2 lies at the foot of the slope. From design 10 to ground 8 is a drop of 2, which at
    // slope 0.5 takes 4 in plan, outwards from the edge at y 0.
    pFace->getVertexAt(2, corner);
    pFace->close();
    EXPECT_NEAR(corner.y, -4, 1e-9);
    EXPECT_NEAR(corner.z, 8, 1e-9);
    AcDbObjectIdArray labels = EntitiesOn(L"TEXT", L"土方边坡");
    ASSERT_EQ(labels.length(), 1);
    AcDbText* pText = nullptr;
    ASSERT_EQ(acdbOpenObject(pText, labels[0], AcDb::kForRead), Acad::eOk);
    // The cross section is a triangle of 2 × 4 / 2 = 4, and over the 10 between the two corners
    // that makes a fill of 40.
    EXPECT_EQ(std::wstring(pText->textStringConst()), L"(1-1)挖:0.00, 填:40.00");
    const double rotation = pText->rotation();
    pText->close();
    // Angles between 90° and 270° would put the label upside down; the two limits themselves are
    // allowed.
    EXPECT_FALSE(rotation > AcGe::kPi / 2 && rotation < 3 * AcGe::kPi / 2);
    CBpDict record;
    ASSERT_EQ(record.GetFrom(outline), 1);
    EXPECT_EQ(record.ids.length(), 1);
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方边坡").length(), 1);
    resbuf after;
    acedGetVar(_T("OSMODE"), &after);
    EXPECT_EQ(after.resval.rint, 33);
}

TEST_F(Slopes, EscapeInTheLevelEditorKeepsTheCellsValue)
{
    SlopeSite();
    // The final slope as it stands, then typed over with -2 and the edit given up with the Escape key.
    ASSERT_TRUE(Run({L"K37_BPJS", L"<dialog click 2014>", L"<dialog click 208>", L"<pick 10,0>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    ASSERT_TRUE(Run({L"K37_BPJS", L"<dialog click 2014>", L"<dialog cell 2159 0 1 click>", L"<dialog type 0 -2>",
                     L"<dialog key 0 escape>", L"<dialog click 208>", L"<pick 10,0>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<std::wstring> labels = TextsOn(L"土方边坡");
    ASSERT_EQ(labels.size(), 2u);
    // The comparison starts at the closing bracket, because the region and edge numbers before it
    // may differ between the two runs while the volumes must agree.
    EXPECT_EQ(labels[1].substr(labels[1].find(L')')), labels[0].substr(labels[0].find(L')')));
}

TEST_F(Slopes, LevelTextsReadAsTheirLeadingNumberAndNonFiniteOnesAreRefused)
{
    std::vector<SlopeLevel> levels;
    SlopeTable t;
    // Trailing characters are ignored, so "-2a" is read as -2 and the empty message means the
    // table was accepted. The final row counts as a level too, hence two levels.
    t.rows[0][2] = _T("-2a");
    EXPECT_EQ(t.Levels(levels), _T(""));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].height, -2);
    // Both texts overflow a double, one in each direction. A new table per pass leaves the width
    // as the one bad value.
    for (const wchar_t* text : {L"1e400", L"-1e999"}) {
        SlopeTable bad;
        bad.rows[0][3] = text;
        EXPECT_EQ(bad.Levels(levels), _T("第1级参数不合理,\"宽度\"参数必须是有限的数")) << hostsys::toUtf8(text);
    }
}
