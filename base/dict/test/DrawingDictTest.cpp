/*
 * Tests stored dictionary values, the frame scale, text styles and draw order within a base
 * session, and three string helpers without one. StoreChain and FirstItem work on the raw items of
 * a record, so the reader can be given forms the writer does not produce, and the writer's result
 * can be checked without the reader. Stored values belong to the working drawing, and tests reuse
 * the same dictionary and key, overwriting what earlier rows left there.
 */
#include <cmath>
#include <cstdlib>

#include "base/app/BaseApp.h"
#include "base/dict/DrawOrder.h"
#include "base/dict/DrawingDict.h"
#include "base/string/StringUtils.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/testing/BaseSession.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbOpen.h"
#include "testsupport/DbFixture.h"
#include "db/AcDbSortentsTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbXrecord.h"
#include "db/AdsCodes.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"

namespace {

class DrawingDict : public BaseSession {};

// Stores the chain as the record of dictionary/key, as another module's writer would.
void StoreChain(const wchar_t* dictName, const wchar_t* key, resbuf* chain)
{
    // Writing a dummy text first makes the dictionary and the record, so the code below has a
    // record to open and overwrite.
    ASSERT_EQ(dist_dwg_WriteDiction(_T("x"), dictName, key), 1);
    const AcDbObjectId recordId = NamedDictionaryEntry(acdbHostApplicationServices()->workingDatabase(), dictName, key);
    AcDbXrecord* pRecord = nullptr;
    ASSERT_EQ(acdbOpenObject(pRecord, recordId, AcDb::kForWrite), Acad::eOk);
    // A null chain is stored as one blank item.
    if (chain)
        pRecord->setFromRbChain(*chain);
    else
        pRecord->setFromRbChain(resbuf{});
    pRecord->close();
    // The helper takes over the chain and releases it, so callers must not use or free it
    // afterwards.
    acutRelRb(chain);
}

// The first item's group code and value as a text, after a write.
std::pair<int, CString> FirstItem(const wchar_t* dictName, const wchar_t* key, int* count = nullptr)
{
    const AcDbObjectId recordId = NamedDictionaryEntry(acdbHostApplicationServices()->workingDatabase(), dictName, key);
    AcDbXrecord* pRecord = nullptr;
    acdbOpenObject(pRecord, recordId, AcDb::kForRead);
    resbuf* chain = nullptr;
    pRecord->rbChain(&chain);
    pRecord->close();
    // Code 0 with an empty text stands for a record without items. For a first item other than
    // text, the code is filled in and the text stays empty.
    std::pair<int, CString> item(0, CString());
    if (count) *count = 0;
    for (resbuf* rb = chain; rb; rb = rb->rbnext)
        if (count) ++*count;
    if (chain) {
        item.first = chain->restype;
        if (chain->restype == 1) item.second = chain->resval.rstring;
    }
    acutRelRb(chain);
    return item;
}

TEST_F(DrawingDict, ReaderTakesTextRealsAndShortsAsText)
{
    struct Row {
        resbuf* chain;
        int found;
        const wchar_t* value;
    };
    // StoreChain releases these chains, so a row can be used once. The row with code 40 expects 1
    // together with an unchanged value: the record exists, but its item is of a kind the reader
    // does not convert. The row starting with -12 shows that items after the first are ignored.
    const Row rows[] = {
        {acutBuildList(1, L"文字 4", 0), 1, L"文字 4"},    {acutBuildList(1040, 2.5, 0), 1, L"2.5"},
        {acutBuildList(1040, 3.14, 0), 1, L"3.1"},         {acutBuildList(1070, 3, 0), 1, L"3"},
        {acutBuildList(1070, -12, 1, L"x", 0), 1, L"-12"}, {acutBuildList(40, 1.5, 0), 1, L"unchanged"},
    };
    for (const Row& row : rows) {
        StoreChain(L"测试", L"值", row.chain);
        CString value = _T("unchanged");
        EXPECT_EQ(dist_dwg_ReadDiction(value, _T("测试"), _T("值")), row.found);
        EXPECT_EQ(value, CString(row.value));
    }
    // One value goes through both failing reads, so the check after them covers a missing key and
    // a missing dictionary together.
    CString value = _T("unchanged");
    EXPECT_EQ(dist_dwg_ReadDiction(value, _T("测试"), _T("没有")), 0) << "missing key";
    EXPECT_EQ(dist_dwg_ReadDiction(value, _T("没有"), _T("值")), 0) << "missing dictionary";
    EXPECT_EQ(value, CString(_T("unchanged")));
}

TEST_F(DrawingDict, WriterReplacesAFirstItemOfAnotherFormAndKeepsFollowingItemsOfText)
{
    EXPECT_EQ(dist_dwg_WriteDiction(_T("新"), _T("测试"), _T("新键")), 1);
    CString value;
    EXPECT_EQ(dist_dwg_ReadDiction(value, _T("测试"), _T("新键")), 1);
    EXPECT_EQ(value, CString(_T("新")));

    // A real in front makes the writer replace the whole chain, so the 1070 item behind it goes
    // too and the count falls to 1.
    StoreChain(L"测试", L"值", acutBuildList(1040, 2.25, 1070, 5, 0));
    EXPECT_EQ(dist_dwg_WriteDiction(_T("文本"), _T("测试"), _T("值")), 1);
    int count = 0;
    auto item = FirstItem(L"测试", L"值", &count);
    EXPECT_EQ(item.first, 1);
    EXPECT_EQ(item.second, CString(_T("文本")));
    EXPECT_EQ(count, 1);

    // With a text in front, only that text is swapped; the 1070 item stays and the count is 2.
    StoreChain(L"测试", L"值", acutBuildList(1, L"old", 1070, 5, 0));
    EXPECT_EQ(dist_dwg_WriteDiction(_T("new"), _T("测试"), _T("值")), 1);
    item = FirstItem(L"测试", L"值", &count);
    EXPECT_EQ(item.second, CString(_T("new")));
    EXPECT_EQ(count, 2);
}

TEST_F(DrawingDict, AnEntryThatIsNoDictionaryCountsAsMissing)
{
    AcDbDictionary* pNamed = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(pNamed, AcDb::kForWrite);
    // A record is put directly in the named-object dictionary, where a sub-dictionary is expected.
    // The writer finds the name taken, so it adds nothing, and then fails to open the entry as a
    // dictionary.
    AcDbXrecord* pRecord = new AcDbXrecord();
    pNamed->setAt(L"记录", pRecord);
    // Both objects are closed before the calls below, which open the named-object dictionary
    // themselves; the writer needs it for write.
    pRecord->close();
    pNamed->close();
    CString value = _T("kept");
    EXPECT_EQ(dist_dwg_ReadDiction(value, _T("记录"), _T("值")), 0);
    EXPECT_EQ(dist_dwg_WriteDiction(_T("v"), _T("记录"), _T("值")), 0);
    EXPECT_EQ(value, CString(_T("kept")));
}

TEST(JxString, PiecesAreTrimmedAndEmptyPiecesKept)
{
    struct Row {
        const wchar_t* text;
        const wchar_t* separator;
        std::vector<std::wstring> pieces;
    };
    // Blank text gives no pieces at all, yet an empty piece between or after separators is kept:
    // "a,,b," gives four. An empty separator leaves the text in one piece.
    const Row rows[] = {
        {L"   ", L",", {}},
        {L"", L",", {}},
        {L"  LINE ", L",", {L"LINE"}},
        {L"LINE, ARC ,POLYLINE", L",", {L"LINE", L"ARC", L"POLYLINE"}},
        {L"a,,b,", L",", {L"a", L"", L"b", L""}},
        {L"a::b::c", L"::", {L"a", L"b", L"c"}},
        {L"a b", L"", {L"a b"}},
    };
    for (const Row& row : rows) {
        CStringArray pieces;
        // The entry added beforehand shows that JxString appends without clearing, hence the + 1
        // in the length and index checks.
        pieces.Add(_T("before"));
        JxString(row.text, row.separator, pieces);
        ASSERT_EQ(pieces.GetSize(), static_cast<int>(row.pieces.size()) + 1) << row.text;
        for (size_t i = 0; i < row.pieces.size(); ++i)
            EXPECT_EQ(pieces[static_cast<int>(i) + 1], CString(row.pieces[i].c_str())) << row.text;
    }
}

TEST(FindStringInArr, ExactCaseAndFirstMatch)
{
    CStringArray array;
    for (const wchar_t* s : {L"Road", L"road", L"Road"}) array.Add(s);
    // Starts at 7, a value no lookup here can give, so both the index found and the -1 of a miss
    // must have been written by the call.
    int index = 7;
    EXPECT_EQ(FindStringInArr(array, _T("Road"), index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindStringInArr(array, _T("road"), index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(FindStringInArr(array, _T("ROAD"), index), 0);
    EXPECT_EQ(index, -1);
}

TEST(GetColorIndex, TheSevenNames)
{
    // The order matters: the name at position i must give colour index i + 1, so red is 1 and
    // white is 7.
    const wchar_t* names[] = {L"红色", L"黄色", L"绿色", L"青色", L"蓝色", L"紫色", L"白色"};
    for (unsigned int i = 0; i < 7; ++i) {
        unsigned int index = 0;
        EXPECT_EQ(GetColorIndex(names[i], index), 1);
        EXPECT_EQ(index, i + 1);
    }
    // Unlike FindStringInArr, a miss leaves the index as it was.
    unsigned int index = 42;
    EXPECT_EQ(GetColorIndex(_T("黑色"), index), 0);
    EXPECT_EQ(index, 42u);
}

TEST_F(DrawingDict, TextStyleZphIsMadeAtStartAndFoundByItsAliases)
{
    AcDbObjectId id, again;
    ASSERT_EQ(GetTextStyleId(_T("宋体"), id), 1) << "base's start made it";
    EXPECT_EQ(GetTextStyleId(_T(""), again), 1);
    EXPECT_EQ(id, again);
    EXPECT_EQ(GetTextStyleId(_T("_zph_text"), again), 0) << "exact names";

    // The lookup goes to the working drawing, which is now the new one. The differing id at the
    // end shows that the style found is the new drawing's own.
    ASSERT_EQ(acDocManager->newDocument(), Acad::eOk);
    EXPECT_EQ(GetTextStyleId(_T("_ZPH_TEXT"), again), 1) << "every new drawing gets it";
    EXPECT_NE(again, id);
}

TEST_F(DrawingDict, TextStyleZphHasTheSuitesFontsAndIsNotResetByALaterLoad)
{
    AcDbObjectId id;
    ASSERT_EQ(GetTextStyleId(_T("_ZPH_TEXT"), id), 1);
    AcDbTextStyleTableRecord* pStyle = nullptr;
    ASSERT_EQ(acdbOpenObject(pStyle, id, AcDb::kForWrite), Acad::eOk);
    const ACHAR* file = nullptr;
    pStyle->fileName(file);
    EXPECT_STREQ(file, L"simplex.shx");
    pStyle->bigFontFileName(file);
    EXPECT_STREQ(file, L"gbcbig.shx");
    ACHAR* typeface = nullptr;
    bool bold = true, italic = true;
    int charset = 0, pitch = 0;
    // font hands back a typeface string that the caller must free; the file names above are only
    // pointed to and must not be freed.
    pStyle->font(typeface, bold, italic, charset, pitch);
    EXPECT_STREQ(typeface, L"simplex.shx");
    std::free(typeface);
    EXPECT_FALSE(bold);
    EXPECT_FALSE(italic);
    EXPECT_EQ(charset, 134);
    EXPECT_EQ(pitch, 2);
    // A changed font file marks the style, so a later load that reset it would show. The style is
    // closed first, since the start-up code reads through the style table again.
    pStyle->setFileName(L"txt.shx");
    pStyle->close();

    // Unload followed by init repeats the start-up on the same drawing. The style already exists,
    // so txt.shx has to survive.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetOK);
    ASSERT_EQ(acdbOpenObject(pStyle, id, AcDb::kForRead), Acad::eOk);
    pStyle->fileName(file);
    EXPECT_STREQ(file, L"txt.shx");
    pStyle->close();
}

TEST_F(DrawingDict, GetFenceSnapsToUnitFractions)
{
    struct Row {
        const wchar_t* size;
        double w, h;
        int result;
        double scale;
    };
    // The 1e12 square gives 6e-10, rounded down to 1/1666666667. The 1e13 width would need a
    // divisor of 1.25e10, past the 32-bit range, so its scale stays unrounded. A width of 0.0001
    // is too thin: result 0, but scale already set to 1. The last two rows have no usable frame,
    // so scale keeps its initial -1.
    const Row rows[] = {
        {L"800,600", 2000, 1000, 1, 1.0 / 3},
        {L"800,600", 500, 300, 1, 1},
        {L"800,600", 1600, 1200, 1, 0.5},
        {L"800,600", 800.05, 600, 1, 1},
        {L"800,600", 1e12, 1e12, 1, 1.0 / 1666666667},
        {L"800,600", 1e13, 1, 1, 800 / 1e13},
        {L"800,600", 0.0001, 5, 0, 1},
        {L"0,600", 10, 10, 0, -1},
        {L"800", 10, 10, 0, -1},
    };
    for (const Row& row : rows) {
        dist_dwg_WriteDiction(row.size, _T("分图显示"), _T("尺寸"));
        AcDbObjectId id = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(row.w, row.h, 0));
        double scale = -1;
        Transcript();
        EXPECT_EQ(getFence(id, 1, scale), row.result) << row.size << " " << row.w;
        // The tolerance is relative because expected scales go down to 8e-11, where a fixed one
        // could accept a wrong value.
        EXPECT_NEAR(scale, row.scale, std::fabs(row.scale) * 1e-12) << row.size << " " << row.w;
        // A negative expected scale marks the rows without a usable frame, which must also print
        // the prompt to set one up.
        if (row.scale < 0) {
            EXPECT_NE(Transcript().find(L"\n请先设置分图样式"), std::wstring::npos);
        }
    }
}

TEST_F(DrawingDict, GetFenceDrawsTheFrameAroundTheCentre)
{
    dist_dwg_WriteDiction(_T("800,600"), _T("分图显示"), _T("尺寸"));
    AcDbObjectId id = DrawRect(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 1000, 0));
    double scale = 0;
    ASSERT_EQ(getFence(id, 1, scale), 1);
    const auto& vectors = hostTemporaryVectors();
    ASSERT_EQ(vectors.size(), 4u);
    // The scale is 1/3, so the 800 x 600 frame covers 2400 x 1800 around the centre (1000, 500):
    // 1200 to either side and 900 above and below.
    EXPECT_NEAR(vectors[0].from.x, 1000 - 1200, 1e-6);
    EXPECT_NEAR(vectors[0].from.y, 500 - 900, 1e-6);
    EXPECT_NEAR(vectors[0].to.x, 1000 + 1200, 1e-6);
    EXPECT_EQ(vectors[0].color, 7);
    EXPECT_EQ(vectors[0].highlight, 1);
    // With draw 0 the call still clears the four vectors left by the call before it.
    ASSERT_EQ(getFence(id, 0, scale), 1);
    EXPECT_TRUE(hostTemporaryVectors().empty());
}

TEST_F(DrawingDict, DrawOrderMovesTheLayerAndRestoresSortents)
{
    AcDbObjectId first = AddLine(0, 0, 1, 0);
    AcDbObjectId second = AddLine(0, 1, 1, 1);
    // 3 differs from the 127 used during the regeneration, so a missing restore would show.
    CAD_SetvarInt(_T("SORTENTS"), 3);
    AcDbObjectIdArray ids;
    ids.append(first);
    dist_layer_order(ids, 1);
    AcDbSortentsTable* pTable = nullptr;
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(acdbGetSortentsTable(pDb->modelSpaceId(), pTable, AcDb::kForRead), Acad::eOk);
    // Starts as true, the opposite of what is expected, so the query has to write the answer.
    bool before = true;
    pTable->firstEntityIsDrawnBeforeSecond(first, second, before);
    // The table must be closed again before the next dist_layer_order, which opens it for write.
    pTable->close();
    EXPECT_FALSE(before) << "moved to the top";
    int sortents = 0;
    CAD_GetVarInt(_T("SORTENTS"), sortents);
    EXPECT_EQ(sortents, 3);

    // The string literal selects the layer overload, which moves both lines together; the first
    // line, raised above, is then drawn before the second again.
    dist_layer_order(_T("0"), 0);
    ASSERT_EQ(acdbGetSortentsTable(pDb->modelSpaceId(), pTable, AcDb::kForRead), Acad::eOk);
    pTable->firstEntityIsDrawnBeforeSecond(first, second, before);
    pTable->close();
    EXPECT_TRUE(before) << "both to the bottom in creation order";
    dist_layer_order(AcDbObjectIdArray(), 0);
    EXPECT_EQ(sortents, 3);
}

}  // namespace
