#pragma once
// The routines behind landform's commands. natural 1 works on the natural ground's layers, 0 on the
// design surface's.

// K37_LSDTOZRDGX / K37_LSDTOSJDGX: contours traced through the triangle net of the variant's spot heights.
void TraceContours(int natural);
// K37_srzrlsd / K37_srsjlsd: spot heights at picked points or by angle and distance, typed elevations.
void TypeSpotHeights(int natural);
// K37_textzrlsd / K37_textsjlsd: texts and attribute definitions holding numbers become spot heights.
void TextsToSpotHeights(int natural);
// K37_blftozrlsd / K37_blftosjlsd: block references become spot heights.
void BlocksToSpotHeights(int natural);
// K37_QSZHZRLSD / K37_QSZHSJLSD: POINT entities moved to the spot layer.
void PointsToSpotHeights(int natural);
// K37_insertzrlsd / K37_insertsjlsd: spot heights read from a point file through the dialog.
void ReadPointFile(int natural);
// K37_DRAWSJW: the triangle net of the natural spot heights as closed 3D polylines.
void DrawTriangleNet();
// K37_DXQM: a terrain surface of 3DFACEs from the triangles or a grid, at an exaggeration.
void DrawTerrainSurface();
// The two drawn on their layers of the natural ground, (地形, 等高线三角网) and (地形, 地表三维模型).
void cmdDrawTriangleNet();
void cmdDrawTerrainSurface();
// K37_QMBL: every face of the terrain surface to a new exaggeration.
void cmdChangeSurfaceScale();
// K37_qmzs: flat shading.
void cmdFlatShading();
// K37_HZZRDGX / K37_HZSJDGX: contours drawn by hand, one elevation after another.
void DrawContoursByHand(int natural);
// K37_CONVERTZRDGX / K37_CONVERTSJDGX: picked curves get rising elevations.
void ConvertContoursOneByOne(int natural);
// K37_GROUPZRDGX / K37_GROUPSJDGX: the curves a fence crosses get rising elevations in fence order.
void ConvertContoursByFence(int natural);
// K37_sgdyzrdgx / K37_sgdysjdgx: one elevation for a selection of curves.
void GiveContoursOneElevation(int natural);
// K37_qszhzrdgx / K37_qszhsjdgx: every curve on the layers of sample curves to the contour layer.
void ContourLayersBySamples(int natural);
// K37_xgsczrdgx / K37_xgscsjdgx: new elevations for picked contours, or contours deleted.
void EditContours(int natural);
// K37_bzzrdgx / K37_bzsjdgx: asks along the line or horizontal, then labels.
void LabelContoursAsked(int natural);
// Elevation labels at mid-length of the selected contours, linked by CDgxDict.
void LabelContours(int natural, int horizontal);
// K37_lszrdgx / K37_lssjdgx: spot heights measured out along every contour.
void SampleContours(int natural);
// K37_DXPM: the natural ground's profile along a drawn section line.
void DrawTerrainProfile();
// The profile drawn on its layer of the natural ground, (地形, 地表剖面).
void cmdDrawTerrainProfile();
// K37_xgjszrlsd / K37_xgjssjlsd: the spot-height checking dialog.
void CheckSpotHeights(int natural);
// K37_TESTXJ, K37_GXTL, K37_ZFBJ, K37_JGZW and K37_KZDTU do nothing.
void cmdNothing();
