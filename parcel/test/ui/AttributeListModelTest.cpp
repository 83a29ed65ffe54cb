#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "parcel/ui/AttributeListModel.h"

namespace {

void Names(ParcelAttributeList& list, int n)
{
    list.RemoveAll();
    for (int i = 0; i < n; ++i) {
        CParcelAttribute a;
        a.name.Format(L"属性%d", i);
        a.tag.Format(L"别名%d", i);
        a.flag = i % 2;
        list.Add(a);
    }
}

TEST(AttributeNamesModel, ButtonRules)
{
    AttributeNamesModel m;
    {
        ParcelAttributeList l;
        Names(l, 3);
        m.Fill(l);
    }
    EXPECT_EQ(m.Focus(), 0);
    auto b = m.ButtonStates();
    EXPECT_TRUE(b.add && b.modify && b.remove && b.down);
    EXPECT_FALSE(b.up);  // the first item cannot move up
    m.SetFocus(2);
    b = m.ButtonStates();
    EXPECT_TRUE(b.up);
    EXPECT_FALSE(b.down);

    {
        ParcelAttributeList l;
        Names(l, 1);
        m.Fill(l);
    }
    b = m.ButtonStates();
    EXPECT_TRUE(b.modify && b.remove);
    EXPECT_FALSE(b.up || b.down);
    m.Remove();  // the only item
    EXPECT_TRUE(m.Items().empty());
    b = m.ButtonStates();
    EXPECT_TRUE(b.add);
    EXPECT_FALSE(b.modify || b.remove || b.up || b.down);
}

TEST(AttributeNamesModel, EditsAndStore)
{
    AttributeNamesModel m;
    {
        ParcelAttributeList l;
        Names(l, 3);
        m.Fill(l);
    }
    m.SetFocus(2);
    m.Remove();  // the last: the new last item is focused
    EXPECT_EQ(m.Focus(), 1);
    m.MoveUp();
    EXPECT_EQ(m.Items()[0], CString(L"属性1"));
    EXPECT_EQ(m.Focus(), 0);
    EXPECT_EQ(m.Add(L"新属性"), 1);  // after the focused item
    m.Rename(1, L"容积率");
    ParcelAttributeList out;
    m.Store(out);
    ASSERT_EQ(out.GetSize(), 3);
    EXPECT_EQ(out[1].name, CString(L"容积率"));
    EXPECT_EQ(out[1].tag, CString(L"容积率"));
    EXPECT_EQ(out[2].flag, -1);
    EXPECT_EQ(FormatAttributeList(out), CString(L"属性1,属性1,-1;容积率,容积率,-1;属性0,属性0,-1"));
}

TEST(AttributeSettingsModel, FixedRowsKeepNamesAndStay)
{
    AttributeSettingsModel m;
    {
        ParcelAttributeList l;
        Names(l, 15);
        m.Fill(l);
    }
    EXPECT_FALSE(m.SetText(3, 0, L"改名"));   // row 3 is fixed
    EXPECT_TRUE(m.SetText(3, 1, L"新别名"));  // its alias is not
    EXPECT_FALSE(m.Delete(12));
    EXPECT_TRUE(m.SetText(14, 0, L"改名"));
    EXPECT_TRUE(m.Delete(14));
    EXPECT_EQ(m.Rows().size(), 14u);
    const int added = m.Add();
    EXPECT_EQ(m.Rows()[size_t(added)].name, CString(L"*"));
    EXPECT_TRUE(m.Rows()[size_t(added)].shown);
    m.SetShown(0, false);
    ParcelAttributeList out;
    m.Store(out);
    EXPECT_EQ(out[0].flag, 0);
    EXPECT_EQ(out[1].flag, 1);  // check states are 0 or 1, whatever the stored flag was
    EXPECT_EQ(out[3].tag, CString(L"新别名"));
}

TEST(AttributeSettingsModel, RowsAddedToAShortListCanBeRenamedAndDeleted)
{
    for (int length : {0, 5, 12, 13, 15}) {
        SCOPED_TRACE(length);
        AttributeSettingsModel m;
        ParcelAttributeList l;
        Names(l, length);
        m.Fill(l);
        const int added = m.Add();
        EXPECT_TRUE(m.SetText(added, 0, L"新属性"));
        EXPECT_TRUE(m.Delete(added));
        if (length > 0) EXPECT_FALSE(m.SetText(0, 0, L"改名")) << "a filled row below 13 stays fixed";
        EXPECT_EQ(m.Rows().size(), size_t(length));
    }
}

TEST(AttributeSettingsModel, SeparatorsAreRefused)
{
    EXPECT_EQ(AttributeTextRefusal(L"a,b"), CString(L"属性名称和别名中不能含有字符\",\""));
    EXPECT_EQ(AttributeTextRefusal(L"a;b"), CString(L"属性名称和别名中不能含有字符\";\""));
    EXPECT_TRUE(AttributeTextRefusal(L"地块编码").IsEmpty());
}

}  // namespace
