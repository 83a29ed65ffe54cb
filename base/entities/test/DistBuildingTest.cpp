// The building entity: values, outline and label point, grips, transforms and filing.
#include "base/entities/test/BuildingFixture.h"

#include <cstdlib>
#include <filesystem>

#include "base/app/BaseApp.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbProxy.h"
#include "db/AcDbCurves.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace {

class Buildings : public BaseSession {};

TEST_F(Buildings, AreasTypeAndTheOutlineThatIsRefused)
{
    std::unique_ptr<DistBuilding> b(Building(0, 0, 10, 20));
    double area = 0;
    b->getZdArea(area);
    EXPECT_DOUBLE_EQ(200, area);
    b->getJzArea(area);
    // The total is the ground area times the default six floors: 200 x 6 = 1200.
    EXPECT_DOUBLE_EQ(1200, area);
    // The pointer starts with a value that is not null, so the check below proves that the call
    // itself wrote the null.
    ACHAR* type = reinterpret_cast<ACHAR*>(1);
    b->getBldType(type);
    EXPECT_EQ(nullptr, type);
    b->setBldType(L"住宅");
    b->getBldType(type);
    EXPECT_STREQ(L"住宅", type);
    // The type comes back as a copy allocated for the caller, who frees it with std::free.
    std::free(type);
    // A null curve or a curve of another kind changes nothing.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0));
    EXPECT_EQ(Acad::eInvalidInput, b->set(nullptr));
    EXPECT_EQ(Acad::eInvalidInput, b->set(&line));
    b->getZdArea(area);
    EXPECT_DOUBLE_EQ(200, area);
}

TEST_F(Buildings, LabelPointSitsAtTheInnerUpperRightCorner)
{
    // The label lies 10 inside the upper and right edges, so 100 gives 90, and in the far row 60
    // and 40 give 50 and 30. An 8 by 8 outline has no room for an offset of 10, and the label
    // falls back to the centre at (4, 4).
    const struct {
        double x0, y0, w, h;
        bool clockwise;
        AcGePoint3d label;
    } rows[] = {
        {0, 0, 100, 100, false, {90, 90, 0}},
        {0, 0, 100, 100, true, {90, 90, 0}},
        // Far from the origin the offset is taken near it.
        {4.0e6, 3.0e6, 60, 40, false, {4.0e6 + 50, 3.0e6 + 30, 0}},
        // Too small for the inner offset: the centre.
        {0, 0, 8, 8, false, {4, 4, 0}},
    };
    for (const auto& row : rows) {
        std::unique_ptr<AcDbPolyline> outline(Rectangle(row.x0, row.y0, row.w, row.h));
        // Swapping vertices 1 and 3 reverses the direction while the rectangle stays the same, so
        // a label that followed the sign of the offset would land outside.
        if (row.clockwise) {
            AcGePoint2d p1, p3;
            outline->getPointAt(1, p1);
            outline->getPointAt(3, p3);
            outline->setPointAt(1, p3);
            outline->setPointAt(3, p1);
        }
        DistBuilding b;
        ASSERT_EQ(Acad::eOk, b.set(outline.get()));
        // A tolerance is used because the offset is computed and, for far outlines, moved to the
        // origin and back.
        EXPECT_TRUE(b.labelPoint().isEqualTo(row.label, AcGeTol())) << b.labelPoint().x << "," << b.labelPoint().y;
    }
}

TEST_F(Buildings, GripsMoveTheirVerticesOrTheLabel)
{
    std::unique_ptr<DistBuilding> b(Building(0, 0, 100, 100));
    AcArray<AcGePoint3d> grips;
    AcDbIntArray modes, ids;
    b->getGripPoints(grips, modes, ids);
    // Grips 0 to 3 are the vertices in order and grip 4 is the label point.
    ASSERT_EQ(5, grips.length());
    EXPECT_EQ(AcGePoint3d(90, 90, 0), grips[4]);
    // Moving two vertices at once shifts the right edge by 1.
    b->moveGripPointsAt(AcDbIntArray{1, 2}, AcGeVector3d(1, 0, 0));
    AcArray<AcGePoint3d> moved;
    b->getGripPoints(moved, modes, ids);
    EXPECT_EQ(AcGePoint3d(0, 0, 0), moved[0]);
    EXPECT_EQ(AcGePoint3d(101, 0, 0), moved[1]);
    EXPECT_EQ(AcGePoint3d(101, 100, 0), moved[2]);
    EXPECT_EQ(AcGePoint3d(0, 100, 0), moved[3]);
    // The label stays where it was although the right edge moved: a vertex grip does not place it
    // anew.
    EXPECT_EQ(AcGePoint3d(90, 90, 0), moved[4]);
    b->moveGripPointsAt(AcDbIntArray{4}, AcGeVector3d(0, -5, 0));
    AcArray<AcGePoint3d> label;
    b->getGripPoints(label, modes, ids);
    // In turn, the label grip leaves the outline alone.
    EXPECT_EQ(AcGePoint3d(101, 0, 0), label[1]);
    EXPECT_EQ(AcGePoint3d(90, 85, 0), label[4]);
}

TEST_F(Buildings, RefusedTransformsAreReportedAndChangeNothing)
{
    auto* outline = new AcDbPolyline();
    // A bulge of 1 is a half circle, so the two segments form a full circle of diameter 10.
    outline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    outline->addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    outline->setClosed(Adesk::kTrue);
    DistBuilding b;
    b.set(outline);
    delete outline;
    const AcGePoint3d before = b.labelPoint();
    AcGeMatrix3d stretch;
    // Doubling x alone would turn the arcs into parts of an ellipse, which a polyline cannot hold,
    // so the outline refuses this matrix.
    stretch(0, 0) = 2;
    EXPECT_NE(Acad::eOk, b.transformBy(stretch));
    // The label may move only once the outline has accepted the transform, otherwise the two would
    // drift apart here.
    EXPECT_EQ(before, b.labelPoint());
    EXPECT_EQ(Acad::eOk, b.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0))));
    EXPECT_EQ(before + AcGeVector3d(1, 2, 0), b.labelPoint());
}

TEST_F(Buildings, ListPrintsTheSevenLines)
{
    std::unique_ptr<DistBuilding> b(Building(0, 0, 10, 10));
    b->setBldType(L"商业");
    // The first call discards what was printed earlier, so the one below returns the output of
    // list alone.
    Transcript();
    b->list();
    EXPECT_EQ(L"\n                       DXFNAME: VX_BUILDING"
              L"\n                          图层: 0"
              L"\n                          层数: 6"
              L"\n                          层高: 3.00"
              L"\n                      女儿墙高: 1.00"
              L"\n                      基底高度: 0.00"
              L"\n                      建筑类型: 商业",
              Transcript());
}

// Every member but the defaults, through the drawing file.
TEST_F(Buildings, EveryMemberSurvivesTheDrawingFile)
{
    // A plain pointer, because the building passes to the database below and must not be deleted
    // here.
    DistBuilding* b = Building(0, 0, 30, 20);
    b->setScale(2);
    b->setLayerNum(11);
    b->setLayerHeight(2.9);
    b->setHatchColorIndex(5);
    b->setShadowColorIndex(8);
    b->setLayerLineColorIndex(3);
    b->setLineWidth(0.5);
    b->setWallHeight(1.5);
    b->setTextHeight(3.5);
    b->setOffsetDist(2.0);
    b->setShadowAngle(120);
    b->setShadowHeight(0.3);
    b->setSunDist(1.5);
    b->setFloorElevation(12.5);
    b->setShowLayer(1);
    b->setShowlayerText(0);
    b->setShowSubLine(1);
    b->setShowHatch(0);
    b->setShowShadow(1);
    b->setBldType(L"办公");
    b->setRadius(0.7);
    // The label is moved off the place that set gives it, from (20, 10) to (21, 11), so a label
    // merely recomputed from the outline on reading would be noticed.
    b->moveGripPointsAt(AcDbIntArray{4}, AcGeVector3d(1, 1, 0));
    const AcGePoint3d label = b->labelPoint();
    AcDbObjectId id;
    ASSERT_EQ(1, AddEntToDb(b, id));
    // The handle finds the building again in the second database; an object id is valid only in
    // the database it came from.
    const AcDbHandle handle = id.handle();
    const std::wstring path = hostsys::fromUtf8((m_root / "b.dwg").string());
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->saveAs(path.c_str(), false));

    // Built without the default contents, as readDwgFile expects of the database it fills.
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, db.readDwgFile(path.c_str()));
    AcDbObjectId back;
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(back, false, handle));
    AcDbObjectPointer<DistBuilding> r(back, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, r.openStatus());
    Adesk::UInt16 u = 0;
    double d = 0;
    int flag = 0;
    EXPECT_EQ(2, r->getScale());
    r->getLayerNum(u);
    EXPECT_EQ(11, u);
    r->getLayerHeight(d);
    EXPECT_EQ(2.9, d);
    r->getHatchColorIndex(u);
    EXPECT_EQ(5, u);
    r->getShadowColorIndex(u);
    EXPECT_EQ(8, u);
    EXPECT_EQ(3, r->getLayerLineColorIndex());
    // Getters of the same signature are called through member pointers. Each value differs from
    // the one before it, so a getter that left d untouched would fail its row.
    const struct {
        Acad::ErrorStatus (DistBuilding::*get)(double&) const;
        double value;
    } reals[] = {{&DistBuilding::getLineWidth, 0.5},   {&DistBuilding::getWallHeight, 1.5},
                 {&DistBuilding::getTextHeight, 3.5},  {&DistBuilding::getOffsetDist, 2.0},
                 {&DistBuilding::getShadowAngle, 120}, {&DistBuilding::getShadowHeight, 0.3},
                 {&DistBuilding::getSunDist, 1.5},     {&DistBuilding::getFloorElevation, 12.5},
                 {&DistBuilding::getRadius, 0.7}};
    for (const auto& row : reals) {
        ((*r).*row.get)(d);
        EXPECT_EQ(row.value, d);
    }
    // The values alternate and flag starts at 0, so here too a getter that writes nothing is
    // caught.
    const struct {
        Acad::ErrorStatus (DistBuilding::*get)(int&) const;
        int value;
    } flags[] = {{&DistBuilding::getShowLayer, 1},
                 {&DistBuilding::getShowLayerText, 0},
                 {&DistBuilding::getShowSubLine, 1},
                 {&DistBuilding::getShowHatch, 0},
                 {&DistBuilding::getShowShadow, 1}};
    for (const auto& row : flags) {
        ((*r).*row.get)(flag);
        EXPECT_EQ(row.value, flag);
    }
    ACHAR* type = nullptr;
    r->getBldType(type);
    EXPECT_STREQ(L"办公", type);
    std::free(type);
    r->getZdArea(d);
    EXPECT_DOUBLE_EQ(600, d);
    EXPECT_EQ(label, r->labelPoint());
}

// A record of the first version has no scale and floor-line colour: the new entity's values stay.
TEST_F(Buildings, VersionOneRecordsAndOtherVersions)
{
    std::unique_ptr<DistBuilding> source(Building(0, 0, 10, 10));
    source->setLayerNum(4);
    // The current record serves as the source: its items are read one by one and written to v1,
    // leaving out the two that version 1 lacks.
    AcDbDwgMemoryFiler full;
    source->dwgOutFields(&full);
    // The same record without items 2 and 3, and with version 1.
    AcDbDwgMemoryFiler v1, v3;
    source->AcDbEntity::dwgOutFields(&v1);
    source->AcDbEntity::dwgOutFields(&v3);
    full.rewind();
    {
        // A throwaway building reads the AcDbEntity part, which moves the filer on to the version
        // item.
        DistBuilding skip;
        skip.AcDbEntity::dwgInFields(&full);
    }
    Adesk::UInt16 version = 0;
    double scale = 0;
    Adesk::UInt16 color = 0;
    // These reads must follow the order in which the building writes. Version, scale and colour
    // are consumed here and not passed on to v1.
    full.readUInt16(&version);
    full.readDouble(&scale);
    full.readUInt16(&color);
    v1.writeUInt16(1);
    // This record ends right after its version, so the building has to refuse it on that number
    // before reading on.
    v3.writeUInt16(3);
    // The outline files itself as a whole polyline, so it is passed on through one instead of item
    // by item.
    AcDbPolyline outline;
    outline.dwgInFields(&full);
    outline.dwgOutFields(&v1);
    // The rest of the record as it is.
    while (full.peekKind() != AcDbDwgMemoryFiler::kNoItem) {
        switch (full.peekKind()) {
            case AcDbDwgMemoryFiler::kUInt16: {
                Adesk::UInt16 x;
                full.readUInt16(&x);
                v1.writeUInt16(x);
                break;
            }
            case AcDbDwgMemoryFiler::kDouble: {
                double x;
                full.readDouble(&x);
                v1.writeDouble(x);
                break;
            }
            case AcDbDwgMemoryFiler::kBoolean: {
                Adesk::Boolean x;
                full.readBoolean(&x);
                v1.writeBoolean(x);
                break;
            }
            case AcDbDwgMemoryFiler::kString: {
                std::wstring x;
                full.readString(x);
                v1.writeString(x.c_str());
                break;
            }
            case AcDbDwgMemoryFiler::kPoint3d: {
                AcGePoint3d x;
                full.readPoint3d(&x);
                v1.writePoint3d(x);
                break;
            }
            // FAIL leaves the test at once, so a half-copied record is never read. A new member
            // filed as another kind needs its own case above.
            default: FAIL() << "unexpected item kind " << int(full.peekKind());
        }
    }
    v1.rewind();
    DistBuilding old;
    ASSERT_EQ(Acad::eOk, old.dwgInFields(&v1));
    // Scale 1 and colour 1 are what the constructor set, since the record had nothing to replace
    // them with.
    EXPECT_EQ(1.0, old.getScale());
    EXPECT_EQ(1, old.getLayerLineColorIndex());
    Adesk::UInt16 floors = 0;
    old.getLayerNum(floors);
    // The floor count is filed behind the outline, so getting 4 back shows that reading stayed in
    // step after the two items left out.
    EXPECT_EQ(4, floors);
    double area = 0;
    old.getZdArea(area);
    EXPECT_DOUBLE_EQ(100, area);
    v3.rewind();
    DistBuilding newer;
    EXPECT_EQ(Acad::eMakeMeProxy, newer.dwgInFields(&v3));
}

// base unloaded with a building in the drawing: a proxy keeps it; base back, it reads as itself.
TEST_F(Buildings, UnloadingBaseKeepsBuildingsAsProxies)
{
    DistBuilding* b = Building(0, 0, 10, 20);
    // Nine floors instead of the default six, so the value read at the end can only come from the
    // record.
    b->setLayerNum(9);
    AcDbObjectId id;
    ASSERT_EQ(1, AddEntToDb(b, id));
    const AcDbHandle handle = id.handle();
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    {
        // The block closes the proxy before the drawing is saved.
        AcDbObjectPointer<AcDbProxyEntity> proxy(id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, proxy.openStatus());
        EXPECT_STREQ(L"DistBuilding", proxy->originalClassName());
    }
    const std::wstring path = hostsys::fromUtf8((m_root / "p.dwg").string());
    // The drawing is saved while base is unloaded, so the file gets the building's data from the
    // proxy.
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->saveAs(path.c_str(), false));
    // base has to be back before the file is read, or the building would come in as a proxy again.
    // It also leaves base loaded for the tests that follow.
    ASSERT_EQ(AcRx::kRetOK, acrxEntryPoint(AcRx::kInitAppMsg, nullptr));
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, db.readDwgFile(path.c_str()));
    AcDbObjectId back;
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(back, false, handle));
    AcDbObjectPointer<DistBuilding> r(back, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, r.openStatus());
    Adesk::UInt16 floors = 0;
    r->getLayerNum(floors);
    EXPECT_EQ(9, floors);
    double area = 0;
    r->getZdArea(area);
    // The area of 10 x 20 shows that the outline came through the proxy along with the plain
    // values.
    EXPECT_DOUBLE_EQ(200, area);
}

}  // namespace
