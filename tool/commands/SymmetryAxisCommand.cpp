/*
 * Takes the start point, directly or with a rubber band from a reference point, and leaves the end
 * to a jig that gets the drawing scale.
 */
#include "tool/commands/SymmetryAxisCommand.h"

#include "base/settings/DistOptbook.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "tool/entities/PlacementJigs.h"

void cmdSymmetryAxis()
{
    ads_point pt;
    // The keyword holds for the next input call only, so the later prompts do not accept R.
    acedInitGet(0, L"R");
    int rc = acedGetPoint(nullptr, L"\n指定起点[参考点(R)]:", pt);
    if (rc == RTKWORD) {
        ads_point ref;
        if (acedGetPoint(nullptr, L"\n参考点:", ref) != RTNORM) return;
        rc = acedGetPoint(ref, L"\n指定起点:", pt);
    }
    if (rc != RTNORM) return;
    AsdkDczJig jig(AcGePoint3d(pt[0], pt[1], pt[2]), _ttof(g_Optbook.drawScale));
    jig.doIt();
}
