#include "landform/app/LandformCommands.h"

#include "landform/commands/Commands.h"
#include "landform/ui/DgxDlg.h"

namespace {

// Each variant calls its routine with the flag: 1 natural ground ("zr"), 0 design surface ("sj").
template <void (*Routine)(int), int Natural>
void Variant()
{
    Routine(Natural);
}

}  // namespace

const plugin::Command kLandformCommands[41] = {
    PLUGIN_CMD(K37_HZZRDGX, plugin::kTransparentPickset, (Variant<DrawContoursByHand, 1>)),
    PLUGIN_CMD(K37_HZSJDGX, plugin::kTransparentPickset, (Variant<DrawContoursByHand, 0>)),
    PLUGIN_CMD(K37_CONVERTZRDGX, plugin::kTransparentPickset, (Variant<ConvertContoursOneByOne, 1>)),
    PLUGIN_CMD(K37_CONVERTSJDGX, plugin::kTransparentPickset, (Variant<ConvertContoursOneByOne, 0>)),
    PLUGIN_CMD(K37_GROUPZRDGX, plugin::kTransparentPickset, (Variant<ConvertContoursByFence, 1>)),
    PLUGIN_CMD(K37_GROUPSJDGX, plugin::kTransparentPickset, (Variant<ConvertContoursByFence, 0>)),
    PLUGIN_CMD(K37_sgdysjdgx, plugin::kTransparentPickset, (Variant<GiveContoursOneElevation, 0>)),
    PLUGIN_CMD(K37_sgdyzrdgx, plugin::kTransparentPickset, (Variant<GiveContoursOneElevation, 1>)),
    PLUGIN_CMD(K37_qszhzrdgx, plugin::kTransparentPickset, (Variant<ContourLayersBySamples, 1>)),
    PLUGIN_CMD(K37_qszhsjdgx, plugin::kTransparentPickset, (Variant<ContourLayersBySamples, 0>)),
    PLUGIN_CMD(K37_xgsczrdgx, plugin::kTransparentPickset, (Variant<EditContours, 1>)),
    PLUGIN_CMD(K37_xgscsjdgx, plugin::kTransparentPickset, (Variant<EditContours, 0>)),
    PLUGIN_CMD(K37_bzzrdgx, plugin::kTransparentPickset, (Variant<LabelContoursAsked, 1>)),
    PLUGIN_CMD(K37_bzsjdgx, plugin::kTransparentPickset, (Variant<LabelContoursAsked, 0>)),
    PLUGIN_CMD(K37_TESTXJ, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_lszrdgx, plugin::kTransparentPickset, (Variant<SampleContours, 1>)),
    PLUGIN_CMD(K37_lssjdgx, plugin::kTransparentPickset, (Variant<SampleContours, 0>)),
    PLUGIN_CMD(K37_DRAWSJW, plugin::kTransparentPickset, cmdDrawTriangleNet),
    PLUGIN_CMD(K37_DXQM, plugin::kTransparentPickset, cmdDrawTerrainSurface),
    PLUGIN_CMD(K37_qmzs, plugin::kTransparentPickset, cmdFlatShading),
    PLUGIN_CMD(K37_insertzrlsd, plugin::kTransparentPickset, (Variant<ReadPointFile, 1>)),
    PLUGIN_CMD(K37_insertsjlsd, plugin::kTransparentPickset, (Variant<ReadPointFile, 0>)),
    PLUGIN_CMD(K37_LSDTOZRDGX, plugin::kTransparentPickset, (Variant<TraceContours, 1>)),
    PLUGIN_CMD(K37_LSDTOSJDGX, plugin::kTransparentPickset, (Variant<TraceContours, 0>)),
    PLUGIN_CMD(K37_srzrlsd, plugin::kTransparentPickset, (Variant<TypeSpotHeights, 1>)),
    PLUGIN_CMD(K37_srsjlsd, plugin::kTransparentPickset, (Variant<TypeSpotHeights, 0>)),
    PLUGIN_CMD(K37_textzrlsd, plugin::kTransparentPickset, (Variant<TextsToSpotHeights, 1>)),
    PLUGIN_CMD(K37_textsjlsd, plugin::kTransparentPickset, (Variant<TextsToSpotHeights, 0>)),
    PLUGIN_CMD(K37_xgjszrlsd, plugin::kTransparentPickset, (Variant<CheckSpotHeights, 1>)),
    PLUGIN_CMD(K37_xgjssjlsd, plugin::kTransparentPickset, (Variant<CheckSpotHeights, 0>)),
    PLUGIN_CMD(K37_blftozrlsd, plugin::kTransparentPickset, (Variant<BlocksToSpotHeights, 1>)),
    PLUGIN_CMD(K37_blftosjlsd, plugin::kTransparentPickset, (Variant<BlocksToSpotHeights, 0>)),
    PLUGIN_CMD(K37_DXPM, plugin::kTransparentPickset, cmdDrawTerrainProfile),
    PLUGIN_CMD(K37_GXTL, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_ZFBJ, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_JGZW, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_KZDTU, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_QMBL, plugin::kTransparentPickset, cmdChangeSurfaceScale),
    PLUGIN_CMD(K37_QSZHZRLSD, plugin::kTransparentPickset, (Variant<PointsToSpotHeights, 1>)),
    PLUGIN_CMD(K37_QSZHSJLSD, plugin::kTransparentPickset, (Variant<PointsToSpotHeights, 0>)),
    PLUGIN_CMD(K37_DGX, plugin::kTransparentPickset, cmdShowContourPalette),
};
