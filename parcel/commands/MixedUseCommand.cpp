// K37_HHDM: several parcel labels folded into the first one, of mixed use with its composition.
#include "parcel/commands/Commands.h"

#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/CompatibleDlg.h"

// Reads the land-use codes of the picked labels, lets the dialog make one mixed use of them and
// writes its three results to the first label. With fewer than two labels there is nothing to
// combine and the command ends quietly.
void cmdMixedUse()
{
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel), false, labels) !=
            Picked::kSome ||
        labels.length() < 2)
        return;
    std::vector<CString> codes;
    for (int i = 0; i < labels.length(); ++i) {
        CString code;
        GetAttValueByTag(labels[i], g_Optbook.landUseField, code);
        codes.push_back(code);
    }
    // The dialog lives outside the inner block because its results are read after it closes; the
    // resource scope is needed just while it runs.
    CCompatibleDlg dialog(codes);
    {
        parcelmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    CStringArray tags, values;
    tags.Add(g_Optbook.parcelCodeField);
    values.Add(dialog.m_combined);
    tags.Add(g_Optbook.mixedUseField);
    values.Add(dialog.m_mixed);
    tags.Add(g_Optbook.areaRatioField);
    values.Add(dialog.m_composition);
    // labels[0] receives the result and survives, which is why the erasing loop starts at 1.
    MendAttDef(labels[0], tags, values);
    // The other labels go; their parcels' boundaries and hatches stay.
    for (int i = 1; i < labels.length(); ++i) DeleteEnt(labels[i]);
}
