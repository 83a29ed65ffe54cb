// K37_SZTJ: the species table of the dialog's rows and columns.
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"
#include "green/module/GreenModule.h"
#include "green/plan/SpeciesTable.h"
#include "green/ui/SztjDlg.h"
#include "sys/Crt.h"

void cmdSpeciesTable()
{
    CLayer layer(greenlayers::kGroup, greenlayers::kSpeciesTable, 1);
    // Stays in force to the end of the command, covering the dialog, which is read until the table
    // is drawn.
    greenmodule::ResourceScope resources;
    CSztjDlg::RegisterTemplate(greenmodule::Instance());
    CSztjDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    if (dialog.m_rows.IsEmpty()) acutPrintf(_T("\n没有需要统计的树种数据"));
    CStringArray flags;
    JxString(dialog.m_columnFlags, _T(","), flags);
    // The drawing routine gets twelve flags: the eleven from the dialog and the fixed one put in
    // at index 1 below, which moves the later ones up by one. Any other count would shift the
    // columns.
    if (flags.GetSize() != 11) {
        acutPrintf(_T("\n列数不对"));
        return;
    }
    flags.InsertAt(1, CString(_T("是")));
    // Text height times drawing scale gives the height in drawing units: 3.5 at a scale of 100
    // becomes 350.
    const double th =
        hostsys::crtAtof(g_Optbook.textHeight.GetString()) * hostsys::crtAtof(g_Optbook.drawScale.GetString());
    ads_point at;
    if (acedGetPoint(nullptr, _T("\n指定表格位置:"), at) != RTNORM) return;
    DrawSpeciesTable(dialog.m_rows, flags, dialog.m_padRows, AcGePoint3d(at[X], at[Y], 0), th);
}
