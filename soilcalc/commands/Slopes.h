#pragma once
// K37_BPJS: the slope dialog, with the running object snap set to nearest while it is open.

void cmdSlopes();  // K37_BPJS
