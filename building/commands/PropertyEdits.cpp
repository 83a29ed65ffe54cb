// Property changes of buildings already in the drawing: floor count, type, floor label form, explosion of
// every building, outline width and the fill switch.
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/core/FillDisplay.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/site/Selections.h"
#include "building/ui/PropertyDialogs.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

// Opens each building for writing, hands it to the change and closes it again, so a change must
// not close or keep the pointer. Ids that do not open as a DistBuilding are passed over without a
// message.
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
    // The building keeps its floors as an unsigned 16-bit number: a negative count is asked again.
    acedInitGet(RSG_NONEG, nullptr);
    // A typed count is stored at once and becomes the default of the next run, even if the
    // selection below is cancelled. Enter keeps the stored count; Esc ends the command.
    const int rc = acedGetInt(prompt, &count);
    if (rc == RTNORM)
        g_floorCount = count;
    else if (rc != RTNONE)
        return;
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择建筑物:"), _T("VX_BUILDING"), ids)) return;
    const Adesk::UInt16 floors = static_cast<Adesk::UInt16>(g_floorCount);
    ForEachBuilding(ids, [&](DistBuilding* b) { b->setLayerNum(floors); });
}

void cmdSetBuildingType()
{
    // The dialog object is declared outside the resource block because its chosen type is still
    // needed after the selection.
    CBldTypeDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择建筑物:"), _T("VX_BUILDING"), ids)) return;
    ForEachBuilding(ids, [&](DistBuilding* b) { b->setBldType(dialog.m_type); });
}

void cmdSetFloorLabel()
{
    CMendLayerDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    double radius = 0, height = 0;
    // Both fields must be readable, although the chosen form uses only one of them.
    if (!ReadFiniteField(dialog.m_radius, L"半径", radius) || !ReadFiniteField(dialog.m_textHeight, L"字高", height))
        return;
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择建筑物:"), _T("VX_BUILDING"), ids)) return;
    const bool dots = dialog.m_form == CMendLayerDlg::kDots;
    // Dots switch the floor text off and set the radius; text switches it on and sets the height.
    // The size belonging to the other form is left as it was.
    ForEachBuilding(ids, [&](DistBuilding* b) {
        b->setShowlayerText(dots ? 0 : 1);
        if (dots)
            b->setRadius(radius);
        else
            b->setTextHeight(height);
    });
}

// Replaces the buildings in the drawing by the entities they explode into. The new entities are
// owned by this function until they are appended, so each path either hands them to the drawing or
// deletes them.
void cmdExplodeBuildings()
{
    AcDbObjectIdArray ids;
    SelectWholeDrawing(_T("VX_BUILDING"), CString(), ids);
    if (ids.isEmpty()) return;
    for (int i = 0; i < ids.length(); ++i) {
        DistBuilding* pBuilding = nullptr;
        if (acdbOpenObject(pBuilding, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray parts;
        const bool exploded = pBuilding->explode(parts) == Acad::eOk;
        // The building is erased only when explode succeeded, so a failed one stays whole.
        if (exploded) pBuilding->erase();
        pBuilding->close();
        if (!exploded) {
            // A failed explode may already have produced some parts; they are freed, not drawn.
            deleteEntArr(parts);
            continue;
        }
        for (int k = 0; k < parts.length(); ++k) {
            AcDbEntity* pPart = static_cast<AcDbEntity*>(parts[k]);
            AcDbObjectId id;
            // A part the drawing did not accept still belongs to this code and is deleted.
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
    // The typed width is kept for the next prompt and used for the outlines below; Enter applies
    // the stored width again.
    if (rc == RTNORM)
        g_outlineWidth = width;
    else if (rc != RTNONE)
        return;
    LayerParam param;
    GetLayerParam(_T("小区"), _T("建筑轮廓线"), param);
    AcDbObjectIdArray ids;
    SelectWholeDrawing(_T("LWPOLYLINE"), param.layerName, ids);
    for (int i = 0; i < ids.length(); ++i) {
        CJzData record;
        // Only polylines with a building record are changed. The floor dots lie on the same layer
        // and are polylines too, but their width is what fills the disc, so overwriting it would
        // spoil them.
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
