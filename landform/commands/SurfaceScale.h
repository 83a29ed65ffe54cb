#pragma once
// The surface exaggeration of the drawing: named-object dictionary, sub-dictionary "地形曲面", Xrecord
// "放大倍数" holding one real.

// Creates what is missing and stores the factor; 1, or 0 when the dictionary cannot be opened.
int WriteSurfaceScale(double factor);
// 1 with the stored factor; 0 (factor unchanged) when the drawing holds none.
int ReadSurfaceScale(double& factor);
