#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbTexts.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

#include <cstdlib>
#include <cwchar>

ACDB_HOST_CLASS_MEMBERS(AcDbAttribute, AcDbText, ACRX_T("ATTRIB"), ACDB_HOST_CONSTRUCTOR(AcDbAttribute));

namespace {
const Adesk::Int16 kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8;
ACHAR* copyOf(const std::wstring& s)
{
    ACHAR* out = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}
}  // namespace

AcDbAttribute::AcDbAttribute() = default;
AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const { assertReadEnabled(); return copyOf(m_tag); }
Adesk::Boolean AcDbAttribute::isInvisible() const { assertReadEnabled(); return (m_flags & kInvisible) != 0; }
Adesk::Boolean AcDbAttribute::isConstant() const { assertReadEnabled(); return (m_flags & kConstant) != 0; }
Adesk::Boolean AcDbAttribute::isVerifiable() const { assertReadEnabled(); return (m_flags & kVerify) != 0; }
Adesk::Boolean AcDbAttribute::isPreset() const { assertReadEnabled(); return (m_flags & kPreset) != 0; }
Adesk::UInt16 AcDbAttribute::fieldLength() const { assertReadEnabled(); return Adesk::UInt16(m_fieldLength); }

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
    if (tag == nullptr || *tag == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_flags = Adesk::Int16(value ? (m_flags | kInvisible) : (m_flags & ~kInvisible));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length)
{
    assertWriteEnabled();
    m_fieldLength = Adesk::Int16(length);
    return Acad::eOk;
}

// An invisible attribute is not drawn.
Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* mode)
{
    if (isInvisible()) return Adesk::kTrue;
    return AcDbText::subWorldDraw(mode);
}

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(tag ? tag : L"")
{
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* attdef,
                                                       const AcGeMatrix3d& blkXform)
{
    if (attdef == nullptr) return Acad::eNullObjectPointer;
    assertWriteEnabled();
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
    m_generation = Adesk::Int16((attdef->isMirroredInX() ? 2 : 0) | (attdef->isMirroredInY() ? 4 : 0));
    m_tag = attdef->tagConst();
    m_flags = Adesk::Int16((attdef->isInvisible() ? kInvisible : 0) | (attdef->isConstant() ? kConstant : 0) |
                           (attdef->isVerifiable() ? kVerify : 0) | (attdef->isPreset() ? kPreset : 0));
    m_fieldLength = Adesk::Int16(attdef->fieldLength());
    return setAttributeFromBlock(blkXform);
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcGeMatrix3d& blkXform)
{
    return transformBy(blkXform);
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_tag.c_str());
    filer->writeInt16(m_flags);
    filer->writeInt16(m_fieldLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readString(m_tag);
    filer->readInt16(&m_flags);
    filer->readInt16(&m_fieldLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es == Acad::eOk) es = textDxfOut(filer, false);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbAttribute"));
    filer->writeString(AcDb::kDxfAttributeTag, m_tag.c_str());
    filer->writeInt16(AcDb::kDxfInt16, m_flags);
    if (m_fieldLength != 0) filer->writeInt16(AcDb::DxfCode(73), m_fieldLength);
    if (m_vertMode != 0) filer->writeInt16(AcDb::DxfCode(74), m_vertMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es == Acad::eOk) es = textDxfIn(filer, false);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbAttribute"))) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 2: m_tag = rb.resval.rstring ? rb.resval.rstring : L""; break;
        case 70: m_flags = rb.resval.rint; break;
        case 73: m_fieldLength = rb.resval.rint; break;
        case 74: m_vertMode = rb.resval.rint; break;
        default: break;
        }
    }
    return Acad::eOk;
}
