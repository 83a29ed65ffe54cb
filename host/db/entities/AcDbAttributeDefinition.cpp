#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbTexts.h"
#include "db/internal/HostClass.h"
#include "gi/AcGiWorldDraw.h"

#include <cstdlib>
#include <cwchar>

ACDB_HOST_CLASS_MEMBERS(AcDbAttributeDefinition, AcDbText, ACRX_T("ATTDEF"), ACDB_HOST_CONSTRUCTOR(AcDbAttributeDefinition));

namespace {
const Adesk::Int16 kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8;
ACHAR* copyOf(const std::wstring& s)
{
    ACHAR* out = static_cast<ACHAR*>(std::malloc((s.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}
}  // namespace

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::tag() const { assertReadEnabled(); return copyOf(m_tag); }
Adesk::Boolean AcDbAttributeDefinition::isInvisible() const { assertReadEnabled(); return (m_flags & kInvisible) != 0; }
Adesk::Boolean AcDbAttributeDefinition::isConstant() const { assertReadEnabled(); return (m_flags & kConstant) != 0; }
Adesk::Boolean AcDbAttributeDefinition::isVerifiable() const { assertReadEnabled(); return (m_flags & kVerify) != 0; }
Adesk::Boolean AcDbAttributeDefinition::isPreset() const { assertReadEnabled(); return (m_flags & kPreset) != 0; }
Adesk::UInt16 AcDbAttributeDefinition::fieldLength() const { assertReadEnabled(); return Adesk::UInt16(m_fieldLength); }

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
    if (tag == nullptr || *tag == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_flags = Adesk::Int16(value ? (m_flags | kInvisible) : (m_flags & ~kInvisible));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length)
{
    assertWriteEnabled();
    m_fieldLength = Adesk::Int16(length);
    return Acad::eOk;
}

// An invisible attribute is not drawn.
Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* mode)
{
    if (isInvisible()) return Adesk::kTrue;
    return AcDbText::subWorldDraw(mode);
}

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_prompt(prompt ? prompt : L""), m_tag(tag ? tag : L"")
{
}

ACHAR* AcDbAttributeDefinition::prompt() const { assertReadEnabled(); return copyOf(m_prompt); }

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
    assertWriteEnabled();
    m_prompt = prompt ? prompt : L"";
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setConstant(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_flags = Adesk::Int16(value ? (m_flags | kConstant) : (m_flags & ~kConstant));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_flags = Adesk::Int16(value ? (m_flags | kVerify) : (m_flags & ~kVerify));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::setPreset(Adesk::Boolean value)
{
    assertWriteEnabled();
    m_flags = Adesk::Int16(value ? (m_flags | kPreset) : (m_flags & ~kPreset));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(m_prompt.c_str());
    filer->writeString(m_tag.c_str());
    filer->writeInt16(m_flags);
    filer->writeInt16(m_fieldLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    filer->readString(m_prompt);
    filer->readString(m_tag);
    filer->readInt16(&m_flags);
    filer->readInt16(&m_fieldLength);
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
    filer->writeString(AcDb::kDxfAttributePrompt, m_prompt.c_str());
    filer->writeString(AcDb::kDxfAttributeTag, m_tag.c_str());
    filer->writeInt16(AcDb::kDxfInt16, m_flags);
    if (m_fieldLength != 0) filer->writeInt16(AcDb::DxfCode(73), m_fieldLength);
    if (m_vertMode != 0) filer->writeInt16(AcDb::DxfCode(74), m_vertMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es == Acad::eOk) es = textDxfIn(filer, false);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(ACRX_T("AcDbAttributeDefinition"))) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 3: m_prompt = rb.resval.rstring ? rb.resval.rstring : L""; break;
        case 2: m_tag = rb.resval.rstring ? rb.resval.rstring : L""; break;
        case 70: m_flags = rb.resval.rint; break;
        case 73: m_fieldLength = rb.resval.rint; break;
        case 74: m_vertMode = rb.resval.rint; break;
        default: break;
        }
    }
    return Acad::eOk;
}
