// K37_SCJZ shows the generation dialog; JZSC carries out the action its last button chose, with the dialog
// hidden meanwhile.
#include "building/commands/Generation.h"

#include "base/commands/DrawD.h"
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "building/commands/Commands.h"
#include "building/module/BuildingModule.h"
#include "building/site/Selections.h"
#include "building/ui/DialogIds.h"
#include "building/ui/DrawBuildingDlg.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

// Runs the building generation dialog and the work started from it. One dialog object, held in
// g_pDrawBuildingDlg, serves both commands: the first creates and shows it, the second hides it,
// runs the action stored in its values and shows it again. The actions copy values from a
// building, apply them to existing buildings, or make new buildings from outlines. New buildings
// all come from MakeBuilding; drawn and point-picked outlines are erased afterwards through
// ConsumeOutline, while selected polylines are kept.
void ShowGenerationDialog()
{
    if (!g_pDrawBuildingDlg) {
        buildingmodule::ResourceScope resources;
        g_pDrawBuildingDlg = new CDrawBuildingDlg();
        g_pDrawBuildingDlg->Create(IDD_DRAWBUILDING, nullptr);
    }
    g_pDrawBuildingDlg->SyncLengthUnits();
    g_pDrawBuildingDlg->ShowWindow(SW_SHOW);
}

// The outline is only read here; opening, closing and erasing it stay with the caller. The scale
// and the outline are set before the dialog's values are applied.
AcDbObjectId MakeBuilding(CDrawBuildingDlg& dialog, const AcDbPolyline* pOutline)
{
    AcDbObjectId id;
    // Tested before the building is allocated, so there is nothing to free on this return.
    if (pOutline->numVerts() < 3) return id;
    DistBuilding* pBuilding = new DistBuilding();
    pBuilding->setDatabaseDefaults();
    pBuilding->setScale(_ttof(g_Optbook.drawScale));
    pBuilding->set(pOutline);
    dialog.ApplyToBuilding(pBuilding);
    if (!AddEntToDb(pBuilding, id)) delete pBuilding;
    return id;
}

namespace {

// Makes a building from the polyline, then erases it whatever became of it.
void ConsumeOutline(CDrawBuildingDlg& dialog, AcDbObjectId outlineId)
{
    AcDbPolyline* pOutline = nullptr;
    // A null id, as after a cancelled drawing, fails to open and ends the step here. Write mode is
    // needed for the erase below.
    if (acdbOpenObject(pOutline, outlineId, AcDb::kForWrite) != Acad::eOk) return;
    MakeBuilding(dialog, pOutline);
    pOutline->erase();
    pOutline->close();
}

void CopyFromBuilding(CDrawBuildingDlg& dialog)
{
    AcDbObjectId id;
    SelectEnt(id, _T("\n选择建筑物:"), _T(""), _T(""));
    DistBuilding* pBuilding = nullptr;
    // The selection result is not looked at; a null id stands for a missed pick. The typed open
    // also refuses an entity that is not a DistBuilding, so a wrong pick gives the same message.
    if (id.isNull() || acdbOpenObject(pBuilding, id, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(_T("\n选择错误"));
        return;
    }
    // The values are copied out while the building is open, so the dialog can be refreshed after
    // it is closed.
    dialog.m_values.ReadFrom(pBuilding);
    pBuilding->close();
    dialog.ShowValues();
}

void ModifyBuildings(CDrawBuildingDlg& dialog)
{
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择建筑物:"), _T("VX_BUILDING"), ids)) return;
    // Moves the field texts into the dialog's members first, so that Readable judges what is typed
    // now.
    dialog.UpdateData(TRUE);
    if (!dialog.m_values.Readable()) return;
    for (int i = 0; i < ids.length(); ++i) {
        DistBuilding* pBuilding = nullptr;
        // A building that cannot be opened for writing, such as one on a locked layer, is passed
        // over and the rest are still changed.
        if (acdbOpenObject(pBuilding, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        dialog.ApplyToBuilding(pBuilding);
        pBuilding->close();
    }
}

void DrawOutline(CDrawBuildingDlg& dialog)
{
    // The values are checked before the outline is drawn: a refused value consumes nothing.
    dialog.UpdateData(TRUE);
    if (!dialog.m_values.Readable()) return;
    // Set before DrawD and in force until the function returns, so the building made from the
    // outline is appended on this layer too.
    CLayer layer(_T("小区"), _T("建筑轮廓线"), 1);
    AcDbObjectId outlineId;
    DrawD(outlineId, 1);
    ConsumeOutline(dialog, outlineId);
}

void SelectedPolylines(CDrawBuildingDlg& dialog)
{
    CLayer layer(_T("小区"), _T("建筑轮廓线"), 1);
    AcDbObjectIdArray ids;
    if (!SelectWithPrompt(_T("\n选择多段线:"), _T("LWPOLYLINE"), ids)) return;
    dialog.UpdateData(TRUE);
    if (!dialog.m_values.Readable()) return;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbPolyline* pOutline = nullptr;
        // Read access is enough because these polylines stay in the drawing beside the new
        // buildings.
        if (acdbOpenObject(pOutline, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        MakeBuilding(dialog, pOutline);
        pOutline->close();
    }
}

// No layer is set in this action, so the new building goes on whichever layer is current. The
// dialog's values are checked before the boundary is looked up, so a refused value leaves the
// drawing as it was.
void PointInBoundary(CDrawBuildingDlg& dialog)
{
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n指定边界内一点:"), pt) != RTNORM) return;
    dialog.UpdateData(TRUE);
    if (!dialog.m_values.Readable()) return;
    AcDbObjectId boundaryId;
    if (!GetEntByPoint(AcGePoint3d(pt[X], pt[Y], pt[Z]), boundaryId)) return;
    ConsumeOutline(dialog, boundaryId);
}

}  // namespace

void cmdShowGenerationDialog() { ShowGenerationDialog(); }

void cmdRunGenerationAction()
{
    // The action needs a dialog that was shown before; without one there are no values to work
    // with.
    if (!g_pDrawBuildingDlg) return;
    CDrawBuildingDlg& dialog = *g_pDrawBuildingDlg;
    dialog.ShowWindow(SW_HIDE);
    switch (dialog.m_values.pendingAction) {
        case 0: CopyFromBuilding(dialog); break;
        case 1: ModifyBuildings(dialog); break;
        case 2: DrawOutline(dialog); break;
        case 3: SelectedPolylines(dialog); break;
        case 4: PointInBoundary(dialog); break;
        default: break;
    }
    // The actions return here after a cancel or a refused value as well, so the dialog comes back
    // in those cases too.
    ShowGenerationDialog();
}
