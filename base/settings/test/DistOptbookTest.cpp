/*
 * Pins what other modules rely on in CDistOptbook: the type and order of its members, the state of
 * the global g_Optbook after construction, and the results of its reset and lookup methods. One
 * member list drives both the compile-time type checks and the run-time order check. The tests of
 * the defaults and the order look at the global without changing it, while those that modify
 * settings use local objects, so they do not disturb each other.
 */
#include "base/settings/DistOptbook.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

namespace {

using HatchArray = CArray<ParCelHatch, ParCelHatch&>;
using TopicArray = CArray<CSpecialTopicItem, CSpecialTopicItem&>;
using DefaultAttArray = CArray<ParCelDefaultAtt, ParCelDefaultAtt&>;
using RoadDefaultArray = CArray<RoadDefaultAtt, RoadDefaultAtt&>;
using AttributeArray = CArray<CParcelAttribute, CParcelAttribute&>;
using ClassArray = CArray<CParcelClass, CParcelClass&>;
using ShortcutArray = CArray<CShortCutKeyGroup, CShortCutKeyGroup&>;
using PaperArray = CArray<CPaperParam, CPaperParam&>;
using SpeciesArray = CArray<SZParam, SZParam&>;

// The shared declaration, member by member in the order every module is built against.
#define OPTBOOK_MEMBERS(X)                                                                                             \
    X(reactorsEnabled, int)                                                                                            \
    X(mixedUseColorMode, int)                                                                                          \
    X(indicatorExcelPath, CString)                                                                                     \
    X(kindHatches, HatchArray)                                                                                         \
    X(topics, TopicArray)                                                                                              \
    X(attHatches, HatchArray)                                                                                          \
    X(parcelDefaults, DefaultAttArray)                                                                                 \
    X(roadDefaults, RoadDefaultArray)                                                                                  \
    X(parcelAttributes, AttributeArray)                                                                                \
    X(parcelAttributesAll, AttributeArray)                                                                             \
    X(parcelClasses, ClassArray)                                                                                       \
    X(indicatorStyle, CString)                                                                                         \
    X(landUseCode, CString)                                                                                            \
    X(parcelTextHeight, double)                                                                                        \
    X(solidFill, int)                                                                                                  \
    X(patternFill, int)                                                                                                \
    X(hatchByLandUse, int)                                                                                             \
    X(hatchMatchMode, int)                                                                                             \
    X(hatchAttribute, CString)                                                                                         \
    X(libraryItem, CString)                                                                                            \
    X(libraryFolder, CString)                                                                                          \
    X(boardOneSections, CStringArray)                                                                                  \
    X(boardTwoSections, CStringArray)                                                                                  \
    X(boardThreeSections, CStringArray)                                                                                \
    X(boardFourSections, CStringArray)                                                                                 \
    X(shortcutGroups, ShortcutArray)                                                                                   \
    X(ownCommandActive, int)                                                                                           \
    X(pickedEntity, AcDbObjectId)                                                                                      \
    X(elevDecimals, int)                                                                                               \
    X(elevTextHeight, double)                                                                                          \
    X(elevUseZ, int)                                                                                                   \
    X(currentCommand, CString)                                                                                         \
    X(dimDecimals, int)                                                                                                \
    X(drawScale, CString)                                                                                              \
    X(textHeight, CString)                                                                                             \
    X(unitConversion, int)                                                                                             \
    X(pointTolerance, double)                                                                                          \
    X(legendFromDrawing, int)                                                                                          \
    X(withLocationMap, int)                                                                                            \
    X(scaleText, int)                                                                                                  \
    X(scaleLineWidth, int)                                                                                             \
    X(textLayers, CString)                                                                                             \
    X(lineWidthLayers, CString)                                                                                        \
    X(movedRoads, AcDbObjectIdArray)                                                                                   \
    X(movedBays, AcDbObjectIdArray)                                                                                    \
    X(landUseField, CString)                                                                                           \
    X(parcelCodeField, CString)                                                                                        \
    X(landAreaField, CString)                                                                                          \
    X(mixedUseField, CString)                                                                                          \
    X(floorAreaField, CString)                                                                                         \
    X(areaRatioField, CString)                                                                                         \
    X(reservedSwitch, int)                                                                                             \
    X(paperSizes, PaperArray)                                                                                          \
    X(treeSpecies, SpeciesArray)

// Compares exact types at compile time, so that even int turned into long stops the build. The
// array types in the list need their one-word aliases, because the comma inside the angle brackets
// would otherwise split the macro argument in two.
#define CHECK_TYPE(member, type) static_assert(std::is_same_v<decltype(CDistOptbook::member), type>, #member);
OPTBOOK_MEMBERS(CHECK_TYPE)

struct MemberPlace {
    // The member's name as spelled in the list, used only in the failure message.
    const char* name;
    std::ptrdiff_t offset;
};

// Modules built against the declaration reach members by their offset, so moving one would make
// them read the wrong place without any link error. Types are checked above; this covers the
// order. A new member goes into the list at its declared position, and the expected count rises
// with it.
TEST(DistOptbookLayout, MembersLieInTheSharedOrder)
{
    // Distances are measured on a live object, since offsetof is guaranteed only for
    // standard-layout types.
    const char* base = reinterpret_cast<const char*>(&g_Optbook);
// Makes one initialiser for each member; the trailing comma lets the list expand straight into the
// array.
#define PLACE(member, type) {#member, reinterpret_cast<const char*>(&g_Optbook.member) - base},
    const MemberPlace places[] = {OPTBOOK_MEMBERS(PLACE)};
#undef PLACE
    // Fails when an entry is added to or dropped from the list without a deliberate change of this
    // number.
    ASSERT_EQ(std::size(places), 54u);
    // Starts at 1 because each member is compared with the one before it. Strictly rising
    // neighbours are enough to prove the order of the whole list.
    for (size_t i = 1; i < std::size(places); ++i)
        EXPECT_LT(places[i - 1].offset, places[i].offset) << places[i - 1].name << " before " << places[i].name;
}

// A module that only links against base finds g_Optbook as constructed.
TEST(DistOptbookDefaults, ConstructedStateIsTheDeclaredDefaults)
{
    // Holds only while nothing run earlier in the same process has changed the global. The layout
    // test takes addresses only, and the later tests in this file work on their own objects.
    const CDistOptbook& o = g_Optbook;
    EXPECT_EQ(o.reactorsEnabled, 1);
    EXPECT_EQ(o.mixedUseColorMode, 0);
    EXPECT_EQ(o.indicatorExcelPath, _T(""));
    EXPECT_EQ(o.kindHatches.GetSize(), 0);
    EXPECT_EQ(o.topics.GetSize(), 0);
    EXPECT_EQ(o.attHatches.GetSize(), 0);
    EXPECT_EQ(o.parcelDefaults.GetSize(), 0);
    EXPECT_EQ(o.roadDefaults.GetSize(), 0);
    EXPECT_EQ(o.parcelAttributes.GetSize(), 0);
    EXPECT_EQ(o.parcelAttributesAll.GetSize(), 0);
    EXPECT_EQ(o.parcelClasses.GetSize(), 0);
    EXPECT_EQ(o.indicatorStyle, _T("指标样式1"));
    EXPECT_EQ(o.landUseCode, _T("R"));
    // An exact comparison of doubles is fine here and for the tolerance below, as the default and
    // the expectation come from equal literals and not from a calculation.
    EXPECT_EQ(o.parcelTextHeight, 3.0);
    EXPECT_EQ(o.solidFill, 1);
    EXPECT_EQ(o.patternFill, 0);
    // The reader test for hatch type 0 depends on this being 1: otherwise it could not tell a
    // value taken from the XML from an untouched one.
    EXPECT_EQ(o.hatchByLandUse, 1);
    EXPECT_EQ(o.hatchMatchMode, 2);
    EXPECT_EQ(o.hatchAttribute, _T("用地面积"));
    EXPECT_EQ(o.libraryItem, _T(""));
    EXPECT_EQ(o.libraryFolder, _T(""));
    // Sizes are not negative, so a sum of 0 means that all four lists are empty.
    EXPECT_EQ(o.boardOneSections.GetSize() + o.boardTwoSections.GetSize() + o.boardThreeSections.GetSize() +
                  o.boardFourSections.GetSize(),
              0);
    EXPECT_EQ(o.shortcutGroups.GetSize(), 0);
    EXPECT_EQ(o.ownCommandActive, 0);
    EXPECT_TRUE(o.pickedEntity.isNull());
    EXPECT_EQ(o.elevDecimals, 2);
    EXPECT_EQ(o.elevTextHeight, 3.0);
    EXPECT_EQ(o.elevUseZ, 0);
    EXPECT_EQ(o.currentCommand, _T(""));
    EXPECT_EQ(o.dimDecimals, 2);
    EXPECT_EQ(o.drawScale, _T("1"));
    // Kept as text, unlike elevTextHeight, so a default of 3 or 3.00 would not be equal.
    EXPECT_EQ(o.textHeight, _T("3.0"));
    EXPECT_EQ(o.unitConversion, 0);
    EXPECT_EQ(o.pointTolerance, 0.01);
    EXPECT_EQ(o.legendFromDrawing, 1);
    EXPECT_EQ(o.withLocationMap, 1);
    EXPECT_EQ(o.scaleText, 1);
    EXPECT_EQ(o.scaleLineWidth, 1);
    EXPECT_EQ(o.textLayers, _T(""));
    EXPECT_EQ(o.lineWidthLayers, _T(""));
    EXPECT_EQ(o.movedRoads.length() + o.movedBays.length(), 0);
    // The Parcel element expected by the XML tests carries this text and the next five as
    // attribute values, and those tests leave the fields at their defaults, so a change here has
    // to be matched there.
    EXPECT_EQ(o.landUseField, _T("用地性质"));
    EXPECT_EQ(o.parcelCodeField, _T("地块编码"));
    EXPECT_EQ(o.landAreaField, _T("用地面积"));
    EXPECT_EQ(o.mixedUseField, _T("兼容用地性质"));
    EXPECT_EQ(o.floorAreaField, _T("建筑面积"));
    EXPECT_EQ(o.areaRatioField, _T("用地面积构成比"));
    EXPECT_EQ(o.reservedSwitch, 1);
    EXPECT_EQ(o.paperSizes.GetSize(), 0);
    EXPECT_EQ(o.treeSpecies.GetSize(), 0);
}

// The ten are the text height, the scale, six integers and two layer lists. Each is first moved
// away from its default, so that the values found afterwards can only come from the reset.
TEST(DistOptbookDefaults, InitXtcsResetsTheTenDrawingParameters)
{
    CDistOptbook o;
    o.textHeight = _T("5");
    o.drawScale = _T("500");
    // 7 is the default of none of the six, so one that the reset missed would stand out.
    o.dimDecimals = o.unitConversion = o.legendFromDrawing = o.withLocationMap = o.scaleText = o.scaleLineWidth = 7;
    o.textLayers = o.lineWidthLayers = _T("A");
    o.pointTolerance = 0.5;
    o.InitXtcs();
    EXPECT_EQ(o.textHeight, _T("3.0"));
    EXPECT_EQ(o.drawScale, _T("1"));
    EXPECT_EQ(o.dimDecimals, 2);
    EXPECT_EQ(o.unitConversion, 0);
    // Four switches back at 1 add up to 4; left at 7 they would give 28.
    EXPECT_EQ(o.legendFromDrawing + o.withLocationMap + o.scaleText + o.scaleLineWidth, 4);
    // The joined text is empty only if both lists are.
    EXPECT_EQ(o.textLayers + o.lineWidthLayers, _T(""));
    // InitXtcs leaves the tolerance alone: it keeps the 0.5 set above and does not return to 0.01.
    EXPECT_EQ(o.pointTolerance, 0.5) << "not a drawing parameter";
}

// Five of the six field names count as common; the area ratio does not, nor does empty text.
TEST(DistOptbookLookups, IsCommonParcelAttKnowsFiveFieldNames)
{
    CDistOptbook o;
    struct Case {
        CString name;
        int expected;
    } cases[] = {
        {o.landUseField, 1},   {o.parcelCodeField, 1}, {o.landAreaField, 1}, {o.mixedUseField, 1},
        {o.floorAreaField, 1}, {o.areaRatioField, 0},  {_T(""), 0},          {_T("Abc"), 0},
    };
    // Changed after the table took its copies, so the first row needs the new name as well. That
    // row then shows that the method compares with the current field value and not with a fixed
    // text, and the Abc row that letter case matters.
    o.landUseField = _T("abc");
    cases[0].name = _T("abc");
    for (const Case& c : cases) EXPECT_EQ(o.IsCommonParcelAtt(c.name), c.expected) << c.name.utf8();
}

// Runs the lookups first on empty lists and then on filled ones. A miss returns 0 and leaves the
// output arguments as they were, so a caller may preset them; a hit returns 1 and overwrites them.
TEST(DistOptbookLookups, AttributeLookupsTakeTheFirstMatchOfParcelAttributes)
{
    CDistOptbook o;
    CString name = _T("kept"), tag = _T("T1");
    // Neither 0 nor 1, the flags used below, so any write to it would be seen.
    int flag = 9;
    EXPECT_EQ(o.getAttributeTag(tag, name, flag), 0);
    EXPECT_EQ(name, _T("kept"));
    EXPECT_EQ(flag, 9);
    CString wanted = _T("面积");
    EXPECT_EQ(o.getAttributeAlliName(wanted, name), 0);
    EXPECT_EQ(name, _T("kept"));

    CParcelAttribute a, b, c;
    // Shares the tag T1 with the next attribute but has another name and flag, so the result tells
    // which of the two was found.
    a.name = _T("面积"), a.tag = _T("T1"), a.flag = 0;
    b.name = _T("其他"), b.tag = _T("T1"), b.flag = 1;
    c.name = _T("只在全表"), c.tag = _T("T9");
    o.parcelAttributes.Add(a);
    o.parcelAttributes.Add(b);
    // Goes into the full list only, for the last check.
    o.parcelAttributesAll.Add(c);

    // Both attributes match T1. The first one added wins, giving 面积 and 0 and not 其他 and 1.
    EXPECT_EQ(o.getAttributeTag(tag, name, flag), 1);
    EXPECT_EQ(name, _T("面积"));
    EXPECT_EQ(flag, 0);
    // A fresh variable, because name already holds 面积 from the call before and would pass even if
    // nothing were written.
    CString other;
    EXPECT_EQ(o.getAttributeAlliName(wanted, other), 1);
    EXPECT_EQ(other, _T("面积"));
    CString onlyAll = _T("T9");
    EXPECT_EQ(o.getAttributeTag(onlyAll, name, flag), 0) << "parcelAttributesAll is never searched";
}

}  // namespace
