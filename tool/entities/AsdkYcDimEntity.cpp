// AsdkYcDimEntity: data and editing, filing, drawing, in that order.
#include "tool/entities/AsdkYcDimEntity.h"

#include "db/AcDbCurves.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeTol.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Guid.h"
#include "tool/entities/AnnotationFrame.h"
#include "tool/entities/VOText.h"
#include "win/WinUser.h"

#include <cmath>

// Stores, edits, files and draws a leader note: lines run from a list of start points to the
// second point, and a horizontal landing runs from there to the third point's X, with one text
// above it and one below. The setters for spacing, text height and scale also refresh the Y of
// both text points from the third point. AcGiFiler builds new pieces from the stored points on
// each call, with the mark at the starts chosen by m_jtType. m_count mirrors the length of the
// start list and is updated wherever that list changes.
ASDK_DEFINE_MEMBERS(AsdkYcDimEntity, "VX_YCDIM")

const Adesk::UInt32 AsdkYcDimEntity::kCurrentVersionNumber = annotation::kAsdkVersion;

AsdkYcDimEntity::AsdkYcDimEntity() = default;

AsdkYcDimEntity::AsdkYcDimEntity(const AsdkYcDimEntity& other) : AcDbEntity() { *this = other; }

AsdkYcDimEntity& AsdkYcDimEntity::operator=(const AsdkYcDimEntity& other)
{
    if (this == &other) return *this;
    m_scale = other.m_scale;
    m_xs = other.m_xs;
    m_jtHeight = other.m_jtHeight;
    m_textHeight = other.m_textHeight;
    m_second = other.m_second;
    m_third = other.m_third;
    m_style = other.m_style;
    m_dimType = other.m_dimType;
    m_jtType = other.m_jtType;
    m_textColorIndex = other.m_textColorIndex;
    m_topText = other.m_topText;
    m_bottomText = other.m_bottomText;
    m_otherPts = other.m_otherPts;
    m_count = other.m_count;
    m_topTextPoint = other.m_topTextPoint;
    m_bottomTextPoint = other.m_bottomTextPoint;
    annotation::DeletePieces(m_pieces);
    return *this;
}

AsdkYcDimEntity::~AsdkYcDimEntity() { annotation::DeletePieces(m_pieces); }

AcGePoint3d AsdkYcDimEntity::getFirstPt()
{
    assertReadEnabled();
    // An empty list has no first point, so the origin is returned, and a caller cannot tell it
    // from a real start there.
    return m_otherPts.length() > 0 ? m_otherPts[0] : AcGePoint3d::kOrigin;
}

void AsdkYcDimEntity::setSecondPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_second = pt;
}

AcGePoint3d AsdkYcDimEntity::getSecondPt()
{
    assertReadEnabled();
    return m_second;
}

// The text points do not follow a new third point by themselves; RsetTextPoint or RsetTextPointY
// has to be called afterwards.
void AsdkYcDimEntity::setThirdPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_third = pt;
}

AcGePoint3d AsdkYcDimEntity::getThirdPt()
{
    assertReadEnabled();
    return m_third;
}

void AsdkYcDimEntity::addOtherPt(const AcGePoint3d& pt)
{
    assertWriteEnabled();
    m_otherPts.append(pt);
    m_count = short(m_otherPts.length());
}

void AsdkYcDimEntity::setOtherPts(const AcGePoint3dArray& pts)
{
    assertWriteEnabled();
    m_otherPts = pts;
    m_count = short(m_otherPts.length());
}

void AsdkYcDimEntity::removeLastPt()
{
    assertWriteEnabled();
    // The last remaining start is kept, so this call cannot remove the final leader. On an empty
    // list nothing is removed.
    if (m_otherPts.length() > 1) m_otherPts.removeLast();
    m_count = short(m_otherPts.length());
}

const AcGePoint3dArray& AsdkYcDimEntity::getOtherPts() const
{
    assertReadEnabled();
    return m_otherPts;
}

AcGePoint3d AsdkYcDimEntity::getTopTextPoint() const
{
    assertReadEnabled();
    return m_topTextPoint;
}

AcGePoint3d AsdkYcDimEntity::getBottomTextPoint() const
{
    assertReadEnabled();
    return m_bottomTextPoint;
}

void AsdkYcDimEntity::setXs(double factor)
{
    assertWriteEnabled();
    m_xs = factor;
    RsetTextPointY();
}

double AsdkYcDimEntity::getXs() const
{
    assertReadEnabled();
    return m_xs;
}

void AsdkYcDimEntity::setTextHeight(double height)
{
    assertWriteEnabled();
    m_textHeight = height;
    RsetTextPointY();
}

double AsdkYcDimEntity::getTextHeight() const
{
    assertReadEnabled();
    return m_textHeight;
}

void AsdkYcDimEntity::setScale(double scale)
{
    assertWriteEnabled();
    // Without an old scale there is no ratio to move the points by.
    const double c = m_scale != 0.0 ? scale / m_scale : 1.0;
    // Horizontal distances from the second point grow with the ratio, while that point and the
    // starts stay put. With the second point at x = 100, the third at 130 and the scale going from
    // 1 to 2, c is 2 and the third moves to 160.
    for (AcGePoint3d* pt : {&m_third, &m_topTextPoint, &m_bottomTextPoint})
        pt->x = m_second.x + (pt->x - m_second.x) * c;
    // Overwritten after c has been derived from the old value, and before the Y refresh, which has
    // to run with the new one in place.
    m_scale = scale;
    RsetTextPointY();
}

double AsdkYcDimEntity::getScale() const
{
    assertReadEnabled();
    return m_scale;
}

#define YCDIM_ACCESSORS(SETTER, GETTER, TYPE, MEMBER, CONST)                                                           \
    void AsdkYcDimEntity::SETTER(TYPE value)                                                                           \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        MEMBER = value;                                                                                                \
    }                                                                                                                  \
    TYPE AsdkYcDimEntity::GETTER() CONST                                                                               \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return MEMBER;                                                                                                 \
    }

YCDIM_ACCESSORS(setJtHeight, getJtHeight, double, m_jtHeight, const)
YCDIM_ACCESSORS(setJtType, getJtType, short, m_jtType, const)
YCDIM_ACCESSORS(setDimType, getDimType, short, m_dimType, )
YCDIM_ACCESSORS(setTextColorIndex, getTextColorIndex, short, m_textColorIndex, const)
YCDIM_ACCESSORS(setStyleId, getStyleId, AcDbObjectId, m_style, const)

#undef YCDIM_ACCESSORS

void AsdkYcDimEntity::setTopContent(CString text)
{
    assertWriteEnabled();
    m_topText = text.GetString();
}

void AsdkYcDimEntity::setBottomContent(CString text)
{
    assertWriteEnabled();
    m_bottomText = text.GetString();
}

CString AsdkYcDimEntity::getTopContent() const
{
    assertReadEnabled();
    return CString(m_topText.c_str());
}

CString AsdkYcDimEntity::getBottomContent() const
{
    assertReadEnabled();
    return CString(m_bottomText.c_str());
}

// Puts both texts straight above and below the third point and so discards any sideways shift.
// RsetTextPointY is the variant that keeps their X.
void AsdkYcDimEntity::RsetTextPoint()
{
    assertWriteEnabled();
    m_topTextPoint = m_third + AcGeVector3d(0, textDistance(), 0);
    m_bottomTextPoint = m_third - AcGeVector3d(0, textDistance(), 0);
}

void AsdkYcDimEntity::RsetTextPointY()
{
    assertWriteEnabled();
    m_topTextPoint.y = m_third.y + textDistance();
    m_bottomTextPoint.y = m_third.y - textDistance();
}

Acad::ErrorStatus AsdkYcDimEntity::getClassID(CLSID* pClsid) const
{
    static const CLSID kYcDim = {0x50A9B1F7, 0xBC04, 0x4AE3, {0xAC, 0x04, 0x5B, 0xDC, 0xBA, 0x8D, 0xA0, 0x16}};
    *pClsid = kYcDim;
    return Acad::eOk;
}

// Editing --------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkYcDimEntity::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    // This order defines the indices moveGripPointsAt works with: 0 top text, 1 bottom text, 2
    // second point, 3 third point, then 4 + k for start k.
    for (const AcGePoint3d& pt : {m_topTextPoint, m_bottomTextPoint, m_second, m_third}) gripPoints.append(pt);
    for (const AcGePoint3d& pt : m_otherPts) gripPoints.append(pt);
    return Acad::eOk;
}

Acad::ErrorStatus AsdkYcDimEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    if (indices.length() == 0) return Acad::eOk;
    const int index = indices[0];
    switch (index) {
        case 0: m_topTextPoint.x += offset.x; break;
        case 1: m_bottomTextPoint.x += offset.x; break;
        case 2:
            // The elbow takes the landing and both texts along, while the starts stay, so the
            // leaders stretch to the new elbow.
            for (AcGePoint3d* pt : {&m_second, &m_third, &m_topTextPoint, &m_bottomTextPoint}) *pt += offset;
            break;
        case 3:
            // The Y part is dropped, so the texts keep their level. An offset of (8, 5, 0) shifts
            // the third point and both texts by 8 in X.
            m_third.x += offset.x;
            m_topTextPoint.x += offset.x;
            m_bottomTextPoint.x += offset.x;
            break;
        default: {
            const int k = index - 4;
            // An index beyond the list is ignored and the call still returns eOk. With two starts,
            // 4 and 5 are valid and 6 is not.
            if (k < 0 || k >= m_otherPts.length()) break;
            const AcGePoint3d moved = m_otherPts[k] + offset;
            // A negative GetKeyState result means the key is down. With Ctrl held the dragged
            // start stays and a copy is added at the new place, which gives one more leader.
            if (GetKeyState(VK_CONTROL) < 0) {
                m_otherPts.append(moved);
            } else {
                // Without Ctrl, a start dropped within gTol of one in the list is removed instead
                // of moved, so dragging one leader onto another merges the two.
                bool onAnother = false;
                for (const AcGePoint3d& pt : m_otherPts)
                    onAnother = onAnother || pt.isEqualTo(moved, AcGeContext::gTol);
                if (onAnother)
                    m_otherPts.removeAt(k);
                else
                    m_otherPts[k] = moved;
            }
            m_count = short(m_otherPts.length());
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus AsdkYcDimEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (AcGePoint3d* pt : {&m_topTextPoint, &m_bottomTextPoint, &m_second, &m_third}) pt->transformBy(xform);
    for (AcGePoint3d& pt : m_otherPts) pt.transformBy(xform);
    // The heights take the scaling and m_scale does not. A mark is m_jtHeight * m_scale in size,
    // so a factor of 2 doubles it once; changing both would make it four times as large.
    m_textHeight *= xform.scale();
    m_jtHeight *= xform.scale();
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkYcDimEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(m_dimType);
    filer->writeDouble(m_xs);
    filer->writeDouble(m_scale);
    filer->writePoint3d(m_topTextPoint);
    filer->writePoint3d(m_bottomTextPoint);
    filer->writePoint3d(m_second);
    filer->writePoint3d(m_third);
    filer->writeSoftPointerId(m_style);
    filer->writeDouble(m_textHeight);
    filer->writeInt16(m_jtType);
    filer->writeInt16(m_textColorIndex);
    filer->writeDouble(m_jtHeight);
    filer->writeString(m_topText.c_str());
    filer->writeString(m_bottomText.c_str());
    // Written ahead of the points so that the reader knows how many follow. The value has 16 bits,
    // so a list must not exceed 32767 starts.
    filer->writeInt16(Adesk::Int16(m_otherPts.length()));
    for (const AcGePoint3d& pt : m_otherPts) filer->writePoint3d(pt);
    return filer->filerStatus();
}

// The fields are read into locals and taken over only when the whole record was there.
Acad::ErrorStatus AsdkYcDimEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgInHead(this, filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 dimType = 0, jtType = 0, colour = 0, count = 0;
    double xs = 0.0, scale = 1.0, height = 0.0, jtHeight = 0.0;
    AcGePoint3d top, bottom, second, third;
    AcDbSoftPointerId style;
    std::wstring topText, bottomText;
    filer->readInt16(&dimType);
    filer->readDouble(&xs);
    filer->readDouble(&scale);
    filer->readPoint3d(&top);
    filer->readPoint3d(&bottom);
    filer->readPoint3d(&second);
    filer->readPoint3d(&third);
    filer->readSoftPointerId(&style);
    filer->readDouble(&height);
    filer->readInt16(&jtType);
    filer->readInt16(&colour);
    filer->readDouble(&jtHeight);
    filer->readString(topText);
    filer->readString(bottomText);
    filer->readInt16(&count);
    // Tested before count is used: a failed read could leave it at 0 and pass for a note without
    // starts.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (count < 0) return Acad::eInvalidInput;
    AcGePoint3dArray starts;
    // The status is part of the condition, so a short record with a large count ends at the first
    // failed read instead of appending points up to count.
    for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcGePoint3d pt;
        filer->readPoint3d(&pt);
        starts.append(pt);
    }
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_dimType = dimType;
    m_xs = xs;
    m_scale = scale;
    m_topTextPoint = top;
    m_bottomTextPoint = bottom;
    m_second = second;
    m_third = third;
    m_style = style;
    m_textHeight = height;
    m_jtType = jtType;
    m_textColorIndex = colour;
    m_jtHeight = jtHeight;
    m_topText = topText;
    m_bottomText = bottomText;
    m_otherPts = starts;
    m_count = short(m_otherPts.length());
    return filer->filerStatus();
}

// Drawing ---------------------------------------------------------------------------------------------------------

AcArray<void*> AsdkYcDimEntity::AcGiFiler(AcGiWorldDraw* mode) const
{
    AcArray<void*> pieces;
    // One NaN or infinite value, in the starts as well, gives an empty array, so the note is not
    // drawn in part.
    if (!annotation::Finite(m_second) || !annotation::Finite(m_third) || !annotation::Finite(m_topTextPoint) ||
        !annotation::Finite(m_bottomTextPoint) || !std::isfinite(m_scale))
        return pieces;
    for (const AcGePoint3d& pt : m_otherPts)
        if (!annotation::Finite(pt)) return pieces;
    // Last step for the lines and marks: each takes the entity's layer and colour before it is
    // drawn, then joins the returned array, whose raw pointers pass to the caller.
    auto finish = [&](AcDbEntity* pPiece) {
        pPiece->setLayer(layerId());
        pPiece->setColorIndex(colorIndex());
        annotation::DrawPiece(mode, pPiece);
        pieces.append(pPiece);
    };
    // The landing takes X from the third point but Y and Z from the second, so it is level even
    // when the third point lies higher or lower.
    finish(new AcDbLine(m_second, AcGePoint3d(m_third.x, m_second.y, m_second.z)));

    // The text modes follow the side the landing runs to: 8 and 2 to the right, 6 and 0 to the
    // left. A third point with the same X as the second counts as left.
    const bool right = m_third.x > m_second.x;
    VOText* pTop = annotation::MakeTextPiece(layerId(), Adesk::UInt16(m_textColorIndex), m_topText.c_str(), m_style,
                                             m_textHeight, m_scale, m_topTextPoint, right ? 8 : 6);
    VOText* pBottom = annotation::MakeTextPiece(layerId(), Adesk::UInt16(m_textColorIndex), m_bottomText.c_str(),
                                                m_style, m_textHeight, m_scale, m_bottomTextPoint, right ? 2 : 0);
    // The texts have their own colour and so bypass finish. The trait is set back afterwards, so
    // that the text colour does not carry over to what is drawn next.
    if (mode != nullptr) {
        mode->subEntityTraits().setColor(Adesk::UInt16(m_textColorIndex));
        mode->geometry().draw(pTop);
        mode->geometry().draw(pBottom);
        mode->subEntityTraits().setColor(colorIndex());
    }
    pieces.append(pTop);
    pieces.append(pBottom);

    const double m = m_jtHeight * m_scale;
    for (const AcGePoint3d& q : m_otherPts) {
        finish(new AcDbLine(q, m_second));
        AcGeVector3d u = q - m_second;
        // A start lying on the second point gives no direction to normalise, so the X axis is used
        // and the mark still has a defined orientation.
        if (u.isZeroLength()) u = AcGeVector3d::kXAxis;
        u.normalize();
        switch (m_jtType) {
            case 0: {
                // A solid wedge with its tip at the leader start.
                AcDbPolyline* pArrow = new AcDbPolyline();
                // u points away from the elbow, so the base lies m back along the leader. The
                // width falls from m / 3 at the base to 0 at q. With m_jtHeight 3 and m_scale 2, m
                // is 6 and the wedge is 6 long and 2 wide.
                const AcGePoint3d base = q - u * m;
                pArrow->addVertexAt(0, AcGePoint2d(base.x, base.y), 0.0, m / 3, 0.0);
                pArrow->addVertexAt(1, AcGePoint2d(q.x, q.y));
                finish(pArrow);
                break;
            }
            case 1: {
                const AcGePoint3d beyond = q + u * (m / 6);
                AcDbPolyline* pDot = new AcDbPolyline();
                // Bulge 1 is a half circle, so two closed segments make a full circle through q
                // and beyond. Its centre line has diameter m / 6 and the width is also m / 6,
                // which fills it to the middle. For m = 6 this is a solid disc of diameter 2 whose
                // centre lies 0.5 past q.
                pDot->addVertexAt(0, AcGePoint2d(q.x, q.y), 1.0);
                pDot->addVertexAt(1, AcGePoint2d(beyond.x, beyond.y), 1.0);
                pDot->setClosed(true);
                pDot->setConstantWidth(m / 6);
                finish(pDot);
                break;
            }
            case 2:
                // A cross of total size m centred on q, parallel to the axes whatever the leader's
                // direction.
                finish(new AcDbLine(q - AcGeVector3d(m / 2, 0, 0), q + AcGeVector3d(m / 2, 0, 0)));
                finish(new AcDbLine(q - AcGeVector3d(0, m / 2, 0), q + AcGeVector3d(0, m / 2, 0)));
                break;
            // Other types leave the leader without a mark.
            default: break;
        }
    }
    return pieces;
}

ASDK_DEFINE_COMMON_MEMBERS(AsdkYcDimEntity)
