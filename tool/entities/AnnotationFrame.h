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
    ACRX_T("\"ASDKTOOLAPP\" \"|Product Desc:     A description for your object\" \"|Company:          Your "         \
           "company name\" \"|WEB Address:      Your company WEB site address\"")

// Defines the class members of an Asdk-family class (parent AcDbEntity, every proxy operation allowed).
#define ASDK_DEFINE_MEMBERS(CLASS_NAME, DXF_NAME)                                                                      \
    static AcRxObject* CLASS_NAME##_pseudoConstructor() { return new CLASS_NAME(); }                                   \
    ACRX_DEFINE_MEMBERS_DETAIL(CLASS_NAME, AcDbEntity, 25, 0, 1023, CLASS_NAME##_pseudoConstructor,                   \
                               ACRX_T(DXF_NAME), ASDK_TOOL_APP_NAME)

namespace annotation {

// The status every grip move answers for an offset of zero length (nothing moves).
constexpr Acad::ErrorStatus kZeroGripOffset = Acad::ErrorStatus(157);
bool IsZeroOffset(const AcGeVector3d& offset);

// Regeneration kinds the entities draw for: standard display through proxy graphics.
bool DrawsFor(AcGiWorldDraw* mode);

// VO family DXF: the marker and group 70 = 2 after the host entity data; reading answers eMakeMeProxy for
// 3 or more and sets the filer's error for any other group.
Acad::ErrorStatus VoDxfOut(AcDbDxfFiler* filer, const ACHAR* marker);
Acad::ErrorStatus VoDxfIn(AcDbDxfFiler* filer, const ACHAR* marker);

// Asdk family: the 32-bit version of the DWG record and the DXF marker with group 90.
constexpr Adesk::UInt32 kAsdkVersion = 1;
Acad::ErrorStatus AsdkDwgOutVersion(AcDbDwgFiler* filer);
// eOk to go on reading, the filer's status on a failed read, eMakeMeProxy for a newer record.
Acad::ErrorStatus AsdkDwgInVersion(AcDbDwgFiler* filer);
Acad::ErrorStatus AsdkDxfOut(AcDbDxfFiler* filer, const ACHAR* marker);
Acad::ErrorStatus AsdkDxfIn(AcDbDxfFiler* filer, const ACHAR* marker);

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
