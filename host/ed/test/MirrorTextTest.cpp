// MIRROR and texts: with MIRRTEXT 0 (the default) a mirrored text still reads forwards from its mirrored
// point; with 1 it is mirrored (backwards).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EdFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Selection.h"

namespace {

using MirrorText = EdTest;

struct MirrorCase {
    const char* name;
    int mirrtext;
    std::wstring at, rotation;  // the text's start and rotation (degrees)
    std::wstring from, to;      // the mirror line
    AcGePoint3d position;       // of the copy
    double rotationAfter;       // radians
    bool backwards;
};

// A failed ASSERT leaves only this helper; the calling test carries on after it.
void SetMirrtext(int value)
{
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    ASSERT_EQ(RTNORM, acedSetVar(L"MIRRTEXT", &rb));
}

}  // namespace

TEST_F(MirrorText, TextsReadForwardsUnlessMirrtextIsOne)
{
    const double pi = AcGe::kPi;
    // The turned case: mirroring a 30 degree direction across a vertical line gives 150 degrees,
    // which would read upside down, so the copy is turned by another 180 to 330 degrees, that is 2
    // * pi - pi / 6. Across y = -5 the start (10,0) lands at (10,-10).
    const std::vector<MirrorCase> cases = {
        {"across a vertical line", 0, L"10,0", L"0", L"0,0", L"0,1", {-10, 0, 0}, 0, false},
        {"across a horizontal line", 0, L"10,0", L"0", L"0,-5", L"1,-5", {10, -10, 0}, 0, false},
        {"turned, across a vertical line", 0, L"10,0", L"30", L"0,0", L"0,1", {-10, 0, 0}, 2 * pi - pi / 6, false},
        {"MIRRTEXT 1: backwards", 1, L"10,0", L"0", L"0,0", L"0,1", {-10, 0, 0}, 0, true},
    };
    for (const MirrorCase& c : cases) {
        SetMirrtext(c.mirrtext);
        // The empty line after AB ends TEXT. L selects the text just drawn, the next empty line
        // ends the selection, and N keeps the source, so the mirrored copy is the newest entity
        // and can be read from the back of the list.
        ASSERT_TRUE(run({L"TEXT", c.at, L"2.5", c.rotation, L"AB", L"", L"MIRROR", L"L", L"", c.from, c.to, L"N"}))
            << c.name;
        const std::vector<AcDbObjectId> all = hosted::allEntities();
        AcDbObjectPointer<AcDbText> copy(all.back(), AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, copy.openStatus()) << c.name;
        EXPECT_TRUE(copy->position().isEqualTo(c.position)) << c.name;
        EXPECT_NEAR(c.rotationAfter, copy->rotation(), 1e-9) << c.name;
        EXPECT_EQ(c.backwards, copy->isMirroredInX()) << c.name;
        EXPECT_FALSE(copy->isMirroredInY()) << c.name;
        // The copy has to be closed before ERASE, which needs to open it for writing. Erasing
        // everything lets the next case start from an empty drawing.
        copy.close();
        ASSERT_TRUE(run({L"ERASE", L"ALL", L""}));
    }
}

TEST_F(MirrorText, AMultilineTextKeepsReadingForwards)
{
    auto* mt = new AcDbMText;
    mt->setLocation(AcGePoint3d(10, 0, 0));
    mt->setContents(L"AB");
    hosted::addToCurrentSpace(mt);
    // Y removes the source this time. The location moves from x = 10 to x = -10, but the direction
    // must stay (1,0,0); a plain reflection would have turned it to (-1,0,0).
    ASSERT_TRUE(run({L"MIRROR", L"L", L"", L"0,0", L"0,1", L"Y"}));
    AcDbObjectPointer<AcDbMText> after(hosted::allEntities().back(), AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, after.openStatus());
    EXPECT_TRUE(after->location().isEqualTo(AcGePoint3d(-10, 0, 0)));
    EXPECT_TRUE(after->direction().isEqualTo(AcGeVector3d(1, 0, 0)));
}
