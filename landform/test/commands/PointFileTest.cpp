// K37_insertzrlsd / K37_insertsjlsd through the dialog: templates from the store, records read up to the
// first that does not fit, line ends, the template menu and the store written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "landform/test/LandformSession.h"
#include "base/entity/EntityOps.h"
#include "landform/spots/PointFiles.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

namespace {

class PointFiles : public LandformSession {
protected:
    void SetUp() override
    {
        LandformSession::SetUp();
        spots = LayerOf(L"地形", L"原始地形离散点");
    }
    std::wstring Write(const char* name, const std::string& text)
    {
        const std::filesystem::path path = m_root / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.wstring();
    }
    // The dialog read with the file and template; the answers after it.
    bool Read(const std::wstring& path, const std::wstring& templ, std::vector<std::wstring> more = {L"ok"},
              const wchar_t* command = L"K37_insertzrlsd")
    {
        std::vector<std::wstring> actions = {L"expect 2024", L"set 217 \"" + path + L"\"",
                                             L"set 220 \"" + templ + L"\""};
        actions.insert(actions.end(), more.begin(), more.end());
        win::DialogScript::PushAll(actions);
        return Run({command});
    }
    void ClearSpots()
    {
        const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
        for (int i = 0; i < ids.length(); ++i) DeleteEnt(ids[i]);
    }
    CString spots;
};

}  // namespace

TEST_F(PointFiles, RecordsThroughATemplateBecomeSpots)
{
    const std::wstring path = Write("a.txt", "1,100.5,200.25,35.6,P1\r\n2,101,201,36,P2\r\n\r\n\r\n");
    ASSERT_TRUE(Read(path, L"I,X,Y,Z,N"));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(100.5, 200.25, 35.6)));
    EXPECT_TRUE(PointOf(ids[1]).isEqualTo(AcGePoint3d(101, 201, 36)));
}

TEST_F(PointFiles, TheDesignVariantReadsOntoItsOwnLayer)
{
    ASSERT_TRUE(Read(Write("b.txt", "10  20 30\n"), L"[X] [Y] [Z]", {L"ok"}, L"K37_insertsjlsd"));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", LayerOf(L"土方", L"设计地形离散点"));
    ASSERT_EQ(ids.length(), 1);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(10, 20, 30)));
    EXPECT_TRUE(EntitiesOn(L"POINT", spots).isEmpty());
}

TEST_F(PointFiles, ABrokenRecordIsNamedAndEndsTheReadingAfterTheSpotsBeforeIt)
{
    struct Case {
        const char* file;
        const wchar_t* templ;
        const wchar_t* named;
    };
    const Case cases[] = {{"1,2,3\n\n4,5,6\n", L"[X],[Y],[Z]", L"读取时发现错误"},
                          {"1,2,3\n1e400,5,6\n", L"[X],[Y],[Z]", L"读取1e400,5,6时发现错误"},
                          {"1,2,3\n,5,6\n", L"[X],[Y],[Z]", L"读取,5,6时发现错误"},
                          {"11,1,2,3\n12,4,5\n13,7,8,9\n", L"[I],[X],[Y],[Z]", L"读取12,4,5时发现错误"}};
    for (const Case& c : cases) {
        Transcript();
        ClearSpots();
        ASSERT_TRUE(Read(Write("c.txt", c.file), c.templ));
        EXPECT_NE(Transcript().find(c.named), std::wstring::npos) << c.file;
        const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
        ASSERT_EQ(ids.length(), 1) << c.file;
        EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(1, 2, 3))) << c.file;
    }
}

TEST_F(PointFiles, CrLfAndCrOnlyLineEndsEachEndARecord)
{
    for (const char* file : {"1,2,3\r4,5,6\r7,8,9\r", "1,2,3\n4,5,6\r\n7,8,9", "1,2,3\r\n4,5,6\r7,8,9\n\r"}) {
        ClearSpots();
        ASSERT_TRUE(Read(Write("cr.txt", file), L"[X],[Y],[Z]"));
        const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
        ASSERT_EQ(ids.length(), 3) << file;
        EXPECT_TRUE(PointOf(ids[2]).isEqualTo(AcGePoint3d(7, 8, 9))) << file;
    }
}

TEST_F(PointFiles, ABadTemplateKeepsTheDialogOpen)
{
    ASSERT_TRUE(Read(Write("d.txt", "1,2\n"), L"[X],[Y]", {L"ok"}));
    EXPECT_EQ(EntitiesOn(L"POINT", spots).length(), 0);
    ASSERT_TRUE(Read(Write("d.txt", "1,2\n"), L"],[X]", {L"ok", L"cancel"}));
    EXPECT_NE(Transcript().find(L"模板错误"), std::wstring::npos);
}

TEST_F(PointFiles, TwoLineRecordsAndLabels)
{
    const std::wstring path = Write("e.txt", "1,2\n3\n4,5\n6\n");
    ASSERT_TRUE(Read(path, L"[X],[Y]\r\n[Z]", {L"check 214", L"check 215", L"ok"}));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(PointOf(ids[1]).isEqualTo(AcGePoint3d(4, 5, 6)));
    EXPECT_EQ(EntitiesOn(L"TEXT", LayerOf(L"地形", L"原始地形离散点标注文字")).length(), 2);
    EXPECT_EQ(EntitiesOn(L"CIRCLE", LayerOf(L"地形", L"原始地形离散点标注圆")).length(), 2);
}

TEST_F(PointFiles, StoredTemplatesAreListedAndSelected)
{
    // The installed store: comma, blank and two-line templates.
    const std::wstring path = Write("f.txt", "7 8 9\n");
    win::DialogScript::PushAll({L"expect 2024", L"set 217 \"" + path + L"\"", L"select 221 空格分隔", L"ok"});
    ASSERT_TRUE(Run({L"K37_insertzrlsd"}));
    const AcDbObjectIdArray ids = EntitiesOn(L"POINT", spots);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_TRUE(PointOf(ids[0]).isEqualTo(AcGePoint3d(7, 8, 9)));
}

TEST_F(PointFiles, SaveAsComparesWholeNamesAndKeepsLongLists)
{
    CString longList;
    for (int i = 0; i < 40; ++i) longList.AppendFormat(_T("%s模板%02d"), i ? _T("***") : _T(""), i);
    ASSERT_GT(longList.GetLength(), 255);
    ASSERT_TRUE(WriteTemplateStore(_T("ITEM"), longList + _T("***abc")));
    const std::wstring path = Write("g.txt", "1,2,3\n");
    ASSERT_TRUE(
        Read(path, L"[X];[Y];[Z]", {L"click 208", L"menu 32768", L"expect 2026", L"set 221 ab", L"ok", L"cancel"}));
    // The menu's dialog came after the menu answer: the block "expect 2026" was for it.
    const CString stored = ReadTemplateStore(_T("ITEM"));
    EXPECT_EQ(hostsys::toUtf8(stored.GetString()), hostsys::toUtf8((longList + _T("***abc***ab")).GetString()));
    EXPECT_TRUE(ReadTemplateStore(_T("ab")) == _T("[X];[Y];[Z]"));
}

TEST_F(PointFiles, AMissingFileIsSaidAndTheDialogStays)
{
    ASSERT_TRUE(Read((m_root / "missing.txt").wstring(), L"[X],[Y],[Z]", {L"ok", L"cancel"}));
    EXPECT_NE(Transcript().find(L"不能读取点文件"), std::wstring::npos);
}
