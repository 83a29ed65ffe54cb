/*
 * Keeps the soil settings and label values as globals, puts them back to their start values on
 * request and turns setting texts into numbers.
 */
#include "soilcalc/module/SoilcalcModule.h"

#include "base/settings/DistOptbook.h"
#include "sys/Crt.h"

CString g_looseFactor = _T("1.0");
CString g_compactFactor = _T("1.0");
CString g_borrowVolume = _T("0");
CString g_spoilVolume = _T("0");
double g_labelUnit = 0;
double g_gridLabelScale = 1.0;
int g_extremeCount = 5;
CXgBgDlg* g_pXgBgDlg = nullptr;

namespace soilcalcmodule {

// Repeats the initializers above, so a default has to be changed in both places; the dialog
// pointer is not touched.
void ResetValues()
{
    g_looseFactor = _T("1.0");
    g_compactFactor = _T("1.0");
    g_borrowVolume = _T("0");
    g_spoilVolume = _T("0");
    g_labelUnit = 0;
    g_gridLabelScale = 1.0;
    g_extremeCount = 5;
}

}  // namespace soilcalcmodule

double TextToNumber(const CString& text) { return _tstof(text.GetString()); }

double UpdateLabelUnit()
{
    g_labelUnit = TextToNumber(g_Optbook.textHeight) * TextToNumber(g_Optbook.drawScale);
    return g_labelUnit;
}
