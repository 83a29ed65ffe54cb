/*
 * Supplies the filing, drawing and snap steps that the annotation entities call from their own
 * overrides. Filing runs in a fixed order, host fields, then version, then the caller's fields,
 * and a status other than eOk tells the caller to stop there. Drawing works on temporary entities
 * passed around as untyped pointers; whoever holds the array owns them until DeletePieces frees
 * them or explode hands them on.
 */
#include "tool/entities/AnnotationFrame.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AdsCodes.h"
#include "ge/AcGeTol.h"
#include "gi/AcGiWorldDraw.h"
#include "tool/entities/VOText.h"

#include <cmath>

namespace annotation {

// Measured with the global tolerance, so a drag shorter than that also counts as no move.
bool IsZeroOffset(const AcGeVector3d& offset) { return offset.isZeroLength(AcGeContext::gTol); }

bool DrawsFor(AcGiWorldDraw* mode)
{
    const AcGiRegenType type = mode->regenType();
    // A range test that leans on the order of the enumerators; kinds declared between the two
    // bounds, such as hide or shade, draw as well.
    return type >= kAcGiStandardDisplay && type <= kAcGiSaveWorldDrawForProxy;
}

Acad::ErrorStatus VoDwgOutHead(const AcDbEntity* entity, AcDbDwgFiler* filer)
{
    // The qualified call bypasses virtual dispatch; a plain dwgOutFields would re-enter an
    // override that calls this helper and recurse without end.
    const Acad::ErrorStatus es = entity->AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeUInt16(kVoVersion);
    return Acad::eOk;
}

Acad::ErrorStatus VoDwgInHead(AcDbEntity* entity, AcDbDwgFiler* filer, Adesk::UInt16& version)
{
    const Acad::ErrorStatus es = entity->AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    version = 0;
    // The version is only handed back here, not compared with kVoVersion; unlike in AsdkDwgInHead,
    // that is left to the caller.
    filer->readUInt16(&version);
    return filer->filerStatus();
}

Acad::ErrorStatus VoDxfOut(const AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker)
{
    const Acad::ErrorStatus es = entity->AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeInt16(AcDb::kDxfInt16, kVoVersion);
    return Acad::eOk;
}

Acad::ErrorStatus VoDxfIn(AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker)
{
    const Acad::ErrorStatus es = entity->AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(marker)) return filer->filerStatus();
    resbuf item{};  // the filer's items keep their own texts
    filer->readItem(&item);
    Acad::ErrorStatus result;
    if (item.restype == AcDb::kDxfInt16) {
        result = item.resval.rint <= kVoVersion ? filer->filerStatus() : Acad::eMakeMeProxy;
    } else {
        // Put back so that the foreign group is not swallowed along with the error.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, ACRX_T("nError: expected object version group code %d"), 70);
        result = filer->filerStatus();
    }
    return result;
}

Acad::ErrorStatus AsdkDwgOutHead(const AcDbEntity* entity, AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = entity->AcDbEntity::dwgOutFields(filer);
    return es != Acad::eOk ? es : filer->writeUInt32(kAsdkVersion);
}

Acad::ErrorStatus AsdkDwgInHead(AcDbEntity* entity, AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = entity->AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    es = filer->readUInt32(&version);
    if (es != Acad::eOk) return es;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Version 0 or 1 passes; 2 answers eMakeMeProxy, so the host keeps the record as a proxy
    // instead of reading fields in an unknown layout.
    return version > kAsdkVersion ? Acad::eMakeMeProxy : Acad::eOk;
}

Acad::ErrorStatus AsdkDxfOut(const AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker)
{
    const Acad::ErrorStatus es = entity->AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeInt32(AcDb::kDxfInt32, Adesk::Int32(kAsdkVersion));
    return filer->filerStatus();
}

Acad::ErrorStatus AsdkDxfIn(AcDbEntity* entity, AcDbDxfFiler* filer, const ACHAR* marker)
{
    Acad::ErrorStatus es = entity->AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    if (!filer->atSubclassData(marker)) return filer->filerStatus();
    resbuf item{};
    es = filer->readItem(&item);
    if (es == Acad::eOk && item.restype == AcDb::kDxfInt32) {
        // Group 90 is signed, so a stored -1 becomes 4294967295 here and counts as newer.
        if (Adesk::UInt32(item.resval.rlong) > kAsdkVersion) return Acad::eMakeMeProxy;
        resbuf next{};
        // Looks one item ahead and puts it back: the end of the file is a valid finish, while
        // another failure makes the record invalid.
        es = filer->readItem(&next);
        if (es == Acad::eOk)
            filer->pushBackItem();
        else if (es != Acad::eEndOfFile)
            return Acad::eInvalidResBuf;
        return filer->filerStatus();
    }
    if (es == Acad::eOk) filer->pushBackItem();
    filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: expected group code %d (version #)"), 90);
    return filer->filerStatus();
}

bool Finite(const AcGePoint3d& pt) { return std::isfinite(pt.x) && std::isfinite(pt.y) && std::isfinite(pt.z); }

// The caller owns the returned text, which is not in a database. A null layer id leaves it on the
// layer it was created with.
VOText* MakeTextPiece(AcDbObjectId layer, Adesk::UInt16 colourIndex, const ACHAR* text, AcDbObjectId style,
                      double height, double scale, const AcGePoint3d& at, int alignMode)
{
    VOText* pText = new VOText();
    if (!layer.isNull()) pText->setLayer(layer);
    pText->setColorIndex(colourIndex);
    pText->set(at, text, 0.0, alignMode, height, style, 0);
    pText->setScale(scale);
    return pText;
}

void DeletePieces(AcArray<void*>& pieces)
{
    // The cast is needed because deleting a void pointer would run no destructor; emptying the
    // array afterwards lets a second call find nothing to free.
    for (void* piece : pieces) delete static_cast<AcDbEntity*>(piece);
    pieces.setLogicalLength(0);
}

void CopyColour(const AcDbEntity* from, AcDbEntity* piece)
{
    if (piece->setColor(from->color()) != Acad::eOk) piece->setColorIndex(from->colorIndex());
}

void TakeLook(const AcDbEntity* from, AcDbEntity* piece)
{
    piece->setLayer(from->layerId());
    CopyColour(from, piece);
}

void DrawPiece(AcGiWorldDraw* mode, AcDbEntity* piece)
{
    // explode builds its pieces with a null context and so passes through here without drawing.
    if (mode != nullptr) mode->geometry().draw(piece);
}

void PieceSnaps(const AcArray<void*>& pieces, AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geomIds)
{
    // Each piece is asked for its own points; an entity not yet drawn has no pieces and yields
    // none.
    for (void* piece : pieces)
        static_cast<const AcDbEntity*>(piece)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                              viewXform, snapPoints, geomIds);
}

}  // namespace annotation
