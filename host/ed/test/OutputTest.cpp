/*
 * Checks what the host prints and answers for progress meters, formatted output, drag callbacks
 * and the saving and closing of drawings. The output tests compare the transcript, while the
 * others run scripted commands and then look at globals or at the document manager. Reading the
 * transcript follows the calls under test, since it holds the text they printed.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "EdTestCurve.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "testsupport/SuiteTest.h"

namespace {

using OutputTest = EdTest;

TEST_F(OutputTest, ProgressMeterPrintsOneLinePerTenth)
{
    acedSetStatusBarProgressMeter(L"正在处理...", 0, 200);
    for (int i = 0; i <= 200; ++i) acedSetStatusBarProgressMeterPos(i);
    acedRestoreStatusBar();
    EXPECT_EQ(-1, acedSetStatusBarProgressMeterPos(5));  // no meter after the restore
    std::wstring t = transcript();
    EXPECT_EQ(0u, t.find(L"\n正在处理...\n正在处理... 0%\n正在处理... 10%"));
    EXPECT_NE(std::wstring::npos, t.find(L"正在处理... 100%"));
    EXPECT_EQ(12, std::count(t.begin(), t.end(), L'\n'));
}

// A meter restored or replaced short of its end finishes its line once; one never set prints nothing.
TEST_F(OutputTest, ProgressMeterLeftShortOfItsEndFinishesItsLine)
{
    acedRestoreStatusBar();
    EXPECT_EQ(L"", transcript());
    acedSetStatusBarProgressMeter(L"正在处理倒角", 0, 10);
    acedSetStatusBarProgressMeterPos(5);
    // Setting a second meter finishes the first, so 5 of 10 prints 50% and then 100% before the
    // new title. The second restore at the end adds nothing.
    acedSetStatusBarProgressMeter(L"第二步", 0, 4);
    acedSetStatusBarProgressMeterPos(3);
    acedRestoreStatusBar();
    acedRestoreStatusBar();
    EXPECT_EQ(L"\n正在处理倒角\n正在处理倒角 50%\n正在处理倒角 100%\n第二步\n第二步 75%\n第二步 100%", transcript());
}

TEST_F(OutputTest, PrintfFormatsAsThePlatformsRuntime)
{
    // 0.25 is exact in binary and so a true tie: it must round away from zero to 0.3, where
    // rounding to even would print 0.2.
    acutPrintf(L"\n%0.1f %d %ls", 0.25, 7, L"地块");
    acedPrompt(L"\n提示");
    EXPECT_EQ(L"\n0.3 7 地块\n提示", transcript());
}

int g_dragRc = 0;
int g_samples = 0;
ads_point g_final;

// Accepts every sample and leaves the matrix alone; only the number of calls matters.
int sample(ads_point, ads_matrix m)
{
    ++g_samples;
    return RTNORM;
}

TEST_F(OutputTest, DragGenCallsBackForEachSampleAndAnswersTheFinalPoint)
{
    registerEdTestCurve();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    auto* c = new EdTestCurve(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite);
    space->appendAcDbEntity(c);
    space->close();
    c->close();
    acedRegCmds->addCommand(L"EDTEST", L"_EDDRAG", L"EDDRAG", 0, [] {
        ads_name ss;
        acedSSGet(L"X", nullptr, nullptr, nullptr, ss);
        g_samples = 0;
        // Keywords hold for the next input call only, so this must come right before acedDragGen.
        acedInitGet(0, L"Size");
        g_dragRc = acedDragGen(ss, L"\n指定位置: ", 0, sample, g_final);
        acedSSFree(ss);
    });
    run({L"EDDRAG", L"<drag 1,1>", L"<drag 2,2>", L"10,5"});
    EXPECT_EQ(RTNORM, g_dragRc);
    // Two drag samples and the final point each call back once, which makes three.
    EXPECT_EQ(3, g_samples);
    EXPECT_EQ(10, g_final[X]);
    run({L"EDDRAG", L"s"});
    EXPECT_EQ(RTKWORD, g_dragRc);
    acedRegCmds->removeGroup(L"EDTEST");
}

TEST_F(OutputTest, QsaveAsksOnceThenSavesInPlaceAndCloseEndsTheDrawing)
{
    auto file = (suite::TestDir() / "q.dwg").wstring();
    // Only one file name is supplied: the first QSAVE takes it, and the second must save without
    // asking.
    EXPECT_TRUE(run({L"QSAVE", file, L"QSAVE"}));
    EXPECT_EQ(file, acDocManager->curDocument()->fileName());
    EXPECT_TRUE(run({L"CLOSE"}));
    EXPECT_EQ(0, acDocManager->documentCount());
    EXPECT_EQ(Acad::eOk, acDocManager->appContextOpenDocument(file.c_str()));
    EXPECT_EQ(1, acDocManager->documentCount());
}

// CLOSE asks before it drops changes: Cancel keeps the drawing, No closes it unsaved.
TEST_F(OutputTest, CloseAsksAboutUnsavedChanges)
{
    // Answer 2 is Cancel, so the drawing with the line stays open. NEW then makes two documents,
    // the unchanged one closes without a question, and answer 7, No, drops the first.
    EXPECT_TRUE(run({L"LINE 0,0 10,0", L"", L"CLOSE", L"<dialog answer 2>"}));
    EXPECT_EQ(1, acDocManager->documentCount());
    EXPECT_NE(std::wstring::npos, transcript().find(L"是否将改动保存到 Drawing"));
    EXPECT_TRUE(run({L"NEW"}));
    EXPECT_EQ(2, acDocManager->documentCount());
    EXPECT_TRUE(run({L"CLOSE"}));  // nothing changed in the new one: no question
    EXPECT_TRUE(run({L"CLOSE", L"<dialog answer 7>"}));
    EXPECT_EQ(0, acDocManager->documentCount());
}

}  // namespace
