#pragma once
// K37_ZFBZ: construction notes from dialog 5208: pick the leader point and the elbow, drag the text line's end;
// again from the next leader point until one is not given. ORTHOMODE is 1 meanwhile and then as it was.
void cmdConstructionNote();
