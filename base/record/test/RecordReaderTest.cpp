// Reader and writer behaviour beyond the plain layouts: the marker record, replacement, 16-bit storage,
// the classes' own readers, and chains these classes never write.
#include "base/record/test/RecordFixture.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"
#include "db/AcDbDictionary.h"

namespace {

// A chain written straight into the record's storage, as another writer (or damage) might leave it.
class ForeignChain {
public:
    ForeignChain() : m_first(nullptr), m_last(nullptr) {}
    // Releases the whole list with its strings, which is why text() stores a copy and not the
    // caller's pointer.
    ~ForeignChain() { acutRelRb(m_first); }
    ForeignChain& text(int code, const wchar_t* value)
    {
        append(code)->resval.rstring = acutNewString(value);
        return *this;
    }
    // A 1071 item holds a 32-bit value in rlong, other integer codes a 16-bit one in rint. Writing
    // the wrong union member would store a value that readers of that code do not see correctly.
    ForeignChain& integer(int code, int value)
    {
        resbuf* rb = append(code);
        if (code == 1071)
            rb->resval.rlong = value;
        else
            rb->resval.rint = static_cast<short>(value);
        return *this;
    }
    ForeignChain& real(double value)
    {
        append(1040)->resval.rreal = value;
        return *this;
    }
    // Ids travel in a chain as ads names, so the object id is converted into the item's rlname.
    ForeignChain& id(AcDbObjectId value)
    {
        acdbGetAdsName(append(330)->resval.rlname, value);
        return *this;
    }
    const resbuf* chain() const { return m_first; }

private:
    // Keeps m_first at the head and m_last at the tail. While the list is empty m_last is null and
    // the new item becomes the head; after that it is linked behind the tail.
    resbuf* append(int code)
    {
        resbuf* rb = acutNewRb(code);
        (m_last ? m_last->rbnext : m_first) = rb;
        m_last = rb;
        return rb;
    }
    resbuf* m_first;
    resbuf* m_last;
};

// Starts a chain with the two items that the records here begin with, name and version. Callers
// add the fields, or the damage, behind them.
ForeignChain Head(const wchar_t* name, int version = 1)
{
    ForeignChain chain;
    chain.text(1001, name).integer(1071, version);
    return chain;
}

// Returns void because ASSERT_EQ needs that; a failure leaves this helper but does not stop the
// calling test. A chain built in the call's argument lives until the call ends, long enough to be
// stored.
void StoreXDict(const wchar_t* name, AcDbObjectId id, const ForeignChain& chain)
{
    CVoData writer;
    writer.appName = name;
    ASSERT_EQ(writer.SetXDict(id, chain.chain()), 1);
}

using RecordMarker = RecordTest;

// A CVoData used on its own writes just the head to extended data, under its default name "7".
// Reading replaces the preset version 5 with the stored 1, while a failed read leaves the defaults
// in place.
TEST_F(RecordMarker, PlainRecordMarksAnObject)
{
    CVoData marker;
    EXPECT_EQ(marker.SetTo(m_target), 1);
    EXPECT_EQ(Stored(Storage::kXData, _T("7"), m_target), "1001:7 1071:1");
    CVoData back;
    back.version = 5;
    EXPECT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.appName, _T("7"));
    EXPECT_EQ(back.version, 1);

    // Nothing was written to m_rewrite, so this reader finds no record.
    CVoData absent;
    EXPECT_EQ(absent.GetFrom(m_rewrite), 0);
    EXPECT_EQ(absent.appName, _T("7"));
    EXPECT_EQ(absent.version, 1);
}

TEST_F(RecordMarker, OpenObjectReaderOfExtendedDataRecordsReadsTheHead)
{
    CRoadData road;
    road.version = 3;
    road.int1 = 2;
    road.SetTo(m_target);
    CRoadData back;
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, m_target, AcDb::kForRead), Acad::eOk);
    // The overload that takes an open object stops after the version: 3 arrives, but int1 stays at
    // 0 although 2 is stored. The overload that takes an id reads the fields as well.
    EXPECT_EQ(back.GetFrom(pObj), 1);
    pObj->close();
    EXPECT_EQ(back.version, 3);
    EXPECT_EQ(back.int1, 0) << "the base reader takes the head only";
}

using RecordStorage = RecordTest;

// Writing twice under one name must leave a single dictionary entry with the second text, not an
// old entry beside a new one.
TEST_F(RecordStorage, SecondWriteReplacesTheDictionaryEntry)
{
    CDistWoodData wood;
    wood.text1 = _T("first");
    wood.SetTo(m_target);
    wood.text1 = _T("second");
    wood.SetTo(m_target);
    EXPECT_EQ(Stored(Storage::kXDict, wood.appName, m_target), "1001:树林 1071:1 1000:second");

    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, m_target, AcDb::kForRead), Acad::eOk);
    AcDbObjectId dictId = pObj->extensionDictionary();
    pObj->close();
    AcDbDictionary* pDict = nullptr;
    ASSERT_EQ(acdbOpenObject(pDict, dictId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(pDict->numEntries(), 1);
    pDict->close();
}

// One object carries two application names at once. Rewriting the first with int4 changed from 6
// to 9 must leave the other chain alone.
TEST_F(RecordStorage, ExtendedDataReplacesOnlyItsOwnApplication)
{
    CJzData building;
    building.int4 = 6;
    building.SetTo(m_target);
    CJzTcData fill;
    fill.text1 = _T("砖");
    fill.SetTo(m_target);
    building.int4 = 9;
    building.SetTo(m_target);
    EXPECT_EQ(Stored(Storage::kXData, _T("建筑填充"), m_target), "1001:建筑填充 1071:1 1070:0 1000:砖");
    CJzData back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.int4, 9);
}

// 40000 does not fit a signed 16-bit value, so it comes back as 40000 - 65536 = -25536. Callers
// have to keep integers between -32768 and 32767.
TEST_F(RecordStorage, IntegersAreStoredInSixteenBits)
{
    CGhHxData line;
    line.int1 = 40000;
    line.SetTo(m_target);
    CGhHxData back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.int1, 40000 - 65536);
}

// The reader accepts version 2 and still reads both reals by the same layout; it does not compare
// the number with the one it would write.
TEST_F(RecordStorage, StoredVersionIsTakenAsItIs)
{
    CChData window;
    window.version = 2;
    window.real1 = 1.25;
    window.real2 = 0.5;
    window.SetTo(m_target);
    CChData back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.version, 2);
    EXPECT_EQ(back.real1, 1.25);
    EXPECT_EQ(back.real2, 0.5);
}

// The object is already open for write, so the writers cannot open it. They still return 1, which
// means a caller cannot take that result as proof that anything was stored.
TEST_F(RecordStorage, WritingToAnObjectHeldOpenStoresNothing)
{
    AcDbObject* pHeld = nullptr;
    ASSERT_EQ(acdbOpenObject(pHeld, m_target, AcDb::kForWrite), Acad::eOk);
    CDjData radius;
    radius.real1 = 8;
    CDgxDict label;
    label.id1 = m_links[0];
    EXPECT_EQ(radius.SetTo(m_target), 1);
    EXPECT_EQ(label.SetTo(m_target), 1);
    // Must come before the checks, because Stored has to open the same object and would otherwise
    // find nothing for the wrong reason.
    pHeld->close();
    EXPECT_EQ(Stored(Storage::kXData, radius.appName, m_target), "none");
    EXPECT_EQ(Stored(Storage::kXDict, label.appName, m_target), "none");
}

TEST_F(RecordStorage, ErasedObjectReadsNothing)
{
    CDjData radius;
    radius.real1 = 8;
    radius.SetTo(m_target);
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, m_target, AcDb::kForWrite), Acad::eOk);
    pObj->erase();
    pObj->close();
    CDjData back;
    // A preset value shows that the failed read does not touch the field.
    back.real1 = 1;
    EXPECT_EQ(back.GetFrom(m_target), 0);
    EXPECT_EQ(back.real1, 1);
}

TEST_F(RecordStorage, DefaultsAndEmptyTextsAreStored)
{
    CRoadLbkData mouth;
    mouth.SetTo(m_target);
    // Nothing was set on this record, so the reals 20, 10, 5, 20, 10, 5 are the defaults of the
    // class.
    EXPECT_EQ(Stored(Storage::kXData, mouth.appName, m_target),
              "1001:喇叭口数据 1071:1 1070:0 1070:0 1040:20 1040:10 1040:5 1040:20 1040:10 1040:5");

    CDkData parcel;
    parcel.text3 = _T("R2");
    parcel.SetTo(m_target);
    CDkData back;
    // An empty text is stored as an item of its own, so reading it clears this value; were it left
    // out, the old text would stay.
    back.text1 = _T("overwritten");
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_TRUE(back.text1.IsEmpty());
    EXPECT_EQ(back.text3, _T("R2"));
}

// Needs no drawing, hence TEST instead of TEST_F. The first two results change with int1, for
// example 1 and 3 for kind 0 but 10 and 15 for kind 2, while the last two stay at 5 and 6.
TEST(RoadWidth, DependsOnTheSectionKind)
{
    CRoadData road;
    road.real1 = 1, road.real2 = 2, road.real3 = 3, road.real4 = 4, road.real5 = 5, road.real6 = 6;
    road.real7 = 7, road.real8 = 8, road.real9 = 10;
    struct Case {
        int kind;
        double width1, width2;
    } cases[] = {{0, 1, 3}, {1, 6, 8}, {2, 10, 15}, {3, 15, 20}};
    for (const Case& c : cases) {
        road.int1 = c.kind;
        // Starting from -1, which is no expected width, makes an output that was not written show
        // up.
        double w1 = -1, w2 = -1, v3 = -1, v4 = -1;
        road.GetRoadWidth(w1, w2, v3, v4);
        EXPECT_EQ(w1, c.width1) << c.kind;
        EXPECT_EQ(w2, c.width2) << c.kind;
        EXPECT_EQ(v3, 5) << c.kind;
        EXPECT_EQ(v4, 6) << c.kind;
    }
    road.int1 = 4;
    double w1 = -1, w2 = -2, v3 = -3, v4 = -4;
    road.GetRoadWidth(w1, w2, v3, v4);
    // The four start values add up to -10, so the sum holds when none of them was changed.
    EXPECT_EQ(w1 + w2 + v3 + v4, -10) << "an unknown kind writes nothing";
}

using DictionaryReaders = RecordTest;

// A record without ids is still a record: the read returns 1 with an empty list, so success does
// not promise any ids.
TEST_F(DictionaryReaders, EmptyIdListStoresTheHeadOnly)
{
    CBjDict empty;
    empty.SetTo(m_target);
    EXPECT_EQ(Stored(Storage::kXDict, empty.appName, m_target), "1001:边界关联 1071:1");
    CBjDict back;
    EXPECT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.ids.length(), 0);
}

TEST_F(DictionaryReaders, SlopeLabelWithoutASecondTextReadsNullId3)
{
    CDistDppdTextDict two;
    two.id1 = m_links[0], two.id2 = m_links[1];
    two.SetTo(m_target);
    // The unset third id is stored as a null 330 and not left out, which keeps the chain at three
    // ids.
    EXPECT_EQ(Stored(Storage::kXDict, two.appName, m_target), "1001:地坪坡度标注文字 1071:1 330:#0 330:#1 330:null");
    CDistDppdTextDict back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_TRUE(back.id3.isNull());

    // With id3 equal to id2 the reader reports id3 as null, so a repeated id counts as no second
    // text.
    two.id3 = m_links[1];
    two.SetTo(m_target);
    CDistDppdTextDict same;
    ASSERT_EQ(same.GetFrom(m_target), 1);
    EXPECT_EQ(same.id2, m_links[1]);
    EXPECT_TRUE(same.id3.isNull());
}

// The third and fourth 1070 items tell whether id1 and id2 are null. Here they are 1 and 0, so the
// single 330 belongs to id2; without them the reader could not tell which id it is.
TEST_F(DictionaryReaders, SplitLineStoresOnlyTheIdsThatAreSet)
{
    CFgLineDict second;
    second.id2 = m_links[1];
    second.SetTo(m_target);
    EXPECT_EQ(Stored(Storage::kXDict, second.appName, m_target),
              "1001:地块分割线 1071:1 1070:0 1070:0 1070:1 1070:0 330:#1");
    CFgLineDict back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_TRUE(back.id1.isNull());
    EXPECT_EQ(back.id2, m_links[1]);
    EXPECT_EQ(back.id1Null, 1);

    CFgLineDict first;
    first.id1 = m_links[0];
    first.SetTo(m_target);
    CFgLineDict firstBack;
    // Preset so that the test can see that an id marked as null leaves the field as it was instead
    // of clearing it.
    firstBack.id2 = m_links[3];
    ASSERT_EQ(firstBack.GetFrom(m_target), 1);
    EXPECT_EQ(firstBack.id1, m_links[0]);
    EXPECT_EQ(firstBack.id2, m_links[3]) << "an id that is not stored keeps its value";
}

// The 1070 before the ids counts ids and not values: one id and three values give 1070:1. The
// reader uses it to find where the ids end and takes the rest as values.
TEST_F(DictionaryReaders, RoadLinksKeepEveryValue)
{
    CRoadLinkDict links;
    links.ids.append(m_links[0]);
    for (int v : {4, 5, 6}) links.values.append(v);
    links.SetTo(m_target);
    EXPECT_EQ(Stored(Storage::kXDict, links.appName, m_target),
              "1001:道路关联分割线 1071:1 1070:1 330:#0 1070:4 1070:5 1070:6");
    CRoadLinkDict back;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(back.ids.length(), 1);
    EXPECT_EQ(back.values, (AcArray<int>{4, 5, 6}));
}

// The chain goes from the head straight to the id. The reader accepts this, returns 1 and leaves
// real1 at its preset 7.5.
TEST_F(DictionaryReaders, ViewportRangeWithoutItsRealKeepsReal1)
{
    StoreXDict(_T("分图视口范围"), m_target, Head(_T("分图视口范围")).id(m_links[2]));
    CFenTuSkfwDict back;
    back.real1 = 7.5;
    ASSERT_EQ(back.GetFrom(m_target), 1);
    EXPECT_EQ(back.id1, m_links[2]);
    EXPECT_EQ(back.real1, 7.5);
}

// Two ids stand where the layout has one, and the later overwrites the earlier. Two classes are
// checked, each with a different second link.
TEST_F(DictionaryReaders, LastIdWins)
{
    StoreXDict(_T("填充边界"), m_target, Head(_T("填充边界")).id(m_links[0]).id(m_links[1]));
    CHatchDict hatch;
    ASSERT_EQ(hatch.GetFrom(m_target), 1);
    EXPECT_EQ(hatch.id1, m_links[1]);

    StoreXDict(_T("地块总图指标"), m_target, Head(_T("地块总图指标")).id(m_links[0]).id(m_links[2]));
    CDistParcelDimZtDict indicator;
    ASSERT_EQ(indicator.GetFrom(m_target), 1);
    EXPECT_EQ(indicator.id1, m_links[2]);
}

// The layout stores id2 ahead of id1, so a chain with a single id fills id2 and leaves the preset
// id1 alone.
TEST_F(DictionaryReaders, SectionSymbolIdsAreReadWhenPresent)
{
    StoreXDict(_T("断面符号"), m_target, Head(_T("断面符号")).integer(1070, 4).id(m_links[1]));
    CRoadDmfhDict symbol;
    symbol.id1 = m_links[3];
    ASSERT_EQ(symbol.GetFrom(m_target), 1);
    EXPECT_EQ(symbol.int1, 4);
    EXPECT_EQ(symbol.id2, m_links[1]);
    EXPECT_EQ(symbol.id1, m_links[3]);
}

// Some readers append to ids without clearing it, so two ids read twice become four. A caller that
// reuses such a record must empty the list first; the other two classes here empty it themselves.
TEST_F(DictionaryReaders, AppendingReadersDoubleTheirListOthersDoNot)
{
    CDistParcelDimDict labels;
    labels.ids.append(m_links[0]);
    labels.ids.append(m_links[1]);
    labels.SetTo(m_target);
    CDistParcelDimDict twice;
    twice.GetFrom(m_target);
    twice.GetFrom(m_target);
    EXPECT_EQ(twice.ids.length(), 4);

    CDistDpbgDict elevation;
    elevation.ids = labels.ids;
    elevation.SetTo(m_target);
    CDistDpbgDict elevationTwice;
    elevationTwice.GetFrom(m_target);
    elevationTwice.GetFrom(m_target);
    EXPECT_EQ(elevationTwice.ids, labels.ids);

    CRoadZhDict chainage;
    chainage.ids = labels.ids;
    chainage.SetTo(m_target);
    CRoadZhDict chainageTwice;
    chainageTwice.GetFrom(m_target);
    chainageTwice.GetFrom(m_target);
    EXPECT_EQ(chainageTwice.ids, labels.ids);

    CRoadZhDict missing;
    missing.ids = labels.ids;
    // The list is cleared even though the read fails, so for this class a result of 0 does not
    // mean the record is unchanged.
    EXPECT_EQ(missing.GetFrom(m_rewrite), 0);
    EXPECT_EQ(missing.ids.length(), 0) << "emptied before reading";
}

TEST_F(DictionaryReaders, EntityReadersRefuseOtherObjects)
{
    AcDbObjectId dictionary = AddNonEntity();
    CDistParcelHatchDict hatches;
    hatches.ids.append(m_links[0]);
    hatches.SetTo(dictionary);
    // Proves that the record is there, so the 0 below comes from the reader refusing a dictionary
    // and not from a missing entry.
    EXPECT_NE(Stored(Storage::kXDict, hatches.appName, dictionary), "none");
    CDistParcelHatchDict back;
    EXPECT_EQ(back.GetFrom(dictionary), 0);
    EXPECT_EQ(back.ids.length(), 0);

    CDistParcelDimDict labels;
    labels.ids.append(m_links[0]);
    labels.SetTo(dictionary);
    CDistParcelDimDict labelsBack;
    EXPECT_EQ(labelsBack.GetFrom(dictionary), 1) << "an object reader takes any object";
}

// Chains these classes never write: the reader stays inside the chain and leaves the record as it was.
using DamagedChains = RecordTest;

TEST_F(DamagedChains, ShortOrForeignChainsLeaveTheRecordUnchanged)
{
    // Ends after the first real, with the second real and the id missing. The 1.5 that could be
    // read must not reach the record either.
    StoreXDict(_T("分图边界"), m_target, Head(_T("分图边界")).real(1.5));
    CFenTuDict sheet;
    sheet.real1 = 9, sheet.real2 = 9;
    EXPECT_EQ(sheet.GetFrom(m_target), 0);
    EXPECT_EQ(sheet.real1, 9);
    EXPECT_EQ(sheet.version, 1);

    // A valid id is followed by a text. Neither that id nor version 4 may show up in the record,
    // so a reader has to check the whole chain before it takes anything over.
    StoreXDict(_T("道路边线"), m_target, Head(_T("道路边线"), 4).id(m_links[0]).text(1000, L"not an id"));
    CRoadDict roads;
    EXPECT_EQ(roads.GetFrom(m_target), 0);
    EXPECT_EQ(roads.ids.length(), 0);
    EXPECT_EQ(roads.version, 1);

    // An integer stands where this layout has its text.
    StoreXDict(_T("树种数据"), m_target, Head(_T("树种数据")).integer(1070, 3).id(m_links[0]));
    CTreeXdata tree;
    tree.text1 = _T("kept");
    EXPECT_EQ(tree.GetFrom(m_target), 0);
    EXPECT_EQ(tree.text1, _T("kept"));

    // No name and no version, just a real: the reader must refuse the chain even though the
    // dictionary key is right.
    ForeignChain noHead;
    noHead.real(2.0);
    StoreXDict(_T("等高线标注"), m_target, noHead);
    CDgxDict contour;
    EXPECT_EQ(contour.GetFrom(m_target), 0);
    EXPECT_EQ(contour.appName, _T("等高线标注"));
}

TEST_F(DamagedChains, EntryThatIsNotAnXrecordReadsNothing)
{
    AcDbObject* pObj = nullptr;
    ASSERT_EQ(acdbOpenObject(pObj, m_target, AcDb::kForWrite), Acad::eOk);
    pObj->createExtensionDictionary();
    AcDbObjectId dictId = pObj->extensionDictionary();
    pObj->close();
    AcDbDictionary* pDict = nullptr;
    ASSERT_EQ(acdbOpenObject(pDict, dictId, AcDb::kForWrite), Acad::eOk);
    AcDbDictionary* pInner = new AcDbDictionary;
    AcDbObjectId innerId;
    // Puts a dictionary under the key that the wood record uses. The drawing owns it from here on,
    // so it is closed and not deleted.
    ASSERT_EQ(pDict->setAt(_T("树林"), pInner, innerId), Acad::eOk);
    pInner->close();
    pDict->close();

    CDistWoodData wood;
    wood.text1 = _T("kept");
    EXPECT_EQ(wood.GetFrom(m_target), 0);
    EXPECT_EQ(wood.text1, _T("kept"));

    // The same name is written again, this time over an entry of another class, which the writer
    // has to replace.
    wood.text1 = _T("written");
    EXPECT_EQ(wood.SetTo(m_target), 1);
    CDistWoodData back;
    ASSERT_EQ(back.GetFrom(m_target), 1) << "the writer replaces the foreign entry";
    EXPECT_EQ(back.text1, _T("written"));
}

TEST_F(DamagedChains, ExtendedDataWithoutAVersionReadsNothing)
{
    ForeignChain headOnly;
    // A text takes the place of the 1071 version right behind the name. It is stored through
    // SetXData, because StoreXDict writes to the extension dictionary.
    headOnly.text(1001, L"排水沟").text(1000, L"no version");
    CVoData writer;
    writer.appName = _T("排水沟");
    ASSERT_EQ(writer.SetXData(m_target, headOnly.chain()), 1);
    CPsgBxData ditch;
    ditch.int1 = 3;
    EXPECT_EQ(ditch.GetFrom(m_target), 0);
    EXPECT_EQ(ditch.int1, 3);
}

}  // namespace
