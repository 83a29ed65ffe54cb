// K37_YDHX, K37_JZHX, K37_FGZH and gfcx: red lines and division symbols on their layers, and the planning
// standards' help file.
#include "parcel/commands/Commands.h"

#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelSelect.h"
#include "sys/Shell.h"

namespace {

// The layer name set for the key, or the key itself when there is no setting or its name is empty.
CString LayerName(const wchar_t* section, const wchar_t* key)
{
    LayerParam param;
    if (!GetLayerParam(section, key, param) || param.layerName.IsEmpty()) return CString(key);
    return param.layerName;
}

}  // namespace

// Cancelling changes nothing, picked polylines are moved to the red-line layer, and Enter goes on
// to drawing a new line.
void cmdLandUseRedLine()
{
    CLayer layer(parcellayer::kSection, L"用地红线", 1);
    AcDbObjectIdArray lines;
    const Picked picked =
        SelectParcelObjects(_T("\n选择闭合多段线[回车绘制]:"), _T("LWPOLYLINE,POLYLINE"), CString(), false, lines);
    if (picked == Picked::kCancelled) return;
    if (picked == Picked::kSome) {
        const CString name = LayerName(parcellayer::kSection, L"用地红线");
        for (int i = 0; i < lines.length(); ++i) {
            ChangeEntLayer(lines[i], name);
            // Colour 256 is ByLayer: a colour set on the line itself is dropped and the layer's
            // colour shows.
            ChangeEntColor(lines[i], 256);
        }
        return;
    }
    AcDbObjectId drawn;
    DrawD(drawn, 1);
    // The id stays null when nothing was drawn, and then there is nothing to recolour.
    if (!drawn.isNull()) ChangeEntColor(drawn, 256);
}

// Takes one picked boundary or, on the keyword D, draws a new one. A picked boundary changes its
// layer and keeps its own colour.
void cmdBuildingRedLine()
{
    CLayer layer(_T("小区"), _T("建筑红线"), 1);
    // Must directly precede acedEntSel, because the keyword holds for the next input call alone.
    acedInitGet(0, _T("D"));
    ads_name picked;
    ads_point at;
    const int rc = acedEntSel(_T("\n选择边界[绘制(D)]:"), picked, at);
    if (rc == RTKWORD) {
        AcDbObjectId drawn;
        DrawD(drawn, 1);
        return;
    }
    AcDbObjectId id;
    // acedEntSel gives an ads_name, which is turned into an object id first. A missed pick or
    // Enter fails the test and changes nothing.
    if (rc == RTNORM && acdbGetObjectId(id, picked) == Acad::eOk)
        ChangeEntLayer(id, LayerName(_T("小区"), _T("建筑红线")));
}

void cmdToDivisionLayer()
{
    AcDbObjectIdArray blocks;
    if (SelectParcelObjects(_T("\n选择图块:"), _T("INSERT"), CString(), false, blocks) != Picked::kSome) return;
    // Created after the selection, so a cancelled command adds no layer, and before the moves,
    // since an entity cannot be put on a layer that does not exist.
    CreateLayer(parcellayer::kSection, L"分规符号");
    const CString name = LayerName(parcellayer::kSection, L"分规符号");
    for (int i = 0; i < blocks.length(); ++i) ChangeEntLayer(blocks[i], name);
}

void cmdStandardsHelp()
{
    CString root;
    GetSoftPath(root);
    ShellExecute(nullptr, _T("open"), root + _T("Sys\\规范查询.chm"), nullptr, nullptr, SW_SHOWNORMAL);
}

namespace {

// The function cmdDivisionSymbols runs. It is null until SetDivisionSymbolsBody sets it, and the
// command does nothing while it is null.
void (*g_divisionSymbols)() = nullptr;

}  // namespace

void SetDivisionSymbolsBody(void (*body)()) { g_divisionSymbols = body; }

void cmdDivisionSymbols()
{
    if (g_divisionSymbols) g_divisionSymbols();
}
