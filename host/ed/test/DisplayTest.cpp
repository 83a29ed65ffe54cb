/*
 * Checks coordinate conversion, temporary vectors, the colour dialogs and the hatch palette. The
 * dialog tests register a small command that opens the dialog, run it with a scripted answer, and
 * read what it stored in file-scope or static variables. Those commands set a known starting value
 * first, so an answer that is refused can be told from one that is taken. The UCS, the temporary
 * vectors and the install root outlast a test, so they are put back afterwards.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedColorDialog.h"
#include "ed/acedDisplay.h"
#include "ed/acedHatchPalette.h"
#include "ed/acedads.h"
#include "db/AcDbHatch.h"
#include "db/geometry/AcDbHatchPatterns.h"
#include "sys/Module.h"
#include "testsupport/SuiteTest.h"
#include <filesystem>
#include <fstream>
#include "win/hostonly/DialogScript.h"

namespace {

class DisplayTest : public EdTest {
protected:
    void TearDown() override
    {
        // Later tests would otherwise convert points in the turned UCS or find vectors left on the
        // screen.
        acedSetCurrentUCS(AcGeMatrix3d());
        acedRedraw(nullptr, 1);
        EdTest::TearDown();
    }
};

TEST_F(DisplayTest, TransConvertsBetweenWorldAndTheCurrentUcs)
{
    // A UCS moved to (100, 50) and turned a quarter round.
    acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(100, 50, 0)) *
                      AcGeMatrix3d::rotation(AcGe::kPi / 2, AcGeVector3d(0, 0, 1)));
    resbuf ucs{}, wcs{};
    ucs.restype = wcs.restype = RTSHORT;
    ucs.resval.rint = 1;
    wcs.resval.rint = 0;
    ads_point p = {10, 0, 0}, q;
    // The quarter turn takes (10, 0) to (0, 10), and the UCS origin (100, 50) then moves it to
    // (100, 60).
    ASSERT_EQ(RTNORM, acedTrans(p, &ucs, &wcs, 0, q));
    EXPECT_NEAR(100, q[X], 1e-9);
    EXPECT_NEAR(60, q[Y], 1e-9);
    ASSERT_EQ(RTNORM, acedTrans(p, &ucs, &wcs, 1, q));  // a displacement turns only
    EXPECT_NEAR(0, q[X], 1e-9);
    EXPECT_NEAR(10, q[Y], 1e-9);
    ads_point back;
    // Turns the displacement (0, 10) back into (10, 0); the true marks it as a vector, so the
    // origin is left out again.
    ASSERT_TRUE(acdbWcs2Ucs(q, back, true));
    EXPECT_NEAR(10, back[X], 1e-9);
    resbuf bad{};
    bad.restype = RTSHORT;
    // A code that stands for no coordinate system must be refused rather than taken as world.
    bad.resval.rint = 7;
    EXPECT_EQ(RTERROR, acedTrans(p, &bad, &wcs, 0, q));
}

TEST_F(DisplayTest, PixelsAndWorldAgreeAndTemporaryVectorsLastUntilRedraw)
{
    POINT px;
    ASSERT_TRUE(acedCoordFromWorldToPixel(1, AcGePoint3d(210, 148.5, 0), px));
    EXPECT_EQ(800, px.x);  // the view centre is the middle of the 1600 x 900 screen
    EXPECT_EQ(450, px.y);
    POINT corner{810, 440};
    AcGePoint3d w;
    ASSERT_TRUE(acedCoordFromPixelToWorld(1, corner, w));
    // The view is 297 units high on 900 pixels, so a pixel is 0.33 units. Pixel 810 lies 10 right
    // of the centre, which gives 213.3; pixel 440 lies 10 above it, since pixel rows count
    // downwards, which gives 151.8.
    EXPECT_NEAR(210 + 10 * 297.0 / 900, w.x, 1e-9);
    EXPECT_NEAR(148.5 + 10 * 297.0 / 900, w.y, 1e-9);
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    acedGrDraw(a, b, 7, 1);
    EXPECT_EQ(1u, hostTemporaryVectors().size());
    acedRedraw(nullptr, 1);
    EXPECT_TRUE(hostTemporaryVectors().empty());
}

int g_color = -1;
bool g_chosen = false;

TEST_F(DisplayTest, ColourDialogTakesTheScriptsAnswer)
{
    EXPECT_EQ(0xFF0000u, acedGetRGB(1));
    acedRegCmds->addCommand(L"EDTEST", L"_EDCOLOR", L"EDCOLOR", 0, [] {
        // Set anew on each run, so the 5 expected after the refused answer shows that the dialog
        // left the colour alone, and not that the 3 of the run before remained.
        g_color = 5;
        g_chosen = acedSetColorDialog(g_color, false, 7);
    });
    run({L"EDCOLOR", L"<dialog color 3>"});
    EXPECT_TRUE(g_chosen);
    EXPECT_EQ(3, g_color);
    run({L"EDCOLOR", L"<dialog color 256>"});  // by layer is not allowed here
    EXPECT_FALSE(g_chosen);
    EXPECT_EQ(5, g_color);
    acedRegCmds->removeGroup(L"EDTEST");
}

}  // namespace

namespace {

AcCmColor g_trueColor;

TEST_F(DisplayTest, TrueColourDialogAnswersAnIndexOrATrueColour)
{
    acedRegCmds->addCommand(L"EDTEST", L"_EDTRUECOLOR", L"EDTRUECOLOR", 0, [] {
        g_trueColor.setColorIndex(5);
        g_chosen = acedSetColorDialogTrueColor(g_trueColor, false, AcCmColor());
    });
    // Blanks after the commas are accepted: 255, 128, 0 becomes 0xFF8000. Two parts instead of
    // three, or a part above 255, choose nothing and leave index 5 in place.
    struct Case {
        const wchar_t* answer;
        bool chosen;
        bool byColor;
        int value;  // the index, or 0xRRGGBB
    } cases[] = {
        {L"<dialog color 3>", true, false, 3},
        {L"<dialog color 0,0,200>", true, true, 0x0000C8},
        {L"<dialog color 255, 128, 0>", true, true, 0xFF8000},
        {L"<dialog color 256>", false, false, 5},  // by layer is not offered
        {L"<dialog color 1,2>", false, false, 5},
        {L"<dialog color 1,2,300>", false, false, 5},
        {L"<dialog cancel>", false, false, 5},
    };
    for (const Case& c : cases) {
        run({L"EDTRUECOLOR", c.answer});
        EXPECT_EQ(c.chosen, g_chosen) << c.answer;
        EXPECT_EQ(c.byColor, g_trueColor.isByColor()) << c.answer;
        // The colour is read as RGB or as an index according to the case, because only one of the
        // two is meaningful for a given answer.
        EXPECT_EQ(c.value, c.byColor ? int(g_trueColor.rgb()) : int(g_trueColor.colorIndex())) << c.answer;
    }
    acedRegCmds->removeGroup(L"EDTEST");
}

TEST_F(DisplayTest, HatchPaletteAnswersAListedPatternOrNothing)
{
    // Static, because the command's lambda captures nothing and could not reach ordinary locals.
    static std::wstring chosen;
    static bool answered = false;
    acedRegCmds->addCommand(L"EDTEST", L"_EDPATTERN", L"EDPATTERN", 0, [] {
        // Starts as a pointer that is neither null nor a string, so the "(null)" cases pass only
        // if the dialog itself sets the name to null when nothing is chosen.
        ACHAR* name = reinterpret_cast<ACHAR*>(1);
        answered = acedHatchPalletteDialog(L"ANSI31", true, name);
        chosen = name ? name : L"(null)";
        // The dialog hands over a string that the caller has to free, so it is copied into chosen
        // first.
        acutDelString(name);
    });
    struct Case {
        const wchar_t* answer;
        bool answered;
        const wchar_t* name;
    } cases[] = {
        {L"<dialog pattern grass>", true, L"GRASS"},
        {L"<dialog pattern SOLID>", true, L"SOLID"},
        {L"<dialog pattern cancel>", false, L"(null)"},
        {L"<dialog cancel>", false, L"(null)"},
    };
    for (const Case& c : cases) {
        run({L"EDPATTERN", c.answer});
        EXPECT_EQ(c.answered, answered) << c.answer;
        EXPECT_EQ(c.name, chosen) << c.answer;
    }
    // A name the palette does not list is refused as a fault and nothing is chosen.
    run({L"EDPATTERN", L"<dialog pattern NOSUCH>"});
    EXPECT_FALSE(answered);
    EXPECT_EQ(1u, win::TakeFaults().size());
    acedRegCmds->removeGroup(L"EDTEST");
}

TEST_F(DisplayTest, CustomPatternsOfTheInstallationsPatternFilesAreKnown)
{
    const std::filesystem::path root = suite::TestDir() / "root";
    std::filesystem::create_directories(root / "Sys");
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // pattern is looked up. One name is the beginning of the other, and the extension is in
    // capitals, so neither may confuse the search.
    std::ofstream(root / "Sys" / "own.PAT") << ";; comment\r\n*VX-GREEN, ticks\r\n60, 0,0, 0,1, 0.2,-0.8\r\n"
                                               "*VX-GREENFENCE,band\r\n0, 0,0, 0,0.5\r\n";
    hostsys::setInstallRoot(root.string());
    EXPECT_TRUE(acdbIsPredefinedHatchPattern(L"vx-green"));
    EXPECT_TRUE(acdbIsPredefinedHatchPattern(L"VX-GREENFENCE"));
    // ANSI31 is not in the file written above, so the custom patterns must add to the known ones
    // and not replace them.
    EXPECT_TRUE(acdbIsPredefinedHatchPattern(L"ANSI31"));
    EXPECT_FALSE(acdbIsPredefinedHatchPattern(L"VX-RED"));
    AcDbHatch hatch;
    EXPECT_EQ(Acad::eOk, hatch.setPattern(AcDbHatch::kPreDefined, L"VX-GREEN"));
    EXPECT_EQ(Acad::eInvalidInput, hatch.setPattern(AcDbHatch::kPreDefined, L"VX-RED"));
    static std::wstring chosen;
    acedRegCmds->addCommand(L"EDTEST", L"_EDPATTERN", L"EDPATTERN", 0, [] {
        ACHAR* name = nullptr;
        chosen = acedHatchPalletteDialog(nullptr, true, name) ? name : L"(none)";
        acutDelString(name);
    });
    // The answer is in small letters, but the name returned is spelled as in the pattern file.
    run({L"EDPATTERN", L"<dialog pattern vx-greenfence>"});
    EXPECT_EQ(L"VX-GREENFENCE", chosen);
    acedRegCmds->removeGroup(L"EDTEST");
    hostsys::setInstallRoot(std::string());
}

}  // namespace
