#pragma once
// The volume label commands: cells labelled with their cut and fill, and the volume and corner elevation
// texts restyled.

void cmdVolumeLabels();      // K37_TFBZ
void cmdMendVolumeLabels();  // K37_MENDTFBZ
void cmdMendCornerLabels();  // K37_MENDBGBZ
