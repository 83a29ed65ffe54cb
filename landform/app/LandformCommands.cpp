/*
 * Ties the command names typed in the host to the routines that carry them out. Commands that
 * exist for both surfaces share one routine and reach it through a small template that fixes the
 * surface number, while the others point straight at a function without parameters. The table is
 * constant: the application object registers it at load and passes the same table for removal at
 * unload, so a row added here is covered by both.
 */
#include "landform/app/LandformCommands.h"

#include "landform/commands/Commands.h"
#include "landform/ui/DgxDlg.h"

namespace {

// The handler of a command pair: its routine for the natural ground ("zr", 1) or the design surface ("sj", 0).
template <void (*Routine)(int), int Natural>
void cmdForSurface()
{
    // Each pair of template arguments produces its own function without parameters, which is the
    // shape the table stores, so the surface number is settled at compile time. K37_bzzrdgx, for
    // example, ends up calling LabelContoursAsked(1). A routine used here must have the signature
    // void(int).
    Routine(Natural);
}

}  // namespace

// The size is written out, so a row added without raising 41 does not compile, and a row removed
// without lowering it leaves a last element with no command. The parentheses around the template
// handlers keep the comma between their arguments from splitting the macro argument. Pairs are not
// always listed with the natural ground first: K37_sgdysjdgx with 0 stands before K37_sgdyzrdgx
// with 1, so go by the number and not by the position.
const plugin::Command kLandformCommands[41] = {
    PLUGIN_CMD(K37_HZZRDGX, plugin::kTransparentPickset, (cmdForSurface<DrawContoursByHand, 1>)),
    PLUGIN_CMD(K37_HZSJDGX, plugin::kTransparentPickset, (cmdForSurface<DrawContoursByHand, 0>)),
    PLUGIN_CMD(K37_CONVERTZRDGX, plugin::kTransparentPickset, (cmdForSurface<ConvertContoursOneByOne, 1>)),
    PLUGIN_CMD(K37_CONVERTSJDGX, plugin::kTransparentPickset, (cmdForSurface<ConvertContoursOneByOne, 0>)),
    PLUGIN_CMD(K37_GROUPZRDGX, plugin::kTransparentPickset, (cmdForSurface<ConvertContoursByFence, 1>)),
    PLUGIN_CMD(K37_GROUPSJDGX, plugin::kTransparentPickset, (cmdForSurface<ConvertContoursByFence, 0>)),
    PLUGIN_CMD(K37_sgdysjdgx, plugin::kTransparentPickset, (cmdForSurface<GiveContoursOneElevation, 0>)),
    PLUGIN_CMD(K37_sgdyzrdgx, plugin::kTransparentPickset, (cmdForSurface<GiveContoursOneElevation, 1>)),
    PLUGIN_CMD(K37_qszhzrdgx, plugin::kTransparentPickset, (cmdForSurface<ContourLayersBySamples, 1>)),
    PLUGIN_CMD(K37_qszhsjdgx, plugin::kTransparentPickset, (cmdForSurface<ContourLayersBySamples, 0>)),
    PLUGIN_CMD(K37_xgsczrdgx, plugin::kTransparentPickset, (cmdForSurface<EditContours, 1>)),
    PLUGIN_CMD(K37_xgscsjdgx, plugin::kTransparentPickset, (cmdForSurface<EditContours, 0>)),
    PLUGIN_CMD(K37_bzzrdgx, plugin::kTransparentPickset, (cmdForSurface<LabelContoursAsked, 1>)),
    PLUGIN_CMD(K37_bzsjdgx, plugin::kTransparentPickset, (cmdForSurface<LabelContoursAsked, 0>)),
    PLUGIN_CMD(K37_TESTXJ, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_lszrdgx, plugin::kTransparentPickset, (cmdForSurface<SampleContours, 1>)),
    PLUGIN_CMD(K37_lssjdgx, plugin::kTransparentPickset, (cmdForSurface<SampleContours, 0>)),
    PLUGIN_CMD(K37_DRAWSJW, plugin::kTransparentPickset, cmdDrawTriangleNet),
    PLUGIN_CMD(K37_DXQM, plugin::kTransparentPickset, cmdDrawTerrainSurface),
    PLUGIN_CMD(K37_qmzs, plugin::kTransparentPickset, cmdFlatShading),
    PLUGIN_CMD(K37_insertzrlsd, plugin::kTransparentPickset, (cmdForSurface<ReadPointFile, 1>)),
    PLUGIN_CMD(K37_insertsjlsd, plugin::kTransparentPickset, (cmdForSurface<ReadPointFile, 0>)),
    PLUGIN_CMD(K37_LSDTOZRDGX, plugin::kTransparentPickset, (cmdForSurface<TraceContours, 1>)),
    PLUGIN_CMD(K37_LSDTOSJDGX, plugin::kTransparentPickset, (cmdForSurface<TraceContours, 0>)),
    PLUGIN_CMD(K37_srzrlsd, plugin::kTransparentPickset, (cmdForSurface<TypeSpotHeights, 1>)),
    PLUGIN_CMD(K37_srsjlsd, plugin::kTransparentPickset, (cmdForSurface<TypeSpotHeights, 0>)),
    PLUGIN_CMD(K37_textzrlsd, plugin::kTransparentPickset, (cmdForSurface<TextsToSpotHeights, 1>)),
    PLUGIN_CMD(K37_textsjlsd, plugin::kTransparentPickset, (cmdForSurface<TextsToSpotHeights, 0>)),
    PLUGIN_CMD(K37_xgjszrlsd, plugin::kTransparentPickset, (cmdForSurface<CheckSpotHeights, 1>)),
    PLUGIN_CMD(K37_xgjssjlsd, plugin::kTransparentPickset, (cmdForSurface<CheckSpotHeights, 0>)),
    PLUGIN_CMD(K37_blftozrlsd, plugin::kTransparentPickset, (cmdForSurface<BlocksToSpotHeights, 1>)),
    PLUGIN_CMD(K37_blftosjlsd, plugin::kTransparentPickset, (cmdForSurface<BlocksToSpotHeights, 0>)),
    PLUGIN_CMD(K37_DXPM, plugin::kTransparentPickset, cmdDrawTerrainProfile),
    PLUGIN_CMD(K37_GXTL, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_ZFBJ, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_JGZW, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_KZDTU, plugin::kTransparentPickset, cmdNothing),
    PLUGIN_CMD(K37_QMBL, plugin::kTransparentPickset, cmdChangeSurfaceScale),
    PLUGIN_CMD(K37_QSZHZRLSD, plugin::kTransparentPickset, (cmdForSurface<PointsToSpotHeights, 1>)),
    PLUGIN_CMD(K37_QSZHSJLSD, plugin::kTransparentPickset, (cmdForSurface<PointsToSpotHeights, 0>)),
    PLUGIN_CMD(K37_DGX, plugin::kTransparentPickset, cmdShowContourPalette),
};
