/*
 * Turns a double-click on a single selected entity into the editor that suits it.
 * ParcelFilterWinMsg finds the entity, then either starts the annotation command, handing the id
 * over in g_Optbook.pickedEntity, or locks the document and lets Dispatch choose a dialog by block
 * name, layer and stored records. Edited values go straight into the reference held open for
 * writing, while the id of a label whose fill must follow travels back through the refill
 * argument. The fill is applied after the reference is closed, with reactors off throughout. The
 * return value says whether the message was consumed.
 */
#include "parcel/commands/DoubleClick.h"

#include "base/block/BlockAttributes.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/BgMendDlg.h"
#include "parcel/ui/ParcelAttDlg.h"
#include "parcel/ui/ParcelAttModel.h"

namespace {

const UINT kLeftDoubleClick = 0x203;

// Gives a null id unless the pick-first set holds exactly one entity, so a double-click with two
// or more selected is left to the host.
AcDbObjectId SolePickFirst()
{
    resbuf* pGrips = nullptr;
    resbuf* pPicked = nullptr;
    AcDbObjectId id;
    if (acedSSGetFirst(&pGrips, &pPicked) == RTNORM && pPicked && pPicked->restype == RTPICKS) {
        Adesk::Int32 n = 0;
        acedSSLength(pPicked->resval.rlname, &n);
        ads_name ent;
        if (n == 1 && acedSSName(pPicked->resval.rlname, 0, ent) == RTNORM) acdbGetObjectId(id, ent);
    }
    if (pGrips) acutRelRb(pGrips);
    if (pPicked) {
        // The selection set must be freed before the result buffer, because the buffer holds the
        // set's name.
        if (pPicked->restype == RTPICKS) acedSSFree(pPicked->resval.rlname);
        acutRelRb(pPicked);
    }
    return id;
}

// Dimensions are recognised by class, derived ones included. The four other kinds are compared by
// exact runtime class name, so a class derived from one of them would not match.
bool IsAnnotation(AcDbEntity* pEnt)
{
    if (AcDbDimension::cast(pEnt)) return true;
    const CString name = pEnt->isA()->name();
    return name == _T("VOText") || name == _T("AsdkModusDimEntity") || name == _T("AsdkYcDimEntity") ||
           name == _T("AsdkTmDimEntity");
}

CString BlockNameOf(AcDbBlockReference* pRef)
{
    AcDbBlockTableRecord* pBlock = nullptr;
    if (acdbOpenObject(pBlock, pRef->blockTableRecord(), AcDb::kForRead) != Acad::eOk) return CString();
    const ACHAR* name = nullptr;
    pBlock->getName(name);
    // The name pointer refers to the record's own string, so it is copied before the record is
    // closed. If the record cannot be opened, the empty result matches none of the block names
    // tested in Dispatch.
    CString text(name);
    pBlock->close();
    return text;
}

CString LayerOf(AcDbEntity* pEnt)
{
    ACHAR* name = pEnt->layer();
    CString layer(name);
    // AcDbEntity::layer returns a string the caller owns, so it is freed once the copy is made.
    acutDelString(name);
    return layer;
}

// The parcel attribute dialog for the label's rows; the values go into the clicked reference and the partner,
// and the label whose fill follows them is named.
bool EditLabel(AcDbBlockReference* pRef, const std::vector<ParcelAtt>& rows, AcDbObjectId partner,
               AcDbObjectId fillFrom, AcDbObjectId& refill)
{
    // Without rows there is nothing to edit: false lets the double-click pass on to the host.
    if (rows.empty()) return false;
    parcelmodule::ResourceScope resources;
    CParcelAttDlg dialog(rows);
    // A cancelled dialog still counts as handled, so the host does not open an editor of its own
    // afterwards.
    if (dialog.DoModal() != IDOK) return true;
    CStringArray tags, values;
    for (const ParcelAtt& row : dialog.m_rows) {
        tags.Add(row.tag);
        values.Add(row.value);
    }
    // The clicked reference is already open for writing and goes in by pointer; the partner is
    // given by id.
    MendAttDef(pRef, tags, values);
    if (!partner.isNull()) MendAttDef(partner, tags, values);
    if (dialog.m_refill) refill = fillFrom.isNull() ? pRef->objectId() : fillFrom;
    return true;
}

bool Dispatch(AcDbBlockReference* pRef, AcDbObjectId& refill)
{
    const CString name = BlockNameOf(pRef);
    if (name == _T("室外标高") || name == _T("室内标高")) {
        parcelmodule::ResourceScope resources;
        CBgMendDlg dialog(pRef, name == _T("室外标高"));
        dialog.DoModal();
        return true;
    }
    if (name == _T("图则指标")) {
        CDistParcelDimZtDict master;
        // A sheet copy is edited through its master: the master supplies the rows, receives the
        // same values as partner and is the label whose fill is redone. Without a master the click
        // is not handled.
        if (!master.GetFrom(pRef) || master.id1.isNull()) return false;
        return EditLabel(pRef, GetLabelAttRows(master.id1), master.id1, master.id1, refill);
    }
    if (LayerOf(pRef) != ParcelLayerName(parcellayer::kLabel)) return false;
    CDistParcelDimFtDict sheetCopy;
    // Here the direction is reversed: the clicked label owns the values, a recorded sheet copy is
    // the partner, and the fill follows the clicked label because fillFrom is null.
    const AcDbObjectId partner = sheetCopy.GetFrom(pRef) ? sheetCopy.id1 : AcDbObjectId::kNull;
    return EditLabel(pRef, GetLabelAttRows(pRef), partner, AcDbObjectId::kNull, refill);
}

}  // namespace

BOOL ParcelFilterWinMsg(MSG* pMsg)
{
    if (!pMsg || pMsg->message != kLeftDoubleClick || pMsg->hwnd != adsw_acadDocWnd()) return FALSE;
    const AcDbObjectId id = SolePickFirst();
    if (id.isNull()) return FALSE;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool annotation = IsAnnotation(pEnt);
    const bool block = AcDbBlockReference::cast(pEnt) != nullptr;
    // The entity is closed after the type tests because it is opened again for writing below, once
    // the document is locked.
    pEnt->close();
    if (annotation) {
        // Only the annotation editor consumes the hand-over.
        g_Optbook.pickedEntity = id;
        CAD_SendStringToExecute(_T("k37_objedit"), false);
        return TRUE;
    }
    if (!block) return FALSE;
    AcApDocument* pDoc = acDocManager->curDocument();
    // A message filter runs outside any command, so the document has to be locked before its
    // entities are opened for writing.
    if (acDocManager->lockDocument(pDoc, AcAp::kWrite) != Acad::eOk) return FALSE;
    bool handled = false;
    AcDbObjectId refill;
    AcDbBlockReference* pRef = nullptr;
    g_Optbook.reactorsEnabled = 0;
    if (acdbOpenObject(pRef, id, AcDb::kForWrite) == Acad::eOk) {
        handled = Dispatch(pRef, refill);
        pRef->close();
    }
    // The fill is re-applied once the label is closed again.
    if (!refill.isNull()) ApplyParcelFill(refill);
    // Reached whether or not the reference could be opened, so reactors and the document lock are
    // both put back on that path too.
    g_Optbook.reactorsEnabled = 1;
    acDocManager->unlockDocument(pDoc);
    if (handled) acedSSSetFirst(nullptr, nullptr);
    return handled ? TRUE : FALSE;
}
