// Species rows through a test command on base's session: trees counted by block, hatches by pattern with
// their areas, whole-drawing counting of sampled species, and the species name and library look-ups.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbCurves.h"
#include "ed/AcEdCommandStack.h"
#include "green/plan/SpeciesRows.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

namespace {

// The command function takes no arguments, so its inputs and its result pass through these three
// variables. They outlive a test, which is why SetUp resets them all.
SpeciesRowArray g_rows;
int g_includeHatches = 1;
int g_wholeDrawing = 0;

void CollectRows() { CollectSpeciesRows(g_rows, g_includeHatches, g_wholeDrawing); }

class SpeciesRows : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        // Without the overwrite option copy_file throws when the session's folder already holds a
        // file of that name.
        std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "LayerConfig.ini", m_root / "Sys" / "LayerConfig.ini",
                                   std::filesystem::copy_options::overwrite_existing);
        g_rows.RemoveAll();
        g_includeHatches = 1;
        g_wholeDrawing = 0;
        acedRegCmds->addCommand(_T("GREENTEST"), _T("ROWS"), _T("ROWS"), ACRX_CMD_TRANSPARENT, CollectRows);
    }
    void TearDown() override
    {
        acedRegCmds->removeGroup(_T("GREENTEST"));
        // The settings are global, so a unit or a species left here would carry over into later
        // tests.
        g_Optbook.unitConversion = 0;
        g_Optbook.treeSpecies.RemoveAll();
        BaseSession::TearDown();
    }

    // Runs ROWS picking the entities.
    void Collect(std::initializer_list<AcDbObjectId> picks)
    {
        std::vector<std::wstring> lines{L"ROWS"};
        for (AcDbObjectId id : picks) lines.push_back(Pick(id));
        // The empty line ends the selection. With no picks it directly follows the command name,
        // which is how the unfinished selection is tested.
        lines.push_back(L"");
        // A failed ASSERT leaves only this helper, not the test that called it, so the callers
        // check the number of rows before they index them.
        ASSERT_TRUE(Run(lines)) << hostsys::toUtf8(Transcript());
    }

    // Names an entity by its handle, the form in which the scripted input takes a pick. A handle
    // has at most 16 hexadecimal digits, so the buffer is ample.
    static std::wstring Pick(AcDbObjectId id)
    {
        ACHAR buffer[32];
        id.handle().getIntoAsciiBuffer(buffer);
        return L"<handle " + std::wstring(buffer) + L">";
    }
};

AcDbObjectId TreeBlock(const wchar_t* name)
{
    return AddBlock(acdbHostApplicationServices()->workingDatabase(), name,
                    {new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0)});
}

// Without a layer the reference keeps the one that setDatabaseDefaults gives it. A named layer has
// to be set after that call, which would otherwise replace it, and must already exist.
AcDbObjectId Tree(AcDbObjectId block, double x, const wchar_t* layer = nullptr)
{
    AcDbBlockReference* pRef = new AcDbBlockReference(AcGePoint3d(x, 0, 0), block);
    pRef->setDatabaseDefaults();
    if (layer) pRef->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pRef, id), 1);
    return id;
}

// The first corner is repeated at the end, so the loop closes explicitly: five points for four
// sides.
AcGePoint2dArray Square(double x0, double y0, double size)
{
    AcGePoint2dArray points;
    for (const AcGePoint2d& p : {AcGePoint2d(x0, y0), AcGePoint2d(x0 + size, y0), AcGePoint2d(x0 + size, y0 + size),
                                 AcGePoint2d(x0, y0 + size), AcGePoint2d(x0, y0)})
        points.append(p);
    return points;
}

// A hatch of the pattern over the squares (x0, y0, size), the first one outermost.
AcDbObjectId Hatch(const wchar_t* pattern, std::initializer_list<AcGePoint3d> squares)
{
    AcDbHatch* pHatch = new AcDbHatch();
    pHatch->setDatabaseDefaults();
    pHatch->setPattern(AcDbHatch::kPreDefined, pattern);
    bool first = true;
    for (const AcGePoint3d& s : squares) {
        // The z of each entry carries the size of the square, not a height. The empty bulge array
        // makes all edges straight.
        pHatch->appendLoop(first ? AcDbHatch::kExternal : AcDbHatch::kDefault, Square(s.x, s.y, s.z),
                           AcGeDoubleArray());
        first = false;
    }
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pHatch, id), 1);
    return id;
}

TEST_F(SpeciesRows, TreesCountByBlockAndHatchesSumTheirAreasBlockRowsFirst)
{
    const AcDbObjectId a = TreeBlock(L"A");
    const AcDbObjectId nested = Hatch(L"ANSI31", {{0, 0, 10}, {2, 2, 6}, {4, 4, 2}});
    const AcDbObjectId plain = Hatch(L"ANSI31", {{20, 0, 5}});
    // A hatch is picked first and the other one lies between the trees, so neither the row order
    // nor the totals can come out right merely by following the picks.
    Collect({nested, Tree(a, 30), Tree(a, 40), plain, Tree(a, 50)});
    ASSERT_EQ(g_rows.GetSize(), 2);
    EXPECT_EQ(g_rows[0].kind, 1);
    // Trees report a count as text in quantity, while hatches report a number in area.
    EXPECT_EQ(g_rows[0].quantity, CString(_T("3")));
    EXPECT_EQ(g_rows[0].blockName, CString(_T("A")));
    EXPECT_EQ(g_rows[0].speciesName, CString(_T("A")));
    EXPECT_EQ(g_rows[0].blockRecord, a);
    EXPECT_EQ(g_rows[1].kind, 0);
    EXPECT_EQ(g_rows[1].patternName, CString(_T("ANSI31")));
    // 100 − 36 for the island, + 4 for the island inside it, + 25.
    EXPECT_NEAR(g_rows[1].area, 93.0, 1e-9);
}

TEST_F(SpeciesRows, WithoutHatchesOnlyTreesAreTaken)
{
    g_includeHatches = 0;
    const AcDbObjectId a = TreeBlock(L"A");
    // The hatch is picked along with the tree, so the single row shows that the flag filters the
    // selection.
    Collect({Tree(a, 0), Hatch(L"ANSI31", {{20, 0, 5}})});
    ASSERT_EQ(g_rows.GetSize(), 1);
    EXPECT_EQ(g_rows[0].quantity, CString(_T("1")));
}

TEST_F(SpeciesRows, MillimetreDrawingsGiveSquareMetres)
{
    g_Optbook.unitConversion = 1;
    // A square of 2000 by 2000 is 4,000,000 square millimetres; divided by 1,000,000 that is the
    // expected 4.
    Collect({Hatch(L"ANSI31", {{0, 0, 2000}})});
    ASSERT_EQ(g_rows.GetSize(), 1);
    EXPECT_NEAR(g_rows[0].area, 4.0, 1e-9);
}

TEST_F(SpeciesRows, WholeDrawingCountsTheSampledSpeciesOutsideTheTables)
{
    g_wholeDrawing = 1;
    const AcDbObjectId a = TreeBlock(L"A");
    const AcDbObjectId b = TreeBlock(L"B");
    CreateLayer(_T("绿化"), _T("树种统计表"));
    LayerParam table;
    // The layer name is read from the parameters because the tree placed at 30 below needs the
    // actual name in the drawing.
    ASSERT_EQ(GetLayerParam(_T("绿化"), _T("树种统计表"), table), 1);
    const AcDbObjectId sample = Tree(a, 0);
    Tree(a, 10);
    Tree(a, 20);
    Tree(a, 30, table.layerName);
    Tree(b, 40);
    Hatch(L"ANSI31", {{20, 0, 5}});
    // Only the sample is picked, yet 3 trees count: those at 0, 10 and 20. The one at 30 is on the
    // table's layer, and neither block B nor the hatch was sampled.
    Collect({sample});
    ASSERT_EQ(g_rows.GetSize(), 1);
    EXPECT_EQ(g_rows[0].blockName, CString(_T("A")));
    EXPECT_EQ(g_rows[0].quantity, CString(_T("3")));
}

TEST_F(SpeciesRows, AnUnfinishedSelectionAddsNothing)
{
    Collect({});
    EXPECT_EQ(g_rows.GetSize(), 0);
}

// The record is set on block b alone, so a shows the fallback and b the recorded name. The same
// string takes both results, which shows that the second look-up replaces the first.
TEST_F(SpeciesRows, TheTreeRecordNamesTheSpeciesElseTheBlockName)
{
    const AcDbObjectId a = TreeBlock(L"A");
    const AcDbObjectId b = TreeBlock(L"B");
    CTreeXdata tree;
    tree.text1 = _T("香樟");
    ASSERT_EQ(tree.SetTo(b), 1);
    CString name;
    SpeciesNameOfBlock(a, name);
    EXPECT_EQ(name, CString(_T("A")));
    SpeciesNameOfBlock(b, name);
    EXPECT_EQ(name, CString(_T("香樟")));
    CString kept = _T("kept");
    // A null record id must leave the string alone, so a caller's earlier value survives.
    BlockNameOfRecord(AcDbObjectId(), kept);
    EXPECT_EQ(kept, CString(_T("kept")));
}

// Two entries share the key and the first one added wins. The keys that must fail differ by case,
// by a leading space, or are empty, so neither folding nor trimming may be applied.
TEST_F(SpeciesRows, TheLibraryIsLookedUpByTheExactKey)
{
    SZParam first, second;
    first.blockName = _T("Tree");
    first.speciesName = _T("一");
    second.blockName = _T("Tree");
    second.speciesName = _T("二");
    g_Optbook.treeSpecies.Add(first);
    g_Optbook.treeSpecies.Add(second);
    SZParam found;
    ASSERT_TRUE(FindSpeciesByKey(_T("Tree"), found));
    EXPECT_EQ(found.speciesName, CString(_T("一")));
    for (const ACHAR* key : {_T("tree"), _T(" Tree"), _T("")}) EXPECT_FALSE(FindSpeciesByKey(key, found)) << key;
}

}  // namespace
