#pragma once
// The grid surfaces' commands: the faces of every region drawn with an exaggeration, and the exaggeration
// changed on the faces already drawn.

void cmdGridSurface();     // K37_wgqm
void cmdRescaleSurface();  // K37_MENDQUHEIGHT
