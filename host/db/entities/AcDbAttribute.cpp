/*
 * Implements a text entity that also carries a tag, mode flags and a field length. The text
 * geometry lives in the base class, while m_attr holds the additions and files them itself. An
 * attribute can be filled from a definition: setAttributeFromBlock copies the definition's values
 * and then applies the block transform. DWG filing goes through AcDbText, but DXF filing calls the
 * entity level and the text helpers directly, because the sections are split differently there.
 */
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbTexts.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

ACDB_HOST_CLASS_MEMBERS(AcDbAttribute, AcDbText, ACRX_T("ATTRIB"), ACDB_HOST_CONSTRUCTOR(AcDbAttribute));

using hostdb::text::AttributeFields;

AcDbAttribute::AcDbAttribute() = default;
AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const
{
    assertReadEnabled();
    // Returns a new copy that the caller must release.
    return acutNewString(m_attr.tag.c_str());
}
Adesk::Boolean AcDbAttribute::isInvisible() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kInvisible);
}
Adesk::Boolean AcDbAttribute::isConstant() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kConstant);
}
Adesk::Boolean AcDbAttribute::isVerifiable() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kVerify);
}
Adesk::Boolean AcDbAttribute::isPreset() const
{
    assertReadEnabled();
    return m_attr.has(AttributeFields::kPreset);
}
Adesk::UInt16 AcDbAttribute::fieldLength() const
{
    assertReadEnabled();
    // The length is held as a signed 16-bit value and cast back here, so 40000 is stored as -25536
    // and still comes back as 40000.
    return Adesk::UInt16(m_attr.fieldLength);
}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
    // An empty tag is refused as well as null; the constructor is more lenient and turns a null
    // tag into an empty one.
    if (tag == nullptr || *tag == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_attr.tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_attr.set(AttributeFields::kInvisible, value);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length)
{
    assertWriteEnabled();
    m_attr.fieldLength = Adesk::Int16(length);
    return Acad::eOk;
}

// An invisible attribute is not drawn.
Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* mode)
{
    if (isInvisible()) return Adesk::kTrue;
    return AcDbText::subWorldDraw(mode);
}

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style)
{
    // A string cannot be assigned from a null pointer, hence the substitution.
    m_attr.tag = tag ? tag : L"";
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* attdef,
                                                       const AcGeMatrix3d& blkXform)
{
    if (attdef == nullptr) return Acad::eNullObjectPointer;
    assertWriteEnabled();
    // The definition's values are in block coordinates. They are written straight to the members,
    // and the transform at the end moves them into place, so it must come last.
    m_position = attdef->position();
    m_alignment = attdef->alignmentPoint();
    m_text = attdef->textStringConst();
    m_height = attdef->height();
    m_rotation = attdef->rotation();
    m_widthFactor = attdef->widthFactor();
    m_oblique = attdef->oblique();
    m_style = attdef->textStyle();
    m_horzMode = Adesk::Int16(attdef->horizontalMode());
    m_vertMode = Adesk::Int16(attdef->verticalMode());
    m_thickness = attdef->thickness();
    m_normal = attdef->normal();
    // The two mirror flags are packed as bits: X gives 2, Y gives 4, both give 6.
    m_generation = Adesk::Int16((attdef->isMirroredInX() ? 2 : 0) | (attdef->isMirroredInY() ? 4 : 0));
    m_attr.tag = attdef->tagConst();
    // Cleared first so that no bit from earlier use of this attribute survives beside the four set
    // below.
    m_attr.flags = 0;
    m_attr.set(AttributeFields::kInvisible, attdef->isInvisible());
    m_attr.set(AttributeFields::kConstant, attdef->isConstant());
    m_attr.set(AttributeFields::kVerify, attdef->isVerifiable());
    m_attr.set(AttributeFields::kPreset, attdef->isPreset());
    m_attr.fieldLength = Adesk::Int16(attdef->fieldLength());
    // If the transform is refused, its status is returned but the copied values stay.
    return setAttributeFromBlock(blkXform);
}

// Transforms whatever the attribute holds now, so calling it twice applies the block transform
// twice.
Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcGeMatrix3d& blkXform) { return transformBy(blkXform); }

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    m_attr.dwgOut(filer);
    // The status is taken from the filer, so a failure while m_attr writes is reported too.
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    m_attr.dwgIn(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    // AcDbText's own DXF method is bypassed: the text part is written without its second section,
    // and the vertical mode is handed to m_attr to go out in this class's section.
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = textDxfOut(filer, false);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbAttribute"));
    m_attr.dxfOut(filer, m_vertMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es == Acad::eOk) es = textDxfIn(filer, false);
    if (es != Acad::eOk) return es;
    // The attribute section must follow the text directly; any other marker ends the read with an
    // error.
    if (!filer->atSubclassData(ACRX_T("AcDbAttribute"))) return Acad::eBadDxfSequence;
    resbuf rb;
    // Reads until the filer has no further item to give; m_attr picks out the groups it knows and
    // receives m_vertMode for the vertical mode.
    while (filer->readItem(&rb) == Acad::eOk) {
        m_attr.dxfIn(rb, m_vertMode);
    }
    return Acad::eOk;
}
