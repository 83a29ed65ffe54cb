#pragma once
// The value records held in the lists of g_Optbook. Plain values: plug-ins copy them out of the lists,
// change them and put them back, so member order and copy behaviour are shared by every module.
#include "base/BaseExport.h"
#include "sys/CString.h"
#include "sys/AfxColl.h"

// Fill style of one land-use code or attribute value; member names are the config.xml attribute names.
class BASE_EXPORT ParCelHatch {
public:
    ParCelHatch();
    ParCelHatch(const ParCelHatch& other);
    ~ParCelHatch();
    ParCelHatch& operator=(const ParCelHatch& other);

    CString name;
    CString parentname;
    CString pattern;
    CString scale;
    CString angle;
    CString colorindex;
    CString patternindex;
    CString explain;
    CString colorswitch;
    CString patternswitch;
};

// Default indicators of one land-use code, as the parcel plug-in fills them into a new parcel.
class BASE_EXPORT ParCelDefaultAtt {
public:
    ParCelDefaultAtt();
    ParCelDefaultAtt(const ParCelDefaultAtt& other);
    ~ParCelDefaultAtt();
    ParCelDefaultAtt& operator=(const ParCelDefaultAtt& other);

    CString name;
    CString ljl;
    CString jzmd;
    CString ldl;
    CString jzxg;
    CString zxc;
    CString jdc;
    CString hs;
    CString hjrs;
};

// One entry of the parcel attribute list.
class BASE_EXPORT CParcelAttribute {
public:
    CParcelAttribute();
    CParcelAttribute(const CParcelAttribute& other);
    ~CParcelAttribute();
    CParcelAttribute& operator=(const CParcelAttribute& other);

    CString name;
    CString tag;
    int flag;
};

// One row of the parcel class sheet.
class BASE_EXPORT CParcelClass {
public:
    CParcelClass();
    CParcelClass(const CParcelClass& other);
    ~CParcelClass();
    CParcelClass& operator=(const CParcelClass& other);

    CString firstColumn;
    CString secondColumn;
};

// One cell of the junction corner-radius table: the radius for two road widths.
struct RoadDefaultAtt {
    double rowWidth = 0.0;
    double columnWidth = 0.0;
    double radius = 0.0;
};

// One special topic with its fill styles.
struct BASE_EXPORT CSpecialTopicItem {
    CString name;
    CArray<ParCelHatch, ParCelHatch&> hatches;

    CSpecialTopicItem() = default;
    CSpecialTopicItem(const CSpecialTopicItem& other);
    CSpecialTopicItem& operator=(const CSpecialTopicItem& other);
};

// One group of command aliases; the three arrays always have the same length.
class BASE_EXPORT CShortCutKeyGroup {
public:
    CShortCutKeyGroup();
    CShortCutKeyGroup(const CShortCutKeyGroup& other);
    ~CShortCutKeyGroup();
    CShortCutKeyGroup& operator=(const CShortCutKeyGroup& other);

    CStringArray commands;      // command names, upper case
    CStringArray aliases;       // the alias of each command
    CStringArray descriptions;  // "" when none
    CString groupName;
};

// One paper size of the frame commands; the two strings come before the numbers.
class BASE_EXPORT CPaperParam {
public:
    CPaperParam();
    CPaperParam(const CPaperParam& other);
    ~CPaperParam();
    CPaperParam& operator=(const CPaperParam& other);

    CString name;
    CString extensions;  // extension ratios, separated by commas
    double length;
    double width;
    double leftMargin;
    double rightMargin;
    double topMargin;
    double bottomMargin;
};

// One tree species; six of the texts are stored in the species file, the others only travel along.
class BASE_EXPORT SZParam {
public:
    SZParam();
    SZParam(const SZParam& other);
    ~SZParam();
    SZParam& operator=(const SZParam& other);

    CString blockName;
    CString speciesName;
    CString latinName;
    CString crownWidth;
    CString treeHeight;
    CString sizeExtra;
    CString trunkDiameter;
    CString extra1;
    CString extra2;
    CString extra3;
    CString extra4;
    CString extra5;
};
