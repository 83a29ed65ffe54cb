#pragma once
// Shadows under plan trees: the shadow symbol spanning each tree's height, turned by the shadow angle about
// the tree's insertion point.
#include "db/AcDbObjectId.h"

// The shadow angle in degrees, kept from load to unload.
extern double g_shadowAngle;

// Appends a reference of the shadow block at the tree, as high as the tree and turned by the angle (radians).
// Nothing for a tree that cannot be read.
void AddTreeShadow(AcDbObjectId treeId, AcDbObjectId shadowBlockId, double angle, AcDbObjectId& shadowId);
// K37_SYTC: shadows of selected trees (S), of every plan tree of a picked tree's block (B), the angle (A).
void cmdTreeShadows();
