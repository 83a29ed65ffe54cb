/*
 * Runs the grid command K37_TFWG from scripted input and checks the cells, corner marks and
 * records it leaves in the drawing. Layout turns a spacing, an angle and an outline into the
 * script, Run plays it, and the tests then find the results by entity type and layer. From a label
 * block the records lead to its cell polylines, and from a cell to its corner blocks. The dialog
 * fields are also tried directly through TfwgFields::Frame, without a command.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/block/BlockAttributes.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "soilcalc/ui/TfwgDlg.h"

namespace {

class PolygonGrid : public SoilcalcSession {};

// The order is fixed by the command: dialog entries, OK, the pick of the outline, then the answers
// in after. An empty vAngleMode leaves the angle controls as the dialog opens them. The single
// empty answer given by default ends a normal run.
std::vector<std::wstring> Layout(const std::wstring& hDist, const std::wstring& vAngleMode, AcDbObjectId outline,
                                 std::vector<std::wstring> after = {L""})
{
    std::vector<std::wstring> lines = {L"K37_TFWG"};
    if (!vAngleMode.empty()) {
        lines.push_back(L"<dialog check 2126>");
        lines.push_back(L"<dialog set 2051 " + vAngleMode + L">");
    }
    lines.push_back(L"<dialog set 2054 " + hDist + L">");
    lines.push_back(L"<dialog ok>");
    lines.push_back(Pick(outline));
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

// Returns the slant, in radians, of the block's first attribute, or -1 when the block has none,
// which the expected angle cannot match. The caller owns the iterator, hence the unique_ptr.
double Oblique(AcDbObjectId block)
{
    AcDbBlockReference* pRef = nullptr;
    EXPECT_EQ(acdbOpenObject(pRef, block, AcDb::kForRead), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(pRef->attributeIterator());
    double oblique = -1;
    if (!it->done()) oblique = AcDbAttribute::cast(it->entity())->oblique();
    pRef->close();
    return oblique;
}

}  // namespace

TEST_F(PolygonGrid, RectangleGetsFifteenCellsAndTwentyFourCorners)
{
    AcDbObjectId outline = AddRectangle(0, 0, 100, 60);
    // Only control 2054 is set, so the other spacing keeps what the dialog offers. 100 / 20 gives
    // 5 columns, and 15 cells then need 3 rows, so that spacing is 20 as well; 6 × 4 grid lines
    // meet in 24 corners.
    ASSERT_TRUE(Run(Layout(L"20", L"", outline))) << Transcript();
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    EXPECT_EQ(labels.length(), 15);
    EXPECT_EQ(corners.length(), 24);
    double area = 0;
    for (int i = 0; i < labels.length(); ++i) {
        AcDbObjectIdArray cells;
        CTfwgDict label;
        ASSERT_EQ(label.GetFrom(labels[i], cells), 1);
        EXPECT_EQ(label.number, -1);
        ASSERT_EQ(cells.length(), 1);
        AcDbObjectIdArray cellCorners;
        CTfwgDict cell;
        ASSERT_EQ(cell.GetFrom(cells[0], cellCorners), 1);
        EXPECT_EQ(cellCorners.length(), 5);
        // The ring of corner ids repeats its first id at the end, so four corners make five
        // entries.
        EXPECT_EQ(cellCorners[0], cellCorners[4]);
        area += PolylineArea(cells[0]);
    }
    // 15 cells of 20 × 20 add up to the 100 × 60 outline.
    EXPECT_NEAR(area, 6000, 1e-6);
    // A corner inside the grid belongs to four cells.
    int four = 0;
    for (int i = 0; i < corners.length(); ++i) {
        CDistParcelDimDict links;
        ASSERT_EQ(links.GetFrom(corners[i]), 1);
        four += links.ids.length() == 4;
    }
    // Leaving out the border lines, (6 - 2) × (4 - 2) = 8 corners remain.
    EXPECT_EQ(four, 8);
    CTfqy region;
    ASSERT_EQ(region.GetFrom(outline), 1);
    EXPECT_EQ(region.number, -1);
    EXPECT_EQ(region.spacingH, 20);
    EXPECT_DOUBLE_EQ(region.beta, AcGe::kPi / 2);
}

TEST_F(PolygonGrid, ObliqueCellsSlantTheCornerTexts)
{
    AcDbObjectId outline = AddRectangle(0, 0, 100, 60);
    ASSERT_TRUE(Run(Layout(L"20", L"60", outline))) << Transcript();
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    ASSERT_GT(corners.length(), 0);
    // 60 degrees between the grid directions leans the texts by 90 - 60 = 30 degrees, which is pi
    // / 6.
    EXPECT_NEAR(Oblique(corners[0]), AcGe::kPi / 6, 1e-9);
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    double area = 0;
    for (int i = 0; i < labels.length(); ++i) {
        AcDbObjectIdArray cells;
        CTfwgDict().GetFrom(labels[i], cells);
        // The sum takes in every polyline a label lists, so cells cut by the outline count with
        // their real area and must still fill 6000.
        for (int k = 0; k < cells.length(); ++k) area += PolylineArea(cells[k]);
    }
    EXPECT_NEAR(area, 6000, 1e-6);
}

TEST_F(PolygonGrid, EscapeErasesWhatWasDrawn)
{
    AcDbObjectId outline = AddRectangle(0, 0, 100, 60);
    // The escape comes after the pick, where the other runs give an empty answer.
    ASSERT_TRUE(Run(Layout(L"20", L"", outline, {L"<esc>", L""}))) << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 0);
    EXPECT_EQ(EntitiesOn(L"INSERT", L"角点标高").length(), 0);
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方网格").length(), 0);
}

TEST_F(PolygonGrid, ACellTouchingFromOutsideGetsNoLabel)
{
    // The column left of x = 0 touches the outline along its edge only.
    AcDbObjectId outline = AddRectangle(0, 0, 40, 20);
    ASSERT_TRUE(Run(Layout(L"20", L"", outline))) << Transcript();
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    EXPECT_EQ(labels.length(), 2);
    for (int i = 0; i < labels.length(); ++i) {
        CString column;
        GetAttValueByTag(labels[i], _T("列号"), column);
        EXPECT_TRUE(column == _T("0") || column == _T("1")) << column;
    }
}

TEST_F(PolygonGrid, DialogRefusesNoSpacingAndFollowsTheAngle)
{
    TfwgFields fields;
    fields.horizontalAngle = _T("30");
    // Adds a right angle to the horizontal one, 30 + 90 = 120, and writes it back as text with
    // three decimals.
    fields.FollowHorizontal();
    EXPECT_EQ(fields.verticalAngle, _T("120.000"));
    GridFrame frame;
    CString reason;
    EXPECT_TRUE(fields.Frame(frame, reason));
    fields.horizontalDistance = _T("0");
    EXPECT_FALSE(fields.Frame(frame, reason));
    fields.horizontalDistance = _T("x");
    EXPECT_FALSE(fields.Frame(frame, reason));
    fields.horizontalDistance = _T("20");
    // In mode 1 the typed vertical angle counts. 400 is the same direction as 40 and still crosses
    // the horizontal 30; 210 is 30 + 180, parallel to it, so no cells could form.
    fields.mode = 1;
    fields.verticalAngle = _T("400");
    EXPECT_TRUE(fields.Frame(frame, reason));
    fields.verticalAngle = _T("210");
    EXPECT_FALSE(fields.Frame(frame, reason));

    // Through the dialog: OK with no spacing keeps it open.
    AcDbObjectId outline = AddRectangle(0, 0, 40, 20);
    ASSERT_TRUE(Run({L"K37_TFWG", L"<dialog set 2054 0>", L"<dialog ok>", L"<dialog set 2054 20>", L"<dialog ok>",
                     Pick(outline), L""}))
        << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 2);
}

TEST_F(PolygonGrid, ValuesBeyondTheDoublesAndGridsBeyondTheBoundAreRefused)
{
    GridFrame frame;
    CString reason;
    // Six cases, each with one bad field: 1e400 is too large for a double. Mode 1 is set so that
    // the vertical angle is read too.
    for (const wchar_t* field : {L"spacing", L"angle", L"x"})
        for (const wchar_t* text : {L"1e400", L"-1e400"}) {
            TfwgFields fields;
            fields.mode = 1;
            if (std::wstring(field) == L"spacing") fields.verticalDistance = text;
            if (std::wstring(field) == L"angle") fields.verticalAngle = text;
            if (std::wstring(field) == L"x") fields.x = TextToNumber(text);
            EXPECT_FALSE(fields.Frame(frame, reason)) << hostsys::toUtf8(field) << " " << hostsys::toUtf8(text);
        }
    // "nan" is no number: the angle reads 0.
    TfwgFields plain;
    plain.horizontalAngle = _T("nan");
    EXPECT_TRUE(plain.Frame(frame, reason));
    EXPECT_EQ(frame.alpha, 0);

    // 0.001 on 60 × 40 would be 2.4·10⁹ cells, 1e-12 more than an int counts: refused before any is made; the
    // smallest realistic spacing still draws.
    AcDbObjectId outline = AddRectangle(0, 0, 60, 40);
    for (const wchar_t* spacing : {L"0.001", L"1e-12"}) {
        ASSERT_TRUE(Run({L"K37_TFWG", std::wstring(L"<dialog set 2054 ") + spacing + L">",
                         std::wstring(L"<dialog set 2053 ") + spacing + L">", L"<dialog ok>", Pick(outline), L""}))
            << Transcript();
        EXPECT_NE(Transcript().find(L"超过上限1000000个"), std::wstring::npos) << Transcript();
        EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 0);
        EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方网格").length(), 0);
    }
    // 60 / 2 = 30 columns by 40 / 2 = 20 rows make 600 labels.
    ASSERT_TRUE(Run({L"K37_TFWG", L"<dialog set 2054 2>", L"<dialog set 2053 2>", L"<dialog ok>", Pick(outline), L""}))
        << Transcript();
    EXPECT_EQ(EntitiesOn(L"INSERT", L"土方标注").length(), 600);
}
