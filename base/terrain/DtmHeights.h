#pragma once
// Heights of plan points on a triangle list, by scan order with a nearest-vertex fallback, or by a
// walk over neighbour indices with the spot heights as fallback.
#include "ge/AcGe.h"
#include "base/terrain/DTMTriangle.h"
#include "base/terrain/DtmExport.h"

// Each point's z from the first triangle that holds it exactly in plan; a point outside every
// triangle takes the z of the nearest vertex 0. False for an empty triangle list (no point is
// changed) and when a one-point list finds no triangle (the point keeps its z).
DTM_EXPORT bool getPtsHOnTris(const AcArray<DTMTriangle>& triangles, AcGePoint3dArray& points);
DTM_EXPORT bool getPtsHOnTris(const AcArray<DTMTriangle>& triangles, AcGePoint3d& point);

// Each point's z from the triangle a walk over the neighbour indices reaches, starting where the
// previous point ended; points the walk does not reach take the inverse-distance height of the
// spot heights, or -99999.0 without spot heights, which makes the result false.
DTM_EXPORT bool getPtsHOnTopoTris(const AcArray<TopoDTMTriangle>& triangles, const AcGePoint3dArray& spots,
                                  AcGePoint3dArray& points);
DTM_EXPORT bool getPtsHOnTopoTris(const AcArray<TopoDTMTriangle>& triangles, const AcGePoint3dArray& spots,
                                  AcGePoint3d& point);

// Inverse-distance weighting with power 4 over all spot heights; a spot at the point's plan
// position gives its coordinates outright. False for an empty spot list.
DTM_EXPORT bool HeightFromSpotsInvDist4(const AcGePoint3dArray& spots, AcGePoint3d& point);
