// The 3D commands in cadhost over the installed library: vehicles dragged, rescaled by "修改", fields kept;
// a roofed building joined into one block; the drawing reopened and the DXF read strictly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "db/AcDb3dSolid.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

struct CadhostRun {
    int status = -1;
    std::string out;
    std::unique_ptr<AcDbDatabase> drawing;  // null when the run saved none that could be read
};

// Writes the script into the folder and runs it with base and symbolchooser; the drawing goes to
// <folder>/out.dwg (read back), the DXF to <folder>/out.dxf and the picture to <folder>/out.png.
CadhostRun RunSymbolchooser(const std::filesystem::path& folder, const std::string& script)
{
    // Without this a run that saves nothing would hand back the drawing of an earlier run in the
    // same folder.
    std::filesystem::remove(folder / "out.dwg");
    const suite::CadhostResult result =
        suite::Cadhost()
            .Load("base,symbolchooser")
            .In(folder)
            .Script(script)
            .Options("--save " + (folder / "out.dwg").string() + " --dxf " + (folder / "out.dxf").string() + " --png " +
                     (folder / "out.png").string())
            .Run();
    // The status and the output are returned even when there is no drawing, so a failing test can
    // print what the host said.
    return {result.status, result.out, suite::ReadDrawing(folder / "out.dwg")};
}

// ezdxf reading the DXF strictly and auditing it: "AUDIT errors=N" and one line per model-space entity.
std::string CheckDxf(const std::filesystem::path& dxf, int& status)
{
    // The folder macro is a string literal that the compiler joins with its neighbours, so it must
    // be defined with its quotes.
    return suite::Shell("/usr/bin/python3 " SYMBOLCHOOSER_CADHOST_DIR "/ezdxf_check.py " + dxf.string(), status);
}

// Holds copies of the values, so a test can look at them after the entity and its block have been
// closed.
struct Reference {
    std::wstring block;
    AcGePoint3d position;
    AcGeScale3d scale;
    double rotation;
    int color;
};

// Collects the block references of model space in the order the iterator gives them, which the
// tests rely on when they index the result. Entities of other kinds are passed over.
std::vector<Reference> ModelSpaceReferences(AcDbDatabase* pDb)
{
    std::vector<Reference> refs;
    AcDbBlockTable* pTable = nullptr;
    pDb->getBlockTable(pTable, AcDb::kForRead);
    AcDbBlockTableRecord* pSpace = nullptr;
    pTable->getAt(ACDB_MODEL_SPACE, pSpace, AcDb::kForRead);
    // The table is needed only to find the record, and it can be closed once the record itself is
    // open.
    pTable->close();
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        pIter->getEntity(pEnt, AcDb::kForRead);
        if (auto* pRef = AcDbBlockReference::cast(pEnt)) {
            // The reference knows its block only by id, so the definition is opened for its name
            // and closed again at the end of this branch.
            AcDbObjectPointer<AcDbBlockTableRecord> pBlock(pRef->blockTableRecord(), AcDb::kForRead);
            refs.push_back(
                {pBlock->name(), pRef->position(), pRef->scaleFactors(), pRef->rotation(), pRef->colorIndex()});
        }
        // Outside the branch, so that entities which are not block references are closed too.
        pEnt->close();
    }
    // newIterator hands over an object that the caller has to delete.
    delete pIter;
    pSpace->close();
    return refs;
}

// Places two vehicles, rescales the first, then starts the command again to see that the dialog's
// fields were kept.
TEST(VehicleInCadhost, DraggedRescaledAndKeptInTheDrawing)
{
    auto dir = suite::TestDir();
    // The second entry of the block dialog is chosen with scale 2 and rotation 90, then dropped at
    // 10,10 and 30,10. The scale becomes 2.5 and the pick at 10,11 applies it to the first
    // vehicle. The second start sets no fields before it drops one at 50,60.
    CadhostRun run = RunSymbolchooser(dir, "K37_CRSWC\n"
                                           "<dialog expect 202>\n"
                                           "<dialog click 205>\n"
                                           "<dialog expect 2120>\n"
                                           "<dialog dblclick 200 1>\n"
                                           "<dialog set 202 2>\n"
                                           "<dialog set 206 90>\n"
                                           "<dialog click 32780>\n"
                                           "<drag 5,5>\n10,10\n<drag 20,5>\n30,10\n<esc>\n"
                                           "<dialog set 202 2.5>\n"
                                           "<dialog click 203>\n"
                                           "<pick 10,11>\n\n"
                                           "<dialog cancel>\n"
                                           // The fields come back as stored; the block is already in the drawing.
                                           "K37_CRSWC\n"
                                           "<dialog expect 202>\n"
                                           "<dialog click 32780>\n"
                                           "<drag 50,50>\n50,60\n<esc>\n"
                                           "<dialog cancel>\n");
    ASSERT_EQ(run.status, 0) << run.out;
    // Checked before the drawing is used, because the pointer is null when nothing readable was
    // saved.
    ASSERT_TRUE(run.drawing) << run.out;
    std::vector<Reference> refs = ModelSpaceReferences(run.drawing.get());
    ASSERT_EQ(refs.size(), 3u) << run.out;
    const double quarter = 1.5707963267948966;
    struct Expected {
        double x, y, scale;
    };
    // In order of insertion. The first was changed from 2 to 2.5, the second keeps the 2 it was
    // dropped with, and the third takes 2.5 from the kept fields.
    const Expected expected[] = {{10, 10, 2.5}, {30, 10, 2}, {50, 60, 2.5}};
    for (size_t i = 0; i < refs.size(); ++i) {
        EXPECT_EQ(refs[i].block, L"车辆2") << i;
        EXPECT_EQ(refs[i].position, AcGePoint3d(expected[i].x, expected[i].y, 0)) << i;
        // Compared exactly, as 2 and 2.5 have exact binary forms; the rotation is converted from
        // degrees and needs a tolerance.
        EXPECT_EQ(refs[i].scale.sx, expected[i].scale) << i;
        EXPECT_EQ(refs[i].scale.sz, expected[i].scale) << i;
        EXPECT_NEAR(refs[i].rotation, quarter, 1e-9) << i;
        EXPECT_EQ(refs[i].color, 2) << i;
    }
    AcDbBlockTable* pTable = nullptr;
    run.drawing->getBlockTable(pTable, AcDb::kForRead);
    EXPECT_TRUE(pTable->has(L"车辆2"));
    // The block the command places when none is chosen, as the building test shows. It was not
    // used here, so its definition must not be in the drawing.
    EXPECT_FALSE(pTable->has(L"车辆1"));
    pTable->close();

    int status = -1;
    // The DXF is a second output of the same run and is read by a different library, so it is
    // checked on its own. The rotation appears there in degrees, 90 for the π/2 above.
    std::string check = CheckDxf(dir / "out.dxf", status);
    ASSERT_EQ(status, 0) << check;
    EXPECT_NE(check.find("AUDIT errors=0"), std::string::npos) << check;
    EXPECT_NE(check.find("INSERT 车辆2 at 10,10,0 scale 2.5,2.5,2.5 rotation 90 color 2"), std::string::npos) << check;
    EXPECT_TRUE(std::filesystem::exists(dir / "out.png"));
}

// A block name that the library does not have must end the insertion before any point is asked
// for, and leave the dialog usable so that it can still be cancelled.
TEST(VehicleInCadhost, UnknownBlockDragsNothing)
{
    auto dir = suite::TestDir();
    CadhostRun run = RunSymbolchooser(dir, "K37_CRSWC\n"
                                           "<dialog expect 202>\n"
                                           "<dialog set 204 没有这个车>\n"
                                           "<dialog click 32780>\n"
                                           "<dialog cancel>\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.drawing) << run.out;
    EXPECT_TRUE(ModelSpaceReferences(run.drawing.get()).empty());
    // The prompt for the insertion point is missing from the output, which shows that dragging did
    // not begin; an empty model space alone would not tell.
    EXPECT_EQ(run.out.find("指定插入位置"), std::string::npos) << run.out;
}

// Puts up a building with the first entry of the block dialog and the default fields, then two
// vehicles beside it, and looks inside the building's block.
TEST(StoreyBuildingInCadhost, SixStoreysWithRoofAndTwoVehicles)
{
    auto dir = suite::TestDir();
    // The building is dropped at 0,0 and the vehicles at 5,-10 and 15,-10. The vehicle dialog is
    // left as it opens, so both vehicles are the default block.
    CadhostRun run = RunSymbolchooser(dir, "K37_CRSWJZ\n"
                                           "<dialog expect 2770>\n"
                                           "<dialog click 209>\n"
                                           "<dialog expect 2120>\n"
                                           "<dialog dblclick 200 0>\n"
                                           "<dialog click 32780>\n"
                                           "<drag 10,10>\n0,0\n<esc>\n"
                                           "<dialog cancel>\n"
                                           "K37_CRSWC\n"
                                           "<dialog expect 202>\n"
                                           "<dialog click 32780>\n"
                                           "<drag 5,-5>\n5,-10\n<drag 12,-5>\n15,-10\n<esc>\n"
                                           "<dialog cancel>\n");
    ASSERT_EQ(run.status, 0) << run.out;
    ASSERT_TRUE(run.drawing) << run.out;
    std::vector<Reference> refs = ModelSpaceReferences(run.drawing.get());
    ASSERT_EQ(refs.size(), 3u) << run.out;
    // The building comes first because it was inserted first. A name starting with *U marks an
    // anonymous block, made for this one insertion and not taken from the library.
    EXPECT_EQ(refs[0].block, L"*U1");
    EXPECT_EQ(refs[1].block, L"车辆1");
    EXPECT_EQ(refs[2].block, L"车辆1");
    // The building block: six storeys 3 apart and the roof over the sixth.
    AcDbBlockTable* pTable = nullptr;
    run.drawing->getBlockTable(pTable, AcDb::kForRead);
    AcDbBlockTableRecord* pBlock = nullptr;
    ASSERT_EQ(pTable->getAt(L"*U1", pBlock, AcDb::kForRead), Acad::eOk);
    pTable->close();
    // Both are counted while the entities are walked and compared after the loop.
    int storeys = 0, solids = 0;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pBlock->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        pIter->getEntity(pEnt, AcDb::kForRead);
        if (auto* pStorey = AcDbBlockReference::cast(pEnt)) {
            // The counter gives the expected height and then moves on, so the storeys must be
            // stored from the bottom up: 0, 3, 6 and so on to 15.
            EXPECT_DOUBLE_EQ(pStorey->position().z, 3.0 * storeys++);
        }
        // The roof is the one solid in the block. It is counted here, and its height is not
        // checked.
        solids += AcDb3dSolid::cast(pEnt) ? 1 : 0;
        pEnt->close();
    }
    delete pIter;
    pBlock->close();
    EXPECT_EQ(storeys, 6);
    EXPECT_EQ(solids, 1);

    int status = -1;
    std::string check = CheckDxf(dir / "out.dxf", status);
    ASSERT_EQ(status, 0) << check;
    EXPECT_NE(check.find("AUDIT errors=0"), std::string::npos) << check;
    // The whole building appears in model space as one insert at the origin, unscaled, since the
    // storeys lie inside the block.
    EXPECT_NE(check.find("INSERT *U1 at 0,0,0 scale 1,1,1"), std::string::npos) << check;
    EXPECT_TRUE(std::filesystem::exists(dir / "out.png"));
}

}  // namespace

namespace {

// The library chooser called by a plug-in bound to it by name, over the installed branches.
TEST(ChooserInCadhost, PicksABlockOfTheSelectedDrawing)
{
    auto dir = suite::TestDir();
    // Four calls of the chooser in one run: two pick a block from the same drawing, one is
    // cancelled, and one picks from the fill branch. The stream is closed at the end of the
    // statement, so the script is complete before the host reads it.
    std::ofstream(dir / "c.scr") << "K37_TSLTPATH\n平面树\n已命名树.dwg\n"  // preselected with its extension
                                    "<dialog expect 2769>\n"
                                    "<dialog select 59648/59648/59648/59648 1>\n"
                                    "<dialog dblclick 59648/59648/59648/59648 1>\n"
                                    "K37_TSLTPATH\n平面树\n已命名树\n"  // and without
                                    "<dialog expect 2769>\n"
                                    "<dialog click 32774>\n"  // the description shown
                                    "<dialog dblclick 59648/59648/59648/59648 0>\n"
                                    "K37_TSLTPATH\n平面树\n-\n"  // nothing preselected, nothing chosen
                                    "<dialog expect 2769>\n"
                                    "<dialog cancel>\n"
                                    "K37_TSLTPATH\n填充库\n真彩填充\n"  // the colour fills are pictures on disk
                                    "<dialog expect 2769>\n"
                                    "<dialog dblclick 59648/59648/59648/59648 0>\n";
    // This run loads a third module besides the two the other tests use. It saves no drawing, so
    // the checks rest on the printed output.
    const suite::CadhostResult run =
        suite::Cadhost().Load("base,symbolchooser,symbolchoosertest").ScriptFile(dir / "c.scr").Run();
    ASSERT_EQ(run.status, 0) << run.out;
    // The printed path starts with a fixed mark in place of the installation folder, so the
    // expected text is the same wherever the tree is installed.
    const std::string named = "<root>Sys\\Customer\\图库中心\\图块库\\平面树\\已命名树.dwg";
    // The path ends in ".dwg" for both picks, although the second call gave the name without it.
    EXPECT_NE(run.out.find("CHOSEN 1 " + named + " 银杏"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("CHOSEN 1 " + named + " 香樟"), std::string::npos) << run.out;
    // Cancelling gives 0 and leaves the caller's two values as they were.
    EXPECT_NE(run.out.find("CHOSEN 0 unchanged unchanged"), std::string::npos) << run.out;
    // An entry of the fill branch is reported in the same form, as a drawing path followed by a
    // name, although its pictures are files on disk.
    EXPECT_NE(run.out.find("CHOSEN 1 <root>Sys\\Customer\\图库中心\\图块库\\填充库\\真彩填充.dwg 天蓝"),
              std::string::npos)
        << run.out;
}

}  // namespace
