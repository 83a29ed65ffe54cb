/*
 * Changes how entities already in the drawing appear. The display command lets the user edit a
 * copy of the current road settings, stores it on OK and pushes it into the roads and bus bays
 * found. Hiding and showing share no variable: Hide leaves a marker on the entity itself, and the
 * show command later looks for that marker to know which entities to bring back.
 */
#include "streetnet/commands/RoadDisplay.h"

#include "base/layer/LayerParam.h"
#include "base/record/VoData.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/GenerateRoads.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/ui/DisplayCtrlDlg.h"
#include "streetnet/module/StreetnetResources.h"

namespace {

// The "X" mode searches the whole drawing rather than asking the user; a null filter takes
// entities of any type, and no match gives an empty array.
AcDbObjectIdArray SelectAll(const resbuf* filter)
{
    AcDbObjectIdArray ids;
    ads_name ss;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, ids);
        acedSSFree(ss);
    }
    return ids;
}

// Makes the entity invisible and marks it with the hidden marker (the default record of application "7").
void Hide(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForWrite) != Acad::eOk) return;
    pEnt->setVisibility(AcDb::kInvisible);
    pEnt->close();
    // The marker is set through the id after close(), because an entity still open for write
    // cannot be opened a second time.
    CVoData marker;
    marker.SetTo(id);
}

}  // namespace

void cmdRoadDisplayControl()
{
    {
        StreetnetResourceScope resources;
        CDisplayCtrlDlg dialog(CurrentRoadParam());
        if (dialog.DoModal() != IDOK) return;
        CurrentRoadParam() = dialog.m_param;
    }
    CreateLayer(_T("道路"), _T("道路行车道填充"));
    CreateLayer(_T("道路"), _T("道路人行道填充"));
    resbuf* filter = acutBuildList(RTDXF0, _T("VX_ROAD,VX_CARGANG"), 0);
    const AcDbObjectIdArray ids = SelectAll(filter);
    acutRelRb(filter);
    if (ids.isEmpty()) return;
    const CRoadParam& param = CurrentRoadParam();
    // Reactors stay off while the roads and bays are rewritten. No exit may be added before the
    // flag is set back to 1.
    g_Optbook.reactorsEnabled = 0;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        if (Zph_Road* pRoad = Zph_Road::cast(pEnt)) pRoad->SetRoadParam(param);
        if (VOVOCarGang* pBay = VOVOCarGang::cast(pEnt)) {
            pBay->setNXcdHatchColor((Adesk::Int16)param.nXcdHatchColor);
            pBay->setNRxdHatchColor((Adesk::Int16)param.nRxdHatchColor);
            pBay->setBHatch(param.bHatch);
        }
        pEnt->close();
    }
    g_Optbook.reactorsEnabled = 1;
}

void cmdHideEntities()
{
    CEntityHideDlg* dialog = nullptr;
    {
        StreetnetResourceScope resources;
        dialog = ShowEntityHideDialog(true);
    }
    ads_name ss;
    AcDbObjectIdArray picked;
    const bool selected = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM;
    if (selected) {
        SSToIds(ss, picked);
        acedSSFree(ss);
    }
    // The mode is read after the selection, so it can be changed while picking. Mode 1 inverts the
    // choice: with 3 of 10 entities picked, the other 7 are hidden. Without a dialog the picked
    // ones are.
    if (selected && dialog && dialog->m_mode == 1) {
        const AcDbObjectIdArray all = SelectAll(nullptr);
        for (int i = 0; i < all.length(); ++i)
            if (!picked.contains(all[i])) Hide(all[i]);
    } else if (selected) {
        for (int i = 0; i < picked.length(); ++i) Hide(picked[i]);
    }
    ShowEntityHideDialog(false);
}

// Any invisible entity with the marker's application is shown; the marker stays.
void cmdShowHiddenEntities()
{
    const AcDbObjectIdArray all = SelectAll(nullptr);
    for (int i = 0; i < all.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, all[i], AcDb::kForRead) != Acad::eOk) continue;
        CVoData marker;
        resbuf* pData = nullptr;
        const bool hidden = marker.GetXData(pEnt, pData) == 1;
        acutRelRb(pData);
        // Only marked entities are upgraded to write, so the rest of the drawing is merely read.
        if (hidden && pEnt->upgradeOpen() == Acad::eOk) pEnt->setVisibility(AcDb::kVisible);
        pEnt->close();
    }
}
