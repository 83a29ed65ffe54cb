#include "commands/RoadObjectEdit.h"

#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "entities/VOVOCarGang.h"
#include "sys/Crt.h"
#include "ui/CarGangDlg.h"
#include "ui/StreetnetResources.h"

namespace {

const UINT kLeftDoubleClick = 0x203;

// The one entity of the pick-first set; null unless it holds exactly one.
AcDbObjectId SolePickFirst()
{
    AcDbObjectId id;
    ads_name ss;
    if (acedSSGet(_T("I"), nullptr, nullptr, nullptr, ss) != RTNORM) return id;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    ads_name first;
    if (n == 1 && acedSSName(ss, 0, first) == RTNORM) acdbGetObjectId(id, first);
    acedSSFree(ss);
    return id;
}

CString Fixed1(double value)
{
    CString text;
    text.Format(_T("%0.1f"), value);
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
    if (dialog.DoModal() != IDOK) return;
    pBay->setDLegnth1(_ttof(dialog.m_strL1));
    pBay->setDLength2(_ttof(dialog.m_strL2));
    pBay->setDLength3(_ttof(dialog.m_strL3));
    pBay->setDWidth(_ttof(dialog.m_strWidth));
}

}  // namespace

bool EditRoadObject(AcDbObjectId id)
{
    StreetnetResourceScope resources;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) return false;
    VOVOCarGang* pBay = VOVOCarGang::cast(pEnt);
    if (pBay) EditBay(pBay);
    pEnt->close();
    return pBay != nullptr;
}

BOOL StreetnetFilterWinMsg(MSG* pMsg)
{
    if (!pMsg || pMsg->message != kLeftDoubleClick || pMsg->hwnd != adsw_acadDocWnd()) return FALSE;
    const AcDbObjectId id = SolePickFirst();
    if (id.isNull()) return FALSE;
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) != Acad::eOk) return FALSE;
    const bool bay = VOVOCarGang::cast(pEnt) != nullptr;
    pEnt->close();
    if (!bay) return FALSE;
    AcApDocument* pDoc = acDocManager->curDocument();
    if (acDocManager->lockDocument(pDoc, AcAp::kWrite) != Acad::eOk) return FALSE;
    const bool handled = EditRoadObject(id);
    acDocManager->unlockDocument(pDoc);
    if (!handled) return FALSE;
    acedSSSetFirst(nullptr, nullptr);
    return TRUE;
}
