#pragma once
// What the six annotation classes share: their registration values, the status of a zero grip offset, the
// version groups of both families' filing, and the handling of drawn pieces.
//
// The VO family (VOText, VODimension) files a 16-bit version 2 and, in DXF, group 70; its proxies allow
// nothing. The Asdk family (the other four) files a 32-bit version 1 and, in DXF, group 90; its proxies allow
// every operation, and each entity keeps the pieces of its last drawing for snaps.
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"

class AcDbDwgFiler;
class VOText;
class AcDbDxfFiler;
class AcGiWorldDraw;

// The application name of the Asdk family: four quoted parts in one text, as drawings record it.
#define ASDK_TOOL_APP_NAME                                                                                             \
    ACRX_T("\"ASDKTOOLAPP\" \"|Product Desc:     A description for your object\" \"|Company:          Your "           \
           "company name\" \"|WEB Address:      Your company WEB site address\"")

// Defines the class members of an Asdk-family class (parent AcDbEntity, every proxy operation allowed).
#define ASDK_DEFINE_MEMBERS(CLASS_NAME, DXF_NAME)                                                                      \
    static AcRxObject* CLASS_NAME##_pseudoConstructor() { return new CLASS_NAME(); }                                   \
    ACRX_DEFINE_MEMBERS_DETAIL(CLASS_NAME, AcDbEntity, 25, 0, 1023, CLASS_NAME##_pseudoConstructor, ACRX_T(DXF_NAME),  \
                               ASDK_TOOL_APP_NAME)

// The members every Asdk class defines alike over its builder and captured pieces: drawing (the pieces of
// the last drawing replace the earlier ones), the host's viewport drawing, explode (new pieces for the
// caller), snaps through the pieces, and DXF (marker and version only).
#define ASDK_DEFINE_COMMON_MEMBERS(CLASS_NAME)                                                                         \
    Adesk::Boolean CLASS_NAME::worldDraw(AcGiWorldDraw* mode)                                                          \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        if (mode->regenAbort()) return Adesk::kTrue;                                                                   \
        if (annotation::DrawsFor(mode)) {                                                                              \
            annotation::DeletePieces(m_pieces);                                                                        \
            m_pieces = AcGiFiler(mode);                                                                                \
        }                                                                                                              \
        return Adesk::kTrue;                                                                                           \
    }                                                                                                                  \
    void CLASS_NAME::viewportDraw(AcGiViewportDraw* mode) { AcDbEntity::viewportDraw(mode); }                          \
    Acad::ErrorStatus CLASS_NAME::explode(AcDbVoidPtrArray& entitySet) const                                           \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        for (void* piece : AcGiFiler(nullptr)) entitySet.append(piece);                                                \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS_NAME::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,           \
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,           \
                                                 const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,      \
                                                 AcDbIntArray& geomIds) const                                          \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        annotation::PieceSnaps(m_pieces, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,      \
                               geomIds);                                                                               \
        return Acad::eOk;                                                                                              \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS_NAME::dxfOutFields(AcDbDxfFiler* filer) const                                              \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return annotation::AsdkDxfOut(this, filer, ACRX_T(#CLASS_NAME));                                               \
    }                                                                                                                  \
    Acad::ErrorStatus CLASS_NAME::dxfInFields(AcDbDxfFiler* filer)                                                     \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        return annotation::AsdkDxfIn(this, filer, ACRX_T(#CLASS_NAME));                                                \
    }

namespace annotation {

// The status every grip move answers for an offset of zero length (nothing moves).
constexpr Acad::ErrorStatus kZeroGripOffset = Acad::ErrorStatus(157);
bool IsZeroOffset(const AcGeVector3d& offset);

// Regeneration kinds the entities draw for: standard display through proxy graphics.
bool DrawsFor(AcGiWorldDraw* mode);

// Both families' records start with the host entity's own fields (AcDbEntity's, also under VOText's text
// level), then the family's version; the entity's fields follow in its own order.

// VO family: a 16-bit version 2 in the DWG record; in DXF the marker and group 70 = 2. Reading DXF answers
// eMakeMeProxy for 3 or more and sets the filer's error for any other group.
constexpr Adesk::UInt16 kVoVersion = 2;
Acad::ErrorStatus VoDwgOutHead(const AcDbEntity* entity, AcDbDwgFiler* filer);
// eOk with the version read to go on, else the status to answer.
Acad::ErrorStatus VoDwgInHead(AcDbEntity* entity, AcDbDwgFiler* filer, Adesk::UInt16& version);
Acad::ErrorStatus VoDxfOut(const AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker);
Acad::ErrorStatus VoDxfIn(AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker);

// Asdk family: the 32-bit version of the DWG record and the DXF marker with group 90.
constexpr Adesk::UInt32 kAsdkVersion = 1;
Acad::ErrorStatus AsdkDwgOutHead(const AcDbEntity* entity, AcDbDwgFiler* filer);
// eOk to go on reading, the filer's status on a failed read, eMakeMeProxy for a newer record.
Acad::ErrorStatus AsdkDwgInHead(AcDbEntity* entity, AcDbDwgFiler* filer);
Acad::ErrorStatus AsdkDxfOut(const AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker);
Acad::ErrorStatus AsdkDxfIn(AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker);

// The status accessors of the VO classes: the open check, then the copy; they always answer eOk.
template <class T>
Acad::ErrorStatus GetField(const AcDbObject* owner, const T& field, T& out)
{
    owner->assertReadEnabled();
    out = field;
    return Acad::eOk;
}
template <class T>
Acad::ErrorStatus SetField(AcDbObject* owner, T& field, const T& value)
{
    owner->assertWriteEnabled();
    field = value;
    return Acad::eOk;
}

// Non-finite points and values draw nothing.
bool Finite(const AcGePoint3d& pt);

// Deletes the entities of the array and empties it.
void DeletePieces(AcArray<void*>& pieces);
// A piece of an Asdk entity: the entity's layer (by id) and colour, then drawn when there is a context.
void TakeLook(const AcDbEntity* from, AcDbEntity* piece);
void DrawPiece(AcGiWorldDraw* mode, AcDbEntity* piece);
// Snap points of every piece, with the caller's arguments.
void PieceSnaps(const AcArray<void*>& pieces, AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geomIds);
// A text piece of a note or title: no mask, rotation 0, the layer and colour index given.
VOText* MakeTextPiece(AcDbObjectId layer, Adesk::UInt16 colourIndex, const ACHAR* text, AcDbObjectId style,
                      double height, double scale, const AcGePoint3d& at, int alignMode);

// The entity's own colour for a piece: its colour, or its colour index where the colour cannot be set.
void CopyColour(const AcDbEntity* from, AcDbEntity* piece);

}  // namespace annotation
