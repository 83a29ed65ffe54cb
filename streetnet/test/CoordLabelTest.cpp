// Coordinate labels: texts, shoulder and cross, the frozen value, filing of every version, the leader rule of the
// jig, the labelling of road points and the settings dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/testing/DrawingQueries.h"
#include "streetnet/test/RoadTestSupport.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/CoordLabelText.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "db/AdsCodes.h"
#include "ed/hostonly/HostScript.h"
#include "streetnet/network/CoordLabelling.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/Guid.h"
#include "streetnet/ui/CoordSetDlg.h"
#include "win/hostonly/DialogScript.h"
#include "ge/AcGeConstants.h"

namespace {


// Tests coordinate labels from the bottom up: the free text and angle functions, then single
// labels, their filing, the labelling of whole roads, the jig and the settings dialog. In all of
// them the northing shown first is the point's y and the easting its x. Labels built on the stack
// are examined directly, while those made by the labelling and the jig are looked up in the
// drawing afterwards. These two work under a global drawing scale, which is set before they run,
// and the jig also takes its scripted input from a queue filled beforehand.
std::pair<std::wstring, std::wstring> Texts(const VOZph_Coord& label)
{
    std::wstring n, e;
    label.labelTexts(n, e);
    return {n, e};
}

// The label's parts: leader, shoulder, northing, easting, then the cross's lines.
struct Parts {
    // The exploded parts belong to this object and are deleted with it, even when a failed ASSERT
    // leaves the test early.
    explicit Parts(const VOZph_Coord& label) { label.explode(items); }
    ~Parts() { DeleteEntities(items); }
    // Gives null when the part at that index is not a line, so callers check the pointer before
    // using it.
    const AcDbLine* line(int i) const { return AcDbLine::cast(static_cast<AcRxObject*>(items[i])); }
    const AcDbText* text(int i) const { return AcDbText::cast(static_cast<AcRxObject*>(items[i])); }
    AcDbVoidPtrArray items;
};

std::vector<AcDbObjectId> Labels() { return basetest::IdsOf<VOZph_Coord>(); }

}  // namespace

TEST(CoordLabelText, ValuesLettersAndLeaderQuadrants)
{
    // The second argument selects what stands between letter and value: 0 nothing, 1 a space, 2 an
    // equals sign, 3 a colon. With 0 a minus sign follows the letter directly, as in A-12.5.
    EXPECT_EQ(CoordText(L'X', 2, 2000.25, 3), L"X=2000.250");
    EXPECT_EQ(CoordText(L'B', 3, 120.5, 3), L"B:120.500");
    EXPECT_EQ(CoordText(L'Y', 1, 7, 0), L"Y 7");
    EXPECT_EQ(CoordText(L'A', 0, -12.5, 1), L"A-12.5");
    EXPECT_EQ(FormatCoordValue(-0.000001, 3), L"0.000");
    EXPECT_EQ(FormatCoordValue(-0.0004, 3), L"0.000") << "no minus zero at any magnitude";
    // The second argument lists the letters a text may start with; the reader copes with each
    // separator tried here.
    EXPECT_EQ(ReadCoordText(L"X=10.0", L"XA"), 10.0);
    EXPECT_EQ(ReadCoordText(L"Y:120.5", L"YB"), 120.5);
    EXPECT_EQ(ReadCoordText(L"B 7.25", L"YB"), 7.25);

    const double delta = AcGe::kPi / 4;
    const struct {
        double phiDegrees, leaderDegrees;
    } quadrants[] = {{30, 45}, {120, 135}, {200, 225}, {300, 315}, {0, 315}};
    // With a delta of 45° the leader snaps to the diagonal of the quadrant the direction lies in:
    // 120° gives 135°, 200° gives 225°. A direction of exactly 0° counts to the last quadrant and
    // gives 315°. The fmod drops whole turns, so the function may return an angle beyond 360°.
    for (const auto& q : quadrants)
        EXPECT_NEAR(std::fmod(ConstrainedLeaderAngle(q.phiDegrees * AcGe::kPi / 180, 0.0, delta), 2 * AcGe::kPi) * 180 / AcGe::kPi,
                    q.leaderDegrees, 1e-9)
            << q.phiDegrees;

    // The text of a road point stays bounded for every base angle.
    for (double beta : {0.0, -AcGe::kPi / 4, 3 * AcGe::kPi / 4}) {
        // The offset is 22.5 along each of two perpendicular directions, so turning the base angle
        // changes the direction but not the distance of about 31.82.
        const AcGePoint3d at = RoadPointTextPosition(AcGePoint3d(0, 0, 0), beta, 3.0);
        EXPECT_NEAR(at.distanceTo(AcGePoint3d::kOrigin), 22.5 * std::sqrt(2.0), 1e-9);
    }
    EXPECT_TRUE(RoadPointTextPosition(AcGePoint3d(0, 0, 0), 0.0, 3.0).isEqualTo(AcGePoint3d(22.5, 22.5, 0)));
}

TEST_F(RoadSession, CoordLabelShowsTheNorthingOverTheEasting)
{
    VOZph_Coord label;
    // The seventh argument, 1 here, adds the cross. That makes six parts: leader, shoulder, two
    // texts and the cross's two lines.
    label.set(2, AcGePoint3d(1000.5, 2000.25, 0), AcGePoint3d(1010, 2010, 0), 3.0, 0, 3, 1, 0, 0);
    EXPECT_EQ(Texts(label), std::make_pair(std::wstring(L"X=2000.250"), std::wstring(L"Y=1000.500")));
    {
        Parts parts(label);
        ASSERT_EQ(parts.items.length(), 6);
        // Each cast is checked before the parts are used, which also fixes their order in the
        // list.
        ASSERT_TRUE(parts.line(0) && parts.line(1) && parts.text(2) && parts.text(3) && parts.line(4));
        EXPECT_GT(parts.text(2)->alignmentPoint().y, parts.text(3)->alignmentPoint().y);
        // The shoulder runs forward from the text position by the longer text and one character.
        const double width = 10 * 0.7 * 3.0;
        EXPECT_NEAR(parts.line(1)->endPoint().x - 1010, width + width / 10, 1e-9);
        // The cross reaches 0.3 × 3.0 = 0.9 to either side of the point, so a whole line is 1.8
        // long.
        EXPECT_NEAR(parts.line(4)->startPoint().distanceTo(parts.line(4)->endPoint()), 1.8, 1e-9) << "cross 0.3 h";
    }

    VOZph_Coord metres;
    // The eighth argument, 1 here, shows the values divided by 1000: 2500 becomes 2.500.
    metres.set(2, AcGePoint3d(1500, 2500, 0), AcGePoint3d(1510, 2510, 0), 3.0, 0, 3, 0, 1, 0);
    EXPECT_EQ(Texts(metres), std::make_pair(std::wstring(L"X=2.500"), std::wstring(L"Y=1.500")));

    VOZph_Coord nearZero;
    nearZero.set(2, AcGePoint3d(5, -0.000001, 0), AcGePoint3d(15, 10, 0), 3.0, 0, 3, 0, 0, 0);
    EXPECT_EQ(Texts(nearZero).first, L"X=0.000");

    // Text left of the point at angle 0: the shoulder goes to the left, the texts still read left to right.
    VOZph_Coord left;
    left.set(2, AcGePoint3d(0, 0, 0), AcGePoint3d(-10, 5, 0), 3.0, 0, 3, 0, 0, 0);
    Parts parts(left);
    EXPECT_LT(parts.line(1)->endPoint().x, -10.0);
    EXPECT_NEAR(parts.text(2)->rotation(), 0.0, 1e-12);
    EXPECT_LT(parts.text(2)->alignmentPoint().x, -10.0);
}

TEST_F(RoadSession, FrozenCoordLabelKeepsItsValue)
{
    VOZph_Coord* pLabel = new VOZph_Coord();
    pLabel->set(2, AcGePoint3d(10, 20, 0), AcGePoint3d(30, 40, 0), 3.0, 0, 1, 0, 0, 0);
    // With automatic regeneration off the texts stay as they are when the measured point moves.
    pLabel->setAutoRegen(0);
    const AcDbObjectId id = Append(pLabel);
    AcDbObjectPointer<VOZph_Coord> label(id, AcDb::kForWrite);
    AcDbIntArray grip;
    grip.append(0);
    // Grip 0 is the measured point: it goes from (10, 20) to (15, 25), while the texts below still
    // read 20.0 and 10.0 even after a draw.
    label->moveGripPointsAt(grip, AcGeVector3d(5, 5, 0));
    AcGiRecorder rec;
    rec.drawTop(label.object());
    AcGePoint3d dim;
    label->ptDim(dim);
    EXPECT_TRUE(dim.isEqualTo(AcGePoint3d(15, 25, 0)));
    EXPECT_EQ(Texts(*label), std::make_pair(std::wstring(L"X=20.0"), std::wstring(L"Y=10.0")));
    label->setAutoRegen(1);
    // With regeneration on, the label is drawn again before it is read: the text is now 25.0 and
    // the recorded position has caught up with the measured point.
    rec.drawTop(label.object());
    EXPECT_EQ(Texts(*label).first, L"X=25.0");
    AcGePoint3d old;
    label->getOldPos(old);
    EXPECT_TRUE(old.isEqualTo(AcGePoint3d(15, 25, 0)));

    // A scaling of the drawing goes into the text height, 3 to 6, and leaves the label's own scale
    // at 1; changing both would enlarge the text twice.
    label->transformBy(AcGeMatrix3d::scaling(2.0));
    double height = 0;
    label->dTextHeight(height);
    EXPECT_DOUBLE_EQ(height, 6.0);
    EXPECT_DOUBLE_EQ(label->getScale(), 1.0);
}

TEST_F(RoadSession, CoordLabelFilingOfEveryVersion)
{
    VOZph_Coord label;
    label.set(3, AcGePoint3d(1, 2, 0), AcGePoint3d(3, 4, 0), 2.5, 1, 2, 1, 1, 1);
    label.setAngle(30.0);
    label.setScale(2.0);
    label.setTextColorIndex(3);
    AcDbDwgMemoryFiler filer;
    ASSERT_EQ(label.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VOZph_Coord back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    double angle = 0;
    back.getAngle(angle);
    EXPECT_EQ(angle, 30.0);
    EXPECT_EQ(back.getScale(), 2.0);
    EXPECT_EQ(back.getTextColorIndex(), 3);
    EXPECT_EQ(back.coordSystem(), 1);

    // Version 1 kept only the two texts; the recorded position is read back from them.
    auto v1 = [&](const ACHAR* north, const ACHAR* east) {
        // Builds a version 1 record by hand. The label lends only its base entity data; the fields
        // after it must keep this order and these types, because the reader takes them one by one.
        auto f = std::make_unique<AcDbDwgMemoryFiler>();
        label.AcDbEntity::dwgOutFields(f.get());
        f->writeUInt16(1);
        f->writeDouble(3.0);
        f->writeUInt16(0);
        f->writeUInt16(1);
        f->writePoint3d(AcGePoint3d(20, 10, 7));
        f->writePoint3d(AcGePoint3d(30, 20, 7));
        f->writeUInt16(2);
        f->writeString(north);
        f->writeString(east);
        f->writeBoolean(Adesk::kFalse);
        f->rewind();
        return f;
    };
    // In the second row the texts disagree with the point written to the record, (20, 10), and the
    // texts win: Y:120.5 gives x = 120.5 and X:5 gives y = 5.
    const struct {
        const ACHAR *north, *east;
        double x, y;
    } texts[] = {{L"X=10.0", L"Y=20.0", 20.0, 10.0}, {L"X:5", L"Y:120.5", 120.5, 5.0}};
    for (const auto& t : texts) {
        auto f = v1(t.north, t.east);
        VOZph_Coord old;
        ASSERT_EQ(old.dwgInFields(f.get()), Acad::eOk);
        AcGePoint3d pos;
        old.getOldPos(pos);
        EXPECT_DOUBLE_EQ(pos.x, t.x);
        EXPECT_DOUBLE_EQ(pos.y, t.y);
        ACHAR* content = nullptr;
        old.getXContent(content);
        EXPECT_STREQ(content, t.north);
        // The string handed out by getXContent is the caller's to free.
        acutDelString(content);
    }
    // Version 5 is one above the 4 that dxfOutFields writes. Version 0 is refused as well, unlike
    // for the bus bay, which accepts it.
    for (Adesk::UInt16 version : {0, 5}) {
        AcDbDwgMemoryFiler f;
        label.AcDbEntity::dwgOutFields(&f);
        f.writeUInt16(version);
        f.rewind();
        VOZph_Coord fresh;
        EXPECT_EQ(fresh.dwgInFields(&f), Acad::eMakeMeProxy) << version;
    }
    AcDbDxfMemoryFiler dxf;
    label.dxfOutFields(&dxf);
    EXPECT_EQ(dxf.items().back()->resval.rint, 4);
    CLSID id{};
    label.getClassID(&id);
    EXPECT_EQ(id.Data1, 0x24F29A84u);
}

TEST_F(RoadSession, RoadPointsAreLabelledAtJunctionsAndVertices)
{
    g_Optbook.drawScale = L"1";
    Road({{0, 0}, {100, 0}, {100, 50}, {150, 50}});
    // The last argument chooses the places: 0 labels points where roads meet, 1 the inner vertices
    // of a road.
    LabelCoordinatesAlongRoad(2, 3.0, 0, 3, 0, 0, 1, 0, 0.0, 0);
    EXPECT_TRUE(Labels().empty()) << "one road alone has single ends only";

    // The inner vertices are (100, 0) and (100, 50); the two ends get no label.
    LabelCoordinatesAlongRoad(2, 3.0, 0, 3, 0, 0, 1, 0, 0.0, 1);
    ASSERT_EQ(Labels().size(), 2u) << "its two inner vertices";

    // The new road starts where the first one ends. The two coinciding ends get one label between
    // them, which brings the total from 2 to 3.
    Road({{150, 50}, {150, 150}});
    LabelCoordinatesAlongRoad(2, 3.0, 0, 3, 0, 0, 1, 0, 0.0, 0);
    const std::vector<AcDbObjectId> labels = Labels();
    ASSERT_EQ(labels.size(), 3u);
    // The check relies on the newest label being the last in the list.
    AcDbObjectPointer<VOZph_Coord> shared(labels.back(), AcDb::kForRead);
    AcGePoint3d dim, text;
    shared->ptDim(dim);
    shared->ptDirect(text);
    EXPECT_TRUE(dim.isEqualTo(AcGePoint3d(150, 50, 0)));
    // The text stands 22.5 to the right of and above the point, 150 + 22.5 and 50 + 22.5, as
    // RoadPointTextPosition gives for a base angle of 0.
    EXPECT_TRUE(text.isEqualTo(AcGePoint3d(172.5, 72.5, 0)));
}

TEST_F(RoadSession, CoordLabelJigPlacesOneLabel)
{
    g_Optbook.drawScale = L"2";
    // Two drag positions only 0.1 apart come first, then the typed point that ends the drag. The
    // queue has to be filled before makeCoord reads it.
    hostscript::feed(std::vector<std::wstring>{L"<drag 10,10>", L"<drag 10.1,10>", L"12,8"});
    {
        CoordLabelJig jig(2, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), 3.0, 0, 3, 0, 0, 1, 1, AcGe::kPi / 4, 0, 0.0);
        EXPECT_TRUE(jig.makeCoord());
    }
    std::vector<AcDbObjectId> labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    {
        AcDbObjectPointer<VOZph_Coord> label(labels[0], AcDb::kForRead);
        AcGePoint3d text;
        label->ptDirect(text);
        // The typed point (12, 8) is dropped square onto the 45° line through the origin: (12 + 8)
        // / 2 = 10 for both coordinates.
        EXPECT_TRUE(text.isEqualTo(AcGePoint3d(10, 10, 0))) << "the foot on the 45° leader";
        EXPECT_EQ(label->getScale(), 2.0);
    }
    hostscript::feed(std::vector<std::wstring>{L"<drag 10.1,10>", L"<esc>"});
    {
        // This jig starts with its text at (10, 10), so the drag to (10.1, 10) barely moves it
        // before Esc arrives. No label may be added.
        CoordLabelJig jig(2, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), 3.0, 0, 3, 0, 0, 1, 0, 0.0, 0, 0.0);
        EXPECT_FALSE(jig.makeCoord()) << "Esc near the last position still ends the drag";
    }
    EXPECT_EQ(Labels().size(), 1u);
    // The input queue and the drawing scale are global, so both are put back for the tests that
    // follow.
    hostscript::clearInput();
    g_Optbook.drawScale = L"1";
}

// Stored dialog data outlives a single dialog, so it is cleared on both sides of each test. The
// base session is set up first and torn down last, around the dialog's own preparation.
class CoordSetDialog : public RoadSession {
protected:
    void SetUp() override
    {
        RoadSession::SetUp();
        win::ClearDialogData();
        RegisterCoordSetResources(nullptr);
    }
    void TearDown() override
    {
        win::DialogScript::Clear();
        win::ClearDialogData();
        RoadSession::TearDown();
    }
};

TEST_F(CoordSetDialog, StoresItsValuesAndReloadsThem)
{
    win::DialogScript::PushAll({L"expect 2709", L"check 221", L"check 225", L"select 218 1", L"ok"});
    CCoordSetDlg first;
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_nLetters, 1);
    EXPECT_EQ(first.m_nSeparator, 3);
    EXPECT_EQ(first.m_nDecimals, 1);
    CString stored;
    // A fresh dialog that is never shown can read the value by its key, so the storage is not tied
    // to the instance that wrote it. Values are kept as text.
    ASSERT_TRUE(CCoordSetDlg().GetDialogData(L"坐标类型", stored));
    EXPECT_EQ(stored, CString(L"1"));

    win::DialogScript::PushAll({L"expect 2709", L"ok"});
    CCoordSetDlg again;
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.m_nLetters, 1);
    EXPECT_EQ(again.m_nSeparator, 3);

    win::DialogScript::PushAll({L"expect 2709", L"ok"});
    CCoordSetDlg given;
    // With m_bLoad at 0 the stored separator 3 is not loaded over the 0 given here. The flag must
    // be set before DoModal.
    given.m_bLoad = 0;
    given.m_nSeparator = 0;
    ASSERT_EQ(given.DoModal(), IDOK);
    EXPECT_EQ(given.m_nSeparator, 0);
}
