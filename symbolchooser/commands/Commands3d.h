#pragma once
// The 3D insertion commands: each runs its dialog over its library drawing.
void CmdK37Crswc();
void CmdK37Crswjz();
