/*
 * Checks the one-line text form of an attribute list, in which commas part name, tag and flag and
 * semicolons part the entries. Lists are turned into text, texts are read back into lists, and a
 * round trip must keep every field. Since there is no escape for the two separators, the last test
 * covers the search that finds them in a name beforehand.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "base/testing/BaseSession.h"
#include "parcel/core/AttributeListText.h"

namespace {

void List(ParcelAttributeList& list, std::initializer_list<std::tuple<const wchar_t*, const wchar_t*, int>> entries)
{
    // Entries are added in the order given, which is the order the text and the index checks rely
    // on.
    for (const auto& [name, tag, flag] : entries) {
        CParcelAttribute a;
        a.name = name;
        a.tag = tag;
        a.flag = flag;
        list.Add(a);
    }
}

TEST(AttributeListText, FormatsEntriesJoinedWithoutTrailingSeparator)
{
    ParcelAttributeList two;
    List(two, {{L"地块编码", L"地块编码", -1}, {L"用地性质", L"用地性质", -1}});
    EXPECT_EQ(FormatAttributeList(two), CString(L"地块编码,地块编码,-1;用地性质,用地性质,-1"));
    EXPECT_EQ(FormatAttributeList(ParcelAttributeList()), CString());
}

TEST(AttributeListText, ReadsOnlyEntriesOfThreeFields)
{
    // A dropped entry does not stop the reading of the others, and blank entries count for
    // nothing.
    struct Case {
        const wchar_t* text;
        int count;
    } cases[] = {
        {L"a,b,1;c,d,0", 2},
        {L"a,b,1;c,d;e,f,g,h", 1},  // two and four fields are dropped
        {L"a,b,;", 1},              // an empty flag reads 0
        {L"", 0},
        {L" ; ;", 0},
    };
    for (const Case& c : cases) {
        ParcelAttributeList list;
        ParseAttributeList(c.text, list);
        EXPECT_EQ(list.GetSize(), c.count) << hostsys::toUtf8(c.text);
    }
    ParcelAttributeList list;
    // The entry with the empty flag comes first, so a flag carried over from its neighbour would
    // show.
    ParseAttributeList(L"a,b,;x,y,-1", list);
    EXPECT_EQ(list[0].flag, 0);
    EXPECT_EQ(list[1].flag, -1);
    EXPECT_EQ(list[1].tag, CString(L"y"));
}

TEST(AttributeListText, RoundTripKeepsNamesAliasesAndFlags)
{
    ParcelAttributeList before;
    // Each tag differs from its name here, so swapped fields would be noticed.
    List(before, {{L"容积率", L"FAR", 1}, {L"绿地率", L"绿地", 0}});
    ParcelAttributeList after;
    ParseAttributeList(FormatAttributeList(before), after);
    ASSERT_EQ(after.GetSize(), 2);
    EXPECT_EQ(after[0].tag, CString(L"FAR"));
    EXPECT_EQ(after[1].flag, 0);
}

TEST(AttributeListText, FindsTheSeparatorsANameCannotHold)
{
    EXPECT_EQ(AttributeListSeparatorIn(L"a,b"), L',');
    // The separator that stands first in the text is reported: the semicolon, although a comma
    // follows.
    EXPECT_EQ(AttributeListSeparatorIn(L"a;b,"), L';');
    EXPECT_EQ(AttributeListSeparatorIn(L"用地，面积"), 0);  // the full-width comma is an ordinary character
}

}  // namespace
