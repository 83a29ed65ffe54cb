// Templates, records, file lines and the stored name list as tables of cases.
#include <gtest/gtest.h>

#include "landform/core/PointFileFormat.h"
#include "sys/Utf8.h"

namespace {

std::string U8(const CString& s) { return hostsys::toUtf8(s.GetString()); }

}  // namespace

TEST(PointFileFormat, TemplatesAreNormalisedAndCut)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* normalised;
        bool usable;
        int keys;
    };
    const Case cases[] = {
        {L"[I],[X],[Y],[Z],[N]", L"[I],[X],[Y],[Z],[N]", true, 5},
        {L"X,Y,Z", L"[X],[Y],[Z]", true, 3},
        {L"[X] [Y] [Z]", L"[X] [Y] [Z]", true, 3},
        {L"[X],[Y]\r\n[Z]", L"[X],[Y]\r\n[Z]", true, 3},
        {L"[X],[Y]", L"[X],[Y]", true, 2},
        {L"],[X]", L"],[X]", false, 0},
    };
    for (const Case& c : cases) {
        const CString normalised = NormaliseTemplate(c.text);
        EXPECT_EQ(U8(normalised), U8(c.normalised));
        RecordTemplate parsed;
        EXPECT_EQ(ParseTemplate(normalised, parsed), c.usable) << U8(c.text);
        if (c.usable) {
            EXPECT_EQ(parsed.keys.GetSize(), c.keys) << U8(c.text);
        }
    }
    EXPECT_EQ(TemplateLineCount(L"[X],[Y]\r\n[Z]\r\n"), 2);
    EXPECT_EQ(TemplateLineCount(L"[X],[Y],[Z]"), 1);
}

TEST(PointFileFormat, RecordsGiveThePointOrFail)
{
    struct Case {
        const wchar_t* templ;
        const wchar_t* record;
        bool ok;
        double x, y, z;
    };
    const Case cases[] = {
        {L"[I],[X],[Y],[Z],[N]", L"1,100.5,200.25,35.6,P1", true, 100.5, 200.25, 35.6},
        {L"[X] [Y] [Z]", L"10 20 30", true, 10, 20, 30},
        {L"[X] [Y] [Z]", L"10  20 30", true, 10, 20, 30},
        {L"[X],[Y],[Z]", L",20,30", false, 0, 0, 0},
        {L"[X],[Y],[Z]", L"", false, 0, 0, 0},
        {L"[X],[Y],[Z]", L"1e400,2,3", false, 0, 0, 0},
        {L"[X],[Y],[Z]", L"1,2", false, 0, 0, 0},
        {L"[X],[Y]", L"1,2", false, 0, 0, 0},
        {L"[X],[Y],[Q]", L"1,2,3", false, 0, 0, 0},
        {L"[X],[Y]\r\n[Z]", L"5,6\r\n7", true, 5, 6, 7},
        {L"[X],[Y],[Z],[N]", L"1,2,3,", true, 1, 2, 3},
        {L"[X],[Y],[Z]", L"1.5,abc,3", true, 1.5, 0, 3},
        {L"[X],[Y],[Z]", L"0x10,2,3", true, 0, 2, 3},
    };
    for (const Case& c : cases) {
        RecordTemplate parsed;
        ParseTemplate(NormaliseTemplate(c.templ), parsed);
        AcGePoint3d p(0, 0, 0);
        ASSERT_EQ(ParseRecord(parsed, c.record, p), c.ok) << U8(c.templ) << " / " << U8(c.record);
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(p.x, c.x);
        EXPECT_DOUBLE_EQ(p.y, c.y);
        EXPECT_DOUBLE_EQ(p.z, c.z);
    }
}

TEST(PointFileFormat, FileLinesKeepInnerBlanksAndDropTrailingOnes)
{
    CStringArray lines;
    SplitFileLines(L" 1,2,3 \r\n\r\n4,5,6\r\n\r\n  \r\n", lines);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(U8(lines[0]), "1,2,3");
    EXPECT_TRUE(lines[1].IsEmpty());
    CString record;
    ASSERT_TRUE(JoinRecord(lines, 1, 2, record));
    EXPECT_EQ(U8(record), "\r\n4,5,6");
    EXPECT_FALSE(JoinRecord(lines, 2, 2, record));
}

TEST(PointFileFormat, CrLfAndTheirPairEachEndALine)
{
    struct Case {
        const wchar_t* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{L"1,2,3\r4,5,6\r7,8,9\r", {"1,2,3", "4,5,6", "7,8,9"}},
                          {L"1\n2\r\n3", {"1", "2", "3"}},
                          {L"1\r\r\n2\n\r3\r\n", {"1", "", "2", "", "3"}},
                          {L"\r\n\r", {}}};
    for (const Case& c : cases) {
        CStringArray lines;
        SplitFileLines(c.text, lines);
        std::vector<std::string> got;
        for (int i = 0; i < lines.GetSize(); ++i) got.push_back(U8(lines[i]));
        EXPECT_EQ(got, c.lines) << U8(c.text);
    }
}

TEST(PointFileFormat, NameListsSplitJoinAndFindWholeNames)
{
    struct Case {
        const wchar_t* list;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {L"", {}},
        {L"  ", {}},
        {L"逗号分隔***空格分隔***两行", {"逗号分隔", "空格分隔", "两行"}},
        {L"***a", {"", "a"}},
        {L"a****b***", {"a", "b"}},
    };
    for (const Case& c : cases) {
        CStringArray names;
        SplitNameList(c.list, names);
        ASSERT_EQ(names.GetSize(), static_cast<int>(c.names.size())) << U8(c.list);
        for (int i = 0; i < names.GetSize(); ++i) EXPECT_EQ(U8(names[i]), c.names[i]);
    }
    CStringArray names;
    names.Add(L"abc");
    names.Add(L"XYZ");
    EXPECT_EQ(FindName(names, L"ab"), -1);
    EXPECT_EQ(FindName(names, L"xyz"), 1);
    EXPECT_EQ(U8(JoinNameList(names)), "abc***XYZ");
    CString longList;
    CStringArray many;
    for (int i = 0; i < 60; ++i) many.Add(L"template");
    longList = JoinNameList(many);
    CStringArray back;
    SplitNameList(longList, back);
    EXPECT_EQ(back.GetSize(), 60);
}
