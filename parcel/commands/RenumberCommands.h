#pragma once
// K37_BMCP: the code dialog, which numbers parcel labels or sets one attribute of them.

void cmdRenumberLabels();
