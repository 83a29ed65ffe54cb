/*
 * Asks for the note's data once, then loops over point picks and hands each leader point and elbow
 * to a jig that drags the end of the text line. Picks arrive in UCS coordinates and are converted
 * to world coordinates for the jig.
 */
#include "tool/commands/NoteCommands.h"

#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/entities/NoteJigs.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/ZfbzDlg.h"

namespace {

AcGePoint3d World(const ads_point p)
{
    // The false flag converts p as a point, so that the UCS origin counts as well as its axes.
    ads_point q;
    acdbUcs2Wcs(p, q, false);
    return AcGePoint3d(q[0], q[1], q[2]);
}

// Restores ORTHOMODE on every way out.
struct OrthoGuard {
    int previous = 0;
    OrthoGuard()
    {
        CAD_GetVarInt(L"ORTHOMODE", previous);
        CAD_SetvarInt(L"ORTHOMODE", 1);
    }
    ~OrthoGuard() { CAD_SetvarInt(L"ORTHOMODE", previous); }
};

}  // namespace

void cmdConstructionNote()
{
    acDocManager->pushResourceHandle(toolmodule::Instance());
    CZfbzDlg dlg;
    if (dlg.DoModal() == IDOK) {
        OrthoGuard ortho;
        CreateLayer(L"标注", L"标注文字");
        CLayer layer(L"标注", L"符号标注", 1);
        const double scale = _ttof(g_Optbook.drawScale);
        ads_point first, second;
        if (acedGetPoint(nullptr, L"\n指定第一点:", first) == RTNORM) {
            while (acedGetPoint(first, L"\n指定第二点:", second) == RTNORM) {
                // The drag starts just right of the elbow: (10, 5) gives (10.1, 5).
                ads_point end = {second[0] + 0.1, second[1], second[2]};
                AsdkModusDimJig jig(World(first), World(second), World(end), scale, dlg.m_textPosition, dlg.m_styleId,
                                    _ttof(dlg.m_height), dlg.m_lines);
                jig.doIt();
                // A placed note leads straight to the next leader point, while the loop condition
                // asks for its elbow.
                if (jig.m_success == 0 || acedGetPoint(nullptr, L"\n指定第一点:", first) != RTNORM) break;
            }
        }
    }
    acDocManager->popResourceHandle();
}
