#pragma once
// K37_YCBZ: leader notes from dialog 2542: leader point, elbow, the dragged end of the text line, then further
// leader points; again from the next first point until one is not given.
void cmdLeaderNote();
