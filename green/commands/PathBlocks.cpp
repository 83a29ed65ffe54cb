// K37_SSL and K37_TBL: gravel and stepping stones along a path, as the dialog sets them.
#include "base/commands/DrawD.h"
#include "base/curve/Offsets.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/module/GreenModule.h"
#include "green/plan/LibraryBlocks.h"
#include "green/plan/PavedPaths.h"
#include "green/ui/SslDlg.h"
#include "sys/Crt.h"

namespace {

// Shared by both commands; the mode selects the layer, sets up the dialog and is passed on to the
// laying of the blocks.
void DrawPathBlocks(int mode)
{
    CLayer layer(greenlayers::kGroup, mode == kGravelPath ? greenlayers::kGravelPath : greenlayers::kSteppingPath, 1);
    CSslDlg dialog(mode);
    {
        greenmodule::ResourceScope resources;
        CSslDlg::RegisterTemplate(greenmodule::Instance());
        if (dialog.DoModal() != IDOK) return;
    }
    const double width = _tstof(dialog.m_width), spacing = _tstof(dialog.m_spacing);
    AcDbObjectId block;
    // The block is imported before a path is asked for, so a failed import does not cost the user
    // a drawn line.
    if (!ImportLibraryBlock(dialog.m_path, dialog.m_name, block) || block.isNull()) return;
    AcDbObjectId path;
    if (dialog.m_draw)
        DrawD(path, 0);
    else if (SelectEnt(path, _T("\n请选择多段线:"), _T(""), _T("")) != RTNORM)
        return;
    if (path.isNull()) return;
    {
        // Opened only to check that the path is an AcDbPolyline. The scope closes it before the
        // blocks are laid.
        AcDbObjectPointer<AcDbPolyline> pline(path, AcDb::kForRead);
        if (pline.openStatus() != Acad::eOk) return;
    }
    // On failure the path line is kept.
    if (!LayBlocksAlongPath(block, path, width, spacing, mode)) return;
    if (dialog.m_edges) {
        // The edges are offset from the path, so they must be made before it is deleted. A width
        // of 2 gives offsets of 1 and −1.
        OffsetEnt(path, width / 2);
        OffsetEnt(path, -width / 2);
    }
    DeleteEnt(path);
}

}  // namespace

void cmdGravelPath() { DrawPathBlocks(kGravelPath); }

void cmdSteppingPath() { DrawPathBlocks(kSteppingPath); }
