// AsdkTmDimEntity: data and editing, filing, drawing, in that order.
#include "tool/entities/AsdkTmDimEntity.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"
#include "sys/Guid.h"
#include "tool/entities/AnnotationFrame.h"
#include "tool/entities/VOText.h"

#include <cmath>
#include <memory>

// Stores, edits, files and draws a drawing title: the title text, a scale text beside it and an
// underline. Setters write the fields, and some of them then call ResetTextPosition, which
// measures the title and puts the scale text to its right. AcGiFiler builds fresh text and
// polyline pieces from the same fields on each call and measures again, so that the underline
// fits. Grip edits and transforms move the stored positions without that placement step, so a
// shifted scale text stays until a placing setter runs.
ASDK_DEFINE_MEMBERS(AsdkTmDimEntity, "VX_TMDIM")

const Adesk::UInt32 AsdkTmDimEntity::kCurrentVersionNumber = annotation::kAsdkVersion;

AsdkTmDimEntity::AsdkTmDimEntity() = default;

AsdkTmDimEntity::AsdkTmDimEntity(const AsdkTmDimEntity& other) : AcDbEntity() { *this = other; }

AsdkTmDimEntity& AsdkTmDimEntity::operator=(const AsdkTmDimEntity& other)
{
    if (this == &other) return *this;
    m_scale = other.m_scale;
    m_style = other.m_style;
    m_scaleStyle = other.m_scaleStyle;
    m_xs = other.m_xs;
    m_title = other.m_title;
    m_scaleText = other.m_scaleText;
    m_textHeight = other.m_textHeight;
    m_scaleTextHeight = other.m_scaleTextHeight;
    m_position = other.m_position;
    m_scalePosition = other.m_scalePosition;
    m_showScale = other.m_showScale;
    m_dimType = other.m_dimType;
    m_textColorIndex = other.m_textColorIndex;
    // The pieces are raw pointers that the destructor deletes, so sharing them with other would
    // delete them twice. Those held here show the previous values and are dropped.
    annotation::DeletePieces(m_pieces);
    return *this;
}

AsdkTmDimEntity::~AsdkTmDimEntity() { annotation::DeletePieces(m_pieces); }

// The store must come before ResetTextPosition, which reads the members and not the argument. A
// true RESET also overwrites any sideways shift given to the scale text through its grip.
#define TMDIM_SETTER(NAME, TYPE, MEMBER, RESET)                                                                        \
    void AsdkTmDimEntity::NAME(TYPE value)                                                                             \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        MEMBER = value;                                                                                                \
        if (RESET) ResetTextPosition();                                                                                \
    }
#define TMDIM_GETTER(NAME, TYPE, MEMBER, CONST)                                                                        \
    TYPE AsdkTmDimEntity::NAME() CONST                                                                                 \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return MEMBER;                                                                                                 \
    }

TMDIM_SETTER(setScale, double, m_scale, true)
TMDIM_SETTER(setTextHeight, double, m_textHeight, true)
TMDIM_SETTER(setScaleTextHeight, double, m_scaleTextHeight, true)
TMDIM_SETTER(setPosition, AcGePoint3d, m_position, true)
TMDIM_SETTER(setContent, CString, m_title, true)
TMDIM_SETTER(setScaleContent, CString, m_scaleText, false)
TMDIM_SETTER(setXs, double, m_xs, false)
TMDIM_SETTER(setShowScale, int, m_showScale, false)
TMDIM_SETTER(setDimType, short, m_dimType, false)
TMDIM_SETTER(setTextColorIndex, short, m_textColorIndex, false)
TMDIM_SETTER(setStyleId, AcDbObjectId, m_style, false)
TMDIM_SETTER(setScaleStyleId, AcDbObjectId, m_scaleStyle, false)

TMDIM_GETTER(getScale, double, m_scale, const)
TMDIM_GETTER(getTextHeight, double, m_textHeight, const)
TMDIM_GETTER(getScaleTextHeight, double, m_scaleTextHeight, const)
TMDIM_GETTER(getXS, double, m_xs, const)
TMDIM_GETTER(getPosition, AcGePoint3d, m_position, const)
TMDIM_GETTER(getScalePosition, AcGePoint3d, m_scalePosition, const)
TMDIM_GETTER(getContent, CString, CString(m_title.c_str()), const)
TMDIM_GETTER(getScaleContent, CString, CString(m_scaleText.c_str()), const)
TMDIM_GETTER(getShowScale, int, m_showScale, const)
TMDIM_GETTER(getDimType, short, m_dimType, )
TMDIM_GETTER(getTextColorIndex, short, m_textColorIndex, )
TMDIM_GETTER(getStyleId, AcDbObjectId, m_style, const)
TMDIM_GETTER(getScaleStyleId, AcDbObjectId, m_scaleStyle, const)

#undef TMDIM_SETTER
#undef TMDIM_GETTER

namespace {
// The title piece: bottom centre (mode 7) at the position.
VOText* TitlePiece(AcDbObjectId layer, const std::wstring& text, AcDbObjectId style, double height, double scale,
                   const AcGePoint3d& at, Adesk::UInt16 colour)
{
    return annotation::MakeTextPiece(layer, colour, text.c_str(), style, height, scale, at, 7);
}
}  // namespace

void AsdkTmDimEntity::ResetTextPosition()
{
    assertWriteEnabled();
    // A throwaway title is built just to be measured, and unique_ptr frees it on return. It takes
    // the same style, height, scale and position as the drawn title, so the measured width
    // matches.
    std::unique_ptr<VOText> pTitle(TitlePiece(AcDbObjectId::kNull, m_title, m_style, m_textHeight, m_scale, m_position,
                                              Adesk::UInt16(m_textColorIndex)));
    AcDbExtents extents;
    pTitle->get_GeomExtents(extents);
    // The gap is half the scale text's scaled height. With a title ending at x = 120,
    // m_scaleTextHeight 3.5 and m_scale 2, it is 3.5 * 2 * 0.5 = 3.5, which gives x = 123.5. Y
    // comes from the title's position, not from its extents.
    m_scalePosition.set(extents.maxPoint().x + m_scaleTextHeight * m_scale * 0.5, m_position.y, extents.maxPoint().z);
}

Acad::ErrorStatus AsdkTmDimEntity::getClassID(CLSID* pClsid) const
{
    static const CLSID kTmDim = {0xF0BB98F3, 0x9A1D, 0x4C39, {0x98, 0xA0, 0xA3, 0x7B, 0x4F, 0xBC, 0xC8, 0x8A}};
    *pClsid = kTmDim;
    return Acad::eOk;
}

// Editing --------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkTmDimEntity::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    // The order fixes the indices moveGripPointsAt receives: 0 is the title, 1 the scale text.
    gripPoints.append(m_position);
    gripPoints.append(m_scalePosition);
    return Acad::eOk;
}

Acad::ErrorStatus AsdkTmDimEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    // Tested before assertWriteEnabled, so a drag without movement does not mark the entity as
    // modified.
    if (annotation::IsZeroOffset(offset)) return annotation::kZeroGripOffset;
    assertWriteEnabled();
    if (indices.length() == 0) return Acad::eOk;
    // Just the first index is used. Grip 0 carries both positions and so keeps their spacing; grip
    // 1 slides the scale text in X alone, so an offset of (5, 3, 0) moves it by 5.
    if (indices[0] == 0) {
        m_position += offset;
        m_scalePosition += offset;
    } else if (indices[0] == 1) {
        m_scalePosition.x += offset.x;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AsdkTmDimEntity::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_position.transformBy(xform);
    m_scalePosition.transformBy(xform);
    // Size grows through the heights while m_scale stays as it is; scaling both would enlarge the
    // text twice. With a factor of 2, a height of 3 becomes 6. A plain move or rotation has factor
    // 1.
    m_textHeight *= xform.scale();
    m_scaleTextHeight *= xform.scale();
    return Acad::eOk;
}

// Filing ---------------------------------------------------------------------------------------------------------

Acad::ErrorStatus AsdkTmDimEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The head goes first, and the fields must follow in exactly the order dwgInFields reads them,
    // since the values carry no tags. A failed head ends the filing before a field is written.
    Acad::ErrorStatus es = annotation::AsdkDwgOutHead(this, filer);
    if (es != Acad::eOk) return es;
    filer->writeDouble(m_xs);
    filer->writeDouble(m_scale);
    filer->writeSoftPointerId(m_style);
    filer->writeSoftPointerId(m_scaleStyle);
    filer->writeString(m_title.c_str());
    filer->writeString(m_scaleText.c_str());
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_scaleTextHeight);
    filer->writePoint3d(m_position);
    filer->writePoint3d(m_scalePosition);
    filer->writeBoolean(m_showScale);
    return filer->filerStatus();
}

// The type and the text colour are not in the record: a read title has type 0 and colour 7.
Acad::ErrorStatus AsdkTmDimEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = annotation::AsdkDwgInHead(this, filer);
    if (es != Acad::eOk) return es;
    double xs = 0.0, scale = 1.0, height = 0.0, scaleHeight = 0.0;
    AcDbSoftPointerId style, scaleStyle;
    std::wstring title, scaleText;
    AcGePoint3d position, scalePosition;
    Adesk::Boolean show = 0;
    filer->readDouble(&xs);
    filer->readDouble(&scale);
    filer->readSoftPointerId(&style);
    filer->readSoftPointerId(&scaleStyle);
    filer->readString(title);
    filer->readString(scaleText);
    filer->readDouble(&height);
    filer->readDouble(&scaleHeight);
    filer->readPoint3d(&position);
    filer->readPoint3d(&scalePosition);
    filer->readBoolean(&show);
    // The reads above are checked once, here, before a member is assigned, so a truncated record
    // leaves this class's fields as they were.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_xs = xs;
    m_scale = scale;
    m_style = style;
    m_scaleStyle = scaleStyle;
    m_title = title;
    m_scaleText = scaleText;
    m_textHeight = height;
    m_scaleTextHeight = scaleHeight;
    m_position = position;
    m_scalePosition = scalePosition;
    // AcGiFiler compares this with exactly 1, so the filed boolean is turned into 0 or 1.
    m_showScale = show ? 1 : 0;
    m_dimType = 0;
    m_textColorIndex = 7;
    return filer->filerStatus();
}

// Drawing ---------------------------------------------------------------------------------------------------------

AcArray<void*> AsdkTmDimEntity::AcGiFiler(AcGiWorldDraw* mode) const
{
    AcArray<void*> pieces;
    // A NaN or infinite position or scale yields an empty array and nothing is drawn, so such
    // numbers do not reach the text and polyline code.
    if (!annotation::Finite(m_position) || !annotation::Finite(m_scalePosition) || !std::isfinite(m_scale))
        return pieces;
    auto addText = [&](VOText* pText) {
        annotation::DrawPiece(mode, pText);
        pieces.append(pText);
    };
    VOText* pTitle =
        TitlePiece(layerId(), m_title, m_style, m_textHeight, m_scale, m_position, Adesk::UInt16(m_textColorIndex));
    addText(pTitle);
    AcDbExtents extents;
    pTitle->get_GeomExtents(extents);
    if (m_showScale == 1) {
        VOText* pScale = annotation::MakeTextPiece(layerId(), Adesk::UInt16(m_textColorIndex), m_scaleText.c_str(),
                                                   m_scaleStyle, m_scaleTextHeight, m_scale, m_scalePosition, 6);
        addText(pScale);
        // For type 0 the measured span grows to take in the scale text, so the lines run under
        // both texts. For other types the line stops at the title's edges.
        if (m_dimType == 0) {
            AcDbExtents scaleExtents;
            pScale->get_GeomExtents(scaleExtents);
            extents.addExt(scaleExtents);
        }
    }
    auto addLine = [&](double y, double width) {
        AcDbPolyline* pLine = new AcDbPolyline();
        pLine->addVertexAt(0, AcGePoint2d(extents.minPoint().x, y));
        pLine->addVertexAt(1, AcGePoint2d(extents.maxPoint().x, y));
        pLine->setConstantWidth(width);
        annotation::TakeLook(this, pLine);
        if (mode != nullptr) mode->subEntityTraits().setColor(colorIndex());
        annotation::DrawPiece(mode, pLine);
        pieces.append(pLine);
    };
    // The distance below the text follows its size. With m_xs 0.2, m_textHeight 5 and m_scale 2,
    // the line lies 2 below the lower edge and is 1.4 wide; the thin line of type 0 lies another
    // 2.8 lower.
    const double y = extents.minPoint().y - m_xs * m_textHeight * m_scale;
    addLine(y, 0.7 * m_scale);
    if (m_dimType == 0) addLine(y - 1.4 * m_scale, 0.0);
    return pieces;
}

ASDK_DEFINE_COMMON_MEMBERS(AsdkTmDimEntity)
