/*
 * Checks how ten drawing parameters move between the global g_Optbook and named dictionary records
 * in the current drawing. WriteXtcs stores them, ReadXtcs fetches them and InitXtcs puts the
 * defaults back. The tests compare snapshots of the global before and after these calls, or plant
 * a record in another form and look at what reading makes of it.
 */
#include "base/dict/DrawingDict.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "testsupport/DbFixture.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"

namespace {

class DrawingParams : public BaseSession {};

struct Values {
    std::wstring textHeight, drawScale;
    // The order is fixed by Current: decimals, unit conversion, legend, location map, text
    // scaling, line-width scaling. The arrays of defaults and of member pointers below follow it.
    int ints[6];
    std::wstring textLayers, lineWidthLayers;
};

// Copies the texts, so a snapshot outlives later changes to the global.
Values Current()
{
    const CDistOptbook& o = g_Optbook;
    return {o.textHeight.GetString(),
            o.drawScale.GetString(),
            {o.dimDecimals, o.unitConversion, o.legendFromDrawing, o.withLocationMap, o.scaleText, o.scaleLineWidth},
            o.textLayers.GetString(),
            o.lineWidthLayers.GetString()};
}

void ExpectDefaults(const char* when)
{
    Values v = Current();
    EXPECT_EQ(v.textHeight, L"3.0") << when;
    EXPECT_EQ(v.drawScale, L"1") << when;
    const int defaults[6] = {2, 0, 1, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v.ints[i], defaults[i]) << when << " " << i;
    EXPECT_EQ(v.textLayers, L"") << when;
    EXPECT_EQ(v.lineWidthLayers, L"") << when;
}

// Replaces the record's items by one typed item, as the settings module writes it.
void StoreTyped(const wchar_t* dictName, const wchar_t* key, resbuf* item)
{
    // Creates the record, so that there is an entry to look up and open; its content is replaced
    // below.
    dist_dwg_WriteDiction(_T(""), dictName, key);
    const AcDbObjectId recordId = NamedDictionaryEntry(acdbHostApplicationServices()->workingDatabase(), dictName, key);
    AcDbXrecord* pRecord = nullptr;
    ASSERT_EQ(acdbOpenObject(pRecord, recordId, AcDb::kForWrite), Acad::eOk);
    pRecord->setFromRbChain(*item);
    // Must be closed before ReadXtcs, since an object open for write cannot be opened for reading.
    pRecord->close();
    // The record has its own copy of the chain. The caller's list ends here, so each item can be
    // stored only once.
    acutRelRb(item);
}

TEST_F(DrawingParams, ANewDrawingShowsTheDefaultsWhateverCameBefore)
{
    g_Optbook.textHeight = _T("5");
    g_Optbook.dimDecimals = 4;
    g_Optbook.textLayers = _T("文字");
    // Stored in the first drawing only. Nothing calls ReadXtcs after the switch, so activating the
    // new drawing must itself replace the values.
    g_Optbook.WriteXtcs();
    ASSERT_EQ(acDocManager->newDocument(), Acad::eOk);
    ExpectDefaults("after activating a new drawing");
}

TEST_F(DrawingParams, WriteThenReadGivesTheSameTen)
{
    g_Optbook.textHeight = _T("2.5");
    g_Optbook.drawScale = _T("500");
    int* ints[] = {&g_Optbook.dimDecimals,     &g_Optbook.unitConversion, &g_Optbook.legendFromDrawing,
                   &g_Optbook.withLocationMap, &g_Optbook.scaleText,      &g_Optbook.scaleLineWidth};
    // Gives 10 to 15, all different, so two records mixed up with each other would show.
    for (int i = 0; i < 6; ++i) *ints[i] = 10 + i;
    g_Optbook.textLayers = _T("文字;标注");
    g_Optbook.lineWidthLayers = _T("道路红线");
    g_Optbook.WriteXtcs();
    Values written = Current();
    // Wipes the global, so that what is read next can only come from the drawing.
    g_Optbook.InitXtcs();
    ExpectDefaults("InitXtcs");
    g_Optbook.ReadXtcs();
    Values read = Current();
    EXPECT_EQ(read.textHeight, written.textHeight);
    EXPECT_EQ(read.drawScale, written.drawScale);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read.ints[i], 10 + i);
    EXPECT_EQ(read.textLayers, written.textLayers);
    EXPECT_EQ(read.lineWidthLayers, written.lineWidthLayers);
    // Integers are stored as text: unitConversion has index 1 and was set to 11.
    CString stored;
    dist_dwg_ReadDiction(stored, _T("单位换算"), _T("换算类型"));
    EXPECT_EQ(stored, CString(_T("11")));
}

TEST_F(DrawingParams, ValuesOfOtherFormsAndOtherEntries)
{
    struct Row {
        const wchar_t* dictName;
        const wchar_t* key;
        resbuf* item;
        int CDistOptbook::*intMember;
        CString CDistOptbook::*textMember;
        int intValue;
        const wchar_t* textValue;
    };
    // Integers are accepted as numbers or as text with leading digits, so 0abc gives 0 where the
    // default is 1. A real text height is cut to one decimal, 3.14 to 3.1, while a real scale of
    // 500 is not taken and 1 remains.
    const Row rows[] = {
        {L"标注位数", L"位数内容", acutBuildList(1070, 3, 0), &CDistOptbook::dimDecimals, nullptr, 3, nullptr},
        {L"标注位数", L"位数内容", acutBuildList(1, L"4", 0), &CDistOptbook::dimDecimals, nullptr, 4, nullptr},
        {L"单位换算", L"换算类型", acutBuildList(1, L"x1", 0), &CDistOptbook::unitConversion, nullptr, 0, nullptr},
        {L"缩放文字", L"缩放文字", acutBuildList(1, L"0abc", 0), &CDistOptbook::scaleText, nullptr, 0, nullptr},
        {L"文字高度", L"高度数据", acutBuildList(1040, 2.5, 0), nullptr, &CDistOptbook::textHeight, 0, L"2.5"},
        {L"文字高度", L"高度数据", acutBuildList(1040, 3.14, 0), nullptr, &CDistOptbook::textHeight, 0, L"3.1"},
        {L"绘图比例", L"比例数据", acutBuildList(1040, 500.0, 0), nullptr, &CDistOptbook::drawScale, 0, L"1"},
        {L"文字图层", L"文字图层", acutBuildList(1, L"", 0), nullptr, &CDistOptbook::textLayers, 0, L""},
    };
    for (const Row& row : rows) {
        StoreTyped(row.dictName, row.key, row.item);
        g_Optbook.ReadXtcs();
        // Each row sets one of the two member pointers, and the null one selects the comparison.
        if (row.intMember)
            EXPECT_EQ(g_Optbook.*row.intMember, row.intValue) << row.dictName;
        else
            EXPECT_EQ(g_Optbook.*row.textMember, CString(row.textValue)) << row.dictName;
    }
}

}  // namespace
