/*
 * Tests two commands on elevation blocks: K37_XGBG sets or shifts one elevation of the picked
 * corners through a modeless dialog, and K37_TZZG rescales label blocks. The fixture defines the
 * block on first use, Corner inserts references with given elevations on a chosen layer, and Att
 * and XScale read the results back. The dialog stays in the global g_pXgBgDlg between runs, so a
 * first run creates it, the test fills in its controls, and a second run applies them to the
 * picked corner.
 */
#include <gtest/gtest.h>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockRefs.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbTexts.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "soilcalc/ui/XgBgDlg.h"
#include "win/WinUser.h"

namespace {

class CornerEdit : public SoilcalcSession {
protected:
    void TearDown() override
    {
        // The dialog is a global that outlives a test, so it is closed and deleted and its pointer
        // cleared here; a pointer left behind would lead the next test to a deleted window. Where
        // a test opened no dialog, deleting null does nothing.
        CloseModelessDialog();
        delete g_pXgBgDlg;
        g_pXgBgDlg = nullptr;
        SoilcalcSession::TearDown();
    }

    AcDbObjectId Block()
    {
        // The first call defines the block and keeps its id; later calls return that id, so the
        // name enters the table once per fixture.
        if (!m_block.isNull()) return m_block;
        AcDbBlockTable* pTable = nullptr;
        EXPECT_EQ(acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForWrite), Acad::eOk);
        AcDbBlockTableRecord* pBlock = new AcDbBlockTableRecord();
        pBlock->setName(L"jdbg");
        EXPECT_EQ(pTable->add(m_block, pBlock), Acad::eOk);
        pTable->close();
        double y = 0;
        for (const wchar_t* tag : {L"自然标高", L"设计标高", L"高差"}) {
            // The default text "0" matters for 高差: Corner gives values for the other two tags
            // only, so the difference reads "0" until a command writes it.
            AcDbAttributeDefinition* pDef = new AcDbAttributeDefinition(AcGePoint3d(0, y, 0), L"0", tag, tag);
            pDef->setHeight(2);
            pBlock->appendAcDbEntity(pDef);
            pDef->close();
            y += 3;
        }
        pBlock->close();
        return m_block;
    }

    AcDbObjectId Corner(double x, const wchar_t* natural, const wchar_t* design, double scale = 1,
                        const wchar_t* layerKey = L"角点标高")
    {
        CreateLayer(_T("土方"), layerKey);
        CStringArray tags, values;
        tags.Add(_T("自然标高"));
        values.Add(natural);
        tags.Add(_T("设计标高"));
        values.Add(design);
        AcDbObjectId id;
        InsertBlkRefByRcd(Block(), id, AcGePoint3d(x, 0, 0), scale, 0, tags, values);
        LayerParam param;
        GetLayerParam(_T("土方"), layerKey, param);
        // The layer decides whether K37_TZZG touches a reference: those on 角点标高 and 土方标注 are
        // rescaled, one on 土方网格 keeps its scale.
        ChangeEntLayer(id, param.layerName);
        return id;
    }

    AcDbObjectId m_block;
};

CString Att(AcDbObjectId id, const wchar_t* tag)
{
    CString value;
    GetAttValueByTag(id, tag, value);
    return value;
}

double XScale(AcDbObjectId id)
{
    AcDbBlockReference* pRef = nullptr;
    EXPECT_EQ(acdbOpenObject(pRef, id, AcDb::kForRead), Acad::eOk);
    const double s = pRef->scaleFactors().sx;
    pRef->close();
    return s;
}

}  // namespace

TEST_F(CornerEdit, SetOrShiftTheTargetElevation)
{
    struct Row {
        int target;
        const wchar_t* value;
        int shift;
        const wchar_t *natural, *design, *difference;
    };
    // The difference is design minus natural, with two decimals. With shift the value is added,
    // 12.00 + 0.5 = 12.50, giving 2.50; without it the value replaces the old one, so natural 11
    // gives 12 − 11 = 1.00. Text that is no number counts as 0, hence 0 − 10 = -10.00.
    const Row rows[] = {
        {CornerElevationEdit::kDesign, L"0.5", 1, L"10.00", L"12.50", L"2.50"},
        {CornerElevationEdit::kNatural, L"11", 0, L"11.00", L"12.00", L"1.00"},
        {CornerElevationEdit::kDesign, L"abc", 0, L"10.00", L"0.00", L"-10.00"},
        {CornerElevationEdit::kDesign, L"1e400", 1, L"10.00", L"12.00", L"0"},  // beyond the doubles: untouched
    };
    for (const Row& row : rows) {
        AcDbObjectId corner = Corner(0, L"10.00", L"12.00");
        ASSERT_TRUE(Run({L"K37_XGBG", L"<esc>"}));  // the first run makes the dialog
        ASSERT_NE(g_pXgBgDlg, nullptr);
        g_pXgBgDlg->ShowWindow(SW_SHOW);
        g_pXgBgDlg->CheckDlgButton(CXgBgDlg::IDC_NATURAL, row.target == CornerElevationEdit::kNatural);
        g_pXgBgDlg->CheckDlgButton(CXgBgDlg::IDC_DESIGN, row.target == CornerElevationEdit::kDesign);
        // CheckDlgButton only changes the mark and sends no notification, so the click message is
        // sent by hand for the dialog to learn of the new target.
        g_pXgBgDlg->SendMessage(WM_COMMAND, row.target == CornerElevationEdit::kNatural ? CXgBgDlg::IDC_NATURAL
                                                                                        : CXgBgDlg::IDC_DESIGN);
        g_pXgBgDlg->SetDlgItemText(CXgBgDlg::IDC_VALUE, row.value);
        g_pXgBgDlg->CheckDlgButton(CXgBgDlg::IDC_SHIFT, row.shift);
        ASSERT_TRUE(Run({L"K37_XGBG", Pick(corner), L""})) << Transcript();
        EXPECT_EQ(Att(corner, L"自然标高"), CString(row.natural));
        EXPECT_EQ(Att(corner, L"设计标高"), CString(row.design));
        EXPECT_EQ(Att(corner, L"高差"), CString(row.difference));
        // The window was shown before the run, so this proves that the command itself hides it.
        EXPECT_FALSE(g_pXgBgDlg->IsWindowVisible());
        // The next row inserts its corner at the same point and must not find this one there.
        DeleteEnt(corner);
    }
    // One window, however often the command runs; nothing picked says so.
    CXgBgDlg* first = g_pXgBgDlg;
    ASSERT_TRUE(Run({L"K37_XGBG", L""}));
    EXPECT_EQ(g_pXgBgDlg, first);
    EXPECT_NE(Transcript().find(L"\n没有选中土方标高点"), std::wstring::npos);
}

TEST_F(CornerEdit, TextHeightRescalesEveryLabelBlock)
{
    AcDbObjectId corner = Corner(0, L"1", L"2", 0.5);
    AcDbObjectId label = Corner(10, L"1", L"2", 3, L"土方标注");
    AcDbObjectId other = Corner(20, L"1", L"2", 3, L"土方网格");
    ASSERT_TRUE(Run({L"K37_TZZG", L"2"})) << Transcript();
    // The factor replaces the old scale and does not multiply it: 0.5 and 3 both become 2.
    EXPECT_DOUBLE_EQ(XScale(corner), 2);
    EXPECT_DOUBLE_EQ(XScale(label), 2);
    EXPECT_DOUBLE_EQ(XScale(other), 3);
    EXPECT_EQ(g_gridLabelScale, 2);
    ASSERT_TRUE(Run({L"K37_TZZG", L"2"}));
    EXPECT_DOUBLE_EQ(XScale(corner), 2);
    // Zero is not taken: the stored factor and the blocks both stay at 2.
    ASSERT_TRUE(Run({L"K37_TZZG", L"0"}));
    EXPECT_EQ(g_gridLabelScale, 2);
    EXPECT_DOUBLE_EQ(XScale(label), 2);
    // An empty answer brings up the prompt, whose default is the stored factor with three
    // decimals.
    ASSERT_TRUE(Run({L"K37_TZZG", L""}));
    EXPECT_NE(Transcript().find(L"<2.000>:"), std::wstring::npos);
}
