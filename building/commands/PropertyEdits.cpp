// Property changes of buildings already in the drawing: floor count, type, floor label form, explosion of
// every building, outline width and the fill switch.
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "building/app/BuildingModule.h"
#include "building/commands/Commands.h"
#include "building/core/FillDisplay.h"
#include "building/ui/PropertyDialogs.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

// The interactive building selection shared by the edits; false (with the message) on failure or cancel.
bool SelectBuildings(AcDbObjectIdArray& ids)
{
    const ACHAR* prompts[2] = {_T("\n选择建筑物:"), _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, _T("VX_BUILDING"), 0);
    ads_name ss;
    const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) {
        acutPrintf(_T("\n选择实体错误!"));
        return false;
    }
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}

// The whole drawing's entities of the filter.
void SelectAll(resbuf* filter, AcDbObjectIdArray& ids)
{
    ads_name ss;
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    SSToIds(ss, ids);
    acedSSFree(ss);
}

template <typename Change>
void ForEachBuilding(const AcDbObjectIdArray& ids, Change change)
{
    for (int i = 0; i < ids.length(); ++i) {
        DistBuilding* pBuilding = nullptr;
        if (acdbOpenObject(pBuilding, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        change(pBuilding);
        pBuilding->close();
    }
}

}  // namespace

void cmdSetFloorCount()
{
    CString prompt;
    prompt.Format(_T("\n输入层数<%d>:"), g_floorCount);
    int count = 0;
    const int rc = acedGetInt(prompt, &count);
    if (rc == RTNORM)
        g_floorCount = count;
    else if (rc != RTNONE)
        return;
    AcDbObjectIdArray ids;
    if (!SelectBuildings(ids)) return;
    const Adesk::UInt16 floors = static_cast<Adesk::UInt16>(g_floorCount);
    ForEachBuilding(ids, [&](DistBuilding* b) { b->setLayerNum(floors); });
}

void cmdSetBuildingType()
{
    CBldTypeDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    AcDbObjectIdArray ids;
    if (!SelectBuildings(ids)) return;
    ForEachBuilding(ids, [&](DistBuilding* b) { b->setBldType(dialog.m_type); });
}

void cmdSetFloorLabel()
{
    CMendLayerDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    AcDbObjectIdArray ids;
    if (!SelectBuildings(ids)) return;
    const bool dots = dialog.m_form == CMendLayerDlg::kDots;
    const double radius = _ttof(dialog.m_radius), height = _ttof(dialog.m_textHeight);
    ForEachBuilding(ids, [&](DistBuilding* b) {
        b->setShowlayerText(dots ? 0 : 1);
        if (dots)
            b->setRadius(radius);
        else
            b->setTextHeight(height);
    });
}

void cmdExplodeBuildings()
{
    AcDbObjectIdArray ids;
    SelectAll(acutBuildList(RTDXF0, _T("VX_BUILDING"), 0), ids);
    if (ids.isEmpty()) return;
    for (int i = 0; i < ids.length(); ++i) {
        DistBuilding* pBuilding = nullptr;
        if (acdbOpenObject(pBuilding, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray parts;
        const bool exploded = pBuilding->explode(parts) == Acad::eOk;
        if (exploded) pBuilding->erase();
        pBuilding->close();
        if (!exploded) {
            deleteEntArr(parts);
            continue;
        }
        for (int k = 0; k < parts.length(); ++k) {
            AcDbEntity* pPart = static_cast<AcDbEntity*>(parts[k]);
            AcDbObjectId id;
            if (!AddEntToDb(pPart, id)) delete pPart;
        }
    }
    acutPrintf(_T("\n共炸开了%d个建筑对象"), ids.length());
}

void cmdOutlineWidth()
{
    CString prompt;
    prompt.Format(_T("\n建筑线宽<%0.3f>"), g_outlineWidth);
    double width = 0;
    const int rc = acedGetReal(prompt, &width);
    if (rc == RTNORM)
        g_outlineWidth = width;
    else if (rc != RTNONE)
        return;
    LayerParam param;
    GetLayerParam(_T("小区"), _T("建筑轮廓线"), param);
    const CString layer = EscapeWildcards(param.layerName);
    AcDbObjectIdArray ids;
    SelectAll(acutBuildList(RTDXF0, _T("LWPOLYLINE"), 8, static_cast<const ACHAR*>(layer), 0), ids);
    for (int i = 0; i < ids.length(); ++i) {
        CJzData record;
        if (!record.GetFrom(ids[i])) continue;
        AcDbPolyline* pOutline = nullptr;
        if (acdbOpenObject(pOutline, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        pOutline->setConstantWidth(g_outlineWidth);
        pOutline->close();
    }
}

void cmdFillSwitch()
{
    CJzTcDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    // Nothing supplies the fills of a category, so the working set stays empty.
    const AcDbObjectIdArray fills;
    for (int i = 0; i < fills.length(); ++i) {
        CJzTcData record;
        if (!record.GetFrom(fills[i])) continue;
        AcDbEntity* pFill = nullptr;
        if (acdbOpenObject(pFill, fills[i], AcDb::kForWrite) != Acad::eOk) continue;
        pFill->setVisibility(FillShown(dialog.m_mode, record.int1) ? AcDb::kVisible : AcDb::kInvisible);
        pFill->close();
    }
}
