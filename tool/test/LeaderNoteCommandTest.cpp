// K37_YCBZ through dialog 2542: leader point, elbow, the x-only drag of the text line, extra leaders with U
// and the collinear option, the histories; and the leader note edited with K37_OBJEDIT.
#include <gtest/gtest.h>

#include "base/settings/DistOptbook.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "tool/entities/AsdkYcDimEntity.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/TextHistory.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

namespace {

// Places leader notes through their dialog and the point prompts that follow, then reads back the
// geometry, both text lines and the marker. The dialog needs the tool's resources, so SetUp
// registers them after the base session is ready and TearDown releases them before it ends. The
// editing command finds its target in the shared g_Optbook.pickedEntity, which is cleared for each
// test. Dialog actions and point answers share one script, in the order in which the command asks
// for them.
class LeaderNote : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        RegisterToolResources(nullptr);
        g_Optbook.drawScale = L"1";
        g_Optbook.pickedEntity = AcDbObjectId::kNull;
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        AnnotationSession::TearDown();
    }
    // Returns the first leader note in drawing order, or a null id if there is none, so callers
    // check the id before opening it. The typed open skips entities of other classes.
    AcDbObjectId First()
    {
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AsdkYcDimEntity* pNote = nullptr;
            if (acdbOpenObject(pNote, id, AcDb::kForRead) != Acad::eOk) continue;
            pNote->close();
            return id;
        }
        return AcDbObjectId::kNull;
    }
};

TEST_F(LeaderNote, LeadersCollinearAndUndo)
{
    ASSERT_TRUE(Run({L"K37_YCBZ", L"<dialog set 338 上文字>", L"<dialog set 1311 下文字>", L"<dialog check 365>",
                     L"<dialog ok>", L"0,0", L"10,10", L"<drag 30,10>", L"<drag 30,40>", L"40,25", L"U", L"<drag 20,3>",
                     L"20,3", L"", L""}))
        << hostsys::toUtf8(Transcript());
    const AcDbObjectId id = First();
    ASSERT_FALSE(id.isNull());
    AsdkYcDimEntity* pNote = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pNote, id, AcDb::kForRead));
    // The values are copied out before the close, because the note must not be used afterwards and
    // the assertions below may leave the test early.
    const AcGePoint3dArray starts = pNote->getOtherPts();
    const AcGePoint3d third = pNote->getThirdPt();
    const CString top = pNote->getTopContent();
    const short marker = pNote->getJtType();
    pNote->close();
    ASSERT_EQ(2, starts.length()) << "U right after placing keeps the first leader";
    EXPECT_TRUE(starts[0].isEqualTo(AcGePoint3d(0, 0, 0)));
    // The first leader runs from 0,0 to the elbow at 10,10, so its line is y = x. The pick 20,3 is
    // off that line and must be moved onto it.
    EXPECT_NEAR(starts[1].x, starts[1].y, 1e-9) << "collinear: on the line through the elbow and the first leader";
    // The text line follows the pick 40,25 in x alone: x becomes 40 while y stays at the elbow's
    // 10.
    EXPECT_NEAR(40.0, third.x, 1e-9);
    EXPECT_NEAR(10.0, third.y, 1e-9);
    EXPECT_EQ(CString(L"上文字"), top);
    EXPECT_EQ(1, marker) << "the dialog's default marker: dot";
    CStringArray history;
    // An accepted dialog stores its text in the history, which is looked up by the same two keys
    // here.
    LoadTextHistory(L"ycdim", L"topValue", history);
    ASSERT_EQ(1, history.GetSize());
    EXPECT_EQ(CString(L"上文字"), history[0]);

    // The edit command is told its target through this setting, not through a selection, so it
    // must be set before the run.
    g_Optbook.pickedEntity = id;
    ASSERT_TRUE(Run({L"K37_OBJEDIT", L"<dialog set 338 改过>", L"<dialog select 336 2>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pNote, id, AcDb::kForRead));
    const CString edited = pNote->getTopContent();
    const short newMarker = pNote->getJtType();
    pNote->close();
    EXPECT_EQ(CString(L"改过"), edited);
    EXPECT_EQ(2, newMarker);
}

// The toolbar's pick button: a text's string into the focused line, a leader note's two lines into both.
TEST_F(LeaderNote, PickedTextsAndNotesGoIntoTheLines)
{
    // Joins the two lines with a bar, so one comparison shows both and reveals a text that landed
    // in the wrong line.
    auto lines = [](AsdkYcDimEntity* pEnt) { return pEnt->getTopContent() + L"|" + pEnt->getBottomContent(); };
    const AcDbObjectId text = Append(new AcDbText(AcGePoint3d(100, 100, 0), L"花岗岩"));
    // The end key puts the focus in the top line with the caret behind its text. The pick button
    // then waits for an entity, which is why the handle comes between two dialog actions.
    ASSERT_TRUE(Run({L"K37_YCBZ", L"<dialog set 338 铺装>", L"<dialog set 1311 下>", L"<dialog key 338 end>",
                     L"<dialog click 32793>", HandleInput(text), L"<dialog ok>", L"0,0", L"10,10", L"30,10", L"", L""}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> placed = basetest::IdsOf<AsdkYcDimEntity>();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ(CString(L"铺装花岗岩|下"), TextOf<AsdkYcDimEntity>(placed[0], lines))
        << "into the focused top line, at its caret";

    // Both fields are emptied first, so whatever the new note contains must come from the picked
    // one.
    ASSERT_TRUE(Run({L"K37_YCBZ", L"<dialog set 338 \"\">", L"<dialog set 1311 \"\">", L"<dialog click 32793>",
                     HandleInput(placed[0]), L"<dialog ok>", L"0,20", L"10,30", L"30,30", L"", L""}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> notes = basetest::IdsOf<AsdkYcDimEntity>();
    ASSERT_EQ(2u, notes.size());
    EXPECT_EQ(CString(L"铺装花岗岩|下"), TextOf<AsdkYcDimEntity>(notes[1], lines)) << "a leader note's lines into both";
}

}  // namespace
