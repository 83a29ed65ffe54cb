// VOText: data and accessors, editing, filing. The drawing is in VOTextDraw.cpp.
#include "tool/entities/VOText.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/Guid.h"
#include "tool/entities/AnnotationFrame.h"

#include <cstdlib>
#include <cwchar>

// Keeps a single-line text in its own fields beside an owned shadow AcDbText. set fills both,
// while the single setters write the field alone. transformBy runs the matrix through the shadow
// and reads the resulting rotation back. Filing writes the own fields first and the shadow after
// them, and reading replaces both together or neither. Nearly all editing comes down to one point,
// the alignment point, which serves as the grip and the insertion snap.
ACRX_DXF_DEFINE_MEMBERS(VOText, AcDbText, 25, 0, 0, VX_TEXT, VOMyElevDim)

VOText::VOText() : m_pShadow(new AcDbText()) {}

// The shadow is created before the assignment so that the pointer is valid even if cloning the
// other one gives nothing.
VOText::VOText(const VOText& other) : AcDbText(), m_pShadow(new AcDbText()) { *this = other; }

VOText& VOText::operator=(const VOText& other)
{
    if (this == &other) return *this;
    m_alignment = other.m_alignment;
    m_text = other.m_text;
    m_rotation = other.m_rotation;
    m_style = other.m_style;
    m_height = other.m_height;
    m_allMode = other.m_allMode;
    m_screenBack = other.m_screenBack;
    m_scale = other.m_scale;
    // Each text needs a shadow of its own, because the destructor deletes it. The old one goes
    // only once the clone exists, so m_pShadow does not become null here.
    AcDbText* pShadow = AcDbText::cast(other.m_pShadow->clone());
    if (pShadow != nullptr) {
        delete m_pShadow;
        m_pShadow = pShadow;
    }
    return *this;
}

VOText::~VOText() { delete m_pShadow; }

void VOText::set(AcGePoint3d alignment, const ACHAR* text, double rotation, int mode, double height, AcDbObjectId style,
                 int screenBack)
{
    assertWriteEnabled();
    m_alignment = alignment;
    // A null text is stored as an empty one; the shadow below is given the stored string, not the
    // argument.
    m_text = text ? text : L"";
    m_rotation = rotation;
    m_allMode = short(mode);
    m_height = height;
    m_style = style;
    m_screenBack = screenBack;
    m_pShadow->setPosition(alignment);
    m_pShadow->setAlignmentPoint(alignment);
    m_pShadow->setTextString(m_text.c_str());
    m_pShadow->setTextStyle(style);
    m_pShadow->setHeight(height);
    m_pShadow->setRotation(rotation);
}

Acad::ErrorStatus VOText::setTextString(const ACHAR* text)
{
    assertWriteEnabled();
    m_text = text ? text : L"";
    return Acad::eOk;
}

ACHAR* VOText::textString() const
{
    assertReadEnabled();
    ACHAR* copy = static_cast<ACHAR*>(std::malloc((m_text.size() + 1) * sizeof(ACHAR)));
    std::wmemcpy(copy, m_text.c_str(), m_text.size() + 1);
    return copy;
}

Acad::ErrorStatus VOText::setRotation(double rotation) { return annotation::SetField(this, m_rotation, rotation); }

double VOText::rotation() const
{
    assertReadEnabled();
    return m_rotation;
}

Acad::ErrorStatus VOText::setHeight(double height) { return annotation::SetField(this, m_height, height); }

Acad::ErrorStatus VOText::height(double& height) { return annotation::GetField(this, m_height, height); }

// Writes the alignment point, just as setAlignmentPoint does. position() works out the start of
// the baseline from it, so it can return another point than the one set here.
Acad::ErrorStatus VOText::setPosition(const AcGePoint3d& pt) { return annotation::SetField(this, m_alignment, pt); }

Acad::ErrorStatus VOText::setAlignmentPoint(const AcGePoint3d& pt)
{
    return annotation::SetField(this, m_alignment, pt);
}

Acad::ErrorStatus VOText::getAlignmentPoint(AcGePoint3d& pt) { return annotation::GetField(this, m_alignment, pt); }

AcGePoint3d VOText::position() const
{
    assertReadEnabled();
    double total = 0.0;
    return baselineStart(m_height, total);
}

Acad::ErrorStatus VOText::setAllMode(const short& mode) { return annotation::SetField(this, m_allMode, mode); }

Acad::ErrorStatus VOText::allMode(short& mode) { return annotation::GetField(this, m_allMode, mode); }

Acad::ErrorStatus VOText::setTextStyle(const AcDbObjectId& style) { return annotation::SetField(this, m_style, style); }

Acad::ErrorStatus VOText::textstyle(AcDbObjectId& style) { return annotation::GetField(this, m_style, style); }

Acad::ErrorStatus VOText::setScreenBack(const int& screenBack)
{
    return annotation::SetField(this, m_screenBack, screenBack);
}

Acad::ErrorStatus VOText::getScreenBack(int& screenBack)
{
    return annotation::GetField(this, m_screenBack, screenBack);
}

void VOText::setScale(double scale)
{
    assertWriteEnabled();
    m_scale = scale;
}

double VOText::getScale() const
{
    assertReadEnabled();
    return m_scale;
}

Acad::ErrorStatus VOText::getClassID(CLSID* pClsid) const
{
    // The automation wrapper's coclass.
    static const CLSID kZphText = {0x81A103C3, 0x1DF6, 0x48B9, {0xA4, 0xB1, 0xBB, 0x7F, 0x9E, 0xD8, 0x25, 0x2E}};
    *pClsid = kZphText;
    return Acad::eOk;
}

// Editing --------------------------------------------------------------------------------------------------------

Acad::ErrorStatus VOText::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                         const AcGePoint3d&, const AcGeMatrix3d&, AcArray<AcGePoint3d>& snapPoints,
                                         AcDbIntArray&) const
{
    assertReadEnabled();
    // Only the insertion snap is served; other modes get no point and still eOk.
    if (osnapMode == AcDb::kOsModeIns) snapPoints.append(m_alignment);
    return Acad::eOk;
}

Acad::ErrorStatus VOText::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    gripPoints.append(m_alignment);
    return Acad::eOk;
}

// There is a single grip, so the indices are not looked at and a call moves the whole text.
Acad::ErrorStatus VOText::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset)
{
    // Comes before assertWriteEnabled, so a zero move does not mark the object as modified.
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    m_alignment += offset;
    return Acad::eOk;
}

Acad::ErrorStatus VOText::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    // Calls AcDbEntity directly and passes over AcDbText, whose own position is not kept up to
    // date.
    return AcDbEntity::moveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus VOText::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    // The shadow has to be transformed before its rotation is read below. The matrix may turn,
    // mirror or scale, and the host text works out the resulting angle.
    m_pShadow->transformBy(xform);
    m_alignment.transformBy(xform);
    // The size change goes into the height alone; m_scale stays as it is.
    m_height *= xform.scale();
    m_rotation = m_pShadow->rotation();
    // A text mirrored in X gets half a turn added, and the result is brought back below a full
    // turn: a shadow rotation of 5.5 becomes 8.64 and then 2.36.
    if (m_pShadow->isMirroredInX()) {
        m_rotation += AcGe::kPi;
        if (m_rotation >= 2 * AcGe::kPi) m_rotation -= 2 * AcGe::kPi;
    }
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus VOText::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = annotation::VoDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    // The order has to match dwgInFields, which expects the scale first in version 2 records.
    filer->writeDouble(m_scale);
    filer->writePoint3d(m_alignment);
    filer->writeString(m_text.c_str());
    // Filed as a soft pointer, so the reference alone does not protect the style from being
    // purged.
    filer->writeSoftPointerId(m_style);
    filer->writeDouble(m_rotation);
    filer->writeDouble(m_height);
    filer->writeInt16(m_allMode);
    filer->writeBoolean(m_screenBack);
    // The shadow writes its complete record through the same filer, so it has to stay last, where
    // dwgInFields reads it.
    m_pShadow->dwgOutFields(filer);
    return filer->filerStatus();
}

// The fields are read into locals and taken over only when the whole record, shadow text included, was there.
Acad::ErrorStatus VOText::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    Acad::ErrorStatus es = annotation::VoDwgInHead(this, filer, version);
    if (es != Acad::eOk) return es;
    // Only the known layouts are read; for another version the host keeps the record as a proxy.
    if (version != 1 && version != annotation::kVoVersion) return Acad::eMakeMeProxy;
    // The scale starts from the present value because version 1 is read without one; such a record
    // leaves m_scale unchanged.
    double scale = m_scale, rotation = 0.0, height = 0.0;
    AcGePoint3d alignment;
    std::wstring text;
    AcDbSoftPointerId style;
    Adesk::Int16 mode = 0;
    Adesk::Boolean screenBack = 0;
    if (version == 2) filer->readDouble(&scale);
    filer->readPoint3d(&alignment);
    filer->readString(text);
    filer->readSoftPointerId(&style);
    filer->readDouble(&rotation);
    filer->readDouble(&height);
    filer->readInt16(&mode);
    filer->readBoolean(&screenBack);
    // Checked before the shadow is created, so a failure up to this point has nothing to release.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Read into a fresh object, so that a failure halfway leaves the present shadow untouched.
    AcDbText* pShadow = new AcDbText();
    es = pShadow->dwgInFields(filer);
    if (es != Acad::eOk || filer->filerStatus() != Acad::eOk) {
        delete pShadow;
        // The shadow's own error comes first; the filer's status is returned only when the shadow
        // reported none.
        return es != Acad::eOk ? es : filer->filerStatus();
    }
    // From here on nothing can fail, so the old shadow is released and all fields change together.
    delete m_pShadow;
    m_pShadow = pShadow;
    m_scale = scale;
    m_alignment = alignment;
    m_text = text;
    m_style = style;
    m_rotation = rotation;
    m_height = height;
    m_allMode = mode;
    m_screenBack = screenBack ? 1 : 0;
    return filer->filerStatus();
}

Acad::ErrorStatus VOText::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return annotation::VoDxfOut(this, filer, ACRX_T("VOText"));
}

Acad::ErrorStatus VOText::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return annotation::VoDxfIn(this, filer, ACRX_T("VOText"));
}
