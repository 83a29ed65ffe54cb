/*
 * Defines how the settings records are created, copied and destroyed. Records made of strings and
 * numbers use member-wise copies. The two that hold arrays copy them element by element with Copy
 * or Append, so a copied record shares no list with its source. Constructors set the values that a
 * reader may leave untouched.
 */
#include "base/settings/OptbookRecords.h"

// The exported records keep out-of-line special members so that every module uses base's copies.

ParCelHatch::ParCelHatch() : explain(_T("未说明")), colorswitch(_T("1")), patternswitch(_T("1")) {}
ParCelHatch::ParCelHatch(const ParCelHatch& other) = default;
ParCelHatch::~ParCelHatch() = default;
ParCelHatch& ParCelHatch::operator=(const ParCelHatch& other) = default;

ParCelDefaultAtt::ParCelDefaultAtt() = default;
ParCelDefaultAtt::ParCelDefaultAtt(const ParCelDefaultAtt& other) = default;
ParCelDefaultAtt::~ParCelDefaultAtt() = default;
ParCelDefaultAtt& ParCelDefaultAtt::operator=(const ParCelDefaultAtt& other) = default;

// ApplyNode sets no flag, so entries read from XML keep this 1; the workbook reader overwrites it
// from its third column.
CParcelAttribute::CParcelAttribute() : flag(1) {}
CParcelAttribute::CParcelAttribute(const CParcelAttribute& other) = default;
CParcelAttribute::~CParcelAttribute() = default;
CParcelAttribute& CParcelAttribute::operator=(const CParcelAttribute& other) = default;

CParcelClass::CParcelClass() = default;
CParcelClass::CParcelClass(const CParcelClass& other) = default;
CParcelClass::~CParcelClass() = default;
CParcelClass& CParcelClass::operator=(const CParcelClass& other) = default;

// Members are copied by name here and in the assignment below, so a new member must be added to
// both.
CSpecialTopicItem::CSpecialTopicItem(const CSpecialTopicItem& other) : name(other.name) { hatches.Copy(other.hatches); }

CSpecialTopicItem& CSpecialTopicItem::operator=(const CSpecialTopicItem& other)
{
    name = other.name;
    hatches.Copy(other.hatches);
    return *this;
}

CShortCutKeyGroup::CShortCutKeyGroup() = default;

// The arrays start empty, so the assignment's RemoveAll calls have nothing to drop here.
CShortCutKeyGroup::CShortCutKeyGroup(const CShortCutKeyGroup& other) { *this = other; }

CShortCutKeyGroup::~CShortCutKeyGroup() = default;

CShortCutKeyGroup& CShortCutKeyGroup::operator=(const CShortCutKeyGroup& other)
{
    // Without this test, assigning a group to itself would empty the arrays before they were
    // appended.
    if (this == &other) return *this;
    commands.RemoveAll();
    aliases.RemoveAll();
    descriptions.RemoveAll();
    commands.Append(other.commands);
    aliases.Append(other.aliases);
    descriptions.Append(other.descriptions);
    groupName = other.groupName;
    return *this;
}

// The six numbers have no initialisers in the class, so they would be indeterminate without these
// zeros.
CPaperParam::CPaperParam()
    : length(0.0), width(0.0), leftMargin(0.0), rightMargin(0.0), topMargin(0.0), bottomMargin(0.0)
{}
CPaperParam::CPaperParam(const CPaperParam& other) = default;
CPaperParam::~CPaperParam() = default;
CPaperParam& CPaperParam::operator=(const CPaperParam& other) = default;

SZParam::SZParam() = default;
SZParam::SZParam(const SZParam& other) = default;
SZParam::~SZParam() = default;
SZParam& SZParam::operator=(const SZParam& other) = default;
