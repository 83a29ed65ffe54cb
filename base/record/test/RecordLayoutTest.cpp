// Every record class: the exact chain SetTo stores, and that what GetFrom reads back stores the same chain.
#include <functional>

#include "base/record/test/RecordFixture.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"

namespace {

using Links = std::vector<AcDbObjectId>;

// One row of the table. The record class is hidden inside the two std::function members, so a
// single parameterised test can run over classes that share no common type here.
struct LayoutCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold letters, digits or underscores.
    const char* name;
    Storage storage;
    // Must start with "1001:", the app name and a space, because the tests cut the name out of
    // this string by position.
    std::string expected;
    // Writes a filled record to `target`, reads it back and writes the result to `rewrite`; the app name read.
    std::function<CString(const Links&, AcDbObjectId target, AcDbObjectId rewrite)> run;
    // Reads a fresh record from `target` after the stored chain was damaged; the reader's result.
    std::function<int(AcDbObjectId target)> readBack;
};

// R is given explicitly at the call, so a lambda without captures converts to the plain function
// pointer. Deducing R from the lambda would not compile.
template <class R>
LayoutCase Case(const char* name, Storage storage, std::string expected, void (*fill)(R&, const Links&))
{
    return {name, storage, std::move(expected),
            [fill](const Links& links, AcDbObjectId target, AcDbObjectId rewrite) {
                R written;
                fill(written, links);
                // SetTo gets the id of a closed entity; the tests keep no object open while a
                // record is written or read.
                EXPECT_EQ(written.SetTo(target), 1);
                R back;
                // A version unlike the stored one exposes a reader that skips it: the rewritten
                // chain would then hold 1071:7 instead of 1071:1.
                back.version = 7;
                EXPECT_EQ(back.GetFrom(target), 1);
                // The copy goes to a second entity, so the first chain stays as written and both
                // can be compared with the expected text.
                EXPECT_EQ(back.SetTo(rewrite), 1);
                return back.appName;
            },
            [](AcDbObjectId target) { return R().GetFrom(target); }};
}

const Storage X = Storage::kXData;
const Storage D = Storage::kXDict;

// The table is built on the first call and then shared, so test registration may ask for its size
// before any test body has run. Adding a case here is enough to give it both tests below.
const std::vector<LayoutCase>& Cases()
{
    static const std::vector<LayoutCase> cases = {
        // ---- extended data ----
        Case<CRoadData>(
            "CRoadData", X,
            "1001:道路数据 1071:1 1070:1 1070:2 1070:3 1070:4 1040:1.5 1040:2.5 1040:3.5 1040:4.5 "
            "1040:5.5 1040:6.5 1040:7.5 1040:8.5 1040:9.5 1040:10.5 1040:11.5 1040:12.5 1040:13.5 1040:14.5",
            [](CRoadData& r, const Links&) {
                r.int1 = 1, r.int2 = 2, r.int3 = 3, r.int4 = 4;
                // The pointer array follows the order in which the reals are stored; each gets a
                // different value, so two swapped fields would change the chain.
                double* reals[] = {&r.real1, &r.real2, &r.real3,  &r.real4,  &r.real5,  &r.real6,  &r.real7,
                                   &r.real8, &r.real9, &r.real10, &r.real11, &r.real12, &r.real13, &r.real14};
                // Gives 1.5 for real1 up to 14.5 for real14. Halves are exact in binary, so they
                // print without rounding digits.
                for (int i = 0; i < 14; ++i) *reals[i] = i + 1.5;
            }),
        Case<CDjData>("CDjData", X, "1001:倒角半径 1071:1 1040:2.5", [](CDjData& r, const Links&) { r.real1 = 2.5; }),
        Case<CRoadLbkData>("CRoadLbkData", X,
                           "1001:喇叭口数据 1071:1 1070:1 1070:2 1040:1.5 1040:2.5 1040:3.5 1040:4.5 1040:5.5 1040:6.5",
                           [](CRoadLbkData& r, const Links&) {
                               r.int1 = 1, r.int2 = 2;
                               r.real1 = 1.5, r.real2 = 2.5, r.real3 = 3.5, r.real4 = 4.5, r.real5 = 5.5, r.real6 = 6.5;
                           }),
        Case<CJzData>(
            "CJzData", X,
            "1001:建筑 1071:1 1070:1 1070:2 1070:3 1070:4 1070:5 1000:t1 1000:t2 1000:t3 1000:t4 1000:t5 1000:t6",
            [](CJzData& r, const Links&) {
                r.int1 = 1, r.int2 = 2, r.int3 = 3, r.int4 = 4, r.int5 = 5;
                r.text1 = _T("t1"), r.text2 = _T("t2"), r.text3 = _T("t3");
                r.text4 = _T("t4"), r.text5 = _T("t5"), r.text6 = _T("t6");
            }),
        Case<CJzTcData>("CJzTcData", X, "1001:建筑填充 1071:1 1070:7 1000:砖",
                        [](CJzTcData& r, const Links&) { r.int1 = 7, r.text1 = _T("砖"); }),
        Case<CChData>("CChData", X, "1001:窗户数据 1071:1 1040:1.5 1040:2.5",
                      [](CChData& r, const Links&) { r.real1 = 1.5, r.real2 = 2.5; }),
        Case<CYtData>("CYtData", X, "1001:阳台数据 1071:1 1040:1.5 1040:2.5",
                      [](CYtData& r, const Links&) { r.real1 = 1.5, r.real2 = 2.5; }),
        Case<CRoadYqjData>("CRoadYqjData", X, "1001:圆切角 1071:1", [](CRoadYqjData&, const Links&) {}),
        Case<CGhHxData>("CGhHxData", X, "1001:规划红线 1071:1 1070:3", [](CGhHxData& r, const Links&) { r.int1 = 3; }),
        Case<CDkData>("CDkData", X,
                      "1001:地块数据 1071:1 1070:1 1000:t1 1000:t2 1000:t3 1000:t4 1000:t5 1000:t6 1000:t7 1000:t8 "
                      "1000:t9 1000:t10 1000:t11 1000:t12",
                      [](CDkData& r, const Links&) {
                          r.int1 = 1;
                          CString* texts[] = {&r.text1, &r.text2, &r.text3, &r.text4,  &r.text5,  &r.text6,
                                              &r.text7, &r.text8, &r.text9, &r.text10, &r.text11, &r.text12};
                          // Fills t1 for text1 up to t12 for text12, which makes a text stored out
                          // of order visible.
                          for (int i = 0; i < 12; ++i) texts[i]->Format(_T("t%d"), i + 1);
                      }),
        Case<CLlData>("CLlData", X, "1001:绿篱数据 1071:1 1040:1.5 1040:2.5",
                      [](CLlData& r, const Links&) { r.real1 = 1.5, r.real2 = 2.5; }),
        Case<CDkHatchData>("CDkHatchData", X, "1001:地块填充 1071:1 1000:t1 1000:t2",
                           [](CDkHatchData& r, const Links&) { r.text1 = _T("t1"), r.text2 = _T("t2"); }),
        Case<CGxData>(
            "CGxData", X, "1001:管线数据 1071:1 1070:1 1000:t1 1000:t2 1000:t3 1000:t4 1000:t5 1000:t6 1000:t7 1000:t8",
            [](CGxData& r, const Links&) {
                r.int1 = 1;
                CString* texts[] = {&r.text1, &r.text2, &r.text3, &r.text4, &r.text5, &r.text6, &r.text7, &r.text8};
                for (int i = 0; i < 8; ++i) texts[i]->Format(_T("t%d"), i + 1);
            }),
        Case<CCcCodeData>(
            "CCcCodeData", X, "1001:道岔编号 1071:1 1070:1 1000:a 1070:2 1000:b",
            [](CCcCodeData& r, const Links&) { r.int1 = 1, r.text1 = _T("a"), r.int2 = 2, r.text2 = _T("b"); }),
        Case<CPsgBxData>("CPsgBxData", X, "1001:排水沟 1071:1 1070:4", [](CPsgBxData& r, const Links&) { r.int1 = 4; }),

        // ---- extension dictionary, fixed layouts ----
        Case<CRoadBxData>("CRoadBxData", D, "1001:边线类型 1071:1 1070:5 330:#0",
                          [](CRoadBxData& r, const Links& l) { r.int1 = 5, r.id1 = l[0]; }),
        Case<CRaillWayJdData>("CRaillWayJdData", D, "1001:铁路角点编号 1071:1 1070:5 330:#0",
                              [](CRaillWayJdData& r, const Links& l) { r.int1 = 5, r.id1 = l[0]; }),
        Case<CTreeXdata>("CTreeXdata", D, "1001:树种数据 1071:1 1000:银杏 330:#0",
                         [](CTreeXdata& r, const Links& l) { r.id1 = l[0], r.text1 = _T("银杏"); }),
        Case<CRoadJdData>("CRoadJdData", D, "1001:道路角点 1071:1 330:#0 1000:a",
                          [](CRoadJdData& r, const Links& l) { r.id1 = l[0], r.text1 = _T("a"); }),
        Case<CDistWoodData>("CDistWoodData", D, "1001:树林 1071:1 1000:林",
                            [](CDistWoodData& r, const Links&) { r.text1 = _T("林"); }),
        Case<CDistFtBjData>("CDistFtBjData", D, "1001:分图边界属性 1071:1 1000:a",
                            [](CDistFtBjData& r, const Links&) { r.text1 = _T("a"); }),
        Case<CFentTuBjDict>("CFentTuBjDict", D, "1001:行列数值 1071:1 1070:2 1070:1 1000:a",
                            [](CFentTuBjDict& r, const Links&) { r.text1 = _T("a"), r.int1 = 1, r.int2 = 2; }),
        Case<CFenTuDict>("CFenTuDict", D, "1001:分图边界 1071:1 1040:1.5 1040:2.5 330:#0",
                         [](CFenTuDict& r, const Links& l) { r.id1 = l[0], r.real1 = 1.5, r.real2 = 2.5; }),
        Case<CFenTuSkfwDict>("CFenTuSkfwDict", D, "1001:分图视口范围 1071:1 1040:1.5 330:#0",
                             [](CFenTuSkfwDict& r, const Links& l) { r.id1 = l[0], r.real1 = 1.5; }),
        Case<CDgxDict>("CDgxDict", D, "1001:等高线标注 1071:1 330:#0",
                       [](CDgxDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CLsdDict>("CLsdDict", D, "1001:离散点标注 1071:1 330:#0",
                       [](CLsdDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CHatchDict>("CHatchDict", D, "1001:填充边界 1071:1 330:#0",
                         [](CHatchDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CDistParcelDimtjbDict>("CDistParcelDimtjbDict", D, "1001:地块指标统计表 1071:1 330:#0",
                                    [](CDistParcelDimtjbDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CDistParcelDimFtDict>("CDistParcelDimFtDict", D, "1001:地块分图指标 1071:1 330:#0",
                                   [](CDistParcelDimFtDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CDistParcelDimZtDict>("CDistParcelDimZtDict", D, "1001:地块总图指标 1071:1 330:#0",
                                   [](CDistParcelDimZtDict& r, const Links& l) { r.id1 = l[0]; }),
        Case<CRoadDmfhDict>("CRoadDmfhDict", D, "1001:断面符号 1071:1 1070:1 330:#1 330:#0",
                            [](CRoadDmfhDict& r, const Links& l) { r.int1 = 1, r.id1 = l[0], r.id2 = l[1]; }),
        Case<CDistDppdTextDict>("CDistDppdTextDict", D, "1001:地坪坡度标注文字 1071:1 330:#0 330:#1 330:#2",
                                [](CDistDppdTextDict& r, const Links& l) { r.id1 = l[0], r.id2 = l[1], r.id3 = l[2]; }),
        Case<CFgLineDict>("CFgLineDict", D, "1001:地块分割线 1071:1 1070:1 1070:2 1070:0 1070:0 330:#0 330:#1",
                          [](CFgLineDict& r, const Links& l) { r.id1 = l[0], r.int1 = 1, r.id2 = l[1], r.int2 = 2; }),

        // ---- extension dictionary, lists ----
        Case<CRoadZhDict>("CRoadZhDict", D, "1001:道路桩号标注 1071:1 1040:1.5 1040:2.5 1070:3 330:#0 330:#1 330:#2",
                          [](CRoadZhDict& r, const Links& l) {
                              // The 1070:3 in the expected chain is this int1 and not a count: the
                              // list below holds two ids. The first 330 is id1, and the list
                              // follows it without any mark between them.
                              r.real1 = 1.5, r.real2 = 2.5, r.id1 = l[0], r.int1 = 3;
                              r.ids.append(l[1]), r.ids.append(l[2]);
                          }),
        Case<CWqData>(
            "CWqData", D, "1001:围墙数据 1071:1 1070:1 1070:2 330:#0 330:#1",
            [](CWqData& r, const Links& l) { r.int1 = 1, r.int2 = 2, r.ids.append(l[0]), r.ids.append(l[1]); }),
        Case<CRoadLinkDict>("CRoadLinkDict", D,
                            "1001:道路关联分割线 1071:1 1070:3 330:#0 330:#1 330:#2 1070:7 1070:8 1070:9",
                            [](CRoadLinkDict& r, const Links& l) {
                                // Here the 1070:3 is not set by the case: it is the number of ids,
                                // stored ahead of them. The values 7, 8 and 9 come after the last
                                // id.
                                for (int i = 0; i < 3; ++i) r.ids.append(l[i]), r.values.append(7 + i);
                            }),
#define ID_LIST_CASE(Class, name)                                                                                      \
    Case<Class>(#Class, D, "1001:" name " 1071:1 330:#0 330:#1",                                                       \
                [](Class& r, const Links& l) { r.ids.append(l[0]), r.ids.append(l[1]); })
        ID_LIST_CASE(CRoadDict, "道路边线"),
        ID_LIST_CASE(CRoadGreenDict, "道路绿化带"),
        ID_LIST_CASE(CJzChDict, "建筑窗户"),
        ID_LIST_CASE(CJzYtDict, "建筑阳台"),
        ID_LIST_CASE(CDkDict, "地块内边界"),
        ID_LIST_CASE(CDistParcelDimDict, "地块标注"),
        ID_LIST_CASE(CDistParcelDimTlDict, "地块分图图例"),
        ID_LIST_CASE(CDistParcelLineDict, "地块边界"),
        ID_LIST_CASE(CDistDpbgDict, "地坪标高标注"),
        ID_LIST_CASE(CDistParcelHatchDict, "地块填充"),
        ID_LIST_CASE(CBjDict, "边界关联"),
        ID_LIST_CASE(CBpDict, "边坡数据"),
#undef ID_LIST_CASE
    };
    return cases;
}

// The parameter is an index into Cases(), not the case itself, so each test looks its row up
// again.
class RecordLayout : public RecordTest, public ::testing::WithParamInterface<size_t> {};

// Three comparisons per class: the chain as first written, the chain written again from what was
// read, and the other storage form, which must stay empty.
TEST_P(RecordLayout, StoresItsChainAndReadsItBack)
{
    const LayoutCase& c = Cases()[GetParam()];
    CString appName = c.run(m_links, m_target, m_rewrite);
    // "1001:" is five characters long, so the name runs from offset 5 to the first space:
    // "1001:倒角半径 1071:1 1040:2.5" gives "倒角半径". Both offsets count bytes, which suits UTF-8, but
    // an app name with a space in it would be cut short.
    std::string expectedName = c.expected.substr(5, c.expected.find(' ') - 5);
    EXPECT_EQ(appName.utf8(), expectedName);
    EXPECT_EQ(Stored(c.storage, appName, m_target), c.expected);
    // Equality here means the reader lost nothing that the writer stores, without comparing the
    // fields class by class.
    EXPECT_EQ(Stored(c.storage, appName, m_rewrite), c.expected) << "read back differently";
    // The other storage form holds nothing.
    EXPECT_EQ(Stored(c.storage == X ? D : X, appName, m_target), "none");
}

// What other programs or damaged files may leave under a record's name: every shorter chain, and the chain
// with one item of a kind no layout expects. Readers stay inside the chain and answer 0 or 1.
TEST_P(RecordLayout, ReadsDamagedChainsSafely)
{
    const LayoutCase& c = Cases()[GetParam()];
    // Stores an intact chain first; the damaged variants below are all made from copies of it.
    c.run(m_links, m_target, m_rewrite);
    std::string name = c.expected.substr(5, c.expected.find(' ') - 5);
    CVoData store;
    store.appName = CString(name.c_str());
    resbuf* stored = nullptr;
    // Asserted rather than expected, because both loops need a real chain to copy.
    ASSERT_EQ(c.storage == X ? store.GetXData(m_target, stored) : store.GetXDict(m_target, stored), 1);
    int length = 0;
    // The count includes the 1001 head. A chain such as "1001 1071 1040" has length 3, so both
    // loops below run with 1 and 2.
    for (resbuf* item = stored; item; item = item->rbnext) ++length;
    // Overwrites the chain on the target in the storage form of the case, so each round starts
    // from its own damaged chain and not from that of the round before.
    auto storeChain = [&](const resbuf* chain) {
        if (c.storage == X)
            store.SetXData(m_target, chain);
        else
            store.SetXDict(m_target, chain);
    };
    // Starts with the name alone and stops one item short of the full chain, which the test above
    // already covers.
    for (int keep = 1; keep < length; ++keep) {
        // Works on a copy, since the cut below destroys the tail and the next round needs the
        // whole chain again.
        resbuf* prefix = acutRbDup(stored);
        resbuf* last = prefix;
        // Steps to the last item that is kept; with keep at 1 the loop does not run and the head
        // itself is the last.
        for (int i = 1; i < keep; ++i) last = last->rbnext;
        // The tail is released while the link to it still exists. The link must then be cleared,
        // or releasing the prefix would free the same items a second time.
        acutRelRb(last->rbnext);
        last->rbnext = nullptr;
        storeChain(prefix);
        acutRelRb(prefix);
        int result = c.readBack(m_target);
        // Both answers are allowed because a shortened chain can still be a valid record: a list
        // layout cut after one id is simply a shorter list. The fixed layouts may refuse it.
        EXPECT_TRUE(result == 0 || result == 1) << keep;
    }
    // Begins at 1 to leave the 1001 item in place, as the chain is stored and found under that
    // name.
    for (int at = 1; at < length; ++at) {
        resbuf* mutated = acutRbDup(stored);
        resbuf* item = mutated;
        for (int i = 0; i < at; ++i) item = item->rbnext;
        // The string has to go before the item changes kind. The point shares the same union and
        // would overwrite the pointer, and acutRelRb would no longer see a string to free.
        if (acutValueKind(item->restype) == AdsValueKind::kString) acutDelString(item->resval.rstring);
        item->restype = 1010;  // a point: no layout holds one
        item->resval.rpoint[0] = item->resval.rpoint[1] = item->resval.rpoint[2] = 1.0;
        storeChain(mutated);
        acutRelRb(mutated);
        // Stricter than the prefix loop: one item of a foreign kind must make the reader refuse
        // the whole chain, wherever it stands. Item 1 is the version, and later numbers are the
        // fields.
        EXPECT_EQ(c.readBack(m_target), 0) << "item " << at;
    }
    acutRelRb(stored);
}

// The end of Range is exclusive, so the indexes run from 0 to the last row of the table.
INSTANTIATE_TEST_SUITE_P(AllClasses, RecordLayout, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Names the test after the record class instead of a bare index, so a
                             // failure shows which layout broke.
                             return std::string(Cases()[info.param].name);
                         });

}  // namespace
