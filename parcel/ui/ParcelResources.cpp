/*
 * Passes the module handle to the RegisterTemplate function of each dialog, group by group.
 * Registration has to come before a dialog is opened, because templates are looked up by id. A new
 * dialog needs its header here and a call in one of the groups.
 */
#include "parcel/ui/ParcelResources.h"

#include "parcel/ui/AttConfigDlg.h"
#include "parcel/ui/BgMendDlg.h"
#include "parcel/ui/CompatibleDlg.h"
#include "parcel/ui/ComponentInsertDlg.h"
#include "parcel/ui/CvtSxgDlg.h"
#include "parcel/ui/DkCodeDlg.h"
#include "parcel/ui/DkTcDlg.h"
#include "parcel/ui/OrderCodeDlg.h"
#include "parcel/ui/ParcelAttDlg.h"
#include "parcel/ui/ParcelHatchDlg.h"
#include "parcel/ui/SetAttributeDlg.h"
#include "parcel/ui/SltZbkDlg.h"
#include "parcel/ui/SxMendDlg.h"
#include "parcel/ui/TcPzDlg.h"
#include "parcel/ui/TlZbDlg.h"
#include "parcel/ui/ZbConfigDlg.h"

void RegisterCreationDialogs(HINSTANCE module)
{
    CComponentInsertDlg::RegisterTemplate(module);
    CDkTcDlg::RegisterTemplate(module);
    CSltZbkDlg::RegisterTemplate(module);
}

void RegisterEditDialogs(HINSTANCE module)
{
    CDkCodeDlg::RegisterTemplate(module);
    CCompatibleDlg::RegisterTemplate(module);
    CParcelAttDlg::RegisterTemplate(module);
    CBgMendDlg::RegisterTemplate(module);
}

// Includes the three pages of CParcelHatchDlg: if one were left out, CreatePage would find no
// template and its tab would stay empty.
void RegisterParcelSettingsResources(HINSTANCE module)
{
    CParcelHatchDlg::RegisterTemplate(module);
    CAttConfigDlg::RegisterTemplate(module);
    CTcPzDlg::RegisterTemplate(module);
    CZbConfigDlg::RegisterTemplate(module);
    CSetAttributeDlg::RegisterTemplate(module);
    CSxMendDlg::RegisterTemplate(module);
    COrderCodeDlg::RegisterTemplate(module);
    CParcelTlZbDlg::RegisterTemplate(module);
    CCvtSxgDlg::RegisterTemplate(module);
}
