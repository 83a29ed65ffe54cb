/*
 * Checks that the plain record types behind the settings start with the expected defaults and
 * survive being copied. The copy tests fill a source record, copy it by constructor, by assignment
 * or by both, and then compare members of the result. Records that hold arrays get extra
 * attention, because a copy has to replace the old elements and must not share them with its
 * source.
 */
#include "base/settings/OptbookRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(OptbookRecords, DefaultsOfTheRecordsWithDefaults)
{
    ParCelHatch hatch;
    EXPECT_EQ(hatch.explain, _T("未说明"));
    EXPECT_EQ(hatch.colorswitch, _T("1"));
    EXPECT_EQ(hatch.patternswitch, _T("1"));
    for (const CString* empty : {&hatch.name, &hatch.parentname, &hatch.pattern, &hatch.scale, &hatch.angle,
                                 &hatch.colorindex, &hatch.patternindex})
        EXPECT_TRUE(empty->IsEmpty());

    EXPECT_EQ(CParcelAttribute().flag, 1);

    CPaperParam paper;
    EXPECT_EQ(paper.length + paper.width + paper.leftMargin + paper.rightMargin + paper.topMargin + paper.bottomMargin,
              0.0);
    EXPECT_TRUE(paper.name.IsEmpty() && paper.extensions.IsEmpty());
}

// Builds a group whose three arrays run in parallel, one element per command: Group(2, name) gives
// CMD0 and CMD1, A0 and A1, D0 and D1.
CShortCutKeyGroup Group(int commands, const wchar_t* name)
{
    CShortCutKeyGroup group;
    for (int i = 0; i < commands; ++i) {
        CString n;
        n.Format(_T("%d"), i);
        group.commands.Add(_T("CMD") + n);
        group.aliases.Add(_T("A") + n);
        group.descriptions.Add(_T("D") + n);
    }
    group.groupName = name;
    return group;
}

TEST(OptbookRecords, AssigningAShortcutGroupReplacesItsArrays)
{
    // The target starts longer than the source, 5 elements against 2, so an assignment that
    // appended or left old elements behind would show in the sizes.
    CShortCutKeyGroup target = Group(5, _T("five"));
    const CShortCutKeyGroup source = Group(2, _T("two"));
    target = source;
    ASSERT_EQ(target.commands.GetSize(), 2);
    EXPECT_EQ(target.aliases.GetSize(), 2);
    EXPECT_EQ(target.descriptions.GetSize(), 2);
    EXPECT_EQ(target.commands[1], _T("CMD1"));
    EXPECT_EQ(target.aliases[0], _T("A0"));
    EXPECT_EQ(target.groupName, _T("two"));

    CShortCutKeyGroup copy(source);
    EXPECT_EQ(copy.descriptions.GetSize(), 2);
    EXPECT_EQ(copy.descriptions[1], _T("D1"));
}

TEST(OptbookRecords, CopiesCarryEveryMember)
{
    SZParam species;
    species.speciesName = _T("银杏");
    species.extra3 = _T("落叶");
    // One copy is constructed from the source and the other is default-constructed and then
    // assigned, so both ways of copying are covered.
    SZParam copied(species), assigned;
    assigned = species;
    EXPECT_EQ(copied.extra3, _T("落叶"));
    EXPECT_EQ(assigned.extra3, _T("落叶"));
    EXPECT_EQ(assigned.speciesName, _T("银杏"));

    CSpecialTopicItem topic;
    topic.name = _T("专题");
    ParCelHatch hatch;
    hatch.name = _T("R1");
    topic.hatches.Add(hatch);
    CSpecialTopicItem topicCopy(topic);
    // Changing the source after the copy was made shows that the copy owns its hatches: it must
    // still read "R1".
    topic.hatches[0].name = _T("changed");
    ASSERT_EQ(topicCopy.hatches.GetSize(), 1);
    EXPECT_EQ(topicCopy.hatches[0].name, _T("R1"));

    CPaperParam paper;
    paper.name = _T("A1");
    paper.extensions = _T("1/4,1/2");
    paper.bottomMargin = 10;
    CPaperParam paperCopy;
    paperCopy = paper;
    EXPECT_EQ(paperCopy.extensions, _T("1/4,1/2"));
    EXPECT_EQ(paperCopy.bottomMargin, 10);
}

}  // namespace
