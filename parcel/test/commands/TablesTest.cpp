// K37_ZBTJ and K37_PHB on a few labels: the rows stacked and linked, the balance table's values.
#include <algorithm>
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/test/ParcelSession.h"
#include "sys/Utf8.h"

namespace {

// Fixture for the two table commands. Labels go in with given codes, uses and areas; after a run
// the tests look through model space for what the command left there, either block references by
// block name or plain texts.
class Tables : public ParcelSession {
protected:
    AcDbObjectId Label(const wchar_t* code, const wchar_t* use, const wchar_t* area, double x)
    {
        CStringArray tags, values;
        // Tags and values are matched by index, so the two loops must keep the same order.
        for (const wchar_t* t : {L"地块编码", L"用地性质", L"用地面积"}) tags.Add(t);
        for (const wchar_t* v : {code, use, area}) values.Add(v);
        return InsertParcelLabel(BringInIndicatorStyle(L"指标样式1"), AcGePoint3d(x, 0, 0), 1.0, 0.0, tags, values);
    }
    // The model space's references of a block, and its texts.
    static std::vector<AcDbObjectId> References(const wchar_t* block)
    {
        std::vector<AcDbObjectId> refs;
        // The entity is opened and closed by ForEachEntity; this callback closes just the block
        // record it opens itself. A return inside it skips one entity and does not end the walk.
        ForEachEntity([&](AcDbEntity* pEnt) {
            AcDbBlockReference* pRef = AcDbBlockReference::cast(pEnt);
            if (!pRef) return;
            AcDbBlockTableRecord* pBlock = nullptr;
            if (acdbOpenObject(pBlock, pRef->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const ACHAR* name = nullptr;
            pBlock->getName(name);
            // The name belongs to the open block record, so it is compared before the record is
            // closed.
            if (CString(name) == block) refs.push_back(pRef->objectId());
            pBlock->close();
        });
        return refs;
    }
    static std::vector<CString> Texts()
    {
        std::vector<CString> texts;
        ForEachEntity([&](AcDbEntity* pEnt) {
            if (AcDbText* pText = AcDbText::cast(pEnt)) texts.push_back(pText->textStringConst());
        });
        return texts;
    }
    // Calls f with each model space entity open for read and closes the entity afterwards. The
    // callback must neither close the pointer nor keep it; ids and copied texts may outlive the
    // call. Erased entities are passed over by the iterator, which is how the tests see that a
    // table is gone.
    template <class F>
    static void ForEachEntity(F f)
    {
        AcDbBlockTableRecord* pModel = nullptr;
        // ASSERT_EQ leaves by a plain return, which is why this function is void and results
        // travel through the callback.
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pModel, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                                            AcDb::kForRead));
        AcDbBlockTableRecordIterator* it = nullptr;
        pModel->newIterator(it);
        for (; !it->done(); it->step()) {
            AcDbEntity* pEnt = nullptr;
            if (it->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
            f(pEnt);
            pEnt->close();
        }
        delete it;
        pModel->close();
    }
    static int Count(const std::vector<CString>& texts, const wchar_t* text)
    {
        int n = 0;
        // The comparison adds 1 for an exact match, so "5.00" does not count inside a longer text
        // such as "15.00".
        for (const CString& t : texts) n += t == text;
        return n;
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
};

TEST_F(Tables, StatisticsRowsStackAndTheLabelsPointAtTheNewest)
{
    // B-01 is made before A-01, so rows in creation order would fail the position check at the
    // end.
    const AcDbObjectId b = Label(L"B-01", L"R2", L"1.00", 0);
    const AcDbObjectId a = Label(L"A-01", L"G1", L"2.00", 50);
    // No label is picked, yet both get a row. The point places the table.
    ASSERT_TRUE(Run({L"K37_ZBTJ", L"", L"0,-100"})) << Said();
    const std::vector<AcDbObjectId> first = References(L"zbtjb");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(Run({L"K37_ZBTJ", L"", L"200,-100"})) << Said();
    const std::vector<AcDbObjectId> all = References(L"zbtjb");
    ASSERT_EQ(all.size(), 4u);
    // Each run adds one head and one row per label: two runs leave 2 heads and 4 rows, so the
    // earlier table stays.
    EXPECT_EQ(References(L"zbtjbbt").size(), 2u);
    for (AcDbObjectId label : {a, b}) {
        CDistParcelDimtjbDict link;
        ASSERT_TRUE(link.GetFrom(label));
        // Not among the first run's rows, but found once among all four: the link has moved to a
        // row of the second run.
        EXPECT_EQ(std::count(first.begin(), first.end(), link.id1), 0);
        EXPECT_EQ(std::count(all.begin(), all.end(), link.id1), 1);
    }
    // Sorted by code: A-01's row is the first one, right below the head.
    CDistParcelDimtjbDict rowA, rowB;
    rowA.GetFrom(a);
    rowB.GetFrom(b);
    AcDbBlockReference *pA = nullptr, *pB = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pA, rowA.id1, AcDb::kForRead));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(pB, rowB.id1, AcDb::kForRead));
    // The second run was placed at 200,-100, and the first row takes the y of that point. B-01's
    // row must lie lower.
    EXPECT_DOUBLE_EQ(pA->position().y, -100);
    EXPECT_LT(pB->position().y, pA->position().y);
    pA->close();
    pB->close();
}

TEST_F(Tables, BalanceSumsByClassAndLeavesOthersOutOfTheTotal)
{
    g_Optbook.drawScale = L"1";
    g_Optbook.parcelTextHeight = 1.0;
    // Subclasses add up into their class: R21 1.5, R22 2.5 and R2 1 make 5 for R2 and for R. G1
    // gives 5 for G1 and for G. The total is 10, so each of the four shares is 50.
    Label(L"1", L"R21", L"1.5", 0);
    Label(L"2", L"R22", L"2.5", 20);
    Label(L"3", L"R2", L"1", 40);
    // An area that is no number adds nothing, so R stays at 5.00.
    Label(L"4", L"R", L"abc", 60);
    // With A1 counted, the total would be 17 and the shares would no longer be 50.
    Label(L"5", L"A1", L"7", 80);
    Label(L"6", L"G1", L"5", 100);
    // The two corners span all six labels, which stand at x 0 to 100; the blank ends the selection
    // and the last point places the table.
    ASSERT_TRUE(Run({L"K37_PHB", L"-50,-50", L"200,50", L"", L"300,0"})) << Said();
    EXPECT_TRUE(References(L"用地平衡表").empty()) << "exploded into texts";
    const std::vector<CString> texts = Texts();
    EXPECT_EQ(Count(texts, L"5.00"), 4) << "G_MR2, G_MR, G_MG1, G_MG";
    EXPECT_EQ(Count(texts, L"10.00"), 1) << "G_MZ: A1 is out of the total";
    EXPECT_EQ(Count(texts, L"50.00"), 4) << "the shares of R2, R, G1, G";
    EXPECT_EQ(Count(texts, L"100.00"), 1);
}

TEST_F(Tables, BalanceKeywordAndCancelEraseTheTable)
{
    g_Optbook.drawScale = L"1";
    g_Optbook.parcelTextHeight = 1.0;
    Label(L"1", L"R2", L"1", 0);
    // Both answers run in the same drawing, so the second round also needs the first to have left
    // nothing behind.
    for (const wchar_t* answer : {L"S", L"<esc>"}) {
        ASSERT_TRUE(Run({L"K37_PHB", L"-50,-50", L"200,50", L"", answer})) << Said();
        EXPECT_EQ(std::string::npos, Said().find("输入缩放比例")) << "S asks nothing more";
        EXPECT_TRUE(References(L"用地平衡表").empty());
        // The label's own values are attributes inside its block reference, not model space texts,
        // so the list must be empty once the table is gone.
        EXPECT_TRUE(Texts().empty());
    }
}

}  // namespace
