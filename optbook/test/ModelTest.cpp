// The plain models behind the shortcut and sheet-category dialogs.
#include <gtest/gtest.h>

#include "optbook/core/CategoryModel.h"
#include "optbook/core/ShortcutModel.h"

namespace {

// Tries the checks on shortcut aliases and category names, and the copying of missing list
// entries. Both checks edit what they are given, trimming it and, for aliases, turning it to upper
// case, so the tests look at the argument as well as at the verdict. Groups gives the nested
// braces of the tables a type to build from.
std::vector<ShortcutGroupRows> Groups(std::initializer_list<ShortcutGroupRows> groups) { return groups; }

TEST(ShortcutModel, AliasesAreNormalisedAndDuplicatesNamed)
{
    struct Case {
        const char* what;
        std::vector<ShortcutGroupRows> groups;
        bool accepted;
        const wchar_t* message;
    } cases[] = {
        {"lower case", Groups({{L"绘图", {{L" ab ", L"LINE", L""}}}}), true, L""},
        {"two groups", Groups({{L"绘图", {{L"L", L"LINE", L""}}}, {L"修改", {{L"l", L"LENGTHEN", L""}}}}), false,
         L"快捷命令被重复定义：绘图-L\r\n                    修改-L\r\n"},
        {"same command twice", Groups({{L"绘图", {{L"L", L"LINE", L""}, {L"L", L"LINE", L"again"}}}}), true, L""},
        {"two empty aliases", Groups({{L"绘图", {{L"", L"LINE", L""}, {L" ", L"ARC", L""}}}}), false,
         L"快捷命令被重复定义：绘图-\r\n                    绘图-\r\n"},
        {"unstorable", Groups({{L"绘图", {{L"A,*", L"ARC", L""}}}}), false,
         L"命令 ARC 的别名 \"A,*\" 不能含有空格、逗号、* 或 ;"},
    };
    // Not const, because CheckShortcuts rewrites the aliases in place. A clash is one alias on two
    // different commands: L for LINE twice passes, while "" and " " both trim to an empty alias,
    // on LINE and ARC, and are reported.
    for (Case& c : cases) {
        CString message;
        EXPECT_EQ(CheckShortcuts(c.groups, message), c.accepted) << c.what;
        EXPECT_EQ(message, CString(c.message)) << c.what;
    }
    std::vector<ShortcutGroupRows> lower = Groups({{L"绘图", {{L" ab ", L"LINE", L""}}}});
    CString message;
    CheckShortcuts(lower, message);
    EXPECT_EQ(lower[0].rows[0].alias, CString(L"AB"));
}

TEST(CategoryModel, NamesAreTrimmedAndDuplicatesIgnoreCase)
{
    CStringArray listed;
    listed.Add(L"道路");
    listed.Add(L"Road");
    struct Case {
        const wchar_t* name;
        CategoryName expected;
        const wchar_t* trimmed;
    } cases[] = {{L"  ", CategoryName::Empty, L""},
                 {L"road", CategoryName::Duplicate, L"road"},
                 {L" 道路 ", CategoryName::Duplicate, L"道路"},
                 {L" 绿化 ", CategoryName::Usable, L"绿化"}};
    for (const Case& c : cases) {
        CString name = c.name;
        EXPECT_EQ(CheckCategoryName(listed, name), c.expected) << CString(c.name).GetString();
        EXPECT_EQ(name, CString(c.trimmed));
    }
}

TEST(CategoryModel, AddingAllTwiceAddsNothingTheSecondTime)
{
    CStringArray all, chosen;
    for (const wchar_t* key : {L"道路中线", L"道路边线", L"道路红线"}) all.Add(key);
    chosen.Add(L"道路边线");
    // The entry already chosen stays at index 0 and the two missing ones are appended in the order
    // of the source list. The result is the number appended.
    EXPECT_EQ(AddMissing(all, chosen), 2);
    ASSERT_EQ(chosen.GetSize(), 3);
    EXPECT_EQ(chosen[1], CString(L"道路中线"));
    EXPECT_EQ(chosen[2], CString(L"道路红线"));
    EXPECT_EQ(AddMissing(all, chosen), 0);
}

}  // namespace
