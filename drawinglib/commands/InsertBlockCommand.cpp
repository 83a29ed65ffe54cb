/*
 * Brings the chosen block's definition into the current drawing, fills the parameter dialog with
 * starting scales, sizes and angle, then runs one drag after another until one inserts nothing.
 * Rotation and base offset return from each jig to globals that feed the next, so a turn or a
 * moved base point lasts for the whole command. The dialog stays up during the loop and is hidden
 * after it.
 */
#include "drawinglib/commands/InsertBlockCommand.h"

#include <cstdlib>

#include "base/block/BlockFiles.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/commands/BlockDragJig.h"
#include "drawinglib/core/BlockExplode.h"
#include "drawinglib/module/InsertionState.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "symbolchooser/library/DwgLibIni.h"
#include "win/AdUiDockControlBar.h"

namespace {

// Scales from the block's unit against the drawing's and from the drawing scale, as the settings say.
void ApplyInsertionSettings(drawinglib::BlockParams& params, const InsertionSettings& settings)
{
    const bool millimetres = g_Optbook.unitConversion != 0;
    // Only differing units need a factor: unit 1 in a drawing not in millimetres gives 0.001, unit
    // 0 in a millimetre drawing gives 1000.
    const bool converted = (settings.unit == 1 && !millimetres) || (settings.unit == 0 && millimetres);
    if (!converted && !settings.autoScale) return;
    params.SetScales(drawinglib::InsertionScale(settings.unit, settings.autoScale, millimetres,
                                                std::wcstod(g_Optbook.drawScale.GetString(), nullptr)));
}

void FocusDrawing()
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}

}  // namespace

void cmdDrawBlock()
{
    using namespace drawinglib;
    // Reset first, so the null test after the import cannot pass on an id left by an earlier run.
    g_insertBlockId = AcDbObjectId::kNull;
    g_insertOffset = AcGeVector3d(0, 0, 0);
    g_insertRotation = 0;
    const InsertionSettings settings = ReadInsertionSettings(g_curLibDwg, g_curBlockName);
    InSertBlockFromDwgToCurDb(g_curLibDwg, g_curBlockName, g_insertBlockId);
    if (g_insertBlockId.isNull()) return;

    ResourceScope resources;
    ShowParamDialog(1);
    CTkcsDlg* dialog = ParamDialog();
    if (!dialog) return;
    BlockParams& params = dialog->m_params;
    params.angle = L"0.0";
    for (CString& scale : params.scale) scale = L"1.0";
    ApplyInsertionSettings(params, settings);
    // Must follow the final scales: a scale of 0.001 on an extent of 2000 shows as "2.000".
    for (int i = 0; i < 3; ++i) params.size[i].Format(_T("%0.3f"), params.Scale(i) * params.extent[i]);
    dialog->ShowValues();

    {
        // The braces bound the layer object's lifetime: it covers the drags and the explosions and
        // ends before the dialog is hidden.
        CLayer layer(_T("图库中心"), g_curCategory, 1);
        while (true) {
            FocusDrawing();
            AcEdBlockDrag jig(g_insertBlockId, g_insertRotation, g_insertOffset);
            RunBlockDrag(&jig);
            g_insertRotation = jig.m_rotation;
            g_insertOffset = jig.m_offset;
            // A base-point change also sets m_inserted, so the loop goes on with a new jig at the
            // moved offset.
            if (!jig.m_inserted) break;
            // After a base-point change there is no reference.
            if (settings.explode && !jig.m_referenceId.isNull()) ExplodeIntoSpace(jig.m_referenceId);
            CAD_FlushAcadGraphicsQueue();
        }
    }
    ShowParamDialog(0);
    if (g_dockPane) ShowLibraryPane(true);
}
