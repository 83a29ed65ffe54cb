#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "parcel/core/IndicatorTags.h"

namespace {

struct Tags : CStringArray {
    Tags(std::initializer_list<const wchar_t*> tags)
    {
        for (const wchar_t* t : tags) Add(t);
    }
};

std::vector<CString> Vec(const CStringArray& a)
{
    std::vector<CString> v;
    for (int i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
    return v;
}

TEST(IndicatorTags, KeyTagsComeFirstInTheirOrder)
{
    Tags tags(
        {L"备注", L"用地面积", L"容积率", L"建筑限高", L"用地性质", L"地块编码", L"绿地率", L"建筑密度", L"人口"});
    OrderIndicatorTags(tags, L"地块编码", L"用地性质", L"用地面积");
    EXPECT_EQ(Vec(tags), Vec(Tags({L"地块编码", L"用地性质", L"绿地率", L"容积率", L"建筑密度", L"建筑限高",
                                   L"用地面积", L"备注", L"人口"})));
}

TEST(IndicatorTags, AbsentKeysAndShortListsStayAsTheyAre)
{
    Tags one({L"用地性质"});
    OrderIndicatorTags(one, L"地块编码", L"用地性质", L"用地面积");
    EXPECT_EQ(Vec(one), Vec(Tags({L"用地性质"})));
    // Configured field names count, not the default names.
    Tags tags({L"a", L"CODE", L"AREA", L"地块编码"});
    OrderIndicatorTags(tags, L"CODE", L"USE", L"AREA");
    EXPECT_EQ(Vec(tags), Vec(Tags({L"CODE", L"AREA", L"a", L"地块编码"})));
}

TEST(IndicatorTags, UnionKeepsFirstMetOrder)
{
    Tags tags({L"a", L"b"});
    AppendNewTags(tags, Tags({L"b", L"c", L"a", L"d"}));
    EXPECT_EQ(Vec(tags), Vec(Tags({L"a", L"b", L"c", L"d"})));
}

}  // namespace
