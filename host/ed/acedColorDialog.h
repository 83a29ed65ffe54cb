#pragma once
// The host's colour dialog with its index, true-colour and colour-book tabs. Answered by a script input
// "<dialog color N>" (the index colour N), "<dialog color r,g,b>" (a true colour) or "<dialog cancel>".
#include "db/AcCmColor.h"

namespace AcCm {
enum DialogTabs { kACITab = 1, kTrueColorTab = 2, kColorBookTab = 4 };
}  // namespace AcCm

// Answers true with the chosen colour; false when the dialog was cancelled or the answer is not on offer
// (by layer 256 and by block 0 need bAllowMetaColor, a true colour the true-colour tab), the colour
// unchanged.
bool acedSetColorDialogTrueColor(AcCmColor& color, bool bAllowMetaColor, const AcCmColor& curLayerColor,
                                 int tabs = AcCm::kACITab | AcCm::kTrueColorTab | AcCm::kColorBookTab);
