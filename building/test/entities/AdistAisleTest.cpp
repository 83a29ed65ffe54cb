// The walkway entity: its display curves and explode, filing through the drawing file, DXF and the memory
// filers, the inner curve's class checks, derived curves, properties, proxies at class removal and the curve
// protocol's conformance suite on a walkway over a bulged polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "building/entities/AdistAisle.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "ge/AcGeConstants.h"
#include "gi/hostonly/AcGiRecorder.h"
#include "sys/Utf8.h"
#include "testsupport/CurveConformance.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

namespace {

// A curve class the walkway's reader does not know once it is removed.
class AcDbFoo : public AcDbPolyline {
public:
    // Gives the class its own descriptor, which the fixture registers and the proxy test removes
    // in the middle of its run.
    ACRX_DECLARE_MEMBERS(AcDbFoo);
};
ACRX_DXF_DEFINE_MEMBERS(AcDbFoo, AcDbPolyline, 29, 6, 0, FOO, Test)

AcDbPolyline* Path(std::initializer_list<AcGePoint2d> points, double bulge = 0)
{
    // Returned as a raw pointer that nobody here deletes: the callers hand it to a walkway through
    // setCurvePtr.
    auto* path = new AcDbPolyline();
    unsigned int i = 0;
    for (const AcGePoint2d& p : points) path->addVertexAt(i++, p, bulge);
    return path;
}

// The caller has to own the result, either in a unique_ptr or by adding it to the database, which
// then owns it.
AdistAisle* Walkway(std::initializer_list<AcGePoint2d> points)
{
    auto* aisle = new AdistAisle();
    aisle->setCurvePtr(Path(points));
    return aisle;
}

// Owns the entities a curve call returns in its array, so they are deleted even when a failed
// ASSERT leaves the test early. It also serves for offset and split results, as none of these are
// added to a database.
struct Explode {
    AcDbVoidPtrArray pieces;
    ~Explode()
    {
        for (void* p : pieces) delete static_cast<AcDbEntity*>(p);
    }
};

// Answers -1 for anything that is not a walkway, so comparing with an expected width checks the
// class as well. The flag picks the ylWidth value when true and the hlWidth value when false.
double WidthOf(const AcDbObject* obj, bool walkway)
{
    double w = 0;
    const auto* aisle = AdistAisle::cast(obj);
    if (aisle == nullptr) return -1;
    walkway ? aisle->getylWidth(w) : aisle->gethlWidth(w);
    return w;
}

class Walkways : public DbFixture {
protected:
    // The hierarchy is rebuilt after both rxInit calls, as casts and class checks on new classes
    // depend on it.
    void SetUp() override
    {
        DbFixture::SetUp();
        AdistAisle::rxInit();
        AcDbFoo::rxInit();
        acrxBuildClassHierarchy();
    }
    // Deleting the class leaves gpDesc pointing at a dead descriptor, so it is cleared at once. A
    // test that removes AcDbFoo itself must register it again before it ends, because desc() is
    // used here.
    void TearDown() override
    {
        deleteAcRxClass(AcDbFoo::desc());
        AcDbFoo::gpDesc = nullptr;
        DbFixture::TearDown();
    }
};

}  // namespace

TEST_F(Walkways, DefaultWalkwayShowsFourParallelLinesAndExplodesIntoThem)
{
    std::unique_ptr<AdistAisle> aisle(Walkway({{0, 0}, {100, 0}}));
    double w = 0, h = 0;
    aisle->getylWidth(w);
    aisle->gethlWidth(h);
    EXPECT_EQ(w, 20.0);
    EXPECT_EQ(h, 2.0);
    Explode e;
    ASSERT_EQ(Acad::eOk, aisle->explode(e.pieces));
    ASSERT_EQ(e.pieces.length(), 4);
    // In the order W/2 - w, W/2, w - W/2, -W/2: each at the inner curve's own offset of that distance.
    const double distances[] = {8, 10, -8, -10};
    for (int i = 0; i < 4; ++i) {
        auto* piece = AcDbCurve::cast(static_cast<AcDbEntity*>(e.pieces[i]));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(AdistAisle::cast(piece), nullptr) << "exploding gives plain curves";
        AcDbVoidPtrArray own;
        // The expected curve comes from the inner polyline itself, so the test does not fix which
        // side a positive distance lies on. The checks on y below use absolute values for the same
        // reason.
        ASSERT_EQ(Acad::eOk, aisle->curvePtr()->getOffsetCurves(distances[i], own));
        std::unique_ptr<AcDbCurve> expected(static_cast<AcDbCurve*>(own[0]));
        AcGePoint3d a, b, c, d;
        piece->getStartPoint(a);
        piece->getEndPoint(b);
        expected->getStartPoint(c);
        expected->getEndPoint(d);
        EXPECT_LT(a.distanceTo(c), 1e-9) << i;
        EXPECT_LT(b.distanceTo(d), 1e-9) << i;
        EXPECT_NEAR(std::fabs(a.y), std::fabs(distances[i]), 1e-9) << i;
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_NEAR(b.distanceTo(a), 100, 1e-9);
    }
    AcGiRecorder rec;
    EXPECT_TRUE(rec.drawTop(aisle.get()));
    // Drawing gives one primitive for each exploded piece.
    EXPECT_EQ(rec.primitives().size(), 4u);
}

TEST_F(Walkways, ShortPathsDrawNothing)
{
    struct Case {
        const char* what;
        // The last case has two vertices 0.00005 apart, which must count as coincident although
        // they are not equal.
        std::initializer_list<AcGePoint2d> points;
    } cases[] = {{"no vertex", {}}, {"one vertex", {{5, 5}}}, {"two coincident vertices", {{5, 5}, {5.00005, 5}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<AdistAisle> aisle(Walkway(c.points));
        Explode e;
        // Nothing to explode is still a success, with an empty array.
        EXPECT_EQ(Acad::eOk, aisle->explode(e.pieces));
        EXPECT_EQ(e.pieces.length(), 0);
        AcGiRecorder rec;
        EXPECT_FALSE(rec.drawTop(aisle.get()));
        EXPECT_TRUE(rec.primitives().empty());
    }
}

TEST_F(Walkways, DrawingFileKeepsWidthsAndPathDxfKeepsThePathOnly)
{
    AdistAisle* aisle = Walkway({{0, 0}, {30, 0}, {30, 40}});
    aisle->setylWidth(7);
    aisle->sethlWidth(1.5);
    aisle->setColorIndex(3);
    // The handle is what identifies the walkway from here on, since pointers and object ids do not
    // survive reopening the drawing.
    const AcDbHandle handle = addToModelSpace(aisle).handle();
    const std::wstring dxf = hostsys::fromUtf8(testFile("walkway.dxf").string());
    // Written before the drawing is reopened, so the DXF comes from the walkway as built and not
    // from one already read back.
    ASSERT_EQ(Acad::eOk, db()->dxfOut(dxf.c_str()));
    saveAndReopen();
    // Looks the walkway up by handle on each call, because the database contents have been
    // replaced in between. A failed ASSERT inside leaves only this lambda.
    auto check = [&](double w, double h) {
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
        AcDbObjectPointer<AdistAisle> back(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, back.openStatus());
        EXPECT_EQ(WidthOf(back.object(), true), w);
        EXPECT_EQ(WidthOf(back.object(), false), h);
        EXPECT_EQ(back->numVerts(), 3u);
        AcGePoint3d p;
        EXPECT_EQ(Acad::eOk, back->getPointAt(2, p));
        EXPECT_EQ(p, AcGePoint3d(30, 40, 0));
        EXPECT_EQ(back->colorIndex(), 3);
        EXPECT_EQ(back->curvePtr()->colorIndex(), 3) << "the inner curve takes the walkway's properties";
    };
    check(7, 1.5);
    ASSERT_EQ(Acad::eOk, db()->dxfIn(dxf.c_str())) << suite::Utf8(db()->fileErrorMessage());
    // The widths are not in the DXF, so a walkway read from it has the defaults 20 and 2, while
    // path and colour are as before.
    check(20, 2);
}

TEST_F(Walkways, DwgRecordVersionsAndIdTranslation)
{
    std::unique_ptr<AdistAisle> aisle(Walkway({{0, 0}, {10, 0}}));
    aisle->setylWidth(7);
    {
        AcDbDwgMemoryFiler filer;
        ASSERT_EQ(Acad::eOk, aisle->dwgOutFields(&filer));
        // Kept to show further down that the id-translation record is shorter than this full one.
        const auto kinds = filer.kinds();
        filer.rewind();
        AdistAisle back;
        ASSERT_EQ(Acad::eOk, back.dwgInFields(&filer));
        // The reader must take exactly what the writer put out: an item left over would shift
        // everything filed after it.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(WidthOf(&back, true), 7);
        EXPECT_EQ(back.numVerts(), 2u);

        // With the id-translation filer only the entity part goes through.
        AcDbDwgMemoryFiler xlate(AcDb::kIdXlateFiler);
        ASSERT_EQ(Acad::eOk, aisle->dwgOutFields(&xlate));
        AcDbDwgMemoryFiler entityPart;
        // The qualified call writes the base class part alone. Equal item counts then show that
        // the walkway added nothing of its own.
        aisle->AcDbEntity::dwgOutFields(&entityPart);
        EXPECT_EQ(xlate.kinds().size(), entityPart.kinds().size());
        EXPECT_LT(xlate.kinds().size(), kinds.size());
        xlate.rewind();
        // A colour unlike the filed one, so the check below can only pass if reading sets it again
        // on the inner curve too.
        back.setColorIndex(5);
        ASSERT_EQ(Acad::eOk, back.dwgInFields(&xlate));
        EXPECT_EQ(back.numVerts(), 2u) << "the inner curve is kept";
        EXPECT_EQ(back.curvePtr()->colorIndex(), aisle->colorIndex()) << "and takes the entity's properties";
    }
    // A newer record asks to stay a proxy; a damaged one stops at the filer's error.
    AcDbDwgMemoryFiler newer;
    aisle->AcDbEntity::dwgOutFields(&newer);
    // Records are built by hand here: the entity part, then the version number. Version 1 is read,
    // and 2 counts as newer.
    newer.writeInt16(2);
    newer.rewind();
    AdistAisle back;
    EXPECT_EQ(Acad::eMakeMeProxy, back.dwgInFields(&newer));
    AcDbDwgMemoryFiler cut;
    aisle->AcDbEntity::dwgOutFields(&cut);
    cut.writeInt16(1);
    // One double and then the end of the record: the reader gets a 3 but nothing after it. The
    // width staying at 20 shows that values are taken over only once the whole record has been
    // read.
    cut.writeDouble(3);
    cut.rewind();
    EXPECT_NE(Acad::eOk, back.dwgInFields(&cut));
    EXPECT_EQ(WidthOf(&back, true), 20) << "nothing taken from a damaged record";
    // A new walkway already has an inner curve, one without vertices.
    EXPECT_EQ(back.numVerts(), 0u);
}

TEST_F(Walkways, DxfRecordMarkersAndVersion)
{
    std::unique_ptr<AdistAisle> aisle(Walkway({{0, 0}, {10, 0}}));
    const std::string groups = DxfGroupsOf(aisle.get(), db());
    // After the class marker come the version, the inner curve's class name and the start of the
    // embedded object. The cases below each break this sequence at one point.
    EXPECT_NE(groups.find("100=AdistAisle\n70=1\n301=AcDbPolyline\n101=Embedded Object\n"), std::string::npos)
        << groups;
    struct Case {
        const char* what;
        // Lambdas without captures convert to plain function pointers, so each case can carry its
        // own writer.
        void (*write)(AcDbDxfFiler*);
        Acad::ErrorStatus expected;
    } cases[] = {
        {"no subclass marker", [](AcDbDxfFiler* f) { f->writeInt16(AcDb::kDxfInt16, 1); }, Acad::eBadDxfSequence},
        {"version 2",
         [](AcDbDxfFiler* f) {
             f->writeString(AcDb::kDxfSubclass, L"AdistAisle");
             f->writeInt16(AcDb::kDxfInt16, 2);
         },
         Acad::eMakeMeProxy},
        {"no embedded object",
         [](AcDbDxfFiler* f) {
             f->writeString(AcDb::kDxfSubclass, L"AdistAisle");
             f->writeInt16(AcDb::kDxfInt16, 1);
             f->writeString(AcDb::DxfCode(301), L"AcDbPolyline");
         },
         Acad::eBadDxfSequence},
        {"unknown inner class",
         [](AcDbDxfFiler* f) {
             f->writeString(AcDb::kDxfSubclass, L"AdistAisle");
             f->writeInt16(AcDb::kDxfInt16, 1);
             f->writeString(AcDb::DxfCode(301), L"AcDbNoSuchCurve");
             f->writeEmbeddedObjectStart();
         },
         Acad::eMakeMeProxy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbDxfMemoryFiler filer;
        // The entity part is written properly in each case, so the error can only come from the
        // walkway's own groups.
        aisle->AcDbEntity::dxfOutFields(&filer);
        c.write(&filer);
        filer.rewind();
        AdistAisle back;
        EXPECT_EQ(c.expected, back.dxfInFields(&filer));
        // A refused record must not leave the walkway without an inner curve.
        EXPECT_NE(back.curvePtr(), nullptr);
    }
}

// A filed inner class that is unknown, or the walkway itself, leaves the record a proxy, never a walkway
// without inner curve.
TEST_F(Walkways, InnerClassThatCannotBeMadeKeepsAProxy)
{
    // The two names fail in different ways: AcDbFoo is no longer registered when the file is read,
    // while AdistAisle is registered but not accepted as an inner curve.
    for (const wchar_t* inner : {L"AcDbFoo", L"AdistAisle"}) {
        SCOPED_TRACE(hostsys::toUtf8(inner));
        AcDbHandle handle;
        {
            auto* aisle = new AdistAisle();
            if (std::wstring(inner) == L"AcDbFoo") {
                auto* foo = new AcDbFoo();
                foo->addVertexAt(0, AcGePoint2d(0, 0));
                foo->addVertexAt(1, AcGePoint2d(5, 0));
                aisle->setCurvePtr(foo);
            } else {
                // A walkway whose inner curve is itself a walkway.
                aisle->setCurvePtr(Walkway({{0, 0}, {5, 0}}));
            }
            handle = addToModelSpace(aisle).handle();
            ASSERT_EQ(Acad::eOk, db()->saveAs(hostsys::fromUtf8(testFile("inner.dwg").string()).c_str(), false));
        }
        reopen("inner.dwg");
        if (std::wstring(inner) == L"AcDbFoo") {
            // Has to happen before the reopen below, since that is when the filed class name is
            // looked up.
            deleteAcRxClass(AcDbFoo::desc());
            AcDbFoo::gpDesc = nullptr;
        }
        reopen("inner.dwg");
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
        // The proxy stands for the outer walkway, not for the inner class that could not be made.
        EXPECT_STREQ(proxy->originalClassName(), L"AdistAisle");
        proxy.close();
        // TearDown deletes AcDbFoo through its descriptor, so the class has to be there again. In
        // the second pass it was never removed, and the call repeats the one in SetUp.
        AcDbFoo::rxInit();
        acrxBuildClassHierarchy();
    }
}

TEST_F(Walkways, DerivedCurvesAreWalkwaysOfTheSameWidths)
{
    std::unique_ptr<AdistAisle> aisle(Walkway({{0, 0}, {100, 0}}));
    aisle->setylWidth(7);
    aisle->sethlWidth(1.5);
    // Checks class and widths together, as WidthOf gives -1 for a plain curve.
    auto expectWalkway = [](void* p) {
        auto* e = static_cast<AcDbEntity*>(p);
        EXPECT_EQ(WidthOf(e, true), 7);
        EXPECT_EQ(WidthOf(e, false), 1.5);
    };
    Explode offsets;
    ASSERT_EQ(Acad::eOk, aisle->getOffsetCurves(5, offsets.pieces));
    ASSERT_EQ(offsets.pieces.length(), 1);
    expectWalkway(offsets.pieces[0]);
    AcGePoint3d p;
    static_cast<AdistAisle*>(offsets.pieces[0])->getStartPoint(p);
    EXPECT_NEAR(std::fabs(p.y), 5, 1e-9);

    Explode halves;
    AcArray<AcGePoint3d> at;
    // Splitting the 100 long path at x = 40 leaves pieces of 40 and 60; the first is measured
    // below as the distance at its end parameter.
    at.append(AcGePoint3d(40, 0, 0));
    ASSERT_EQ(Acad::eOk, aisle->getSplitCurves(at, halves.pieces));
    ASSERT_EQ(halves.pieces.length(), 2);
    expectWalkway(halves.pieces[0]);
    expectWalkway(halves.pieces[1]);
    double len = 0, end = 0;
    static_cast<AdistAisle*>(halves.pieces[0])->getEndParam(end);
    static_cast<AdistAisle*>(halves.pieces[0])->getDistAtParam(end, len);
    EXPECT_NEAR(len, 40, 1e-9);

    AcDbEntity* moved = nullptr;
    ASSERT_EQ(Acad::eOk, aisle->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0)), moved));
    // The copy belongs to the caller and is in no database, so it is deleted here.
    std::unique_ptr<AcDbEntity> owned(moved);
    expectWalkway(moved);

    // Colour to both; reversing turns the inner curve round and answers its status.
    ASSERT_EQ(Acad::eOk, aisle->setColorIndex(3));
    EXPECT_EQ(aisle->curvePtr()->colorIndex(), 3);
    ASSERT_EQ(Acad::eOk, aisle->reverseCurve());
    aisle->getStartPoint(p);
    EXPECT_EQ(p, AcGePoint3d(100, 0, 0));
    // The extents are the inner curve's.
    AcDbExtents ext;
    ASSERT_EQ(Acad::eOk, aisle->getGeomExtents(ext));
    // Both corners have y = 0 although the sides are drawn up to 7/2 = 3.5 away from the path.
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(100, 0, 0));
}

TEST_F(Walkways, VertexOperationsAnswerThePolylinesStatus)
{
    // Needs no setCurvePtr, as a new walkway has an empty polyline that takes vertices at once.
    std::unique_ptr<AdistAisle> aisle(new AdistAisle());
    ASSERT_EQ(Acad::eOk, aisle->addVertexAt(0, AcGePoint2d(0, 0)));
    ASSERT_EQ(Acad::eOk, aisle->addVertexAt(1, AcGePoint2d(10, 0), 0.5));
    ASSERT_EQ(Acad::eOk, aisle->setPointAt(0, AcGePoint2d(1, 1)));
    double bulge = 0;
    ASSERT_EQ(Acad::eOk, aisle->getBulgeAt(1, bulge));
    EXPECT_EQ(bulge, 0.5);
    AcGePoint3d p;
    EXPECT_EQ(Acad::eOk, aisle->getPointAt(0, p));
    EXPECT_EQ(p, AcGePoint3d(1, 1, 0));
    // With two vertices, index 7 is past the end, and this is answered by a status and not by a
    // throw.
    EXPECT_NE(Acad::eOk, aisle->getPointAt(7, p));
    EXPECT_NE(Acad::eOk, aisle->removeVertexAt(7));
    EXPECT_EQ(Acad::eOk, aisle->removeLastPt());
    EXPECT_EQ(Acad::eOk, aisle->removeLastPt());
    EXPECT_EQ(aisle->numVerts(), 0u);
    // Two removals have emptied the path, so the third has nothing left and must report it.
    EXPECT_NE(Acad::eOk, aisle->removeLastPt());
    // A change the inner curve refuses is an internal fault.
    acrxClearAbortMessage();
    // Unlike the calls above, setPointAt aborts on a bad index. Index 4 does not exist, as the
    // path is empty by now.
    EXPECT_THROW(aisle->setPointAt(4, AcGePoint2d(0, 0)), AcRxAbortError);
    // The message is kept globally, so it is cleared before the throw, to keep an older one from
    // passing this check, and again after it for the tests that follow. A search at position 0
    // tests the prefix only.
    EXPECT_EQ(acrxLastAbortMessage().rfind(L"!DistAisle@", 0), 0u) << hostsys::toUtf8(acrxLastAbortMessage());
    acrxClearAbortMessage();
}

// The class goes with the module: walkways turn into proxies that keep their data, and come back as walkways
// with their widths once the class is registered again.
TEST_F(Walkways, ClassRemovalLeavesProxiesThatReadBackAsWalkways)
{
    AdistAisle* aisle = Walkway({{0, 0}, {50, 0}});
    aisle->setylWidth(7);
    const AcDbHandle handle = addToModelSpace(aisle).handle();
    // From here the walkway must be reached as a proxy, by handle; the typed pointer is not used
    // again.
    deleteAcRxClass(AdistAisle::desc());
    AdistAisle::gpDesc = nullptr;
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    {
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
        // Flags of 0 permit no editing operations on the proxy. The enclosing block closes it
        // before the drawing is saved.
        EXPECT_EQ(proxy->proxyFlags(), 0);
    }
    ASSERT_EQ(Acad::eOk, db()->saveAs(hostsys::fromUtf8(testFile("proxy.dwg").string()).c_str(), false));
    // Comes before the reopen, so the reader finds the class and makes walkways again. It also
    // leaves AdistAisle registered for later tests.
    AdistAisle::rxInit();
    acrxBuildClassHierarchy();
    reopen("proxy.dwg");
    ASSERT_EQ(Acad::eOk, db()->getAcDbObjectId(id, false, handle));
    AcDbObjectPointer<AdistAisle> back(id, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, back.openStatus());
    // The 7 went through a save made while the class was missing, so the proxy must have written
    // the walkway's data out unchanged.
    EXPECT_EQ(WidthOf(back.object(), true), 7);
    EXPECT_EQ(back->numVerts(), 2u);
}

namespace {

// A walkway over an open polyline of a straight leg and a half circle (bulge 1) of radius 5.
struct WalkwayCurve {
    // A bulge of 1 over the chord from x = 10 to 20 is a half circle of radius 5. The length is 10
    // + 5π and the area π·25/2 = 12.5π; the straight leg lies on the closing line and adds none.
    static suite::CurveCase make()
    {
        auto* path = new AcDbPolyline();
        path->addVertexAt(0, AcGePoint2d(0, 0));
        path->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
        path->addVertexAt(2, AcGePoint2d(20, 0));
        auto aisle = std::make_unique<AdistAisle>();
        aisle->setCurvePtr(path);
        return {std::move(aisle), 10 + 5 * AcGe::kPi, 12.5 * AcGe::kPi, false, AcGePoint3d(3, 4, 0)};
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Walkway, CurveConformance, ::testing::Types<WalkwayCurve>);
