// K37_ZFBZ through dialog 5208: non-empty lines only, the x-only drag, ORTHOMODE back as it was, the next
// leader point; and the construction note edited through the dialog with K37_OBJEDIT.
#include <gtest/gtest.h>

#include "base/settings/DistOptbook.h"
#include "base/testing/DrawingQueries.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "tool/entities/AsdkModusDimEntity.h"
#include "tool/test/AnnotationTestSupport.h"
#include "tool/ui/ToolResources.h"
#include "tool/ui/ZfbzDlg.h"
#include "win/Resources.h"

namespace {

class ConstructionNote : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        RegisterToolResources(nullptr);
        // g_Optbook is global and outlives a test. The scale is fixed so that the expected heights
        // hold, and the picked entity is cleared so that no id from an earlier drawing is carried
        // over.
        g_Optbook.drawScale = L"1";
        g_Optbook.pickedEntity = AcDbObjectId::kNull;
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        AnnotationSession::TearDown();
    }
    std::vector<AcDbObjectId> Notes()
    {
        // Opening as AsdkModusDimEntity fails for entities of other classes, and that is the
        // filter. Each note is closed at once, as one left open for reading would block a command
        // that opens it for writing.
        std::vector<AcDbObjectId> out;
        ads_name name;
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AsdkModusDimEntity* pNote = nullptr;
            if (acdbOpenObject(pNote, id, AcDb::kForRead) != Acad::eOk) continue;
            pNote->close();
            out.push_back(id);
        }
        return out;
    }
};

TEST_F(ConstructionNote, LinesLeaderAndTextLine)
{
    // ORTHOMODE starts at a known 0, so the check after the run shows that the command restored
    // it. In the script, (0, 0) and (10, 10) are leader start and elbow; the click at (50, 25)
    // gives only its x, so the line ends at (50, 10). The next two points begin a second note,
    // which the escape ends before it is stored.
    CAD_SetvarInt(L"ORTHOMODE", 0);
    ASSERT_TRUE(Run({L"K37_ZFBZ", L"<dialog set 333 \"素土夯实\r\n\r\nC15垫层\">", L"<dialog ok>", L"0,0", L"10,10",
                     L"<drag 40,10>", L"<drag 40,30>", L"50,25", L"100,0", L"110,10", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    int ortho = -1;
    CAD_GetVarInt(L"ORTHOMODE", ortho);
    EXPECT_EQ(0, ortho) << "ORTHOMODE back as it was";
    const std::vector<AcDbObjectId> notes = Notes();
    ASSERT_EQ(1u, notes.size()) << "the second note's drag was cancelled";
    AsdkModusDimEntity* pNote = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pNote, notes[0], AcDb::kForRead));
    CStringArray lines;
    pNote->getContents(lines);
    const AcGePoint3d third = pNote->getThirdPt();
    const double height = pNote->getTextHeight();
    pNote->close();
    ASSERT_EQ(2, lines.GetSize()) << "blank lines dropped";
    EXPECT_EQ(CString(L"C15垫层"), lines[1]);
    EXPECT_NEAR(50.0, third.x, 1e-9);
    EXPECT_NEAR(10.0, third.y, 1e-9) << "the text line stays at the elbow's height";
    EXPECT_DOUBLE_EQ(3.0, height);

    // The edit command finds its note through pickedEntity, so the script has no pick. Both dialog
    // fields are set before OK, and the note has to be closed by now so that the command can
    // change it.
    g_Optbook.pickedEntity = notes[0];
    ASSERT_TRUE(Run({L"K37_OBJEDIT", L"<dialog set 333 \"一\r\n二\r\n三\">", L"<dialog set 213 5.0>", L"<dialog ok>"}))
        << hostsys::toUtf8(Transcript());
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pNote, notes[0], AcDb::kForRead));
    CStringArray edited;
    pNote->getContents(edited);
    const double newHeight = pNote->getTextHeight();
    pNote->close();
    EXPECT_EQ(3, edited.GetSize());
    EXPECT_DOUBLE_EQ(5.0, newHeight);
}

// The toolbar's pick button puts a picked text's string, or a picked note's lines, at the edit's selection.
TEST_F(ConstructionNote, PickedTextsAndNotesGoIntoTheContent)
{
    auto content = [](AsdkModusDimEntity* pEnt) { return pEnt->getContent(); };
    const AcDbObjectId text = Append(new AcDbText(AcGePoint3d(100, 100, 0), L"混凝土"));
    // The typed text leaves the caret at its end, so the picked string is added behind it, on the
    // same line and without a separator.
    ASSERT_TRUE(Run({L"K37_ZFBZ", L"<dialog set 333 \"垫层\">", L"<dialog click 32793>", HandleInput(text),
                     L"<dialog ok>", L"0,0", L"10,10", L"50,10", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> placed = basetest::IdsOf<AsdkModusDimEntity>();
    ASSERT_EQ(1u, placed.size());
    EXPECT_EQ(CString(L"垫层混凝土"), TextOf<AsdkModusDimEntity>(placed[0], content))
        << "inserted at the caret, after the typed text";

    // The edit starts empty here, so the content of the second note can only come from the picked
    // one.
    ASSERT_TRUE(Run({L"K37_ZFBZ", L"<dialog set 333 \"\">", L"<dialog click 32793>", HandleInput(placed[0]),
                     L"<dialog ok>", L"0,20", L"10,30", L"50,30", L"<esc>"}))
        << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> notes = basetest::IdsOf<AsdkModusDimEntity>();
    ASSERT_EQ(2u, notes.size());
    EXPECT_EQ(CString(L"垫层混凝土"), TextOf<AsdkModusDimEntity>(notes[1], content));
}

TEST_F(ConstructionNote, NonEmptyLines)
{
    CStringArray lines;
    // Both \r\n and a bare \n end a line. The empty line in the middle and the break at the end
    // add no entry, which leaves a, b and c.
    NonEmptyLines(L"a\r\n\r\nb\nc\r\n", lines);
    ASSERT_EQ(3, lines.GetSize());
    EXPECT_EQ(CString(L"c"), lines[2]);
}

}  // namespace
