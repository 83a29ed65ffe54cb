#pragma once
// Road explosion: roads and bus bays become plain curves and hatches on the layers of the layer standard's
// group "道路", so that a drawing can be handed on.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"

// The band curves of every road (and its centre line with withCentreLine, where the road draws it) appended
// beside the road in its block, by edge type on their layers and in the road's colours; a corner arc that a
// neighbouring road drew already is output once. The roads are not changed; the new ids are appended.
extern "C" STREETNET_EXPORT void dist_road_explode(AcDbObjectIdArray roadIds, AcDbObjectIdArray& newIds,
                                                   int withCentreLine);

// dist_road_explode with the road reactors off; then with withCentreLine and eraseSources the roads are
// erased, without withCentreLine they stay showing their centre line only. The bus bays of the listed roads
// are exploded too (erased with eraseSources). Answers the new ids.
extern "C" STREETNET_EXPORT AcDbObjectIdArray dlzkItem(AcDbObjectIdArray roadIds, int withCentreLine, int eraseSources);

// K37_DLZK.
void cmdExplodeRoads();
