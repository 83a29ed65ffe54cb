#pragma once
// K37_YLBS: rows of a tree block along both carriageway edges of the selected roads.
void cmdTreesAlongRoads();
