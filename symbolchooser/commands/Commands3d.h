#pragma once
// The 3D insertion commands: each runs its dialog over its library drawing.
void cmdInsert3dVehicle();
void cmdInsert3dBuilding();
