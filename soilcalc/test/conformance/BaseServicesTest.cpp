// What the earthwork commands rely on of base, checked where base could change under them.
#include <gtest/gtest.h>

#include "base/block/BlockFiles.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbPolylines.h"
#include "ed/hostonly/HostScript.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

// TEST_F takes the suite name from the fixture class, so this empty class gives the tests a suite
// of their own on the shared session.
class BaseServices : public SoilcalcSession {};

template <class R>
void ExpectName(const wchar_t* name)
{
    // Nothing is read or set before the checks, so the name and version are those a new record
    // starts with. Records are looked up by name, so a changed name would leave stored data
    // unfound.
    R record;
    EXPECT_EQ(record.appName, CString(name));
    EXPECT_EQ(record.version, 1);
}

}  // namespace

TEST_F(BaseServices, ExtentsGiveTheMaximumFirst)
{
    AcDbObjectId line = AddLine(0, 0, 10, 5);
    AcGePoint3d first, second;
    // The line runs from (0, 0) to (10, 5), so a caller that takes the first point as the minimum
    // gets its box reversed.
    ASSERT_EQ(GetEntExt(line, first, second), 1);
    EXPECT_EQ(first, AcGePoint3d(10, 5, 0));
    EXPECT_EQ(second, AcGePoint3d(0, 0, 0));
}

TEST_F(BaseServices, OffsetAnswersTheLastCurveAppended)
{
    AcDbObjectId outline = AddRectangle(0, 0, 10, 10);
    AcDbObjectId offset = OffsetEnt(outline, 1);
    ASSERT_FALSE(offset.isNull());
    EXPECT_NE(offset, outline);
    // Taking the last entry as the newest polyline holds only while EntitiesOn lists in order of
    // creation.
    AcDbObjectIdArray all = EntitiesOn(L"LWPOLYLINE", L"0");
    EXPECT_EQ(all.last(), offset);
}

TEST_F(BaseServices, BlockImportAnswersOneOnlyWhenItImports)
{
    CString root;
    GetSoftPath(root);
    const CString path = root + _T("Sys\\customer\\土方\\jdbg.dwg");
    AcDbObjectId id;
    dist_blk_insertFromdwg(path, _T("jdbg"), id);
    ASSERT_FALSE(id.isNull());
    AcDbObjectId again;
    // The block is in the drawing by now, so the answer is 0, yet the id is still filled in.
    // Callers must judge by the id, not by the 0.
    EXPECT_EQ(InSertBlockFromDwgToCurDb(path, _T("jdbg"), again), 0);
    EXPECT_EQ(again, id);
}

TEST_F(BaseServices, PickCodes)
{
    AcDbObjectId line = AddLine(0, 0, 10, 0);
    struct Row {
        std::wstring input;
        int code;
    };
    // Empty input answers RTKWORD and not RTCAN, so a caller can tell it from Escape by the code
    // alone.
    const Row rows[] = {{Pick(line), RTNORM}, {L"<esc>", RTCAN}, {L"", RTKWORD}};
    for (const Row& row : rows) {
        hostscript::feed(row.input);
        AcDbObjectId id;
        EXPECT_EQ(SelectEnt(id, _T(""), _T(""), _T("")), row.code) << hostscript::takeTranscript();
    }
}

TEST_F(BaseServices, TheEightRecordsOfTheBase)
{
    ExpectName<CBjDict>(L"边界关联");
    ExpectName<CBpDict>(L"边坡数据");
    ExpectName<CDistParcelDimDict>(L"地块标注");
    ExpectName<CDgxDict>(L"等高线标注");
    ExpectName<CLsdDict>(L"离散点标注");
    ExpectName<CLlData>(L"绿篱数据");
    ExpectName<CDistWoodData>(L"树林");
    ExpectName<CTreeXdata>(L"树种数据");
    AcDbObjectId carrier = AddRectangle(0, 0, 1, 1), other = AddLine(0, 0, 1, 1);
    CDistParcelDimDict links;
    links.ids.append(other);
    links.SetTo(carrier);
    // A fresh object reads the links back, so the id can only have come from the carrier.
    CDistParcelDimDict back;
    ASSERT_EQ(back.GetFrom(carrier), 1);
    ASSERT_EQ(back.ids.length(), 1);
    EXPECT_EQ(back.ids[0], other);
    CLlData hedge;
    hedge.real1 = 12;
    hedge.real2 = 1.5;
    hedge.SetTo(carrier);
    CLlData hedgeBack;
    ASSERT_EQ(hedgeBack.GetFrom(carrier), 1);
    EXPECT_EQ(hedgeBack.real2, 1.5);
}
