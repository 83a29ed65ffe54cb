// The bus bay: values, attaching to a road, its outlines along the road or stand-alone, filing.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/hostonly/AcGiRecorder.h"

namespace {

// Checks the bay's outlines against coordinates worked out by hand, then its round trip through
// in-memory filers. For the geometry, a bay is given its point and lengths, optionally linked to a
// road, appended to the drawing, drawn and exploded; the polylines that come out are reduced to
// vertices and compared within a small tolerance. Drawing has to come before exploding, because
// that is when the outlines are built. The exploded entities belong to the test, which deletes
// them.
std::vector<AcGePoint2d> Vertices(const AcDbVoidPtrArray& items, int i)
{
    std::vector<AcGePoint2d> pts;
    // An item that is no polyline casts to null and yields an empty list, so the size check in
    // ExpectPoints reports it instead of a crash.
    const AcDbPolyline* p = AcDbPolyline::cast(static_cast<AcRxObject*>(items[i]));
    for (unsigned int k = 0; p && k < p->numVerts(); ++k) {
        AcGePoint2d pt;
        p->getPointAt(k, pt);
        pts.push_back(pt);
    }
    return pts;
}

void ExpectPoints(const std::vector<AcGePoint2d>& got, std::vector<AcGePoint2d> want)
{
    // The sizes must agree before want is indexed. A failure here leaves only this helper; the
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_LT(got[i].distanceTo(want[i]), 1e-6)
            << i << ": " << got[i].x << "," << got[i].y << " want " << want[i].x << "," << want[i].y;
}

// Draws the bay (open for read) and hands out its outlines.
AcDbVoidPtrArray DrawnOutlines(AcDbObjectId bayId, AcGePoint3d* insert = nullptr)
{
    AcDbObjectPointer<VOVOCarGang> bay(bayId, AcDb::kForRead);
    AcGiRecorder rec;
    rec.drawTop(bay.object());
    AcDbVoidPtrArray outlines;
    bay->explode(outlines);
    // Read after the draw, so the caller sees the final position, including a move onto the kerb.
    if (insert) bay->ptInsert(*insert);
    return outlines;
}

AcDbObjectId AddBayOn(AcDbObjectId roadId, double x, double y, bool left = true)
{
    VOVOCarGang* pBay = new VOVOCarGang();
    pBay->set(AcGePoint3d(x, y, 0), 5, 10, 5, 3);
    pBay->setBLeft(left);
    // The link comes after the point is set, since a road is taken only when the point lies along
    // it. With the default point the outcome would not depend on x and y.
    pBay->setRoadIdNew(roadId);
    return Append(pBay);
}

}  // namespace

TEST_F(RoadSession, BayDefaultsAndCopies)
{
    VOVOCarGang bay;
    AcGePoint3d pt;
    double l1, l2, l3, w;
    bay.get(pt, l1, l2, l3, w);
    EXPECT_EQ(l1, 5.0);
    EXPECT_EQ(l2, 10.0);
    EXPECT_EQ(l3, 5.0);
    EXPECT_EQ(w, 3.9);
    int left = 0;
    bay.bLeft(left);
    EXPECT_EQ(left, 1);
    bay.set(AcGePoint3d(1, 2, 0), 1, 2, 3, 4);
    AcGiRecorder rec;
    rec.drawTop(&bay);
    // Copied after the draw, when the original already holds two outlines, so an empty result from
    // the copy shows that they were not carried over.
    VOVOCarGang copy(bay);
    copy.get(pt, l1, l2, l3, w);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(1, 2, 0)));
    EXPECT_EQ(w, 4.0);
    AcDbVoidPtrArray outlines;
    copy.explode(outlines);
    EXPECT_EQ(outlines.length(), 0) << "a copy starts without the other's outlines";
    // The list is still empty from the copy, so the length of 2 counts the original's outlines
    // alone.
    bay.explode(outlines);
    EXPECT_EQ(outlines.length(), 2);
    DeleteEntities(outlines);
    EXPECT_EQ(bay.viewportDrawLogicalFlags(nullptr), 0u);
    EXPECT_STREQ(VOVOCarGang::desc()->dxfName(), L"VX_CARGANG");
}

TEST_F(RoadSession, BayMidRoadPushesBothEdgesOut)
{
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    // The left bay starts 1 outside the kerb at y = 7 and the right one 1 inside the kerb at y =
    // -7, so a correction is needed in both directions.
    AcDbObjectId left = AddBayOn(roadId, 50, 8);
    AcDbObjectId right = AddBayOn(roadId, 40, -6, false);
    AcGePoint3d insert;
    AcDbVoidPtrArray outlines = DrawnOutlines(left, &insert);
    ASSERT_EQ(outlines.length(), 2);
    EXPECT_TRUE(insert.isEqualTo(AcGePoint3d(50, 7, 0))) << "the bay moves onto the kerb";
    // The lengths 5 + 10 + 5 make 20, centred on x = 50, hence 40 to 60. Each slope takes 5 along
    // the road and climbs the width of 3, from 7 to 10.
    ExpectPoints(Vertices(outlines, 0), {{40, 7}, {45, 10}, {55, 10}, {60, 7}});
    // The second outline repeats the first, 2 further out.
    ExpectPoints(Vertices(outlines, 1), {{40, 9}, {45, 12}, {55, 12}, {60, 9}});
    DeleteEntities(outlines);
    outlines = DrawnOutlines(right);
    ASSERT_EQ(outlines.length(), 2);
    // On the right side the same shape is mirrored: centred on x = 40 it runs from 30 to 50 and
    // goes down from -7 to -10.
    ExpectPoints(Vertices(outlines, 0), {{30, -7}, {35, -10}, {45, -10}, {50, -7}});
    DeleteEntities(outlines);
}

TEST_F(RoadSession, BayWithoutAUsableRoadStandsAlone)
{
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    // Near an end the stretch would leave the edge; with a null road there is no edge at all.
    VOVOCarGang* pNear = new VOVOCarGang();
    // Half of the total length is 10, so from x = 5 the bay would start at -5, before the road's
    // start at 0.
    pNear->set(AcGePoint3d(5, 7, 0), 5, 10, 5, 3);
    pNear->setRoadId(roadId);
    AcDbObjectId nearEnd = Append(pNear);
    VOVOCarGang* pFree = new VOVOCarGang();
    pFree->set(AcGePoint3d(5, 7, 0), 5, 10, 5, 3);
    AcDbObjectId free = Append(pFree);
    for (AcDbObjectId id : {nearEnd, free}) {
        AcGePoint3d insert;
        AcDbVoidPtrArray outlines = DrawnOutlines(id, &insert);
        ASSERT_EQ(outlines.length(), 2);
        ExpectPoints(Vertices(outlines, 0), {{-5, 7}, {0, 10}, {10, 10}, {15, 7}});
        // Standing alone, the second outline lies 3 further out, not 2 as along a road.
        ExpectPoints(Vertices(outlines, 1), {{-5, 10}, {0, 13}, {10, 13}, {15, 10}});
        EXPECT_TRUE(insert.isEqualTo(AcGePoint3d(5, 7, 0)));
        DeleteEntities(outlines);
    }
}

TEST_F(RoadSession, BayTakesARoadOnlyAlongIt)
{
    AcDbObjectId roadId = Append(MakeRoad({{0, 0}, {100, 0}}));
    AcDbObjectId lineId = Append(MakePline({{0, 0}, {1, 0}}));
    VOVOCarGang bay;
    // The point is 20 past the road's end. The call still answers eOk, so only reading roadId back
    // tells whether the link was made.
    bay.setPtInsert(AcGePoint3d(120, 7, 0));
    EXPECT_EQ(bay.setRoadIdNew(roadId), Acad::eOk);
    AcDbObjectId link;
    bay.roadId(link);
    EXPECT_TRUE(link.isNull());
    EXPECT_EQ(bay.setRoadIdNew(lineId), Acad::eOk);
    // Moved to x = 30, within the road's 100, the bay accepts the road it refused before.
    bay.setPtInsert(AcGePoint3d(30, 7, 0));
    bay.setRoadIdNew(roadId);
    bay.roadId(link);
    EXPECT_EQ(link, roadId);
}

TEST_F(RoadSession, BayFiling)
{
    VOVOCarGang bay;
    // The values differ from one another and from the defaults, so fields filed in the wrong order
    // or not read at all would show up.
    bay.set(AcGePoint3d(1, 2, 3), 1.5, 2.5, 3.5, 4.5);
    bay.setBLeft(0);
    bay.setNRxdHatchColor(-2);
    bay.setBHatch(1);
    AcDbDwgMemoryFiler filer;
    ASSERT_EQ(bay.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VOVOCarGang back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    AcGePoint3d pt;
    double l1, l2, l3, w;
    back.get(pt, l1, l2, l3, w);
    EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(l3, 3.5);
    int flag = 1;
    back.bLeft(flag);
    EXPECT_EQ(flag, 0);
    Adesk::Int16 colour = 0;
    back.nRxdHatchColor(colour);
    EXPECT_EQ(colour, -2);

    // After the base entity data only a version number is written. Version 0 is accepted with
    // nothing further to read, version 2 answers eMakeMeProxy, and in both cases the width keeps
    // its default of 3.9.
    for (Adesk::UInt16 version : {0, 2}) {
        AcDbDwgMemoryFiler other;
        bay.AcDbEntity::dwgOutFields(&other);
        other.writeUInt16(version);
        other.rewind();
        VOVOCarGang fresh;
        EXPECT_EQ(fresh.dwgInFields(&other), version == 2 ? Acad::eMakeMeProxy : Acad::eOk);
        fresh.dWidth(w);
        EXPECT_EQ(w, 3.9);
    }

    AcDbDxfMemoryFiler dxf;
    bay.dxfOutFields(&dxf);
    // The version, 1 under code 70, is the last item, so no bay values follow it. That is why the
    // bay read back has the default width 3.9 and not 4.5.
    EXPECT_EQ(dxf.items().back()->restype, 70);
    EXPECT_EQ(dxf.items().back()->resval.rint, 1);
    dxf.rewind();
    VOVOCarGang fromDxf;
    EXPECT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
    fromDxf.dWidth(w);
    EXPECT_EQ(w, 3.9);

    AcDbDxfMemoryFiler wrong;
    bay.AcDbEntity::dxfOutFields(&wrong);
    // The subclass marker is right but a real under code 40 stands where the version is expected.
    // The reader must stop there with an error status and leave its message in the filer.
    resbuf marker{nullptr, 100, {}};
    marker.resval.rstring = const_cast<ACHAR*>(L"VOVOCarGang");
    wrong.appendItem(marker);
    resbuf other{nullptr, 40, {}};
    other.resval.rreal = 1.0;
    wrong.appendItem(other);
    wrong.rewind();
    EXPECT_EQ(fromDxf.dxfInFields(&wrong), Acad::ErrorStatus(50));
    EXPECT_STREQ(wrong.errorMessage(), L"nError: expected object version group code 70");
}
