// The map symbols from the installed block drawings: attribute values by drawing scale and units, the drag
// into place, the index symbol's defaults and the north arrow's two drags; and the region Boolean routine.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/block/BlockAttributes.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ge/AcGeConstants.h"
#include "testsupport/SuiteTest.h"
#include "tool/commands/RegionBoolean.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Inserts map symbols from block drawings by command and checks their attribute values, position,
// scale and rotation. SetUp copies the drawings into the session's own tree, where the commands
// look for them and where a test may delete one. The expected attribute values follow from
// drawScale and unitConversion, which tests change before a run. Symbols accumulate in the drawing
// during a test, so results are found by their order in References or by its end.
class MapSymbols : public AnnotationSession {
protected:
    void SetUp() override
    {
        AnnotationSession::SetUp();
        const fs::path from = suite::InstallRoot() / "Sys" / "Customer" / "图框",
                       to = m_root / "Sys" / "Customer" / "图框";
        fs::create_directories(to);
        for (const char* name : {"zbz.dwg", "fmg.dwg", "syt.dwg", "blc.dwg"})
            fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
        g_Optbook.drawScale = L"500";
        g_Optbook.unitConversion = 1;
    }
    // The block references of the drawing, in order.
    static std::vector<AcDbObjectId> References()
    {
        std::vector<AcDbObjectId> ids;
        ads_name name;
        // Walks the drawing from its first entity, passing the last name back in to get the next.
        // The typed open below keeps block references and skips the rest.
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AcDbBlockReference* pRef = nullptr;
            if (acdbOpenObject(pRef, id, AcDb::kForRead) != Acad::eOk) continue;
            pRef->close();
            ids.push_back(id);
        }
        return ids;
    }
    static CString Att(AcDbObjectId id, const wchar_t* tag)
    {
        CString value;
        GetAttValueByTag(id, tag, value);
        return value;
    }
    // A failed open is recorded without ending the test, because a fatal assertion cannot be used
    // in a function that returns a value. Callers therefore test for null themselves, and must
    // close what they get.
    static AcDbBlockReference* Open(AcDbObjectId id)
    {
        AcDbBlockReference* pRef = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(pRef, id, AcDb::kForRead));
        return pRef;
    }
};

TEST_F(MapSymbols, WindRoseAndScaleBarByUnits)
{
    struct Case {
        int units;
        const wchar_t *ratio, *mark1, *mark2, *mark3;
    };
    // The bar's full length is a tenth of the ratio, with marks at a quarter and a half. For 1:500
    // that is 50, 25 and 12.5, shown rounded as 13; unit setting 0 multiplies the scale by 1000,
    // giving 50000, 25000 and 12500.
    const Case cases[] = {{1, L"1:500", L"13", L"25", L"50m"}, {0, L"1:500000", L"12500", L"25000", L"50000m"}};
    for (const Case& c : cases) {
        g_Optbook.unitConversion = c.units;
        ASSERT_TRUE(Run({L"K37_FMG", L"<drag 10,10>", L"50,60", L"K37_BLC", L"100,0"}))
            << hostsys::toUtf8(Transcript());
        const std::vector<AcDbObjectId> refs = References();
        ASSERT_GE(refs.size(), 2u);
        // The second round adds to the symbols of the first, so the pair just placed is counted
        // from the end: rose first, then bar.
        const AcDbObjectId rose = refs[refs.size() - 2], bar = refs.back();
        EXPECT_EQ(CString(c.ratio), Att(rose, L"比例"));
        EXPECT_EQ(CString(c.mark1), Att(bar, L"刻度1"));
        EXPECT_EQ(CString(c.mark2), Att(bar, L"刻度2"));
        EXPECT_EQ(CString(c.mark3), Att(bar, L"刻度3"));
        AcDbBlockReference* pRef = Open(rose);
        ASSERT_NE(nullptr, pRef);
        EXPECT_TRUE(pRef->position().isEqualTo(AcGePoint3d(50, 60, 0))) << "dragged from the origin";
        // The insertion scale is the drawing scale itself, the same in both unit settings although
        // the ratio text differs.
        EXPECT_DOUBLE_EQ(500.0, pRef->scaleFactors().sx);
        pRef->close();
    }
    EXPECT_NE(std::wstring::npos, Transcript().find(L"风玫瑰图块路径:"));
    // Two rounds left four references, so a symbol surviving the cancelled drag would make five.
    ASSERT_TRUE(Run({L"K37_FMG", L"<drag 10,10>", L"<esc>"}));
    EXPECT_EQ(4u, References().size()) << "a cancelled drag erases the symbol again";
}

TEST_F(MapSymbols, LargeScalesKeepEveryDigit)
{
    // The ratio becomes 1e8 × 1000 = 1e11 and the marks 2.5e9, 5e9 and 1e10. These exceed a signed
    // 32-bit integer, and the expected strings also exclude exponent notation.
    g_Optbook.drawScale = L"1e8";
    g_Optbook.unitConversion = 0;
    ASSERT_TRUE(Run({L"K37_FMG", L"<drag 10,10>", L"50,60", L"K37_BLC", L"100,0"})) << hostsys::toUtf8(Transcript());
    const std::vector<AcDbObjectId> refs = References();
    ASSERT_EQ(2u, refs.size());
    EXPECT_EQ(CString(L"1:100000000000"), Att(refs[0], L"比例"));
    EXPECT_EQ(CString(L"2500000000"), Att(refs[1], L"刻度1"));
    EXPECT_EQ(CString(L"5000000000"), Att(refs[1], L"刻度2"));
    EXPECT_EQ(CString(L"10000000000m"), Att(refs[1], L"刻度3"));
}

TEST_F(MapSymbols, IndexSymbolDefaultsAndAMissingFile)
{
    // Two empty answers accept the defaults, which the checks below show to be 2 for the first
    // attribute and 1 for the second.
    ASSERT_TRUE(Run({L"K37_SYT", L"", L"", L"5,5"}));
    ASSERT_EQ(1u, References().size());
    EXPECT_EQ(CString(L"2"), Att(References()[0], L"图号"));
    EXPECT_EQ(CString(L"1"), Att(References()[0], L"编号"));
    // The space in A 3 must reach the attribute; it does not end the answer.
    ASSERT_TRUE(Run({L"K37_SYT", L"-", L"A 3", L"5,5"}));
    EXPECT_EQ(CString(L"-"), Att(References()[1], L"图号"));
    EXPECT_EQ(CString(L"A 3"), Att(References()[1], L"编号"));
    ASSERT_TRUE(Run({L"K37_SYT", L"<esc>"}));
    EXPECT_EQ(2u, References().size());

    fs::remove(m_root / "Sys" / "Customer" / "图框" / "blc.dwg");
    // Empties the transcript so that the message below belongs to the run after the deletion.
    Transcript();
    ASSERT_TRUE(Run({L"K37_BLC"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"无法找到blc.dwg文件"));
}

TEST_F(MapSymbols, NorthArrowPositionThenDirection)
{
    ASSERT_TRUE(Run({L"K37_ZBZ", L"<drag 5,5>", L"20,20", L"30,20"})) << hostsys::toUtf8(Transcript());
    ASSERT_EQ(1u, References().size());
    AcDbBlockReference* pRef = Open(References()[0]);
    ASSERT_NE(nullptr, pRef);
    EXPECT_TRUE(pRef->position().isEqualTo(AcGePoint3d(20, 20, 0)));
    // Unrotated, the arrow points up, so pointing it from 20,20 to 30,20 means a quarter turn
    // clockwise. The remainder accepts 270° as well as -90°.
    EXPECT_NEAR(0.0, std::remainder(pRef->rotation() + AcGe::kPi / 2, 2 * AcGe::kPi), 1e-9)
        << "pointing east turns the arrow by −90°";
    pRef->close();

    // Here the second answer is no point at all, and the symbol must still be placed, with
    // rotation 0.
    ASSERT_TRUE(Run({L"K37_ZBZ", L"40,40", L"abc"}));
    ASSERT_EQ(2u, References().size());
    pRef = Open(References()[1]);
    ASSERT_NE(nullptr, pRef);
    EXPECT_DOUBLE_EQ(0.0, pRef->rotation()) << "a typed text points it up";
    pRef->close();
    ASSERT_TRUE(Run({L"K37_ZBZ", L"<esc>"}));
    EXPECT_EQ(2u, References().size());
}

// Adds nothing to the session; a suite of its own spares the region tests the copying of block
// drawings.
class Regions : public AnnotationSession {};

AcDbObjectId Circle(double x, double r)
{
    return Append(new AcDbCircle(AcGePoint3d(x, 0, 0), AcGeVector3d::kZAxis, r));
}

// Opening without permission for erased objects fails once an object has been erased, which is how
// the test sees that a source curve was consumed.
bool Exists(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    pEnt->close();
    return true;
}

TEST_F(Regions, SubtractionOfOverlappingCirclesAndAnOpenCurveThatStays)
{
    // Each circle passes through the other's centre, the case for which the overlap has the simple
    // formula used below.
    const AcDbObjectId a = Circle(0, 10), b = Circle(10, 10);
    AcDbPolyline* pOpen = new AcDbPolyline(2);
    pOpen->addVertexAt(0, AcGePoint2d(0, 50));
    pOpen->addVertexAt(1, AcGePoint2d(10, 50));
    const AcDbObjectId open = Append(pOpen);
    AcDbObjectIdArray ids;
    ids.append(a);
    // The open polyline stands between the two circles, so the routine must pass over it and still
    // reach the second one.
    ids.append(open);
    ids.append(b);
    AcDbObjectId region;
    RegionBoolean(ids, AcDb::kBoolSubtract, region, 1);
    ASSERT_FALSE(region.isNull());
    AcDbRegion* pRegion = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pRegion, region, AcDb::kForRead));
    double area = 0;
    pRegion->getArea(area);
    pRegion->close();
    // Two circles of radius r at distance r overlap in (2π/3 − √3/2) r².
    const double circle = AcGe::kPi * 100, lens = (2 * AcGe::kPi / 3 - std::sqrt(3.0) / 2) * 100;
    // The circle has about 314.16 and the overlap about 122.84, leaving 191.32. The tolerance is
    // one percent of the circle, about 3.14.
    EXPECT_NEAR(circle - lens, area, circle * 0.01);
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_TRUE(Exists(open)) << "the open polyline gave no region and stays";

    // Starts from a valid id, so that a call which cleared or replaced it would be noticed.
    AcDbObjectId untouched = region;
    AcDbObjectIdArray none;
    none.append(open);
    RegionBoolean(none, AcDb::kBoolUnite, untouched, 1);
    EXPECT_EQ(region, untouched) << "no region, no change to the id";
}

}  // namespace
