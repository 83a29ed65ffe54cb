// The road's DWG record (version 2 out and in, version 1 in, newer as proxy, damaged data) and its DXF marker.
#include <gtest/gtest.h>

#include <memory>

#include "streetnet/test/RoadTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgMemoryFiler.h"
#include "db/AcDbOpen.h"
#include "db/hostonly/AcDbUndoFile.h"
#include "db/AcDbDxfMemoryFiler.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

// Every filed value of the road, in one comparable record.
struct Filed {
    std::vector<double> doubles;
    std::vector<int> ints;
    std::vector<AcDbObjectId> ids;
    AcGePoint3d startExtendPt;
    std::vector<double> path;
    // The vectors are compared by exact value, with no tolerance, since a binary round trip has to
    // return the same doubles. A differing number of openings, bays or vertices also makes two
    // records unequal.
    bool operator==(const Filed& o) const
    {
        return doubles == o.doubles && ints == o.ints && ids == o.ids && startExtendPt == o.startExtendPt &&
               path == o.path;
    }
};

// Collects the road's state through its public getters, one loop for each out-parameter type,
// because a braced list of member pointers needs a single type. A field newly added to the record
// has to be added here too, or the round-trip test will not notice its loss.
Filed Read(const Zph_Road& r)
{
    Filed f;
    double d;
    for (auto get :
         {&Zph_Road::dStartRadius, &Zph_Road::dEndRadius, &Zph_Road::dStartLtRadius, &Zph_Road::dStartRtRadius,
          &Zph_Road::dEndLtRadius, &Zph_Road::dEndRtRadius, &Zph_Road::dLeftJdcWidth, &Zph_Road::dRightJdcWidth,
          &Zph_Road::dLeftFJdcWidth, &Zph_Road::dRightFJdcWidth, &Zph_Road::dLeftGreenWidth,
          &Zph_Road::dRightGreenWidth, &Zph_Road::dMidGreenWidth, &Zph_Road::dLeftRxdWidth, &Zph_Road::dRightRxdWidth,
          &Zph_Road::dLeftHxWidth, &Zph_Road::dRightHxWidth}) {
        (r.*get)(d);
        f.doubles.push_back(d);
    }
    // The number of openings varies, so their values follow the 17 fixed widths and radii and
    // cannot shift them.
    f.doubles.insert(f.doubles.end(), r.fgDists().begin(), r.fgDists().end());
    int i;
    for (auto get : {&Zph_Road::bzxx, &Zph_Road::bbx, &Zph_Road::brxd, &Zph_Road::bhx, &Zph_Road::bDrawLhd,
                     &Zph_Road::bHatch, &Zph_Road::bStartLtArc, &Zph_Road::bStartRtArc, &Zph_Road::bEndLtArc,
                     &Zph_Road::bEndRtArc, &Zph_Road::getStartExtend}) {
        (r.*get)(i);
        f.ints.push_back(i);
    }
    Adesk::Int16 s;
    for (auto get : {&Zph_Road::NZxColor, &Zph_Road::NLhdColor, &Zph_Road::nXcdHatchColor, &Zph_Road::nRxdHatchColor,
                     &Zph_Road::nType, &Zph_Road::getXjType, &Zph_Road::getGripType}) {
        (r.*get)(s);
        f.ints.push_back(s);
    }
    Adesk::UInt16 u;
    for (auto get : {&Zph_Road::nXcdColor, &Zph_Road::nRxdColor, &Zph_Road::nHxColor, &Zph_Road::nBoardType}) {
        (r.*get)(u);
        f.ints.push_back(u);
    }
    AcDbObjectId id;
    for (auto get : {&Zph_Road::startLtId, &Zph_Road::startRtId, &Zph_Road::endLtId, &Zph_Road::endRtId,
                     &Zph_Road::roadNameId, &Zph_Road::rcdId, &Zph_Road::getSplitId}) {
        (r.*get)(id);
        f.ids.push_back(id);
    }
    AcDbObjectIdArray bays;
    // The bays come after the seven fixed links for the same reason.
    r.getCg(bays);
    for (const AcDbObjectId& bay : bays) f.ids.push_back(bay);
    r.getStartExtendPt(f.startExtendPt);
    AcDbPolyline path;
    r.getPathLine(path);
    // Each vertex adds three numbers: x, y and bulge. The closed flag and segment widths take no
    // part in the comparison.
    for (unsigned int k = 0; k < path.numVerts(); ++k) {
        AcGePoint2d pt;
        double bulge;
        path.getPointAt(k, pt);
        path.getBulgeAt(k, bulge);
        f.path.insert(f.path.end(), {pt.x, pt.y, bulge});
    }
    return f;
}

// A road with every field away from its default, three bays and two openings.
Zph_Road* Busy(const AcDbObjectId bays[3])
{
    // The first segment is an arc, so that a lost bulge shows up in the comparison.
    Zph_Road* r = MakeRoad({{0, 0, 0.25}, {50, 10}, {100, 0}});
    r->setNZxColor(-3);
    r->setNXcdColor(11);
    r->setNRxdColor(12);
    r->setNHxColor(13);
    r->setNLhdColor(-14);
    r->setNXcdHatchColor(-15);
    // 40000 does not fit a signed 16-bit value; less 65536 it is -25536, the same bit pattern. It
    // checks that large colour values survive filing with their sign.
    r->setNRxdHatchColor(40000 - 65536);
    r->setDStartRadius(1.5);
    r->setDEndRtRadius(2.5);
    r->setBEndLtArc(0);
    r->setBHatch(1);
    r->setDLeftJdcWidth(3.25);
    r->setDRightHxWidth(0.5);
    r->setNBoardType(3);
    r->setNType(9);
    r->setXjType(1);
    r->setGripType(0);
    r->setStartExtend(1);
    // Set to 1 on purpose although it is not filed: the round-trip test expects 0 after reading.
    r->setEndExtend(1);
    // This also moves the start of the path to x -5, so the filed path differs from the vertices
    // given above.
    r->extend(true, AcGePoint3d(-5, 0, 0));
    r->setStartLtId(bays[0]);
    r->setEndRtId(bays[1]);
    r->setRoadNameId(bays[2]);
    r->setSplitId(bays[0]);
    // The three ids must differ, since addCg ignores a bay that is already listed.
    for (int i = 0; i < 3; ++i) r->addCg(bays[i]);
    // The two openings do not touch, so they stay separate and give four values, the number that
    // the layout test expects.
    r->AddFgDists(0.1, 0.2);
    r->AddFgDists(0.5, 0.6);
    return r;
}

class RoadFiling : public RoadSession {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the bays are appended to a drawing.
        RoadSession::SetUp();
        for (AcDbObjectId& bay : m_bays) bay = Append(new VOVOCarGang());
    }
    AcDbObjectId m_bays[3];
};

}  // namespace

// Runs once with a plain road and once with the busy one, so both empty and filled lists pass
// through the filer.
TEST_F(RoadFiling, RoundTripKeepsEveryFiledField)
{
    for (bool busy : {false, true}) {
        std::unique_ptr<Zph_Road> road(busy ? Busy(m_bays) : MakeRoad({{0, 0}, {100, 0}}));
        AcDbDwgMemoryFiler filer;
        ASSERT_EQ(road->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        Zph_Road back;
        ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
        // Reaching the end exactly shows that the reader takes as many items as the writer puts
        // out; one item too few would misalign whatever follows the road in a larger stream.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_TRUE(Read(back) == Read(*road)) << "busy " << busy;
        int endExtend = 1;
        back.getEndExtend(endExtend);
        EXPECT_EQ(endExtend, 0) << "the end extension is run-time state";
    }
}

// Only the kinds of the last 13 items are compared, not their values. This pins the order that
// existing drawings depend on, so a change here calls for a new record version.
TEST_F(RoadFiling, RecordLayoutCountsAndColourItems)
{
    std::unique_ptr<Zph_Road> road(Busy(m_bays));
    AcDbDwgMemoryFiler filer;
    road->dwgOutFields(&filer);
    const std::vector<AcDbDwgMemoryFiler::Kind> kinds = filer.kinds();
    // From the end: grip type, four reserved ids, four opening values, their count, three bay ids.
    using K = AcDbDwgMemoryFiler;
    const std::vector<K::Kind> tail = {K::kSoftPointerId, K::kSoftPointerId, K::kSoftPointerId, K::kInt16,
                                       K::kDouble,        K::kDouble,        K::kDouble,        K::kDouble,
                                       K::kSoftPointerId, K::kSoftPointerId, K::kSoftPointerId, K::kSoftPointerId,
                                       K::kInt16};
    // Without this check, stepping back from the end by the tail's length could leave the vector.
    ASSERT_GE(kinds.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), kinds.end() - tail.size()));
}

// The record is written by hand, item by item, because the class itself writes version 2. The
// order of the calls below is the version 1 layout and must not be changed to follow the current
// writer.
TEST_F(RoadFiling, VersionOneRecordReadsBaysAndKeepsTheRest)
{
    std::unique_ptr<Zph_Road> source(MakeRoad({{0, 0}, {100, 0}}));
    AcDbDwgMemoryFiler filer;
    // The qualified call writes only the base entity's part, so the road's own section can follow
    // by hand.
    source->AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(1);
    AcDbPolyline empty;
    // Two empty polylines come before the real centre path; the reader must step over both to
    // reach it.
    empty.dwgOutFields(&filer);
    empty.dwgOutFields(&filer);
    std::unique_ptr<AcDbPolyline> path(MakePline({{0, 0}, {30, 0}}));
    path->dwgOutFields(&filer);
    filer.writeInt16(4);
    // This is the board type 2 that the last check expects back.
    filer.writeUInt16(2);
    for (int i = 0; i < 5; ++i) filer.writeSoftPointerId(AcDbObjectId::kNull);
    // The 17 widths and radii get the rising values 1 to 17.
    for (int i = 0; i < 17; ++i) filer.writeDouble(1.0 + i);
    filer.writeInt32(2);  // the bay count, kept in the 32-bit Boolean item by this version
    for (int i = 0; i < 10; ++i) filer.writeBoolean(1);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    for (int i = 0; i < 7; ++i) filer.writeUInt16(7);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    filer.writeInt16(-1);
    filer.writeBoolean(0);
    filer.writePoint3d(AcGePoint3d::kOrigin);
    // The bay ids close the record, far behind their count, so the reader has to hold the count
    // until it gets here.
    filer.writeSoftPointerId(m_bays[0]);
    filer.writeSoftPointerId(m_bays[1]);
    filer.rewind();
    Zph_Road back;
    // Version 1 stores neither openings nor grip type. Both are set before reading to show that
    // the reader leaves them alone instead of clearing them.
    back.AddFgDists(0.3, 0.4);
    back.setGripType(1);
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    AcDbObjectIdArray bays;
    back.getCg(bays);
    ASSERT_EQ(bays.length(), 2);
    EXPECT_EQ(bays[1], m_bays[1]);
    EXPECT_EQ(back.fgDists(), (std::vector<double>{0.3, 0.4}));
    Adesk::Int16 grip = 0;
    back.getGripType(grip);
    EXPECT_EQ(grip, 1);
    Adesk::UInt16 board = 0;
    back.nBoardType(board);
    EXPECT_EQ(board, 2);
}

// The double behind the version stands for data that this reader does not know. It must still be
// the next item after the refusal.
TEST_F(RoadFiling, NewerVersionAsksToBeAProxy)
{
    std::unique_ptr<Zph_Road> source(MakeRoad({{0, 0}, {100, 0}}));
    AcDbDwgMemoryFiler filer;
    source->AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(3);
    filer.writeDouble(42.0);
    filer.rewind();
    Zph_Road back;
    EXPECT_EQ(back.dwgInFields(&filer), Acad::eMakeMeProxy);
    EXPECT_EQ(filer.peekKind(), AcDbDwgMemoryFiler::kDouble) << "nothing read beyond the version";
}

// Cuts the record at every seventh byte, from nothing at all up to just short of the full length.
// Each prefix lacks something, so reading has to report an error at every cut.
TEST_F(RoadFiling, DamagedRecordStopsAtTheFilersError)
{
    std::unique_ptr<Zph_Road> road(Busy(m_bays));
    AcDbDwgMemoryFiler whole;
    road->dwgOutFields(&whole);
    const std::vector<std::uint8_t>& bytes = whole.buffer();
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        AcDbDwgMemoryFiler part(bytes.data(), cut, AcDb::kFileFiler, nullptr, AcDbDwgMemoryFiler::kSessionIds);
        Zph_Road back;
        EXPECT_NE(back.dwgInFields(&part), Acad::eOk) << cut;
    }
    // A bay count far beyond what the record holds reads what is there and stops.
    AcDbDwgMemoryFiler filer;
    road->AcDbEntity::dwgOutFields(&filer);
    filer.writeUInt16(2);
    AcDbPolyline empty;
    // The two polylines ahead of the path and the path itself, all empty.
    for (int i = 0; i < 3; ++i) empty.dwgOutFields(&filer);
    filer.writeInt16(0);
    filer.writeUInt16(0);
    for (int i = 0; i < 5; ++i) filer.writeSoftPointerId(AcDbObjectId::kNull);
    for (int i = 0; i < 17; ++i) filer.writeDouble(0);
    // Version 2 keeps the bay count in a 16-bit item. With 32000 claimed and nothing behind it,
    // the first read past the count fails and must end the loop.
    filer.writeInt16(32000);
    filer.rewind();
    Zph_Road back;
    EXPECT_NE(back.dwgInFields(&filer), Acad::eOk);
}

// The source is the busy road, so a field that slipped into the DXF output would change the last
// two items or the values read back.
TEST_F(RoadFiling, DxfHoldsTheMarkerAndVersionOnly)
{
    std::unique_ptr<Zph_Road> road(Busy(m_bays));
    AcDbDxfMemoryFiler out;
    ASSERT_EQ(road->dxfOutFields(&out), Acad::eOk);
    const std::vector<resbuf*>& items = out.items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2]->restype, 100);
    EXPECT_STREQ(items[items.size() - 2]->resval.rstring, L"Zph_Road");
    EXPECT_EQ(items.back()->restype, 70);
    EXPECT_EQ(items.back()->resval.rint, 2);
    out.rewind();
    Zph_Road back;
    EXPECT_EQ(back.dxfInFields(&out), Acad::eOk);
    EXPECT_TRUE(Read(back) == Read(Zph_Road())) << "a road through DXF alone comes back with its defaults";

    AcDbDxfMemoryFiler newer;
    // The base part is written first, as in a real record, and then the subclass marker and
    // version 3 are added by hand.
    Zph_Road().AcDbEntity::dxfOutFields(&newer);
    resbuf marker{nullptr, 100, {}};
    marker.resval.rstring = const_cast<ACHAR*>(L"Zph_Road");
    newer.appendItem(marker);
    resbuf version{nullptr, 70, {}};
    version.resval.rint = 3;
    newer.appendItem(version);
    newer.rewind();
    EXPECT_EQ(back.dxfInFields(&newer), Acad::eMakeMeProxy);
}

// The integer is the operation code. The double behind it belongs to whatever comes next in the
// undo stream, so the road must leave it unread.
TEST_F(RoadFiling, PartialUndoConsumesOneItem)
{
    Zph_Road road;
    AcDbDwgMemoryFiler filer;
    filer.writeInt16(5);
    filer.writeDouble(1.0);
    filer.rewind();
    EXPECT_EQ(road.applyPartialUndo(&filer, Zph_Road::desc()), Acad::eOk);
    EXPECT_EQ(filer.peekKind(), AcDbDwgMemoryFiler::kDouble);
}

// A partial record addressed to the road's class is read back by the road (its one operation code) when the
// undo file plays the group back, and the group's whole-state record of the road still restores it.
TEST_F(RoadFiling, APartialRecordOfTheRoadPlaysBackThroughTheUndoFile)
{
    const AcDbObjectId id = Road({{0, 0}, {100, 0}});
    const RoadEnds before = EndsOf(id);
    AcDbUndoFile& undo = acdbUndoFile(acdbHostApplicationServices()->workingDatabase());
    undo.beginGroup(L"TEST");
    {
        AcDbObjectPointer<Zph_Road> road(id, AcDb::kForWrite);
        ASSERT_EQ(road.openStatus(), Acad::eOk);
        // The first argument suppresses the automatic whole-state record, so the partial record
        // below is the only one written while the road is open here; the second still marks the
        // road as modified.
        road->assertWriteEnabled(false, true);
        AcDbDwgFiler* filer = road->undoFiler();
        ASSERT_NE(filer, nullptr);
        // The class descriptor goes ahead of the code, since playback uses it to find the class
        // whose applyPartialUndo gets the rest.
        filer->writeAddress(Zph_Road::desc());
        filer->writeInt16(5);
    }
    // The road has been closed by now, so SetEnds can open it again. Its change, radius 42, falls
    // in the same group, which therefore holds the partial record and a whole-state record.
    RoadEnds changed = before;
    changed.radius[0] = 42.0;
    SetEnds(id, changed);
    undo.endGroup();
    ASSERT_EQ(undo.undo(1).size(), 1u);
    EXPECT_EQ(EndsOf(id).radius[0], before.radius[0]);
    // Redo must bring 42 back, so the state before the undo has to be recorded during playback as
    // well.
    ASSERT_TRUE(undo.redo());
    EXPECT_EQ(EndsOf(id).radius[0], 42.0);
}
