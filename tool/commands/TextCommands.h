#pragma once
// Reworking plain host texts: one text per character (K37_FJWZ), several texts joined in reading order
// (K37_HBWZ), a text written along a curve (K37_YXWZ) and two texts swapping places (K37_WZTH).
void cmdSplitText();
void cmdMergeText();
void cmdTextAlongCurve();
void cmdSwapText();
