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
// K37_QMBL: every face of the terrain surface to a new exaggeration.
void ChangeSurfaceScale();
// K37_qmzs: flat shading.
void FlatShading();
