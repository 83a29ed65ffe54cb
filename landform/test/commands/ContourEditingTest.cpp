// Contours edited (the linked label follows), deleted with their labels, labelled upright at mid-length,
// and measured out into spot heights.
#include <gtest/gtest.h>

#include <cmath>

#include "landform/test/LandformSession.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"
#include "sys/Utf8.h"

namespace {

// Keeps the configured names of the contour, label and spot layers for the tests. Only the contour
// layer is added here, because Contour puts its lines on it directly.
class ContourEditing : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        contours = LayerOf(L"地形", L"原始地形等高线");
        labels = LayerOf(L"地形", L"原始地形等高线标注");
        spots = LayerOf(L"地形", L"原始地形离散点");
        AddLayer(contours);
    }
    // A contour is a plain line with both ends at z, running from the first point to the second;
    // the direction matters to label rotation and to where measuring starts.
    AcDbObjectId Contour(double x1, double y1, double x2, double y2, double z)
    {
        AcDbLine* pLine = new AcDbLine(AcGePoint3d(x1, y1, z), AcGePoint3d(x2, y2, z));
        pLine->setDatabaseDefaults();
        pLine->setLayer(contours);
        AcDbObjectId id;
        EXPECT_EQ(AddEntToDb(pLine, id), 1);
        return id;
    }
    struct Label {
        std::wstring text;
        // No label is expected at -1, so a text that can't be opened shows up as a failed
        // comparison.
        double rotation = -1;
        AcGePoint3d at;
    };
    Label LabelOf(AcDbObjectId text)
    {
        Label label;
        AcDbText* pText = nullptr;
        if (acdbOpenObject(pText, text, AcDb::kForRead) != Acad::eOk) return label;
        // textString hands out a copy that the caller owns, hence the acutDelString once it is in
        // label.text.
        ACHAR* s = pText->textString();
        label.text = s;
        acutDelString(s);
        label.rotation = pText->rotation();
        label.at = pText->alignmentPoint();
        pText->close();
        return label;
    }
    // Follows the CDgxDict record on the contour to its label text in id1; a contour without the
    // record gives the null id.
    AcDbObjectId Linked(AcDbObjectId contour)
    {
        CDgxDict link;
        return link.GetFrom(contour) ? link.id1 : AcDbObjectId::kNull;
    }
    CString contours, labels, spots;
};

}  // namespace

TEST_F(ContourEditing, AnEditedContoursLabelFollowsAndDeletingTakesTheLabelAlong)
{
    // The line runs from x = 0 to 20 at elevation 10, so its label is expected at the middle, (10,
    // 0, 10).
    const AcDbObjectId contour = Contour(0, 0, 20, 0, 10);
    const AcDbObjectId stray = AddLine(0, 50, 20, 50);
    ASSERT_TRUE(Run({L"K37_bzzrdgx", L"", Pick(contour), L""}));
    const AcDbObjectId text = Linked(contour);
    ASSERT_FALSE(text.isNull()) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(LabelOf(text).text, L"10.000");
    EXPECT_TRUE(LabelOf(text).at.isEqualTo(AcGePoint3d(10, 0, 10)));
    EXPECT_EQ(EntitiesOn(L"TEXT", labels).length(), 1);

    // Changed after labelling, so that the label goes from 10.000 with three decimals to 15.00
    // with two, and the prompt shows 10.00.
    g_testDecimals = 2;
    // The stray line is picked first but isn't on the contour layer; the contour picked after it
    // is the one edited.
    ASSERT_TRUE(Run({L"K37_xgsczrdgx", Pick(stray), Pick(contour), L"15", L""}));
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"输入高程<10.00>"), std::wstring::npos);
    // Read through the id taken before the edit: the same text entity is rewritten, not replaced.
    EXPECT_EQ(LabelOf(text).text, L"15.00");
    AcDbLine* pLine = nullptr;
    ASSERT_EQ(acdbOpenObject(pLine, contour, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pLine->endPoint().z, 15);
    pLine->close();

    ASSERT_TRUE(Run({L"K37_xgsczrdgx", L"D", Pick(contour), Pick(stray), L""}));
    EXPECT_TRUE(EntitiesOn(L"LINE", contours).isEmpty());
    EXPECT_TRUE(EntitiesOn(L"TEXT", labels).isEmpty());
    EXPECT_EQ(EntitiesOn(L"LINE", L"0").length(), 1);  // off the contour layer: kept
}

TEST_F(ContourEditing, LabelsNeverReadUpsideDown)
{
    // The three contours run at 180, 90 and 270 degrees. Only the first would read upside down, so
    // it is turned to 0; the vertical ones keep their own direction.
    const AcDbObjectId west = Contour(20, 0, 0, 0, 10);
    const AcDbObjectId north = Contour(50, 0, 50, 20, 12);
    const AcDbObjectId south = Contour(80, 20, 80, 0, 14);
    ASSERT_TRUE(Run({L"K37_bzzrdgx", L"L", Pick(west), Pick(north), Pick(south), L""}));
    EXPECT_NEAR(LabelOf(Linked(west)).rotation, 0, 1e-9);
    EXPECT_NEAR(LabelOf(Linked(north)).rotation, AcGe::kPi / 2, 1e-9);
    EXPECT_NEAR(LabelOf(Linked(south)).rotation, 3 * AcGe::kPi / 2, 1e-9);
    const AcDbObjectId first = Linked(north);
    // Horizontal, remembered for the next prompt; labelled twice the second text is the linked one.
    ASSERT_TRUE(Run({L"K37_bzzrdgx", L"P", Pick(north), L""}));
    EXPECT_EQ(LabelOf(Linked(north)).rotation, 0);
    EXPECT_NE(Linked(north), first);
    // Three labels from the first run and one from the second: labelling north again moves the
    // link but leaves its old text in the drawing.
    EXPECT_EQ(EntitiesOn(L"TEXT", labels).length(), 4);
    Transcript();
    ASSERT_TRUE(Run({L"K37_bzsjdgx", L"<esc>"}));
    EXPECT_NE(Transcript().find(L"水平方向(P)]<P>:"), std::wstring::npos);
}

TEST_F(ContourEditing, SpotsMeasuredOutFromEachContoursStart)
{
    // Run before any contour exists, to get the message for an empty layer.
    ASSERT_TRUE(Run({L"K37_lszrdgx"}));
    EXPECT_NE(Transcript().find(L"没有等高线"), std::wstring::npos);
    const AcDbObjectId longOne = Contour(0, 0, 100, 0, 10);
    // The spacing is taken to one decimal, so 0.04 becomes 0.0 and is refused; the 10 answers the
    // repeated question.
    ASSERT_TRUE(Run({L"K37_lszrdgx", L"0.04", L"10"}));
    EXPECT_NE(Transcript().find(L"离散间距必须大于0"), std::wstring::npos);
    AcDbObjectIdArray points = EntitiesOn(L"POINT", spots);
    // A length of 100 at spacing 10 gives spots at 10, 20 … 90, with none at either end.
    ASSERT_EQ(points.length(), 9);
    EXPECT_TRUE(PointOf(points[0]).isEqualTo(AcGePoint3d(10, 0, 10)));
    for (const AcDbObjectId& id : points) DeleteEnt(id);
    // The command takes its contours from the layer without a pick, so the old contour has to go
    // before the next count.
    DeleteEnt(longOne);
    // 0.25 goes to MEASURE as "0.3"; a contour running west is measured from its start all the same.
    Contour(1, 0, 0, 0, 12);
    ASSERT_TRUE(Run({L"K37_lszrdgx", L"0.25"}));
    points = EntitiesOn(L"POINT", spots);
    // With a step of 0.3 from x = 1 westward the spots fall at 0.7, 0.4 and 0.1; measured from the
    // other end the first would be at 0.3.
    ASSERT_EQ(points.length(), 3);
    EXPECT_NEAR(PointOf(points[0]).x, 0.7, 1e-9);
    EXPECT_NEAR(PointOf(points[2]).x, 0.1, 1e-9);
    EXPECT_EQ(PointOf(points[2]).z, 12);
}
