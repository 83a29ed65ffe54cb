/*
 * Runs the slope dialog modally, its template registered beforehand, with OSMODE saved, overridden
 * and put back around it.
 */
#include "soilcalc/commands/Slopes.h"

#include "base/layer/LayerParam.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/ui/BpJsDlg.h"

void cmdSlopes()
{
    soilcalcmodule::ResourceScope resources;
    CLayer layer(_T("土方"), _T("土方边坡"), 1);
    resbuf osmode;
    const bool haveOsmode = acedGetVar(_T("OSMODE"), &osmode) == RTNORM;
    resbuf nearest;
    nearest.restype = RTSHORT;
    nearest.resval.rint = 512;
    acedSetVar(_T("OSMODE"), &nearest);
    CBpJsDlg::RegisterTemplate(soilcalcmodule::Instance());
    CBpJsDlg dialog;
    dialog.DoModal();
    // Written back only when it was read: otherwise osmode holds no value to set.
    if (haveOsmode) acedSetVar(_T("OSMODE"), &osmode);
}
