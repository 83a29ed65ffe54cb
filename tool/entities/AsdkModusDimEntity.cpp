// AsdkModusDimEntity: data and editing, filing, drawing, in that order.
#include "tool/entities/AsdkModusDimEntity.h"

#include "base/string/StringUtils.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Guid.h"
#include "tool/entities/AnnotationFrame.h"
#include "tool/entities/VOText.h"

#include <cmath>

ASDK_DEFINE_MEMBERS(AsdkModusDimEntity, "VX_MODUSDIM")

const Adesk::UInt32 AsdkModusDimEntity::kCurrentVersionNumber = annotation::kAsdkVersion;

AsdkModusDimEntity::AsdkModusDimEntity() = default;

AsdkModusDimEntity::AsdkModusDimEntity(const AsdkModusDimEntity& other) : AcDbEntity() { *this = other; }

AsdkModusDimEntity& AsdkModusDimEntity::operator=(const AsdkModusDimEntity& other)
{
    if (this == &other) return *this;
    m_scale = other.m_scale;
    m_textPoint = other.m_textPoint;
    m_first = other.m_first;
    m_second = other.m_second;
    m_third = other.m_third;
    m_dimType = other.m_dimType;
    m_style = other.m_style;
    m_textHeight = other.m_textHeight;
    m_content = other.m_content;
    m_textColorIndex = other.m_textColorIndex;
    m_separator = other.m_separator;
    annotation::DeletePieces(m_pieces);
    return *this;
}

AsdkModusDimEntity::~AsdkModusDimEntity() { annotation::DeletePieces(m_pieces); }

void AsdkModusDimEntity::setFirstPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_first = pt;
}

void AsdkModusDimEntity::setSecondPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_second = pt;
}

void AsdkModusDimEntity::setThirdPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_third = pt;
}

AcGePoint3d AsdkModusDimEntity::getFirstPt()
{
    assertReadEnabled();
    return m_first;
}

AcGePoint3d AsdkModusDimEntity::getSecondPt()
{
    assertReadEnabled();
    return m_second;
}

AcGePoint3d AsdkModusDimEntity::getThirdPt()
{
    assertReadEnabled();
    return m_third;
}

AcGePoint3d AsdkModusDimEntity::getTextPoint() const
{
    assertReadEnabled();
    return m_textPoint;
}

short AsdkModusDimEntity::getDimType()
{
    assertReadEnabled();
    return m_dimType;
}

// The x from which the text's sideways distance is counted: the elbow m_second for type 1, the
// line end m_third for the others.
double AsdkModusDimEntity::referenceX(short type) const { return type == 1 ? m_second.x : m_third.x; }

void AsdkModusDimEntity::setDimType(short type)
{
    assertWriteEnabled();
    // Taken with the old type, before the switch. With m_second.x = 10, m_third.x = 30 and the
    // text at 11, going from type 1 to 0 keeps the distance 1 and puts the text at 31. Its y is
    // reset too, since type 1 sits h / 3 higher.
    const double offset = m_textPoint.x - referenceX(m_dimType);
    m_dimType = type;
    m_textPoint.x = referenceX(m_dimType) + offset;
    ResetTextPointY();
}

AcDbObjectId AsdkModusDimEntity::getStyleId()
{
    assertReadEnabled();
    return m_style;
}

void AsdkModusDimEntity::setStyleId(AcDbObjectId style)
{
    assertWriteEnabled();
    m_style = style;
}

double AsdkModusDimEntity::getTextHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

void AsdkModusDimEntity::setTextHeight(double height)
{
    assertWriteEnabled();
    // Without an old height there is no ratio to move the points by.
    const double c = m_textHeight != 0.0 ? height / m_textHeight : 1.0;
    m_textHeight = height;
    // For type 1 the lines grow with the height: from 2.5 to 5, c = 2, and with m_second.x = 0 a
    // text at 1 moves to 2 and an end at 20 to 40. For other types the end stays and only the
    // text's gap to it is scaled.
    if (m_dimType == 1) {
        m_textPoint.x = m_second.x + (m_textPoint.x - m_second.x) * c;
        m_third.x = m_second.x + (m_third.x - m_second.x) * c;
    } else {
        m_textPoint.x = m_third.x + (m_textPoint.x - m_third.x) * c;
    }
    ResetTextPointY();
}

double AsdkModusDimEntity::getScale() const
{
    assertReadEnabled();
    return m_scale;
}

void AsdkModusDimEntity::setScale(double scale)
{
    assertWriteEnabled();
    const double c = m_scale != 0.0 ? scale / m_scale : 1.0;
    const AcGePoint3d reference = m_dimType == 1 ? m_second : m_third;
    // The distance must be taken before m_third moves. For type 0 with m_second.x = 0, m_third.x =
    // 20 and the text at 21, doubling the scale puts the end at 40 and the text at 42.
    const AcGeVector3d fromReference = m_textPoint - reference;
    m_third.x = m_second.x + (m_third.x - m_second.x) * c;
    // The text keeps its place beside the (moved) end of the lines, its distance scaled.
    m_textPoint = (m_dimType == 1 ? m_second : m_third) + fromReference * c;
    m_scale = scale;
}

short AsdkModusDimEntity::getTextColorIndex() const
{
    assertReadEnabled();
    return m_textColorIndex;
}

void AsdkModusDimEntity::setTextColorIndex(short colour)
{
    assertWriteEnabled();
    m_textColorIndex = colour;
}

CString AsdkModusDimEntity::getFg()
{
    assertReadEnabled();
    return m_separator;
}

CString AsdkModusDimEntity::getContent()
{
    assertReadEnabled();
    return CString(m_content.c_str());
}

void AsdkModusDimEntity::setContents(const CStringArray& lines)
{
    assertWriteEnabled();
    std::wstring content;
    for (int i = 0; i < lines.GetSize(); ++i) {
        // The separator goes between lines only, so a single line is stored bare; getContents
        // passes the same separator to JxString to get the lines back.
        if (i > 0) content += m_separator.GetString();
        content += lines[i].GetString();
    }
    m_content = content;
    ResetTextPointY();
}

void AsdkModusDimEntity::getContents(CStringArray& lines) const
{
    assertReadEnabled();
    if (!m_content.empty()) JxString(CString(m_content.c_str()), m_separator, lines);
}

int AsdkModusDimEntity::lineCount() const
{
    CStringArray lines;
    getContents(lines);
    return int(lines.GetSize());
}

// Finds the y of the top text line. Lines are 2h apart, and when m_second lies above m_first the
// stack grows upwards: with m_second.y = 100, h = 3 and three lines the top is 100 + 2 * 2 * 3 =
// 112. Otherwise the top line is at m_second and the rest hang below. Type 1 adds h / 3, here 1.
// AcGiFiler computes the same top for the lines, so the two must change together.
double AsdkModusDimEntity::textPointY() const
{
    const double h = unit();
    const int n = lineCount();
    double y = m_second.y;
    if (m_second.y > m_first.y) y += (n - 1) * 2 * h;
    if (m_dimType == 1) y += h / 3;
    return y;
}

void AsdkModusDimEntity::ResetTextPoint()
{
    assertWriteEnabled();
    const double h = unit();
    m_textPoint = m_second;
    m_textPoint.y = textPointY();
    if (m_dimType != 1) m_textPoint.x = m_third.x;
    // The text starts h / 3 away from its reference, on the side m_third points to; an end
    // directly at the elbow counts as left.
    m_textPoint.x += m_third.x > m_second.x ? h / 3 : -h / 3;
}

void AsdkModusDimEntity::ResetTextPointY()
{
    assertWriteEnabled();
    // Only y is derived; x is left alone, so a text moved sideways keeps its place.
    m_textPoint.y = textPointY();
}

Acad::ErrorStatus AsdkModusDimEntity::getClassID(CLSID* pClsid) const
{
    static const CLSID kModusDim = {0x62F4E672, 0x038B, 0x4567, {0xBF, 0x9C, 0x4D, 0xA6, 0xCB, 0x6E, 0x99, 0x56}};
    *pClsid = kModusDim;
    return Acad::eOk;
}

// Editing --------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkModusDimEntity::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&,
                                                    AcDbIntArray&) const
{
    assertReadEnabled();
    // These positions are the indices moveGripPointsAt switches on, so the order is fixed.
    for (const AcGePoint3d& pt : {m_first, m_second, m_third, m_textPoint}) gripPoints.append(pt);
    return Acad::eOk;
}

Acad::ErrorStatus AsdkModusDimEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    if (indices.length() == 0) return Acad::eOk;
    switch (indices[0]) {
        case 0:
            m_first += offset;
            // Moving m_first past the height of m_second flips the stack between growing up and
            // hanging down.
            ResetTextPointY();
            break;
        case 1:
            // The elbow takes the end and the text along; only m_first stays. The text's y is then
            // derived again, because the elbow may have passed m_first.
            m_second += offset;
            m_third += offset;
            m_textPoint += offset;
            ResetTextPointY();
            break;
        case 2: {
            // b is the text's signed distance from its reference before the move; e is negative
            // when the new line direction has the opposite sign. For type 0 with m_second.x = 0,
            // m_third.x = 10 and the text at 11, an offset of -25 gives an end at -15, e = -15 and
            // a text at -16, while +5 moves both, to 15 and 16. For type 1 the text is mirrored
            // about the elbow on a change of side and otherwise stays.
            const double b = m_textPoint.x - referenceX(m_dimType);
            m_third.x += offset.x;
            const double e = b * (m_third.x - m_second.x);
            // A text dragged across the elbow goes over to the other side with it.
            if (m_dimType == 1) {
                if (e < 0) m_textPoint.x = m_second.x - b;
            } else if (e <= 0) {
                m_textPoint.x = m_third.x - b;
            } else {
                m_textPoint.x += offset.x;
            }
            break;
        }
        // The vertical part of the drag is dropped, since y follows from the lines.
        case 3: m_textPoint.x += offset.x; break;
        default: break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AsdkModusDimEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_textPoint.transformBy(xform);
    m_first.transformBy(xform);
    m_second.transformBy(xform);
    m_third.transformBy(xform);
    // The height follows the matrix's scale factor; m_scale stays as it was.
    m_textHeight *= xform.scale();
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkModusDimEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    // dwgInFields reads in this order. m_separator is not filed, so the reading object's own
    // separator divides the content.
    filer->writeDouble(m_scale);
    filer->writePoint3d(m_textPoint);
    filer->writePoint3d(m_first);
    filer->writePoint3d(m_second);
    filer->writePoint3d(m_third);
    filer->writeInt16(m_dimType);
    filer->writeSoftPointerId(m_style);
    filer->writeDouble(m_textHeight);
    filer->writeInt16(m_textColorIndex);
    filer->writeString(m_content.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AsdkModusDimEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgInHead(this, filer);
    if (es != Acad::eOk) return es;
    // Members are assigned only after the whole record was read without error, so a truncated one
    // leaves them untouched.
    double scale = 1.0, height = 0.0;
    AcGePoint3d textPoint, first, second, third;
    Adesk::Int16 type = 0, colour = 0;
    AcDbSoftPointerId style;
    std::wstring content;
    filer->readDouble(&scale);
    filer->readPoint3d(&textPoint);
    filer->readPoint3d(&first);
    filer->readPoint3d(&second);
    filer->readPoint3d(&third);
    filer->readInt16(&type);
    filer->readSoftPointerId(&style);
    filer->readDouble(&height);
    filer->readInt16(&colour);
    filer->readString(content);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_scale = scale;
    m_textPoint = textPoint;
    m_first = first;
    m_second = second;
    m_third = third;
    m_dimType = type;
    m_style = style;
    m_textHeight = height;
    m_textColorIndex = colour;
    m_content = content;
    return filer->filerStatus();
}

// Drawing ---------------------------------------------------------------------------------------------------------

AcArray<void*> AsdkModusDimEntity::AcGiFiler(AcGiWorldDraw* mode) const
{
    AcArray<void*> pieces;
    const double h = unit();
    if (!annotation::Finite(m_first) || !annotation::Finite(m_second) || !annotation::Finite(m_third) ||
        !annotation::Finite(m_textPoint) || !std::isfinite(h))
        return pieces;
    auto addLine = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbLine* pLine = new AcDbLine(a, b);
        annotation::TakeLook(this, pLine);
        // TakeLook copies the full colour, and the index set after it replaces that.
        pLine->setColorIndex(colorIndex());
        annotation::DrawPiece(mode, pLine);
        pieces.append(pLine);
    };
    addLine(m_first, m_second);

    CStringArray lines;
    getContents(lines);
    const int n = int(lines.GetSize());
    const bool above = m_second.y > m_first.y;
    const bool right = m_third.x > m_second.x;
    // The same level as in textPointY, without the h / 3 of type 1, which lifts the text off its
    // line.
    const double top = above ? m_second.y + (n - 1) * 2 * h : m_second.y;
    const int textMode = m_dimType == 0 ? (right ? 3 : 5) : (right ? 6 : 8);
    for (int i = 0; i < n; ++i) {
        // With a top of 112 and h = 3, three lines run at y = 112, 106 and 100; each text is
        // lowered from m_textPoint by the same steps and so stays with its line.
        const double y = top - i * 2 * h;
        addLine(AcGePoint3d(m_second.x, y, m_second.z), AcGePoint3d(m_third.x, y, m_second.z));
        VOText* pText =
            annotation::MakeTextPiece(layerId(), Adesk::UInt16(m_textColorIndex), lines[i].GetString(), m_style,
                                      m_textHeight, m_scale, m_textPoint - AcGeVector3d(0, i * 2 * h, 0), textMode);
        if (mode != nullptr) {
            mode->subEntityTraits().setLayer(pText->layerId());
            mode->geometry().draw(pText);
            // The text's layer was set for its drawing alone; without going back, later pieces
            // would be drawn with it.
            mode->subEntityTraits().setLayer(layerId());
            mode->subEntityTraits().setColor(colorIndex());
        }
        pieces.append(pText);
    }
    // Two or more lines need an upright from m_second to the far end of the stack: with h = 3 and
    // three lines, from y = 100 up to 112 or down to 88. A single line already starts at m_second.
    if (n > 1) addLine(m_second, AcGePoint3d(m_second.x, above ? top : top - (n - 1) * 2 * h, m_second.z));
    return pieces;
}

// Snaps use the pieces of the last drawing, so they follow an edit only after the next worldDraw.
ASDK_DEFINE_COMMON_MEMBERS(AsdkModusDimEntity)
