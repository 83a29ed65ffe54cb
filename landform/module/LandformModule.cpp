/*
 * Holds the settings the landform commands share and finds the layer names and the folder they
 * work with. The label size is derived from the drawing options, so it is only as current as the
 * last UpdateLabelSize.
 */
#include "landform/module/LandformModule.h"

#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "landform/core/PointFileFormat.h"

CString g_contourInterval = _T("2.0");
CString g_firstContour = _T("10.0");
int g_labelText = 0;
int g_labelCircle = 0;
double g_labelSize = 0;
int g_labelAlong = 1;

namespace {

// Filled by position, so the entries have to follow the field order of LandformLayers.
const LandformLayers kNatural = {L"地形",           L"原始地形等高线",         L"原始地形等高线标注",
                                 L"原始地形离散点", L"原始地形离散点标注文字", L"原始地形离散点标注圆"};
const LandformLayers kDesign = {
    L"土方", L"设计等高线", L"设计等高线标注", L"设计地形离散点", L"设计地形离散点标注文字", L"设计地形离散点标注圆"};

}  // namespace

const LandformLayers& LayersOf(int natural) { return natural ? kNatural : kDesign; }

CString LayerNameOf(const wchar_t* group, const wchar_t* key)
{
    LayerParam param;
    if (GetLayerParam(group, key, param) && !param.layerName.IsEmpty()) return param.layerName;
    return key;
}

namespace landformmodule {

CString InstallRoot()
{
    const CString& folder = Folder();
    // "C:\App\Bin" gives "C:\App\"; a folder without a backslash gives an empty text, as
    // ReverseFind answers -1.
    return folder.Left(folder.ReverseFind(_T('\\')) + 1);
}

void ResetValues()
{
    g_contourInterval = _T("2.0");
    g_firstContour = _T("10.0");
    g_labelText = 0;
    g_labelCircle = 0;
    g_labelAlong = 1;
    // The label size has no fixed starting value; it is computed again from the current options.
    UpdateLabelSize();
}

}  // namespace landformmodule

double UpdateLabelSize()
{
    g_labelSize = LeadingNumber(g_Optbook.textHeight) * LeadingNumber(g_Optbook.drawScale);
    return g_labelSize;
}
