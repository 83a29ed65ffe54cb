/*
 * Edits road names, roads, bus bays and coordinate labels through their dialogs. The message
 * filter finds the sole selected object, checks its kind with a read-only open, locks the document
 * and calls EditRoadObject. That function opens the object for write and passes it to the editor
 * for its class. Each editor copies the current values into a dialog and writes them back only on
 * OK, but the road editor also closes and reopens its object on the way.
 */
#include "streetnet/commands/RoadObjectEdit.h"

#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/AcTransactionManager.h"
#include "streetnet/entities/RoadBoardSection.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "streetnet/ui/CarGangDlg.h"
#include "streetnet/ui/CoordSetDlg.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "streetnet/module/StreetnetResources.h"

namespace {

const UINT kLeftDoubleClick = 0x203;

// The one entity of the pick-first set; null unless it holds exactly one.
AcDbObjectId SolePickFirst()
{
    AcDbObjectId id;
    ads_name ss;
    // "I" asks for the implied (pick-first) selection. When there is none, no set was created, so
    // nothing has to be freed.
    if (acedSSGet(_T("I"), nullptr, nullptr, nullptr, ss) != RTNORM) return id;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    ads_name first;
    // With two or more entities the id stays null, which the filter treats as nothing to edit.
    if (n == 1 && acedSSName(ss, 0, first) == RTNORM) acdbGetObjectId(id, first);
    acedSSFree(ss);
    return id;
}

// One decimal for the bay's lengths: 12.34 becomes "12.3". EditBay parses the dialog's texts back
// into numbers.
CString Fixed1(double value)
{
    CString text;
    text.Format(_T("%0.1f"), value);
    return text;
}

// Three decimals for the label's height and distance: 2.5 becomes "2.500".
CString Format3(double value)
{
    CString text;
    text.Format(_T("%0.3f"), value);
    return text;
}

// The bay's four dimensions in its dialog (no stored values), written back on OK.
void EditBay(VOVOCarGang* pBay)
{
    double l1 = 0, l2 = 0, l3 = 0, w = 0;
    pBay->dLegnth1(l1);
    pBay->dLength2(l2);
    pBay->dLength3(l3);
    pBay->dWidth(w);
    CCarGangDlg dialog(nullptr, 0);
    dialog.m_strL1 = Fixed1(l1);
    dialog.m_strL2 = Fixed1(l2);
    dialog.m_strL3 = Fixed1(l3);
    dialog.m_strWidth = Fixed1(w);
    // All setters come after this test, so cancel leaves the bay as it was.
    if (dialog.DoModal() != IDOK) return;
    pBay->setDLegnth1(_ttof(dialog.m_strL1));
    pBay->setDLength2(_ttof(dialog.m_strL2));
    pBay->setDLength3(_ttof(dialog.m_strL3));
    pBay->setDWidth(_ttof(dialog.m_strWidth));
}

// The name, height, style, centre distance and follow-the-curve flag of a road name (no stored values).
void EditRoadName(VORoadName* pName)
{
    CRoadNameDlg dialog(nullptr, 0);
    ACHAR* text = nullptr;
    pName->sRoadName(text);
    dialog.m_strName = text ? text : L"";
    free(text);
    // The pointer is cleared before it is used again, so the second free never sees the buffer
    // already released above.
    text = nullptr;
    pName->sTextStyle(text);
    dialog.m_strStyle = text ? text : L"";
    free(text);
    double height = 0, offset = 0;
    pName->dTextHeight(height);
    pName->dOffsetDist(offset);
    dialog.m_strHeight = Format3(height);
    dialog.m_strOffset = Format3(offset);
    int along = 0;
    pName->getAlongRoad(along);
    dialog.m_bAlong = along;
    if (dialog.DoModal() != IDOK) return;
    pName->setSTextStyle(dialog.m_strStyle);
    pName->setDTextHeight(_ttof(dialog.m_strHeight));
    pName->setDOffsetDist(_ttof(dialog.m_strOffset));
    pName->setSRoadName(dialog.m_strName);
    pName->setAlongRoad(dialog.m_bAlong);
}

// The label's settings in the coordinate dialog (no stored values, no fixed angle); the old position stays.
void EditCoordLabel(VOZph_Coord* pLabel)
{
    Adesk::UInt16 decimals = 0, letters = 0, separator = 0;
    int autoUpdate = 0, cross = 0;
    AcGePoint3d oldPos;
    pLabel->nDimJd(decimals);
    pLabel->nDimType(letters);
    pLabel->nFhType(separator);
    pLabel->getAutoRegen(autoUpdate);
    pLabel->getCross(cross);
    // Read before the dialog opens and put back with the other settings on OK.
    pLabel->getOldPos(oldPos);
    CCoordSetDlg dialog;
    dialog.m_bLoad = 0;
    dialog.m_bHideAngle = 1;
    dialog.m_nDecimals = decimals;
    dialog.m_nLetters = letters;
    dialog.m_nSeparator = separator;
    dialog.m_bAutoUpdate = autoUpdate;
    dialog.m_nCross = cross;
    if (dialog.DoModal() != IDOK) return;
    pLabel->setNDimJd(Adesk::UInt16(dialog.m_nDecimals));
    pLabel->setNDimType(Adesk::UInt16(dialog.m_nLetters));
    pLabel->setNFhType(Adesk::UInt16(dialog.m_nSeparator));
    pLabel->setOldPos(oldPos);
    pLabel->setAutoRegen(dialog.m_bAutoUpdate);
    pLabel->setCross(dialog.m_nCross);
}

// The road's section in the road drawing dialog. The road is shown highlighted while the dialog runs (it is
// closed and drawn once for that); OK writes the board type and the widths, cancel sets the board type back.
void EditRoad(AcDbObjectId id, AcDbEntity*& pEnt)
{
    // pEnt comes in by reference because the road is closed and reopened here: the caller must
    // close the new pointer, or none when it comes back null.
    Zph_Road* pRoad = Zph_Road::cast(pEnt);
    CRoadDrawDlg dialog;
    ReadRoadBoardParam(*pRoad, dialog);
    // Kept apart from the dialog's own field, which the user may change, so that cancel can
    // restore it.
    const Adesk::UInt16 boardType = Adesk::UInt16(dialog.nBoardType);
    pRoad->Sethighlight(1);
    pRoad->setNBoardType(boardType);
    // Closing commits the highlight, and the flush puts it on screen before the modal dialog
    // blocks drawing.
    pEnt->close();
    pEnt = nullptr;
    actrTransactionManager->flushGraphics();
    if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) {
        // Null tells EditRoadObject that nothing is left to close.
        pEnt = nullptr;
        return;
    }
    // The pointer from before the close is no longer valid, so the cast is made again on the
    // reopened object.
    pRoad = Zph_Road::cast(pEnt);
    dialog.bRemember = 0;
    dialog.bAllowExtract = 0;
    dialog.FillPageFromParam();
    if (dialog.DoModal() == IDOK) {
        WriteRoadBoardParam(*pRoad, dialog);
    } else {
        pRoad->setNBoardType(boardType);
    }
    // Runs after OK and after cancel alike.
    pRoad->Sethighlight(0);
}

bool IsEditedKind(const AcDbEntity* pEnt)
{
    return VORoadName::cast(pEnt) || Zph_Road::cast(pEnt) || VOVOCarGang::cast(pEnt) || VOZph_Coord::cast(pEnt);
}

}  // namespace

bool EditRoadObject(AcDbObjectId id)
{
    StreetnetResourceScope resources;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) return false;
    // The kind is decided before an editor runs, since EditRoad may hand pEnt back as null.
    const bool edited = IsEditedKind(pEnt);
    if (VORoadName* pName = VORoadName::cast(pEnt)) {
        // The cast serves only as a test here; EditRoad takes the id and pEnt itself, because it
        // has to reopen the object.
        EditRoadName(pName);
    } else if (Zph_Road::cast(pEnt)) {
        EditRoad(id, pEnt);
    } else if (VOVOCarGang* pBay = VOVOCarGang::cast(pEnt)) {
        EditBay(pBay);
    } else if (VOZph_Coord* pLabel = VOZph_Coord::cast(pEnt)) {
        EditCoordLabel(pLabel);
    }
    if (pEnt) pEnt->close();
    return edited;
}

BOOL StreetnetFilterWinMsg(MSG* pMsg)
{
    // Every message that is not a double-click in the drawing window leaves here, before any
    // selection or object is touched.
    if (!pMsg || pMsg->message != kLeftDoubleClick || pMsg->hwnd != adsw_acadDocWnd()) return FALSE;
    const AcDbObjectId id = SolePickFirst();
    if (id.isNull()) return FALSE;
    AcDbEntity* pEnt = nullptr;
    // A read-only open is enough to test the kind, so other objects pass on without a document
    // lock. It must be closed before EditRoadObject, whose open for write would fail while a
    // reader is still open.
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool edited = IsEditedKind(pEnt);
    pEnt->close();
    if (!edited) return FALSE;
    AcApDocument* pDoc = acDocManager->curDocument();
    // A message filter runs outside any command, so the document has to be locked explicitly
    // before its objects are changed.
    if (acDocManager->lockDocument(pDoc, AcAp::kWrite) != Acad::eOk) return FALSE;
    const bool handled = EditRoadObject(id);
    // Released before the result is looked at, so both outcomes give the lock back.
    acDocManager->unlockDocument(pDoc);
    if (!handled) return FALSE;
    acedSSSetFirst(nullptr, nullptr);
    return TRUE;
}
