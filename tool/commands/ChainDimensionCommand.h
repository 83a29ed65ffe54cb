#pragma once
// K37_LXBZ: a row of points on one line measured with one drag; the drawing keeps one host aligned dimension
// in the style "_ZPH_ARCH" per neighbouring pair.
void cmdChainDimension();
