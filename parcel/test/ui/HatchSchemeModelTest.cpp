#include <gtest/gtest.h>

#include "base/testing/BaseSession.h"
#include "parcel/ui/HatchSchemeModel.h"

namespace {

ParCelHatch Rule(const wchar_t* name, const wchar_t* parent = L"", const wchar_t* color = L"1")
{
    ParCelHatch h;
    h.name = name;
    h.parentname = parent;
    h.pattern = L"ANSI31";
    h.scale = L"1";
    h.angle = L"45";
    h.colorindex = color;
    h.patternindex = L"0,0,200";
    h.explain = L"说明";
    h.colorswitch = L"1";
    h.patternswitch = L"0";
    return h;
}

struct List : HatchRuleList {
    List(std::initializer_list<ParCelHatch> rules) { Init(*this, rules); }
    static void Init(HatchRuleList& list, std::initializer_list<ParCelHatch> rules);
};

void List::Init(HatchRuleList& list, std::initializer_list<ParCelHatch> rules)
{
    ParCelHatch title = Rule(L"属性内容");
    list.Add(title);
    for (ParCelHatch r : rules) list.Add(r);
}

// "name(child child(...))" of the rows, for comparing shapes.
CString Shape(const std::vector<std::unique_ptr<SchemeRow>>& rows)
{
    CString s;
    for (const auto& r : rows) {
        if (!s.IsEmpty()) s += L" ";
        s += r->cells[kSchemeName];
        if (!r->children.empty()) s += L"(" + Shape(r->children) + L")";
    }
    return s;
}

SchemeRow* Find(const HatchSchemeModel& m, const wchar_t* name)
{
    for (SchemeRow* r : m.Flatten())
        if (r->cells[kSchemeName] == name) return r;
    return nullptr;
}

TEST(HatchSchemeModel, LandUseParentsByNameOrPrefix)
{
    HatchSchemeModel m(false);
    m.Fill(List({Rule(L"R"), Rule(L"R2"), Rule(L"R21"), Rule(L"R3", L"R")}));
    EXPECT_EQ(Shape(m.Rows()), CString(L"R(R2(R21) R3)"));
    EXPECT_EQ(m.Title().name, CString(L"属性内容"));
}

TEST(HatchSchemeModel, MixedUseCollectsOrphansAfterIt)
{
    HatchSchemeModel m(false);
    m.Fill(List({Rule(L"R"), Rule(L"R5", L"R"), Rule(L"X"), Rule(L"混合用地"), Rule(L"R2C2"), Rule(L"R6", L"R")}));
    EXPECT_EQ(Shape(m.Rows()), CString(L"R(R5 R6) X 混合用地(R2C2)"));
    List out({});
    m.Store(out);
    ASSERT_EQ(out.GetSize(), 7);
    EXPECT_EQ(out[0].name, CString(L"属性内容"));  // the title record stays
    EXPECT_EQ(out[1].name, CString(L"R"));
    EXPECT_EQ(out[2].name, CString(L"R5"));
    EXPECT_EQ(out[3].parentname, CString(L"R"));
    EXPECT_EQ(out[6].name, CString(L"R2C2"));
    EXPECT_EQ(out[6].parentname, CString(L"混合用地"));
    EXPECT_TRUE(out[1].parentname.IsEmpty());
}

TEST(HatchSchemeModel, CompoundAttributesLoseAndRegainTheirPrefix)
{
    HatchSchemeModel m(true);
    m.Fill(List({Rule(L"[0,2)"), Rule(L"?||?A1"), Rule(L"other")}));
    EXPECT_EQ(Shape(m.Rows()), CString(L"单一属性([0,2) other) 复合属性(A1)"));
    List out({});
    m.Store(out);
    ASSERT_EQ(out.GetSize(), 4);
    EXPECT_EQ(out[1].name, CString(L"[0,2)"));
    EXPECT_EQ(out[3].name, CString(L"?||?A1"));
}

TEST(HatchSchemeModel, CellsShowColourNamesAndStoreIndexes)
{
    HatchSchemeModel m(false);
    m.Fill(List({Rule(L"R", L"", L"1"), Rule(L"C", L"", L"0,0,200"), Rule(L"G", L"", L"乱写")}));
    EXPECT_EQ(Find(m, L"R")->cells[kSchemeColor], CString(L"红色"));
    EXPECT_EQ(Find(m, L"C")->cells[kSchemeColor], CString(L"0,0,200"));
    EXPECT_EQ(Find(m, L"G")->cells[kSchemeColor], CString(L"乱写"));
    EXPECT_EQ(Find(m, L"R")->cells[kSchemeColorSwitch], CString(L"1"));
    HatchSchemeModel::Toggle(Find(m, L"R"), kSchemeColorSwitch);
    List out({});
    m.Store(out);
    EXPECT_EQ(out[1].colorindex, CString(L"1"));
    EXPECT_EQ(out[1].colorswitch, CString(L"0"));
    EXPECT_EQ(out[2].colorindex, CString(L"0,0,200"));
    EXPECT_EQ(out[3].colorindex, CString(L"乱写"));
}

TEST(HatchSchemeModel, MovesAmongSiblings)
{
    HatchSchemeModel m(false);
    m.Fill(List({Rule(L"R"), Rule(L"C"), Rule(L"G"), Rule(L"混合用地")}));
    EXPECT_FALSE(m.MoveDown(Find(m, L"混合用地")));  // the last row
    EXPECT_FALSE(m.MoveUp(Find(m, L"R")));           // the first row
    EXPECT_TRUE(m.MoveBottom(Find(m, L"R")));        // stops above 混合用地
    EXPECT_EQ(Shape(m.Rows()), CString(L"C G R 混合用地"));
    EXPECT_FALSE(m.MoveBottom(Find(m, L"R")));
    EXPECT_TRUE(m.MoveTop(Find(m, L"R")));
    EXPECT_EQ(Shape(m.Rows()), CString(L"R C G 混合用地"));
    EXPECT_TRUE(m.MoveDown(Find(m, L"R")));
    EXPECT_EQ(Shape(m.Rows()), CString(L"C R G 混合用地"));
}

TEST(HatchSchemeModel, AddAndDelete)
{
    HatchSchemeModel m(false);
    m.Fill(List({Rule(L"R"), Rule(L"R1"), Rule(L"C")}));
    SchemeRow* added = m.AddItem(Find(m, L"R1"), L"新类别");
    EXPECT_EQ(Shape(m.Rows()), CString(L"R(R1 新类别) C"));
    EXPECT_EQ(added->cells[kSchemePattern], CString(L"ANSI31"));  // copied from the focused row
    SchemeRow* child = m.AddChild(Find(m, L"C"), L"新类别2");
    EXPECT_EQ(child->parent, Find(m, L"C"));
    EXPECT_EQ(m.AddItem(nullptr, L"末")->parent, nullptr);
    EXPECT_EQ(Shape(m.Rows()), CString(L"R(R1 新类别) C(新类别2) 末"));
    // Next sibling, else previous, else (key) the parent.
    EXPECT_EQ(m.Delete(Find(m, L"R1"), true), Find(m, L"新类别"));
    EXPECT_EQ(m.Delete(Find(m, L"新类别"), true), Find(m, L"R"));
    EXPECT_EQ(m.Delete(Find(m, L"新类别2"), false), nullptr);
    EXPECT_EQ(m.Delete(Find(m, L"末"), false), Find(m, L"C"));
}

TEST(HatchSchemeModel, MenusAndEditingPerRow)
{
    HatchSchemeModel land(false);
    land.Fill(List({Rule(L"R"), Rule(L"混合用地")}));
    EXPECT_EQ(land.MenuFor(Find(land, L"R")), kMenuAddItem | kMenuAddChild | kMenuDelete | kMenuMoves);
    EXPECT_EQ(land.MenuFor(Find(land, L"混合用地")) & kMenuDelete, 0);
    EXPECT_FALSE(land.CanEditText(Find(land, L"混合用地"), kSchemeName));
    EXPECT_TRUE(land.CanEditText(Find(land, L"混合用地"), kSchemeExplain));
    EXPECT_FALSE(land.CanEditText(Find(land, L"R"), kSchemeColor));

    HatchSchemeModel att(true);
    att.Fill(List({Rule(L"other"), Rule(L"A")}));
    const int other = att.MenuFor(Find(att, L"other"));
    EXPECT_EQ(other & (kMenuDelete | kMenuAddChild), 0);
    EXPECT_NE(other & kMenuAddItem, 0);
    EXPECT_EQ(att.MenuFor(Find(att, L"单一属性")), kMenuAddChild | kMenuMoves);
    EXPECT_EQ(att.MenuFor(Find(att, L"A")) & kMenuAddChild, 0);
    EXPECT_FALSE(att.CanEditText(Find(att, L"复合属性"), kSchemeExplain));
    EXPECT_FALSE(att.CanEditText(Find(att, L"other"), kSchemeName));
    EXPECT_EQ(HatchSchemeModel::ExampleName(0), CString(L"A-001"));
    EXPECT_EQ(HatchSchemeModel::ExampleName(1), CString(L"A*"));
    EXPECT_EQ(HatchSchemeModel::ExampleName(2), CString(L"[0,2)"));
}

}  // namespace
