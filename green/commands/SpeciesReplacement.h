#pragma once
// Replacing trees of one species by another: one picked tree or every tree of its block, each inserted anew
// with the sample tree's scale and rotation 0, the new block's attributes asked.

// K37_SZTH: the picks and the way of replacing, on the plan-tree layer.
void cmdReplaceSpecies();
