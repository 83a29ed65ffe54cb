// K37_XGBG: sets or shifts the natural or design elevation of the picked corner
// elevation blocks, with the parameters of the modeless dialog.
#include <cmath>
#include <cwchar>

#include "base/block/BlockAttributes.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/XgBgDlg.h"

namespace {

// Creates the modeless dialog on the first call and only shows it again on later ones. The command
// hides the window instead of destroying it, so the global pointer stays usable between runs.
void ShowDialog()
{
    if (!g_pXgBgDlg) {
        soilcalcmodule::ResourceScope resources;
        CXgBgDlg::RegisterTemplate(soilcalcmodule::Instance());
        g_pXgBgDlg = new CXgBgDlg();
        g_pXgBgDlg->Create(CXgBgDlg::IDD, nullptr);
    }
    g_pXgBgDlg->ShowWindow(SW_SHOWNORMAL);
}

// Reads the three attributes, lets the edit work on them as numbers, and writes all three back, so
// the difference is renewed together with whichever elevation changed.
void EditBlock(AcDbObjectId id, const CornerElevationEdit& edit)
{
    CStringArray tags;
    tags.Add(_T("自然标高"));
    tags.Add(_T("设计标高"));
    tags.Add(_T("高差"));
    CStringArray values;
    GetAttValuesByTags(id, tags, values);
    // Values are taken by the order of the tags. Text that does not start with a number parses as
    // 0.
    double natural = std::wcstod(values[0].GetString(), nullptr);
    double design = std::wcstod(values[1].GetString(), nullptr);
    double difference = 0;
    edit.Apply(natural, design, difference);
    CStringArray written;
    for (double v : {natural, design, difference}) {
        CString text;
        text.Format(_T("%0.2f"), v);
        written.Add(text);
    }
    MendAttDef(id, tags, written);
}

}  // namespace

void cmdEditCornerElevations()
{
    ShowDialog();
    CString layer = EscapeWildcards(EarthworkLayer(_T("角点标高")));
    // Selection filters match layer names as wildcard patterns, hence the escaped name.
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 8, static_cast<const ACHAR*>(layer), 0);
    const ACHAR* prompts[2] = {_T("\n选择角点标高点:"), _T("选择错误,请重新选择!")};
    ads_name ss;
    int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) {
        acutPrintf(_T("\n没有选中土方标高点"));
    } else {
        AcDbObjectIdArray blocks;
        SSToIds(ss, blocks);
        acedSSFree(ss);
        // Moves the control contents into the dialog's members, so it must come before Edit() and
        // after the picking, during which the user may still type.
        g_pXgBgDlg->UpdateData(TRUE);
        const CornerElevationEdit edit = g_pXgBgDlg->Edit();
        // Text such as "inf" or "nan" could otherwise end up in the attributes of each picked
        // block.
        if (std::isfinite(edit.value))
            for (int i = 0; i < blocks.length(); ++i) EditBlock(blocks[i], edit);
        else
            acutPrintf(_T("\n标高必须是有限的数"));
    }
    // A failed selection arrives here too, so the window is hidden on both paths.
    g_pXgBgDlg->UpdateData(TRUE);
    g_pXgBgDlg->ShowWindow(SW_HIDE);
}
