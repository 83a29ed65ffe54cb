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

#define CMD(name, handler)                                                                                             \
    {                                                                                                                  \
        _T(#name), _T("_") _T(#name), handler                                                                          \
    }

const LandformCommand kLandformCommands[41] = {
    CMD(K37_HZZRDGX, (Variant<DrawContoursByHand, 1>)),
    CMD(K37_HZSJDGX, (Variant<DrawContoursByHand, 0>)),
    CMD(K37_CONVERTZRDGX, (Variant<ConvertContoursOneByOne, 1>)),
    CMD(K37_CONVERTSJDGX, (Variant<ConvertContoursOneByOne, 0>)),
    CMD(K37_GROUPZRDGX, (Variant<ConvertContoursByFence, 1>)),
    CMD(K37_GROUPSJDGX, (Variant<ConvertContoursByFence, 0>)),
    CMD(K37_sgdysjdgx, (Variant<GiveContoursOneElevation, 0>)),
    CMD(K37_sgdyzrdgx, (Variant<GiveContoursOneElevation, 1>)),
    CMD(K37_qszhzrdgx, (Variant<ContourLayersBySamples, 1>)),
    CMD(K37_qszhsjdgx, (Variant<ContourLayersBySamples, 0>)),
    CMD(K37_xgsczrdgx, (Variant<EditContours, 1>)),
    CMD(K37_xgscsjdgx, (Variant<EditContours, 0>)),
    CMD(K37_bzzrdgx, (Variant<LabelContoursAsked, 1>)),
    CMD(K37_bzsjdgx, (Variant<LabelContoursAsked, 0>)),
    CMD(K37_TESTXJ, cmdNothing),
    CMD(K37_lszrdgx, (Variant<SampleContours, 1>)),
    CMD(K37_lssjdgx, (Variant<SampleContours, 0>)),
    CMD(K37_DRAWSJW, cmdDrawTriangleNet),
    CMD(K37_DXQM, cmdDrawTerrainSurface),
    CMD(K37_qmzs, cmdFlatShading),
    CMD(K37_insertzrlsd, (Variant<ReadPointFile, 1>)),
    CMD(K37_insertsjlsd, (Variant<ReadPointFile, 0>)),
    CMD(K37_LSDTOZRDGX, (Variant<TraceContours, 1>)),
    CMD(K37_LSDTOSJDGX, (Variant<TraceContours, 0>)),
    CMD(K37_srzrlsd, (Variant<TypeSpotHeights, 1>)),
    CMD(K37_srsjlsd, (Variant<TypeSpotHeights, 0>)),
    CMD(K37_textzrlsd, (Variant<TextsToSpotHeights, 1>)),
    CMD(K37_textsjlsd, (Variant<TextsToSpotHeights, 0>)),
    CMD(K37_xgjszrlsd, (Variant<CheckSpotHeights, 1>)),
    CMD(K37_xgjssjlsd, (Variant<CheckSpotHeights, 0>)),
    CMD(K37_blftozrlsd, (Variant<BlocksToSpotHeights, 1>)),
    CMD(K37_blftosjlsd, (Variant<BlocksToSpotHeights, 0>)),
    CMD(K37_DXPM, cmdDrawTerrainProfile),
    CMD(K37_GXTL, cmdNothing),
    CMD(K37_ZFBJ, cmdNothing),
    CMD(K37_JGZW, cmdNothing),
    CMD(K37_KZDTU, cmdNothing),
    CMD(K37_QMBL, cmdChangeSurfaceScale),
    CMD(K37_QSZHZRLSD, (Variant<PointsToSpotHeights, 1>)),
    CMD(K37_QSZHSJLSD, (Variant<PointsToSpotHeights, 0>)),
    CMD(K37_DGX, cmdShowContourPalette),
};
