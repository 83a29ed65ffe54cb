/*
 * Implements the text entity that serves as the template for attributes: it adds a prompt to the
 * same tag, flags and field length that an attribute has. AcDbAttribute::setAttributeFromBlock
 * reads it through its accessors and does not copy the prompt. The prompt is a member of its own
 * and is filed here, next to m_attr, which files the rest. In DWG the prompt precedes m_attr, and
 * the reader depends on that order.
 */
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbTexts.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

ACDB_HOST_CLASS_MEMBERS(AcDbAttributeDefinition, AcDbText, ACRX_T("ATTDEF"),
                        ACDB_HOST_CONSTRUCTOR(AcDbAttributeDefinition));

using hostdb::text::AttributeFields;

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::tag() const
{
    assertReadEnabled();
    // Hands out a fresh copy, which the caller has to release.
    return acutNewString(m_attr.tag.c_str());
}
Adesk::Boolean AcDbAttributeDefinition::isInvisible() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kInvisible);
}
Adesk::Boolean AcDbAttributeDefinition::isConstant() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kConstant);
}
Adesk::Boolean AcDbAttributeDefinition::isVerifiable() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kVerify);
}
Adesk::Boolean AcDbAttributeDefinition::isPreset() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kPreset);
}
Adesk::UInt16 AcDbAttributeDefinition::fieldLength() const
{
    assertReadEnabled();
    // Undoes the signed cast made in setFieldLength, so values above 32767 come back unchanged.
    return Adesk::UInt16(m_attr.fieldLength);
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
    // Checked before write access is asserted, so a refused tag leaves the definition unmodified.
    if (tag == nullptr || *tag == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_attr.tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(Adesk::Boolean value)
{
    assertWriteEnabled();
    // Changes this one flag in m_attr; constant, verifiable and preset are separate flags and are
    // set on their own.
    m_attr.set(AttributeFields::kInvisible, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length)
{
    assertWriteEnabled();
    // Stored as signed 16-bit: 65535 becomes -1 and is turned back into 65535 by fieldLength.
    m_attr.fieldLength = Adesk::Int16(length);
    return Acad::eOk;
}

// An invisible attribute is not drawn.
Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* mode)
{
    // The base class is not called at all, so nothing of the text reaches the drawing; kTrue is
    // still returned.
    if (isInvisible()) return Adesk::kTrue;
    return AcDbText::subWorldDraw(mode);
}

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_prompt(prompt ? prompt : L"")
{
    // Null is accepted for the tag and the prompt and becomes an empty string, so an object built
    // this way can have an empty tag even though setTag would refuse one.
    m_attr.tag = tag ? tag : L"";
}

ACHAR* AcDbAttributeDefinition::prompt() const
{
    assertReadEnabled();
    return acutNewString(m_prompt.c_str());
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
    assertWriteEnabled();
    // Unlike the tag, the prompt may be empty, and passing null clears it.
    m_prompt = prompt ? prompt : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setConstant(Adesk::Boolean value)
{
    assertWriteEnabled();
    // An existing attribute does not follow this change by itself; the flag is copied when
    // setAttributeFromBlock is called.
    m_attr.set(AttributeFields::kConstant, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_attr.set(AttributeFields::kVerify, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPreset(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_attr.set(AttributeFields::kPreset, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    // DWG data carries no group codes here, so this position, after the text and before m_attr, is
    // what identifies the prompt to dwgInFields.
    filer->writeString(m_prompt.c_str());
    m_attr.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    // Must mirror the write order exactly; reading m_attr first would take the prompt's data for
    // its own.
    filer->readString(m_prompt);
    m_attr.dwgIn(filer);
    // Neither read above is checked on its own; a failure in them shows up in the filer's status.
    return filer->filerStatus();
}

// The text level without its second part; the definition's own subclass carries the vertical mode (74).
Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = textDxfOut(filer, false);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbAttributeDefinition"));
    // The prompt is written here and not by m_attr, which the attribute class also uses and which
    // has no prompt.
    filer->writeString(AcDb::kDxfAttributePrompt, m_prompt.c_str());
    m_attr.dxfOut(filer, m_vertMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es == Acad::eOk) es = textDxfIn(filer, false);
    if (es != Acad::eOk) return es;
    // Without this section marker the groups that follow cannot be taken as the definition's, so
    // the read stops with a sequence error.
    if (!filer->atSubclassData(ACRX_T("AcDbAttributeDefinition"))) return Acad::eBadDxfSequence;
    resbuf rb;
    // Groups are told apart by code, so the prompt may come anywhere in the section, unlike in the
    // DWG form.
    while (filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
            // A group without a string gives an empty prompt, since the member cannot take a null
            // pointer.
            case 3: m_prompt = rb.resval.rstring ? rb.resval.rstring : L""; break;
            // The rest goes to m_attr, with m_vertMode passed along because the vertical mode is
            // filed in this section although the member belongs to the text.
            default: m_attr.dxfIn(rb, m_vertMode); break;
        }
    }
    return Acad::eOk;
}
