/*
 * Checks the layer operations of CDistLayer and the scope guard CDistLayerState against a small
 * drawing with one layer for each flag. Layers are named through Names(), changed by the call
 * under test and read back through StateOf(); Store() reads the text in which setLayerState keeps
 * flags for ResumeLayerState. Expectations within a test build on each other, since each call
 * starts from the flags the previous one left. The store is checked both as text and by its effect
 * on the layers.
 */
#include "base/dict/DrawingDict.h"
#include "base/string/StringUtils.h"
#include "base/layer/DistLayer.h"
#include "base/testing/BaseSession.h"
#include "base/testing/DrawingQueries.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"

namespace {

// The returned array is one static object, refilled on each call. Two calls within one expression
// would therefore yield the same list twice, so use it for a single argument at a time. An empty
// list gives an empty array.
CStringArray& Names(std::initializer_list<const wchar_t*> names)
{
    static CStringArray array;
    array.RemoveAll();
    for (const wchar_t* name : names) array.Add(name);
    return array;
}

struct State {
    bool off, frozen, locked;
    bool operator==(const State& o) const { return off == o.off && frozen == o.frozen && locked == o.locked; }
};

// An unknown name leaves the id null, so the open fails: the test records a failure and goes on
// with all three flags false. The record is closed before returning, which lets the next operation
// open it for writing.
State StateOf(const wchar_t* name)
{
    AcDbObjectId id;
    CDistLayer::GetLayerIdByName(name, id);
    AcDbLayerTableRecord* pLayer = nullptr;
    EXPECT_EQ(acdbOpenObject(pLayer, id, AcDb::kForRead), Acad::eOk) << name;
    if (!pLayer) return {};
    State s{pLayer->isOff(), pLayer->isFrozen(), pLayer->isLocked()};
    pLayer->close();
    return s;
}

CString Store(const wchar_t* dictName)
{
    // The preset text tells a record that reads as empty from a read that left the string alone.
    CString text = _T("none");
    dist_dwg_ReadDiction(text, dictName, _T("图层状态"));
    return text;
}

// Together with layer 0 this gives five layers: A plain, B off, C frozen, D locked. The flags of
// AddLayer come in the order off, frozen, locked.
class DistLayerTest : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        AddLayer(L"A");
        AddLayer(L"B", true);
        AddLayer(L"C", false, true);
        AddLayer(L"D", false, false, true);
    }
};

TEST_F(DistLayerTest, ListingAndSwitchingByName)
{
    CStringArray all;
    CDistLayer::GetAllLayerName(all);
    ASSERT_EQ(all.GetSize(), 5);
    EXPECT_EQ(all[0], CString(_T("0")));
    EXPECT_EQ(all[4], CString(_T("D")));
    CStringArray visible;
    CDistLayer::getAllVisibleLayerArr(visible);
    // Three of the five count as visible: B is off and C is frozen, while the lock on D does not
    // hide it.
    EXPECT_EQ(visible.GetSize(), 3);

    // With no name to spare, even the current layer 0 goes off.
    CDistLayer::CloseOtherLayerByName(Names({}));
    for (const wchar_t* name : {L"0", L"A", L"B", L"C", L"D"}) EXPECT_TRUE(StateOf(name).off) << name;
    // A was turned off by the call before, so finding it on shows that named layers are switched
    // on and not merely left alone. The unknown name must do no harm.
    CDistLayer::CloseOtherLayerByName(Names({L"A", L"NOT_A_LAYER"}));
    EXPECT_FALSE(StateOf(L"A").off);
    EXPECT_TRUE(StateOf(L"0").off);
    CDistLayer::OpenAllLayer();
    EXPECT_FALSE(StateOf(L"B").off);

    CDistLayer::FrozeOtherLayerByName(Names({L"C"}));
    EXPECT_FALSE(StateOf(L"C").frozen);
    EXPECT_TRUE(StateOf(L"A").frozen);
    EXPECT_FALSE(StateOf(L"0").frozen) << "the current layer cannot be frozen";
    CDistLayer::LockOtherLayerByName(Names({L"D"}));
    EXPECT_FALSE(StateOf(L"D").locked);
    EXPECT_TRUE(StateOf(L"A").locked);
    // The 0 asks for unlocking; A stays locked because "a" does not match it.
    CDistLayer::LockLayerByName(Names({L"a"}), 0);
    EXPECT_TRUE(StateOf(L"A").locked) << "names compare exactly";

    AcDbObjectId id = AcDbObjectId::kNull;
    CDistLayer::GetLayerIdByName(_T("NOT_A_LAYER"), id);
    EXPECT_TRUE(id.isNull());
    CDistLayer::setIsPotByName(_T("A"), 0);
    CDistLayer::GetLayerIdByName(_T("A"), id);
    AcDbLayerTableRecord* pLayer = nullptr;
    ASSERT_EQ(acdbOpenObject(pLayer, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(pLayer->isPlottable());
    pLayer->close();
}

// The first argument means "on", the reverse of State::off, followed by frozen and locked: (1, 0,
// 0) gives {false, false, false} and (0, 1, 1) gives {true, true, true}. The first call returns 1
// because C thaws; the second finds nothing frozen and returns 0.
TEST_F(DistLayerTest, SetAllLayerStateTellsWhetherAFrozenLayerThawed)
{
    EXPECT_EQ(CDistLayer::SetAllLayerState(1, 0, 0), 1);
    EXPECT_EQ(StateOf(L"C"), (State{false, false, false}));
    EXPECT_EQ(StateOf(L"B"), (State{false, false, false}));
    EXPECT_EQ(CDistLayer::SetAllLayerState(1, 0, 0), 0);
    EXPECT_EQ(CDistLayer::SetAllLayerState(0, 1, 1), 0);
    EXPECT_EQ(StateOf(L"A"), (State{true, true, true}));
    EXPECT_FALSE(StateOf(L"0").frozen);
}

TEST_F(DistLayerTest, TheStoreKeepsTheFirstRecordedStateUntilResumed)
{
    // The second argument picks the flag to record: 0 off, 1 locked, 2 frozen. Names without a
    // layer are left out of the text.
    CDistLayer::setLayerState(Names({L"A", L"B", L"NOT_A_LAYER"}), 0);
    EXPECT_EQ(Store(L"打开状态"), CString(_T("A:0;B:1")));
    // A is now off, yet recording it again must keep A:0, the state before the change; D, not
    // recorded so far, is added at the end.
    CDistLayer::CloseLayerByName(Names({L"A"}), 1);
    CDistLayer::setLayerState(Names({L"A", L"D"}), 0);
    EXPECT_EQ(Store(L"打开状态"), CString(_T("A:0;B:1;D:0")));
    CDistLayer::setLayerState(Names({L"C"}), 2);
    CDistLayer::setLayerState(Names({L"D"}), 1);
    EXPECT_EQ(Store(L"冻结状态"), CString(_T("C:1")));
    EXPECT_EQ(Store(L"锁定状态"), CString(_T("D:1")));

    // Clears the flags of B, C and D, so their return below can come only from the store.
    CDistLayer::SetAllLayerState(1, 0, 0);
    CDistLayer::ResumeLayerState();
    EXPECT_EQ(StateOf(L"A"), (State{false, false, false}));
    EXPECT_EQ(StateOf(L"B"), (State{true, false, false}));
    EXPECT_EQ(StateOf(L"C"), (State{false, true, false}));
    EXPECT_EQ(StateOf(L"D"), (State{false, false, true}));
    for (const wchar_t* dict : {L"打开状态", L"锁定状态", L"冻结状态"}) EXPECT_EQ(Store(dict), CString(_T(""))) << dict;
}

TEST_F(DistLayerTest, ResumeSkipsBrokenPiecesAndRegeneratesOnlyAfterAThaw)
{
    // The result is dropped on purpose: the search for REGEN below should see just what the resume
    // writes.
    Transcript();
    CDistLayer::ResumeLayerState();
    for (const wchar_t* dict : {L"打开状态", L"锁定状态", L"冻结状态"})
        EXPECT_EQ(Store(dict), CString(_T(""))) << "three empty records";
    EXPECT_EQ(Transcript().find(L"REGEN"), std::wstring::npos);

    // "A" has no value and "B:0:1" has one part too many, so both are skipped: A stays on, and B
    // stays off although a 0 stands in its piece. D:1 must still take effect after these pieces
    // and the unknown layer.
    dist_dwg_WriteDiction(_T("A;B:0:1;NOT_A_LAYER:1;D:1"), _T("打开状态"), _T("图层状态"));
    dist_dwg_WriteDiction(_T("C:0"), _T("冻结状态"), _T("图层状态"));
    CDistLayer::ResumeLayerState();
    EXPECT_FALSE(StateOf(L"A").off);
    EXPECT_TRUE(StateOf(L"B").off);
    EXPECT_TRUE(StateOf(L"D").off);
    EXPECT_FALSE(StateOf(L"C").frozen);
}

TEST_F(DistLayerTest, DeleteLayersErasesOnlyWhatIsOnTheNamedLayers)
{
    // In wildcard matching # stands for a digit, @ for a letter and . for a character that is
    // neither. Unescaped, R# would also reach R1, R@ would reach RA and R. would reach R_, so each
    // pair has one layer to delete and one to keep.
    for (const wchar_t* name : {L"R#", L"R1", L"R@", L"RA", L"R.", L"R_"}) {
        AddLayer(name);
        AddLine(0, 0, 1, 0, name);
    }
    AddLine(0, 0, 1, 0, L"D");
    AddLine(0, 0, 1, 0, L"C");
    Transcript();
    CDistLayer::DeleteLayers(Names({L"NOT_A_LAYER", L"R#", L"R@", L"R.", L"D", L"C"}));
    for (const wchar_t* kept : {L"R1", L"RA", L"R_"})
        EXPECT_EQ(basetest::EntitiesOn(L"*", kept).length(), 1)
            << "a wildcard in a layer name must not reach other layers: " << kept;
    EXPECT_EQ(basetest::EntitiesOn(L"*", L"R#").length(), 0);
    EXPECT_EQ(basetest::EntitiesOn(L"*", L"D").length(), 0) << "a locked layer is unlocked first";
    EXPECT_EQ(basetest::EntitiesOn(L"*", L"C").length(), 0) << "a frozen layer is thawed first";
    CStringArray all;
    CDistLayer::GetAllLayerName(all);
    int index = -1;
    // The result 0 means the name was not found, so the layers themselves are gone, not just their
    // entities.
    for (const wchar_t* gone : {L"R#", L"R@", L"R.", L"D", L"C"})
        EXPECT_EQ(FindStringInArr(all, gone, index), 0) << gone;
    EXPECT_EQ(Transcript(), L"");
}

TEST_F(DistLayerTest, LayerStateGuardGivesBackWhatWasThere)
{
    // Names() cannot serve here: it would hand the same array to all three parameters.
    CStringArray off, locked, frozen;
    off.Add(_T("A"));
    off.Add(_T("B"));
    locked.Add(_T("D"));
    locked.Add(_T("A"));
    frozen.Add(_T("C"));
    frozen.Add(_T("0"));
    {
        // A is in two lists and gets both flags. B, C and D already have the state asked for, so
        // the guard must remember earlier flags: simply clearing the listed ones at the end would
        // turn B on.
        CDistLayerState guard(&off, &locked, &frozen);
        EXPECT_EQ(StateOf(L"A"), (State{true, false, true}));
        EXPECT_TRUE(StateOf(L"B").off);
        EXPECT_FALSE(StateOf(L"0").frozen);
    }
    EXPECT_EQ(StateOf(L"A"), (State{false, false, false}));
    EXPECT_EQ(StateOf(L"B"), (State{true, false, false})) << "it was off before";
    EXPECT_EQ(StateOf(L"C"), (State{false, true, false})) << "it was frozen before";
    EXPECT_EQ(StateOf(L"D"), (State{false, false, true})) << "it was locked before";
    {
        // A guard without lists must be able to come and go; there is no state to compare.
        CDistLayerState nothing;
    }
}

}  // namespace
