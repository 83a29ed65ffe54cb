// K37_DKTC, K37_CZYS, K37_TCBJ and K37_TCZD: parcels filled and restyled by land use, hatches turned into
// parcel fills with rebuilt boundaries, and parcel fills sent to the back.
#include "parcel/commands/Commands.h"

#include "base/block/BlockAttributes.h"
#include "base/dict/DrawOrder.h"
#include "base/entity/EntityOps.h"
#include "base/hatch/HatchBounds.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "parcel/commands/CommandScopes.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/DkTcDlg.h"

namespace {

// The dialog is modeless and created once. Later calls show the same window again, since
// cmdFillParcels only hides it, and the option chosen last is still there.
CDkTcDlg* ShowHatchChooser()
{
    if (!g_pDkTcDlg) {
        parcelmodule::ResourceScope resources;
        CDkTcDlg* pDialog = new CDkTcDlg();
        pDialog->Create(IDD_DKTC, nullptr);
        g_pDkTcDlg = pDialog;
    }
    g_pDkTcDlg->ShowWindow(SW_SHOW);
    // The global holds a more general pointer, so this cast relies on nothing but a CDkTcDlg being
    // stored in it.
    return static_cast<CDkTcDlg*>(g_pDkTcDlg);
}

// The label can be filled: tied to a boundary, with attributes and a land use.
bool FillableLabel(AcDbObjectId labelId, AcDbObjectIdArray& graph)
{
    CDistParcelDimDict record;
    if (!record.GetFrom(labelId) || record.ids.isEmpty()) return false;
    CStringArray tags, values;
    GetAttdefByBlkRef(labelId, tags, values);
    // Tags and values are parallel lists. A label without attributes, or with lists of different
    // length, is skipped silently; only an empty land use prints a message.
    if (tags.GetSize() == 0 || tags.GetSize() != values.GetSize()) return false;
    CString landUse;
    if (!GetAttValueByTag(labelId, g_Optbook.landUseField, landUse)) return false;
    landUse.Trim();
    if (landUse.IsEmpty()) {
        acutPrintf(_T("\n请先输入用地性质"));
        return false;
    }
    // Set only on success, so Refill can count on graph[0] being present.
    graph = record.ids;
    return true;
}

void Refill(AcDbObjectId labelId, const AcDbObjectIdArray& graph, int option)
{
    const ParcelFillStyle style = ChooseParcelFill(labelId);
    CDistParcelHatchDict fills;
    fills.GetFrom(graph[0]);
    // The record may still list hatches that were erased by hand, so each one is checked before it
    // is deleted.
    for (int i = 0; i < fills.ids.length(); ++i)
        if (IsLiveObject(fills.ids[i])) DeleteEnt(fills.ids[i]);
    AcDbObjectIdArray made;
    // Option 0 makes the solid fill, 1 the pattern and 2 both. With 2 the record can end up with
    // two ids, or fewer when a fill could not be made, as null ids are left out.
    if (option == 0 || option == 2) {
        const AcDbObjectId id = MakeSolidFill(style, graph);
        if (!id.isNull()) made.append(id);
    }
    if (option == 1 || option == 2) {
        const AcDbObjectId id = MakePatternFill(style, graph);
        if (!id.isNull()) made.append(id);
    }
    // The record lists exactly the hatches the parcel now has.
    CDistParcelHatchDict record;
    record.ids = made;
    // Written even when nothing was made, so the record does not keep the ids of the hatches just
    // deleted.
    record.SetTo(graph[0]);
}

// A hatch loop is closed, its rebuilt outline too (without a repeated last vertex).
void CloseOutline(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForWrite) != Acad::eOk) return;
    const unsigned int n = pPline->numVerts();
    AcGePoint2d first, last;
    // A square traced as five vertices, the last equal to the first, becomes four and is then
    // marked closed; keeping the repeat would leave a segment of no length. Since n must exceed 3,
    // at least three vertices always remain.
    if (n > 3 && pPline->getPointAt(0, first) == Acad::eOk && pPline->getPointAt(n - 1, last) == Acad::eOk &&
        first.isEqualTo(last))
        pPline->removeVertexAt(n - 1);
    if (pPline->numVerts() > 1) pPline->setClosed(true);
    pPline->close();
}

}  // namespace

void cmdFillParcels()
{
    CDkTcDlg* pChooser = ShowHatchChooser();
    AcDbObjectIdArray labels;
    const Picked picked = SelectParcelObjects(_T("\n选择地块标注符号<回车全选>:"), _T("INSERT"),
                                              ParcelLayerName(parcellayer::kLabel), true, labels);
    if (picked == Picked::kCancelled) acutPrintf(_T("\n选择实体错误!"));
    if (picked != Picked::kSome) {
        pChooser->ShowWindow(SW_HIDE);
        return;
    }
    // Read after the selection has ended: the chooser stays visible while labels are picked, so
    // the option can still be changed until then.
    const int option = pChooser->m_option;
    {
        // Layer and reactor scopes cover the whole loop and end with this block, before the
        // chooser is hidden.
        CLayer layer(parcellayer::kSection, parcellayer::kFill, 1);
        ReactorsPaused paused;
        for (int i = 0; i < labels.length(); ++i) {
            AcDbObjectIdArray graph;
            // One label that cannot be filled does not stop the others; its existing fill is kept,
            // because Refill is what deletes old hatches.
            if (FillableLabel(labels[i], graph)) Refill(labels[i], graph, option);
        }
    }
    pChooser->ShowWindow(SW_HIDE);
}

void cmdRestyleParcels()
{
    AcDbObjectIdArray labels;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    // Asks for no option or selection: each parcel label in the drawing is handed to
    // ApplyParcelFill.
    for (int i = 0; i < labels.length(); ++i) ApplyParcelFill(labels[i]);
}

void cmdHatchesToParcels()
{
    CLayer layer(parcellayer::kSection, parcellayer::kBoundary, 1);
    // The fill layer must exist before the hatches are moved to it below.
    CreateLayer(parcellayer::kSection, parcellayer::kFill);
    const CString fillLayer = ParcelLayerName(parcellayer::kFill);
    AcDbObjectIdArray hatches;
    if (SelectParcelObjects(_T("\n选择填充:"), _T("HATCH"), CString(), false, hatches) != Picked::kSome) return;
    for (int h = 0; h < hatches.length(); ++h) {
        AcDbObjectIdArray outlines;
        dist_hatch_getBoundsNew(hatches[h], outlines);
        if (outlines.isEmpty()) continue;
        for (int i = 0; i < outlines.length(); ++i) CloseOutline(outlines[i]);
        // The code below takes the first outline as the outer loop and as the boundary that
        // carries the fill record, so it depends on this order.
        SortCurvesByArea(outlines);
        CDistParcelHatchDict record;
        // The existing record is read first and extended, so fills already listed there are kept
        // and this hatch is not entered twice.
        record.GetFrom(outlines[0]);
        if (!record.ids.contains(hatches[h])) {
            record.ids.append(hatches[h]);
            record.SetTo(outlines[0]);
        }
        AcDbHatch* pHatch = nullptr;
        if (acdbOpenObject(pHatch, hatches[h], AcDb::kForWrite) != Acad::eOk) continue;
        pHatch->setLayer(fillLayer);
        // Links to the old source objects are cut first. The hatch must be associative before
        // loops are appended by object id, or it would not stay tied to the outlines.
        pHatch->removeAssocObjIds();
        pHatch->setAssociative(true);
        // The rebuilt loops replace the old ones.
        while (pHatch->numLoops() > 0) pHatch->removeLoopAt(pHatch->numLoops() - 1);
        // Each outline becomes a loop of its own. With three outlines the first is external and
        // the other two are default loops, such as holes.
        for (int i = 0; i < outlines.length(); ++i) {
            AcDbObjectIdArray one;
            one.append(outlines[i]);
            pHatch->appendLoop(i == 0 ? AcDbHatch::kExternal : AcDbHatch::kDefault, one);
        }
        // Recomputes the hatch from the new loops; until then its display does not match them.
        pHatch->evaluateHatch();
        pHatch->close();
        for (int i = 0; i < outlines.length(); ++i) {
            AcDbObject* pObj = nullptr;
            if (acdbOpenObject(pObj, outlines[i], AcDb::kForWrite) == Acad::eOk) {
                // The second half of the association: the outline now notifies the hatch when it
                // is edited, so the fill follows its boundary. The hatch is closed by this time.
                pObj->addPersistentReactor(hatches[h]);
                pObj->close();
            }
            ChangePlineWidth(outlines[i], 2.0);
        }
    }
}

void cmdFillsToBack()
{
    ReactorsPaused paused;
    // Goes by layer rather than by the parcels' fill records, so no label or boundary needs to be
    // read.
    dist_layer_order(ParcelLayerName(parcellayer::kFill), 0);
}
