/*
 * Asks the layer standard for a name and falls back on the key when the entry is missing or its
 * name is empty.
 */
#include "parcel/core/ParcelLayers.h"

#include "base/layer/LayerParam.h"

CString ParcelLayerName(const wchar_t* key)
{
    LayerParam param;
    if (!GetLayerParam(parcellayer::kSection, key, param) || param.layerName.IsEmpty()) return CString(key);
    return param.layerName;
}
