#include "entities/AnnotationFrame.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AdsCodes.h"
#include "entities/VOText.h"
#include "ge/AcGeTol.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>

namespace annotation {

bool IsZeroOffset(const AcGeVector3d& offset) { return offset.isZeroLength(AcGeContext::gTol); }

bool DrawsFor(AcGiWorldDraw* mode)
{
    const AcGiRegenType type = mode->regenType();
    return type >= kAcGiStandardDisplay && type <= kAcGiSaveWorldDrawForProxy;
}

Acad::ErrorStatus VoDxfOut(AcDbDxfFiler* filer, const ACHAR* marker)
{
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeInt16(AcDb::kDxfInt16, 2);
    return Acad::eOk;
}

Acad::ErrorStatus VoDxfIn(AcDbDxfFiler* filer, const ACHAR* marker)
{
    if (!filer->atSubclassData(marker)) return filer->filerStatus();
    resbuf item{};  // the filer's items keep their own texts
    filer->readItem(&item);
    Acad::ErrorStatus result;
    if (item.restype == AcDb::kDxfInt16) {
        result = item.resval.rint < 3 ? filer->filerStatus() : Acad::eMakeMeProxy;
    } else {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, ACRX_T("nError: expected object version group code %d"), 70);
        result = filer->filerStatus();
    }
    return result;
}

Acad::ErrorStatus AsdkDwgOutVersion(AcDbDwgFiler* filer) { return filer->writeUInt32(kAsdkVersion); }

Acad::ErrorStatus AsdkDwgInVersion(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk) return es;
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    return version > kAsdkVersion ? Acad::eMakeMeProxy : Acad::eOk;
}

Acad::ErrorStatus AsdkDxfOut(AcDbDxfFiler* filer, const ACHAR* marker)
{
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeInt32(AcDb::kDxfInt32, Adesk::Int32(kAsdkVersion));
    return filer->filerStatus();
}

Acad::ErrorStatus AsdkDxfIn(AcDbDxfFiler* filer, const ACHAR* marker)
{
    if (!filer->atSubclassData(marker)) return filer->filerStatus();
    resbuf item{};
    Acad::ErrorStatus es = filer->readItem(&item);
    if (es == Acad::eOk && item.restype == AcDb::kDxfInt32) {
        if (Adesk::UInt32(item.resval.rlong) > kAsdkVersion) return Acad::eMakeMeProxy;
        resbuf next{};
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
    if (mode != nullptr) mode->geometry().draw(piece);
}

void PieceSnaps(const AcArray<void*>& pieces, AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                AcArray<AcGePoint3d>& snapPoints, AcDbIntArray& geomIds)
{
    for (void* piece : pieces)
        static_cast<const AcDbEntity*>(piece)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                              viewXform, snapPoints, geomIds);
}

}  // namespace annotation
